// An off-screen bitmap over a QImage of Format_RGB32.
#include "platform/Bitmap.h"

#include "platform/DrawTrace.h"
#include "platform/PixelPool.h"

#include <algorithm>
#include <cstdint>
#include <new>

// The image is reached only through the canvas and Image(), which both write what is
// pending before anyone reads a pixel: the canvas may hold whole-image writes back.
TBitmap::TBitmap() : canvas_(std::make_unique<TCanvas>(&image_, TDeferredImage::TWrites::Deferred)) {}

const QImage& TBitmap::Image() const { return const_cast<TBitmap*>(this)->Image(); }

QImage& TBitmap::Image() {
  if (shapeRatio_ > 0) {
    const QImage picture = Canvas->ShapeList()->Render(1);
    // Drawn into the bitmap's own image: the reference stays valid.
    image_ = picture;
    return image_;
  }
  return *Canvas->Image();
}

void TBitmap::KeepShapes(qreal ratio) {
  shapeRatio_ = ratio;
  image_ = QImage();
  Canvas->KeepShapes(std::make_shared<TShapeList>(width_, height_), ratio);
}

TBitmap::~TBitmap() = default;

void TBitmap::SetWidth(int width) { Resize(width, height_); }

void TBitmap::SetHeight(int height) { Resize(width_, height); }

void TBitmap::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  if (shapeRatio_ > 0) {
    width_ = width;
    height_ = height;
    Canvas->KeepShapes(std::make_shared<TShapeList>(width_, height_), shapeRatio_);
    return;
  }
  QImage image;
  if (width > 0 && height > 0) image = TPixelPool::NewImage(width, height);
  // Assigned in place: the canvas keeps pointing at image_. The new pixels are opaque
  // black, written now or when first needed (a paint blackens them all anyway); what was
  // pending for the old picture goes with it.
  image_ = std::move(image);
  width_ = width;
  height_ = height;
  Canvas->ResetImage(0xFF000000u);
}

// The canvas's Draw reads the bitmap's size and canvas, so it is written here, beside the
// bitmap: the canvas itself needs to know nothing of bitmaps.
void TCanvas::Draw(int x, int y, TBitmap* bitmap) {
  if (TDrawTrace* trace = TDrawTrace::Current()) Record(trace, TTraceOp::Draw, {Point(x, y)});
  if (bitmap == nullptr) return;
  Blit(x, y, bitmap->Width(), bitmap->Height(), bitmap->Canvas, 0, 0);
}
