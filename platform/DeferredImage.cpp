// Whole-image fills and XORs held back until the pixels are needed.
#include "platform/DeferredImage.h"

#include "platform/Raster.h"

using namespace Raster;

QImage* TDeferredImage::Pixels() {
  if (Pending()) {
    const TState pending = std::move(state_);
    state_ = TWritten{};
    if (!HasPixels()) return image_;
    if (const auto* fill = std::get_if<TPendingFill>(&pending)) {
      image_->fill(fill->Argb);
    } else {
      const auto& xored = std::get<TPendingXor>(pending);
      uchar* const bits = image_->bits();
      const qsizetype stride = image_->bytesPerLine();
      for (int y = 0; y < image_->height(); ++y)
        XorOntoRow(Row(bits, stride, y), reinterpret_cast<const quint32*>(xored.Source.constScanLine(y)),
                   image_->width(), xored.Under);
    }
  }
  return image_;
}

QImage* TDeferredImage::HandOut() {
  deferring_ = false;
  return Pixels();
}

void TDeferredImage::Retarget(QImage* image) {
  Pixels();
  image_ = image;
}

void TDeferredImage::Reset(std::uint32_t argb) {
  state_ = TWritten{};
  if (!DeferFill(argb) && HasPixels()) image_->fill(argb);
}

bool TDeferredImage::DeferFill(std::uint32_t argb) {
  if (!deferring_) return false;
  state_ = TPendingFill{argb};
  return true;
}

bool TDeferredImage::DeferXor(TDeferredImage& source) {
  const auto* fill = std::get_if<TPendingFill>(&state_);
  if (fill == nullptr || !HasPixels() || &source == this) return false;
  const QImage* pixels = source.Pixels();
  if (pixels == nullptr || pixels == image_ || pixels->isNull() || pixels->depth() != 32 ||
      pixels->width() < image_->width() || pixels->height() < image_->height())
    return false;
  const bool opaque = source.Deferring() && pixels->format() == QImage::Format_RGB32;
  state_ = TPendingXor{fill->Argb, *pixels, opaque};
  return true;
}

bool TDeferredImage::TakeOverCopy(const TDeferredImage& source) {
  const auto* xored = std::get_if<TPendingXor>(&source.state_);
  if (xored == nullptr || !xored->SourceOpaque || xored->Under != kOpaque || Pending() || !HasPixels() ||
      xored->Source.size() != image_->size() || image_->format() != QImage::Format_RGB32)
    return false;
  *image_ = xored->Source;
  return true;
}

void TDeferredImage::CopyPendingTo(QImage& dest, long long dx, long long dy, int w, int h, long long sx,
                                   long long sy) const {
  if (!Pending()) return;
  uchar* const bits = dest.bits();
  const qsizetype stride = dest.bytesPerLine();
  const auto* xored = std::get_if<TPendingXor>(&state_);
  for (long long row = 0; row < h; ++row) {
    quint32* d = Row(bits, stride, dy + row) + dx;
    if (xored == nullptr)
      FillRow(d, w, std::get<TPendingFill>(state_).Argb | kOpaque);
    else
      CopyXorRow(d, reinterpret_cast<const quint32*>(xored->Source.constScanLine(static_cast<int>(sy + row))) + sx, w,
                 xored->Under);
  }
}
