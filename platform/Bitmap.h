// An off-screen bitmap: a canvas over a QImage of Format_RGB32.
#pragma once

#include "platform/Canvas.h"

#include <QImage>
#include <memory>

class TBitmap {
 public:
  TBitmap();
  virtual ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  // Resizing keeps no picture: the new pixels are black. Negative sizes count as 0.
  void SetWidth(int width);
  void SetHeight(int height);

  const QImage& Image() const { return image_; }
  QImage& Image() { return image_; }

  // Owned by the bitmap; valid for the bitmap's life.
  TCanvas* const Canvas;

 private:
  void Resize(int width, int height);
  QImage image_;
};
