// An off-screen bitmap over a QImage of Format_RGB32.
#include "platform/Bitmap.h"

#include <algorithm>
#include <new>

TBitmap::TBitmap() : Canvas(new TCanvas(&image_)) {}

TBitmap::~TBitmap() { delete Canvas; }

void TBitmap::SetWidth(int width) { Resize(width, height_); }

void TBitmap::SetHeight(int height) { Resize(width_, height); }

void TBitmap::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  QImage image;
  if (width > 0 && height > 0) {
    image = QImage(width, height, QImage::Format_RGB32);
    if (image.isNull()) throw std::bad_alloc();
    image.fill(0xFF000000u);  // opaque black
  }
  // Assigned in place: the canvas keeps pointing at image_.
  image_ = std::move(image);
  width_ = width;
  height_ = height;
}
