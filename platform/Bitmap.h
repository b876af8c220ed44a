/// @file
/// An off-screen bitmap: a canvas over a QImage of Format_RGB32.
#pragma once

#include "platform/Canvas.h"

#include <QImage>
#include <memory>

/// An off-screen picture of Width x Height pixels (or shapes) with its own Canvas.
/// Not copyable: the canvas belongs to this bitmap.
class TBitmap {
 private:
  // Declared first: the image outlives the canvas that draws on it.
  QImage image_;
  std::unique_ptr<TCanvas> canvas_;

 public:
  TBitmap();
  virtual ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  /// The size in pixels, as last set (0 until set).
  ///@{
  int Width() const { return width_; }
  int Height() const { return height_; }
  ///@}
  /// Resizing keeps no picture: the new pixels are black; setting the size it already
  /// has changes nothing. Negative sizes count as 0. While either side is 0 the image
  /// is null and drawing on the canvas does nothing. A size whose pixels cannot be
  /// allocated throws std::bad_alloc and leaves the bitmap as it was.
  ///@{
  void SetWidth(int width);
  void SetHeight(int height);
  ///@}

  /// Shapes instead of pixels, for a bitmap that is to be drawn on a canvas that draws
  /// shapes (a device pixel ratio other than 1, a vector device): the canvas keeps a
  /// list of what is drawn on it (Canvas.h, KeepShapes), ratio device pixels per pixel.
  /// The picture starts black again, and the bitmap holds no pixel memory.
  void KeepShapes(qreal ratio);
  /// Whether the bitmap keeps shapes, and at what ratio (0: pixels).
  qreal ShapeRatio() const { return shapeRatio_; }

  /// The pixels, every one written. From this call on the canvas writes at once, so a
  /// reference kept from here stays current. A bitmap that keeps shapes hands out their
  /// picture at ratio 1, as it stands now.
  ///@{
  const QImage& Image() const;
  QImage& Image();
  ///@}

  /// Owned by the bitmap; valid for the bitmap's life.
  TCanvas* const Canvas = canvas_.get();

 private:
  void Resize(int width, int height);
  // Kept apart from the image: a QImage with a zero side is null and forgets the other.
  int width_ = 0;
  int height_ = 0;
  qreal shapeRatio_ = 0;
};
