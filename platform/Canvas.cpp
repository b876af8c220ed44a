// TCanvas: device-context style drawing on a QImage. The shapes are rasterised by our
// own code (Raster.h), so that every pixel rule is our own and exact; Qt draws only the
// glyphs of text, in fonts from the shared table (FontTable.h). The pixels are reached
// through a TDeferredImage (DeferredImage.h), which may hold whole-image writes back.
#include "platform/Canvas.h"

#include "platform/Bitmap.h"
#include "platform/DrawTrace.h"
#include "platform/FontTable.h"
#include "platform/Raster.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <climits>

using namespace Raster;

namespace {

int Saturate(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

}  // namespace

TCanvas::TCanvas(QImage* image, TDeferredImage::TWrites writes)
    : Pen(std::make_unique<TPen>()),
      Brush(std::make_unique<TBrush>()),
      Font(std::make_unique<TFont>()),
      pixels_(image, writes),
      fontCache_(std::make_unique<TFontCache>()) {}

TCanvas::~TCanvas() = default;

void TCanvas::Changed() {
  if (onChanged_) onChanged_();
}

void TCanvas::Record(TDrawTrace* trace, TTraceOp op, std::vector<TPoint> points, const QString& text) const {
  trace->Record(TTraceEntry{op, this, std::move(points), text, *Pen, *Brush, *Font, CopyMode});
}

QImage* TCanvas::Image() { return pixels_.HandOut(); }

void TCanvas::SetImage(QImage* image) { pixels_.Retarget(image); }

void TCanvas::ResetImage(std::uint32_t argb) { pixels_.Reset(argb); }

void TCanvas::FillRect(const TRect& rect) {
  if (TDrawTrace* trace = TDrawTrace::Current())
    Record(trace, TTraceOp::FillRect, {Point(rect.Left, rect.Top), Point(rect.Right, rect.Bottom)});
  if (Brush->Style == bsClear) return;
  // Held back over a pending fill, or written (see DeferredImage.h).
  if (pixels_.FillBox(rect.Left, rect.Top, rect.Right - 1LL, rect.Bottom - 1LL, ColorToRgb(Brush->Color) | kOpaque))
    Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (TDrawTrace* trace = TDrawTrace::Current())
    Record(trace, TTraceOp::Rectangle, {Point(x1, y1), Point(x2, y2)});
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (right == left || bottom == top) return;
  // The pen runs along the outermost pixels of [left, right) x [top, bottom).
  const std::vector<TPoint> outline{Point(left, top), Point(right - 1, top), Point(right - 1, bottom - 1),
                                    Point(left, bottom - 1)};
  const std::vector<TPoint> inside{Point(left, top), Point(right, top), Point(right, bottom), Point(left, bottom)};
  DrawFigure(outline, true, &inside);
}

void TCanvas::Polygon(std::initializer_list<TPoint> points) { Polygon(std::vector<TPoint>(points)); }

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  if (TDrawTrace* trace = TDrawTrace::Current()) Record(trace, TTraceOp::Polygon, points);
  DrawFigure(points, true, &points);
}

void TCanvas::Polyline(std::initializer_list<TPoint> points) { Polyline(std::vector<TPoint>(points)); }

void TCanvas::Polyline(const std::vector<TPoint>& points) {
  if (TDrawTrace* trace = TDrawTrace::Current()) Record(trace, TTraceOp::Polyline, points);
  DrawFigure(points, false, nullptr);
}

void TCanvas::MoveTo(int x, int y) {
  if (TDrawTrace* trace = TDrawTrace::Current()) Record(trace, TTraceOp::MoveTo, {Point(x, y)});
  penPos_ = Point(x, y);
}

void TCanvas::LineTo(int x, int y) {
  if (TDrawTrace* trace = TDrawTrace::Current()) Record(trace, TTraceOp::LineTo, {penPos_, Point(x, y)});
  const TPoint from = penPos_;
  penPos_ = Point(x, y);
  DrawFigure({from, penPos_}, false, nullptr);
}

void TCanvas::DrawFigure(const std::vector<TPoint>& path, bool closed, const std::vector<TPoint>* inside) {
  if (!pixels_.HasPixels()) return;
  const int width = pixels_.Width(), height = pixels_.Height();
  const TPenReach reach = PenReach(Pen->Width);
  // An outline of horizontal and vertical lines only (frames, bars, bands) is a union
  // of boxes, built row by row; any other outline line by line, then sorted.
  const std::size_t segments = path.size() < 2 ? 0 : path.size() - (closed ? 0 : 1);
  const auto from = [&](std::size_t k) { return path[k]; };
  const auto to = [&](std::size_t k) { return path[(k + 1) % path.size()]; };
  std::vector<TPixelBox> boxes;
  bool allBoxes = segments <= TCoverage::MaxUnionBoxes;
  for (std::size_t k = 0; k < segments && allBoxes; ++k) {
    TPixelBox box;
    const TLineShape shape = LineBox(from(k), to(k), reach, box);
    if (shape == TLineShape::Box) boxes.push_back(box);
    allBoxes = shape != TLineShape::Slanted;
  }
  const QRgb brush = ColorToRgb(Brush->Color), penColour = ColorToRgb(Pen->Color);
  const bool filled = inside != nullptr && Brush->Style == bsSolid;

  // Copied boxes over a pending fill stay pending: an outline of horizontal and vertical
  // lines, and an inside that is an upright rectangle, go box by box through FillBox. The
  // inside is filled whole and the pen over it, which leaves the pixels that painting the
  // inside less the pen, then the pen, leaves.
  TPixelBox insideBox{0, 0, -1, -1};
  if (allBoxes && Pen->Mode == pmCopy && pixels_.Deferring() && pixels_.Pending() &&
      (!filled || UprightInside(*inside, insideBox))) {
    bool changed =
        filled && pixels_.FillBox(insideBox.X0, insideBox.Y0, insideBox.X1, insideBox.Y1, brush | kOpaque);
    for (const TPixelBox& b : boxes)
      changed = pixels_.FillBox(b.X0, b.Y0, b.X1, b.Y1, penColour | kOpaque) || changed;
    if (changed) Changed();
    return;
  }

  TCoverage pen(width, height);
  if (allBoxes) {
    pen.AddBoxUnion(boxes);
  } else {
    for (std::size_t k = 0; k < segments; ++k) AddLine(pen, from(k), to(k), reach);
    pen.Normalise();
  }
  TCoverage fill(width, height);
  if (filled) {
    AddPolygonInside(fill, *inside);
    fill.Normalise();
    fill.Subtract(pen);
  }
  if (fill.Empty() && pen.Empty()) return;
  // Only the pixels of the figure's bounding box need to be written before drawing.
  long long x0 = LLONG_MAX, x1 = LLONG_MIN, y0 = LLONG_MAX, y1 = LLONG_MIN;
  for (const TCoverage* cov : {&fill, &pen}) {
    if (cov->Empty()) continue;
    y0 = std::min<long long>(y0, cov->Spans().front().Y);
    y1 = std::max<long long>(y1, cov->Spans().back().Y);
    for (const TSpan& span : cov->Spans()) {
      x0 = std::min<long long>(x0, span.X0);
      x1 = std::max<long long>(x1, span.X1);
    }
  }
  QImage* image = pixels_.SurfaceIn(x0, y0, x1, y1);
  PaintSpans(*image, fill, Pen->Mode, brush);
  PaintSpans(*image, pen, Pen->Mode, penColour);
  Changed();
}

const QFont& TCanvas::CurrentQFont() { return fontCache_->Current(*Font).Font; }

const QFontMetrics& TCanvas::CurrentMetrics() { return fontCache_->Current(*Font).Metrics; }

int TCanvas::TextWidth(const QString& text) { return fontCache_->Current(*Font).Advance(text); }

int TCanvas::TextHeight(const QString&) { return CurrentMetrics().height(); }

void TCanvas::TextOut(int x, int y, const QString& text) {
  if (TDrawTrace* trace = TDrawTrace::Current()) Record(trace, TTraceOp::TextOut, {Point(x, y)}, text);
  const QFontMetrics& metrics = CurrentMetrics();
  const int width = TextWidth(text);
  penPos_ = Point(Saturate(static_cast<long long>(x) + width), y);
  if (!pixels_.HasPixels()) return;
  const long long right = static_cast<long long>(x) + width - 1;
  const long long bottom = static_cast<long long>(y) + metrics.height() - 1;
  if (Brush->Style == bsSolid) pixels_.FillBox(x, y, right, bottom, ColorToRgb(Brush->Color) | kOpaque);
  // The pixels the glyphs can reach are written first, and the glyphs are clipped to them
  // so that none can land on pixels still pending: for a laid-out text the rectangle of
  // its outlines with a margin for hinting, otherwise the cell with a margin of a line's
  // height (overhangs, accents).
  TFontEntry& entry = fontCache_->Current(*Font);
  const TGlyphRuns* laidOut = entry.Layout(text);
  const QPointF baseline(x, static_cast<double>(y) + metrics.ascent());
  const QPointF origin = laidOut != nullptr ? baseline - QPointF(0, laidOut->Ascent) : baseline;
  long long ax0, ay0, ax1, ay1;
  if (laidOut != nullptr) {
    constexpr long long kHinting = 3;
    const QRectF ink = laidOut->Ink.translated(origin);
    if (ink.isEmpty()) {
      Changed();
      return;
    }
    ax0 = static_cast<long long>(std::floor(ink.left())) - kHinting;
    ay0 = static_cast<long long>(std::floor(ink.top())) - kHinting;
    ax1 = static_cast<long long>(std::ceil(ink.right())) + kHinting;
    ay1 = static_cast<long long>(std::ceil(ink.bottom())) + kHinting;
  } else {
    const long long margin = metrics.height() + 2;
    ax0 = static_cast<long long>(x) - margin;
    ay0 = static_cast<long long>(y) - margin;
    ax1 = right + margin;
    ay1 = bottom + margin;
  }
  ax0 = std::max(ax0, 0LL);
  ay0 = std::max(ay0, 0LL);
  ax1 = std::min(ax1, pixels_.Width() - 1LL);
  ay1 = std::min(ay1, pixels_.Height() - 1LL);
  if (ax0 > ax1 || ay0 > ay1) {
    Changed();
    return;
  }
  QImage* image = pixels_.SurfaceIn(ax0, ay0, ax1, ay1);
  {
    QPainter painter(image);
    painter.setClipRect(QRect(static_cast<int>(ax0), static_cast<int>(ay0), static_cast<int>(ax1 - ax0 + 1),
                              static_cast<int>(ay1 - ay0 + 1)));
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(ColorToQColor(Font->Color));
    if (laidOut != nullptr) {
      for (const QGlyphRun& run : laidOut->Runs) painter.drawGlyphRun(origin, run);
    } else {
      painter.setFont(entry.Font);
      painter.drawText(baseline, text);
    }
  }
  Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& srcRect) {
  if (TDrawTrace* trace = TDrawTrace::Current())
    Record(trace, TTraceOp::CopyRect,
           {Point(dest.Left, dest.Top), Point(dest.Right, dest.Bottom), Point(srcRect.Left, srcRect.Top),
            Point(srcRect.Right, srcRect.Bottom)});
  const long long w = std::min<long long>(static_cast<long long>(dest.Right) - dest.Left,
                                          static_cast<long long>(srcRect.Right) - srcRect.Left);
  const long long h = std::min<long long>(static_cast<long long>(dest.Bottom) - dest.Top,
                                          static_cast<long long>(srcRect.Bottom) - srcRect.Top);
  Blit(dest.Left, dest.Top, w, h, source, srcRect.Left, srcRect.Top);
}

void TCanvas::Draw(int x, int y, TBitmap* bitmap) {
  if (TDrawTrace* trace = TDrawTrace::Current()) Record(trace, TTraceOp::Draw, {Point(x, y)});
  if (bitmap == nullptr) return;
  Blit(x, y, bitmap->Width(), bitmap->Height(), bitmap->Canvas, 0, 0);
}

void TCanvas::Blit(long long dx, long long dy, long long w, long long h, TCanvas* source, long long sx,
                   long long sy) {
  if (!pixels_.HasPixels() || w <= 0 || h <= 0) return;
  const unsigned rop = (CopyMode >> 16) & 0xFFu;
  const bool readsSource = RopReadsSource(rop);
  TDeferredImage* const src = source != nullptr ? &source->pixels_ : nullptr;
  if (readsSource && (src == nullptr || !src->HasPixels())) return;

  // Clip to the destination, then (when read) to the source, moving both origins together.
  auto clip = [](long long& d, long long& s, long long& len, long long dLimit, long long sLimit, bool withSource) {
    if (d < 0) {
      s -= d;
      len += d;
      d = 0;
    }
    len = std::min(len, dLimit - d);
    if (withSource) {
      if (s < 0) {
        d -= s;
        len += s;
        s = 0;
      }
      len = std::min(len, sLimit - s);
    }
  };
  clip(dx, sx, w, pixels_.Width(), readsSource ? src->Width() : 0, readsSource);
  clip(dy, sy, h, pixels_.Height(), readsSource ? src->Height() : 0, readsSource);
  if (w <= 0 || h <= 0) return;

  // Whole-image writes that this canvas's pixels may hold back: a black-out, an XOR of
  // a whole image onto a pending fill, and the copy of a pending black-and-XOR.
  const bool whole = dx == 0 && dy == 0 && w == pixels_.Width() && h == pixels_.Height();
  const bool copyOfPending = readsSource && rop == 0xCC && source != this && src->Pending();
  if (whole && rop == 0x00 && pixels_.DeferFill(kOpaque)) {
    Changed();
    return;
  }
  if (whole && rop == 0x66 && sx == 0 && sy == 0 && pixels_.DeferXor(*src)) {
    Changed();
    return;
  }
  if (whole && copyOfPending && pixels_.TakeOverCopy(*src)) {
    Changed();
    return;
  }
  // A source with pixels pending is read as what they are to be when copied onto
  // another canvas (where that can be computed on the way), and written first otherwise.
  const bool copyPending = copyOfPending && src->CopyablePending();
  const QImage* srcImage = readsSource && !copyPending ? src->Pixels() : nullptr;
  QImage* dst = pixels_.Surface();  // writes what is still pending here

  if (copyPending) {
    src->CopyPendingTo(*dst, dx, dy, static_cast<int>(w), static_cast<int>(h), sx, sy);
    Changed();
    return;
  }

  // Reading the image being written, or one in another format, goes through a copy.
  QImage copy;
  if (readsSource && (srcImage == dst || srcImage->depth() != 32)) {
    copy = srcImage->copy(static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(w), static_cast<int>(h))
               .convertToFormat(QImage::Format_RGB32);
    srcImage = &copy;
    sx = 0;
    sy = 0;
  }

  const quint32 pattern = ColorToRgb(Brush->Color);
  const int width = static_cast<int>(w);
  uchar* dstBits = dst->bits();
  const qsizetype dstStride = dst->bytesPerLine();
  const uchar* srcBits = readsSource ? srcImage->constBits() : nullptr;
  const qsizetype srcStride = readsSource ? srcImage->bytesPerLine() : 0;
  for (long long row = 0; row < h; ++row) {
    quint32* d = Row(dstBits, dstStride, dy + row) + dx;
    const quint32* s =
        readsSource ? reinterpret_cast<const quint32*>(srcBits + srcStride * (sy + row)) + sx : nullptr;
    switch (rop) {
      case 0x00:  // black-out
        FillRow(d, width, kOpaque);
        break;
      case 0xCC:  // copy
        CopyRow(d, s, width);
        break;
      case 0x66:  // source XOR destination
        XorRow(d, s, width);
        break;
      default:
        for (int x = 0; x < width; ++x) d[x] = Rop3(rop, pattern, s != nullptr ? s[x] : 0, d[x]);
        break;
    }
  }
  Changed();
}
