// Whole-image fills and XORs held back until the pixels are needed.
#include "platform/DeferredImage.h"

#include "platform/Raster.h"

#include <algorithm>
#include <cstring>

using namespace Raster;

namespace {

// Bounds on the notes of a pending fill; past them the pixels are written and drawing
// goes on directly (a paint that is not mostly boxes gains nothing from the notes).
constexpr std::size_t kMaxBoxes = 256;
constexpr std::size_t kMaxWritten = 64;

using TRegion = TDeferredImage::TRegion;
using TFilledRegion = TDeferredImage::TFilledRegion;

bool Overlap(const TRegion& a, const TRegion& b) {
  return a.X0 <= b.X1 && b.X0 <= a.X1 && a.Y0 <= b.Y1 && b.Y0 <= a.Y1;
}

bool Contains(const TRegion& outer, const TRegion& inner) {
  return outer.X0 <= inner.X0 && outer.Y0 <= inner.Y0 && outer.X1 >= inner.X1 && outer.Y1 >= inner.Y1;
}

TRegion Whole(const QImage& image) { return TRegion{0, 0, image.width() - 1, image.height() - 1}; }

// Writes argb, opaque, over the region of a 32-bit image.
void WriteRegion(QImage& image, const TRegion& region, std::uint32_t argb) {
  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int y = region.Y0; y <= region.Y1; ++y)
    FillRow(Row(bits, stride, y) + region.X0, region.X1 - region.X0 + 1, argb | kOpaque);
}

// Whether drawing can write the image's pixels directly (32 bits each).
bool IsDrawable(const QImage& image) {
  const QImage::Format format = image.format();
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

// The image, converted once to RGB32 when drawing cannot write it directly.
QImage* Converted(QImage* image) {
  if (!IsDrawable(*image)) *image = image->convertToFormat(QImage::Format_RGB32);
  return image;
}

// Writes the pending pixels of `fill` in the region of `image`. Its written regions are
// left alone, or, with `holder`, copied from that image (of at least the region's extent).
void WritePending(QImage& image, const TDeferredImage::TPendingFill& fill, const TRegion& region,
                  const QImage* holder) {
  // Between two consecutive cuts the same boxes and written regions cross every row, so
  // all rows of such a band are the same: the first is worked out in a scratch row, the
  // boxes painted over one another there (in cache, in order), and copied to every row
  // of the band, except where the image holds the pixels already.
  // The boxes and written regions that meet the region, by index (boxes keep their
  // order, later over earlier), and the rows where one begins or ends.
  std::vector<int> cuts{region.Y0, region.Y1 + 1};
  std::vector<std::size_t> boxes, written;
  const auto meet = [&](const auto& all, std::vector<std::size_t>& met) {
    for (std::size_t i = 0; i < all.size(); ++i) {
      const TRegion& b = all[i];
      if (!Overlap(b, region)) continue;
      met.push_back(i);
      if (b.Y0 > region.Y0) cuts.push_back(b.Y0);
      if (b.Y1 < region.Y1) cuts.push_back(b.Y1 + 1);
    }
    // By first row, ties in their order.
    std::stable_sort(met.begin(), met.end(), [&](std::size_t a, std::size_t b) { return all[a].Y0 < all[b].Y0; });
  };
  meet(fill.Boxes, boxes);
  meet(fill.Written, written);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  // Those crossing the current band, kept up to date as the bands go down.
  std::vector<std::size_t> activeBoxes, activeWritten;
  std::size_t nextBox = 0, nextWritten = 0;
  const auto advance = [](const auto& all, const std::vector<std::size_t>& met, std::size_t& next,
                          std::vector<std::size_t>& active, int y, bool ordered) {
    std::erase_if(active, [&](std::size_t i) { return all[i].Y1 < y; });
    for (; next < met.size() && all[met[next]].Y0 <= y; ++next)
      active.insert(ordered ? std::lower_bound(active.begin(), active.end(), met[next]) : active.end(), met[next]);
  };

  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const int width = region.X1 - region.X0 + 1;
  std::vector<quint32> scratch(static_cast<std::size_t>(width));
  std::vector<std::pair<int, int>> copies;  // [first, last] columns of the band to copy
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    const TRegion band{region.X0, cuts[k], region.X1, cuts[k + 1] - 1};
    advance(fill.Boxes, boxes, nextBox, activeBoxes, band.Y0, true);
    advance(fill.Written, written, nextWritten, activeWritten, band.Y0, false);
    FillRow(scratch.data(), width, fill.Argb | kOpaque);
    for (const std::size_t i : activeBoxes) {
      const TFilledRegion& b = fill.Boxes[i];
      const int x0 = std::max(b.X0, band.X0), x1 = std::min(b.X1, band.X1);
      FillRow(scratch.data() + (x0 - region.X0), x1 - x0 + 1, b.Argb | kOpaque);
    }
    copies.assign(1, {band.X0, band.X1});
    for (const std::size_t i : activeWritten) {
      const TRegion& w = fill.Written[i];
      for (std::size_t j = copies.size(); j-- > 0;) {
        const auto [a, b] = copies[j];
        if (w.X1 < a || w.X0 > b) continue;
        copies.erase(copies.begin() + static_cast<std::ptrdiff_t>(j));
        if (w.X1 < b) copies.insert(copies.begin() + static_cast<std::ptrdiff_t>(j), {w.X1 + 1, b});
        if (w.X0 > a) copies.insert(copies.begin() + static_cast<std::ptrdiff_t>(j), {a, w.X0 - 1});
      }
    }
    for (int y = band.Y0; y <= band.Y1; ++y) {
      quint32* const row = Row(bits, stride, y);
      for (const auto& [a, b] : copies)
        std::memcpy(row + a, scratch.data() + (a - region.X0), sizeof(quint32) * static_cast<std::size_t>(b - a + 1));
      if (holder == nullptr) continue;
      const quint32* const from = reinterpret_cast<const quint32*>(holder->constScanLine(y));
      for (const std::size_t i : activeWritten) {
        const TRegion& w = fill.Written[i];
        const int a = std::max(w.X0, band.X0), b = std::min(w.X1, band.X1);
        std::memcpy(row + a, from + a, sizeof(quint32) * static_cast<std::size_t>(b - a + 1));
      }
    }
  }
}

// The pixels of a source noted with its pending boxes, all written (a copy of Source).
QImage Resolved(const TDeferredImage::TPendingXor& xored) {
  QImage source = xored.Source;
  if (xored.SourceFill)
    WritePending(source, *xored.SourceFill, Whole(source), nullptr);
  return source;
}

}  // namespace

QImage* TDeferredImage::Pixels() {
  if (Pending()) {
    const TState pending = std::move(state_);
    state_ = TWritten{};
    if (!HasPixels()) return image_;
    if (const auto* fill = std::get_if<TPendingFill>(&pending)) {
      if (fill->Plain())
        image_->fill(fill->Argb);
      else
        WritePending(*image_, *fill, Whole(*image_), nullptr);
    } else {
      const auto& xored = std::get<TPendingXor>(pending);
      const QImage source = Resolved(xored);
      uchar* const bits = image_->bits();
      const qsizetype stride = image_->bytesPerLine();
      for (int y = 0; y < image_->height(); ++y)
        XorOntoRow(Row(bits, stride, y), reinterpret_cast<const quint32*>(source.constScanLine(y)),
                   image_->width(), xored.Under);
    }
  }
  return image_;
}

QImage* TDeferredImage::PixelsIn(long long x0, long long y0, long long x1, long long y1) {
  auto* fill = std::get_if<TPendingFill>(&state_);
  if (fill == nullptr || !HasPixels()) return Pixels();
  const TRegion region{static_cast<int>(std::max(x0, 0LL)), static_cast<int>(std::max(y0, 0LL)),
                    static_cast<int>(std::min(x1, Width() - 1LL)), static_cast<int>(std::min(y1, Height() - 1LL))};
  if (region.X0 > region.X1 || region.Y0 > region.Y1) return image_;
  for (const TRegion& w : fill->Written)
    if (Contains(w, region)) return image_;
  if (fill->Written.size() >= kMaxWritten) return Pixels();
  WritePending(*image_, *fill, region, nullptr);
  fill->Written.push_back(region);
  return image_;
}

QImage* TDeferredImage::Surface() {
  if (!HasPixels()) return nullptr;
  return Converted(Pixels());
}

QImage* TDeferredImage::SurfaceIn(long long x0, long long y0, long long x1, long long y1) {
  if (!HasPixels()) return nullptr;
  QImage* image = PixelsIn(x0, y0, x1, y1);
  return IsDrawable(*image) ? image : Converted(Pixels());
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
  state_ = TPendingFill{argb, {}, {}};
  return true;
}

bool TDeferredImage::FillBox(long long x0, long long y0, long long x1, long long y1, std::uint32_t argb) {
  if (!HasPixels()) return false;
  x0 = std::max(x0, 0LL);
  y0 = std::max(y0, 0LL);
  x1 = std::min(x1, Width() - 1LL);
  y1 = std::min(y1, Height() - 1LL);
  if (x0 > x1 || y0 > y1) return false;
  if (x0 == 0 && y0 == 0 && x1 == Width() - 1 && y1 == Height() - 1 && DeferFill(argb)) return true;
  const TRegion region{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
  if (auto* fill = std::get_if<TPendingFill>(&state_); fill != nullptr && deferring_) {
    if (fill->Boxes.size() < kMaxBoxes) {
      NoteBox(*fill, TFilledRegion{region, argb});
      return true;
    }
    Surface();  // past the bound on notes: everything is written, drawing goes on directly
  }
  WriteRegion(*SurfaceIn(x0, y0, x1, y1), region, argb);
  return true;
}

void TDeferredImage::NoteBox(TPendingFill& fill, const TFilledRegion& box) {
  // Where the image holds the pixels already, they are written now.
  for (const TRegion& w : fill.Written)
    if (Overlap(w, box))
      WriteRegion(*image_,
                  TRegion{std::max(w.X0, box.X0), std::max(w.Y0, box.Y0), std::min(w.X1, box.X1),
                          std::min(w.Y1, box.Y1)},
                  box.Argb);
  // Boxes wholly under the new one can no longer be seen. Only the most recent ones are
  // looked at: a box mostly covers what was drawn just before it (a frame its inside, a
  // bar drawn again), and scanning every note on every call would cost more than it saves.
  constexpr std::size_t kRecent = 16;
  const auto recent = fill.Boxes.end() - static_cast<std::ptrdiff_t>(std::min(fill.Boxes.size(), kRecent));
  fill.Boxes.erase(
      std::remove_if(recent, fill.Boxes.end(), [&](const TFilledRegion& b) { return Contains(box, b); }),
      fill.Boxes.end());
  fill.Boxes.push_back(box);
}

bool TDeferredImage::DeferXor(TDeferredImage& source) {
  const auto* fill = std::get_if<TPendingFill>(&state_);
  if (fill == nullptr || !fill->Plain() || !HasPixels() || &source == this) return false;
  const auto* boxes = std::get_if<TPendingFill>(&source.state_);
  if (boxes != nullptr && !boxes->Plain() && source.deferring_ && source.HasPixels() && source.image_ != image_ &&
      source.image_->format() == QImage::Format_RGB32 && source.Width() >= Width() && source.Height() >= Height()) {
    state_ = TPendingXor{fill->Argb, *source.image_, true, std::make_shared<const TPendingFill>(*boxes)};
    return true;
  }
  const QImage* pixels = source.Pixels();
  if (pixels == nullptr || pixels == image_ || pixels->isNull() || pixels->depth() != 32 ||
      pixels->width() < image_->width() || pixels->height() < image_->height())
    return false;
  const bool opaque = source.Deferring() && pixels->format() == QImage::Format_RGB32;
  state_ = TPendingXor{fill->Argb, *pixels, opaque, nullptr};
  return true;
}

bool TDeferredImage::TakeOverCopy(const TDeferredImage& source) {
  const auto* xored = std::get_if<TPendingXor>(&source.state_);
  if (xored == nullptr || !xored->SourceOpaque || xored->Under != kOpaque || Pending() || !HasPixels() ||
      xored->Source.size() != image_->size() || image_->format() != QImage::Format_RGB32)
    return false;
  if (!xored->SourceFill)
    *image_ = xored->Source;
  else if (image_->isDetached())
    WritePending(*image_, *xored->SourceFill, Whole(*image_), &xored->Source);
  else  // writing into pixels shared with another image would copy them first
    *image_ = Resolved(*xored);
  return true;
}

bool TDeferredImage::CopyablePending() const {
  const auto* fill = std::get_if<TPendingFill>(&state_);
  const auto* xored = std::get_if<TPendingXor>(&state_);
  return (xored != nullptr && !xored->SourceFill) || (fill != nullptr && fill->Plain());
}

void TDeferredImage::CopyPendingTo(QImage& dest, long long dx, long long dy, int w, int h, long long sx,
                                   long long sy) const {
  if (!Pending() || !CopyablePending()) return;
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
