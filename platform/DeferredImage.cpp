// Whole-image fills and XORs held back until the pixels are needed.
#include "platform/DeferredImage.h"

#include "platform/Raster.h"

#include <algorithm>

using namespace Raster;

namespace {

// Row y of a pending fill, x0 ... x0 + n - 1 of it, written to d.
void FillPendingRow(quint32* d, const TDeferredImage::TPendingFill& fill, long long y, long long x0, int n) {
  const quint32 outer = fill.Argb | kOpaque;
  if (!fill.HasInner() || y < fill.Y0 || y > fill.Y1) {
    FillRow(d, n, outer);
    return;
  }
  // Three runs: [x0, X0) outer, [X0, X1] inner, (X1, x0 + n) outer, each clipped to the row part.
  const long long end = x0 + n;
  const long long a = std::clamp<long long>(fill.X0, x0, end), b = std::clamp<long long>(fill.X1 + 1LL, x0, end);
  FillRow(d, static_cast<int>(a - x0), outer);
  FillRow(d + (a - x0), static_cast<int>(b - a), fill.InnerArgb | kOpaque);
  FillRow(d + (b - x0), static_cast<int>(end - b), outer);
}

}  // namespace

QImage* TDeferredImage::Pixels() {
  if (Pending()) {
    const TState pending = std::move(state_);
    state_ = TWritten{};
    if (!HasPixels()) return image_;
    if (const auto* fill = std::get_if<TPendingFill>(&pending)) {
      if (!fill->HasInner()) {
        image_->fill(fill->Argb);
      } else {
        uchar* const bits = image_->bits();
        const qsizetype stride = image_->bytesPerLine();
        for (int y = 0; y < image_->height(); ++y) FillPendingRow(Row(bits, stride, y), *fill, y, 0, image_->width());
      }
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

bool TDeferredImage::DeferFillBox(long long x0, long long y0, long long x1, long long y1, std::uint32_t argb) {
  auto* fill = std::get_if<TPendingFill>(&state_);
  if (fill == nullptr || !deferring_ || !HasPixels()) return false;
  x0 = std::max(x0, 0LL);
  y0 = std::max(y0, 0LL);
  x1 = std::min(x1, Width() - 1LL);
  y1 = std::min(y1, Height() - 1LL);
  if (x0 > x1 || y0 > y1) return true;  // nothing of the image: nothing changes
  if (x0 == 0 && y0 == 0 && x1 == Width() - 1 && y1 == Height() - 1) return DeferFill(argb);
  if (fill->HasInner() && !(x0 <= fill->X0 && y0 <= fill->Y0 && x1 >= fill->X1 && y1 >= fill->Y1)) return false;
  fill->X0 = static_cast<int>(x0);
  fill->Y0 = static_cast<int>(y0);
  fill->X1 = static_cast<int>(x1);
  fill->Y1 = static_cast<int>(y1);
  fill->InnerArgb = argb;
  return true;
}

bool TDeferredImage::KnownUniform(long long x0, long long y0, long long x1, long long y1, std::uint32_t argb) const {
  const auto* fill = std::get_if<TPendingFill>(&state_);
  if (fill == nullptr || x0 > x1 || y0 > y1) return false;
  const bool insideInner = fill->HasInner() && x0 >= fill->X0 && y0 >= fill->Y0 && x1 <= fill->X1 && y1 <= fill->Y1;
  if (insideInner) return (fill->InnerArgb | kOpaque) == (argb | kOpaque);
  const bool clearOfInner =
      !fill->HasInner() || x1 < fill->X0 || x0 > fill->X1 || y1 < fill->Y0 || y0 > fill->Y1;
  return clearOfInner && (fill->Argb | kOpaque) == (argb | kOpaque);
}

bool TDeferredImage::DeferXor(TDeferredImage& source) {
  const auto* fill = std::get_if<TPendingFill>(&state_);
  if (fill == nullptr || fill->HasInner() || !HasPixels() || &source == this) return false;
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
      FillPendingRow(d, std::get<TPendingFill>(state_), sy + row, sx, w);
    else
      CopyXorRow(d, reinterpret_cast<const quint32*>(xored->Source.constScanLine(static_cast<int>(sy + row))) + sx, w,
                 xored->Under);
  }
}
