// TCanvas: device-context style drawing on a QImage. The shapes are rasterised by our
// own code (Raster.h), so that every pixel rule is our own and exact; Qt draws only the
// glyphs of text, in fonts from the shared table (FontTable.h). The pixels are reached
// through a TDeferredImage (DeferredImage.h), which may hold whole-image writes back.
#include "platform/Canvas.h"

#include "platform/DrawTrace.h"
#include "platform/FontTable.h"
#include "platform/PixelPool.h"
#include "platform/Raster.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <climits>
#include <utility>

using namespace Raster;

namespace {

int Saturate(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// A copy's extent along one axis clipped to the destination, then (when read) to the
// source, moving both origins together.
void ClipAxis(long long& d, long long& s, long long& len, long long dLimit, long long sLimit, bool withSource) {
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
}

QRectF BoxRect(const TPixelBox& box) {
  return QRectF(static_cast<qreal>(box.X0), static_cast<qreal>(box.Y0), static_cast<qreal>(box.X1 - box.X0 + 1),
                static_cast<qreal>(box.Y1 - box.Y0 + 1));
}

// The area a pen's square stamps sweep along a slanted line from a towards b, b left
// out: the convex hull of the stamps on a and on the line's last point, one major step
// before b. The stamp on pixel p covers [p - Before, p + After + 1) on each axis. The
// hull's corners go into `hull`, clockwise on the screen (the way TSweep's polygons are
// wound); returns how many. Both stamps are squares of one size, the last one moved
// along both axes from the first: the hull is that square when the line has one step,
// else the hexagon of both squares' outer corners.
using THull = std::array<QPointF, 6>;
std::size_t SweptPen(TPoint a, TPoint b, TPenReach reach, THull& hull) {
  const qreal dx = static_cast<qreal>(b.X) - a.X, dy = static_cast<qreal>(b.Y) - a.Y;
  const qreal n = std::max(std::abs(dx), std::abs(dy));
  const QPointF first(a.X, a.Y), last = first + QPointF(dx, dy) * ((n - 1) / n);
  struct TSquare {
    QPointF TL, TR, BR, BL;
  };
  const auto square = [&](const QPointF& p) {
    const qreal x0 = p.x() - reach.Before, y0 = p.y() - reach.Before;
    const qreal x1 = p.x() + reach.After + 1, y1 = p.y() + reach.After + 1;
    return TSquare{QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y1)};
  };
  const TSquare f = square(first), l = square(last);
  if (last == first) {
    hull = {f.TL, f.TR, f.BR, f.BL};
    return 4;
  }
  if (dx > 0 && dy > 0)
    hull = {f.TL, f.TR, l.TR, l.BR, l.BL, f.BL};
  else if (dx > 0)
    hull = {f.TL, l.TL, l.TR, l.BR, f.BR, f.BL};
  else if (dy > 0)
    hull = {f.TL, f.TR, f.BR, l.BR, l.BL, l.TL};
  else
    hull = {l.TL, l.TR, f.TR, f.BR, f.BL, l.BL};
  return 6;
}

QPolygonF SweptPen(TPoint a, TPoint b, TPenReach reach) {
  THull hull;
  const std::size_t k = SweptPen(a, b, reach, hull);
  return QPolygonF(QList<QPointF>(hull.begin(), hull.begin() + static_cast<std::ptrdiff_t>(k)));
}

// Adds a polygon of n corners to path, as a subpath of its own; a fill closes it. Through
// a polygon kept for the purpose: QPainterPath takes a polygon's corners in one go, and
// one by one it checks and marks the path for each.
void AddPolygon(QPainterPath& path, const QPointF* corners, std::size_t n) {
  static thread_local QPolygonF polygon;
  polygon.resize(static_cast<qsizetype>(n));
  std::copy(corners, corners + n, polygon.begin());
  path.addPolygon(polygon);
}

}  // namespace

TCanvas::TCanvas(QImage* image, TDeferredImage::TWrites writes)
    : Pen(std::make_unique<TPen>()),
      Brush(std::make_unique<TBrush>()),
      Font(std::make_unique<TFont>()),
      image_(image),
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

void TCanvas::SetImage(QImage* image) {
  image_ = image;
  pixels_.Retarget(image);
}

void TCanvas::ResetImage(std::uint32_t argb) { pixels_.Reset(argb); }

void TCanvas::FillRect(const TRect& rect) {
  if (TDrawTrace* trace = TDrawTrace::Current())
    Record(trace, TTraceOp::FillRect, {Point(rect.Left, rect.Top), Point(rect.Right, rect.Bottom)});
  if (Brush->Style == bsClear) return;
  if (surface_ != TSurface::Pixels) {
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
    Emit(Shapes::TBox{QRectF(rect.Left, rect.Top, static_cast<qreal>(rect.Right) - rect.Left,
                             static_cast<qreal>(rect.Bottom) - rect.Top),
                      ColorToRgb(Brush->Color) | kOpaque});
    Changed();
    return;
  }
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
  if (surface_ != TSurface::Pixels) return DrawFigureShapes(path, closed, inside);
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

  // With pmCopy a pixel painted twice is painted once: the inside is painted whole and the
  // pen over it, and spans may overlap, so neither needs sorting. Any other mode combines
  // each pixel once per operation: the spans are made disjoint and the pen cut out of the
  // inside.
  const bool copy = Pen->Mode == pmCopy;
  TCoverage pen(width, height);
  if (allBoxes) {
    pen.AddBoxUnion(boxes);
  } else {
    for (std::size_t k = 0; k < segments; ++k) AddLine(pen, from(k), to(k), reach);
    if (!copy) pen.Normalise();
  }
  TCoverage fill(width, height);
  if (filled) {
    AddPolygonInside(fill, *inside);
    if (!copy) {
      fill.Normalise();
      fill.Subtract(pen);
    }
  }
  if (fill.Empty() && pen.Empty()) return;
  // Only the pixels of the figure's bounding box need to be written before drawing.
  long long x0 = LLONG_MAX, x1 = LLONG_MIN, y0 = LLONG_MAX, y1 = LLONG_MIN;
  for (const TCoverage* cov : {&fill, &pen})
    for (const TSpan& span : cov->Spans()) {
      x0 = std::min<long long>(x0, span.X0);
      x1 = std::max<long long>(x1, span.X1);
      y0 = std::min<long long>(y0, span.Y);
      y1 = std::max<long long>(y1, span.Y);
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
  if (surface_ != TSurface::Pixels) {
    if (Brush->Style == bsSolid && width > 0)
      Emit(Shapes::TBox{QRectF(x, y, width, metrics.height()), ColorToRgb(Brush->Color) | kOpaque});
    TFontEntry& entry = fontCache_->Current(*Font);
    Shapes::TText shape{QPointF(x, static_cast<double>(y) + metrics.ascent()), text, entry.Font,
                        ColorToRgb(Font->Color) | kOpaque, {}, static_cast<qreal>(metrics.ascent())};
    if (const TGlyphRuns* laidOut = entry.Layout(text); laidOut != nullptr) {
      shape.Runs = laidOut->Runs;
      shape.Ascent = laidOut->Ascent;
    }
    Emit(std::move(shape));
    Changed();
    return;
  }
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

void TCanvas::Blit(long long dx, long long dy, long long w, long long h, TCanvas* source, long long sx,
                   long long sy) {
  if (surface_ != TSurface::Pixels) return BlitShapes(dx, dy, w, h, source, sx, sy);
  if (source != nullptr && source->surface_ != TSurface::Pixels) {
    // Shapes onto pixels: the source's picture at ratio 1, combined as pixels.
    const int width = static_cast<int>(std::min<long long>(source->ShapeWidth(), INT_MAX));
    const int height = static_cast<int>(std::min<long long>(source->ShapeHeight(), INT_MAX));
    QImage image;
    if (width > 0 && height > 0) {
      image = TPixelPool::NewImage(width, height);
      image.fill(kOpaque);  // black, as a fresh bitmap starts
      QPainter painter(&image);
      if (source->surface_ == TSurface::List) source->list_->Play(painter);
      else if (source->surface_ == TSurface::Image) painter.drawImage(QRectF(image.rect()), *source->image_);
    }
    TCanvas pixels(&image);
    return Blit(dx, dy, w, h, &pixels, sx, sy);
  }
  if (!pixels_.HasPixels() || w <= 0 || h <= 0) return;
  const unsigned rop = (CopyMode >> 16) & 0xFFu;
  const bool readsSource = RopReadsSource(rop);
  TDeferredImage* const src = source != nullptr ? &source->pixels_ : nullptr;
  if (readsSource && (src == nullptr || !src->HasPixels())) return;

  ClipAxis(dx, sx, w, pixels_.Width(), readsSource ? src->Width() : 0, readsSource);
  ClipAxis(dy, sy, h, pixels_.Height(), readsSource ? src->Height() : 0, readsSource);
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

// ---------------------------------------------------------------------------
// Shapes

void TCanvas::DrawShapesOnImage() {
  pixels_.Pixels();
  surface_ = TSurface::Image;
  painter_ = nullptr;
  list_.reset();
}

void TCanvas::DrawShapesOn(QPainter* painter, int width, int height) {
  pixels_.Pixels();
  surface_ = TSurface::Painter;
  painter_ = painter;
  painterWidth_ = std::max(width, 0);
  painterHeight_ = std::max(height, 0);
  list_.reset();
}

void TCanvas::KeepShapes(std::shared_ptr<TShapeList> list, qreal ratio) {
  pixels_.Pixels();
  surface_ = TSurface::List;
  painter_ = nullptr;
  list_ = std::move(list);
  listRatio_ = ratio;
}

void TCanvas::DrawPixels() {
  surface_ = TSurface::Pixels;
  painter_ = nullptr;
  list_.reset();
}

qreal TCanvas::ShapeRatio() const {
  switch (surface_) {
    case TSurface::Pixels:
      return 0;
    case TSurface::Image:
      return image_ != nullptr ? image_->devicePixelRatio() : 1;
    case TSurface::List:
      return listRatio_;
    case TSurface::Painter:
      if (!Shapes::RasterDevice(*painter_)) return 1;
      return painter_->device()->devicePixelRatioF() * std::abs(painter_->transform().m11());
  }
  return 0;
}

long long TCanvas::ShapeWidth() const {
  switch (surface_) {
    case TSurface::Image:
      return image_ != nullptr ? std::llround(image_->deviceIndependentSize().width()) : 0;
    case TSurface::List:
      return list_->Width();
    case TSurface::Painter:
      return painterWidth_;
    case TSurface::Pixels:
      break;
  }
  return pixels_.Width();
}

long long TCanvas::ShapeHeight() const {
  switch (surface_) {
    case TSurface::Image:
      return image_ != nullptr ? std::llround(image_->deviceIndependentSize().height()) : 0;
    case TSurface::List:
      return list_->Height();
    case TSurface::Painter:
      return painterHeight_;
    case TSurface::Pixels:
      break;
  }
  return pixels_.Height();
}

void TCanvas::Emit(Shapes::TShape shape) {
  switch (surface_) {
    case TSurface::List:
      list_->Add(std::move(shape));
      break;
    case TSurface::Painter:
      painter_->save();
      Shapes::Play(*painter_, shape);
      painter_->restore();
      break;
    case TSurface::Image:
      if (image_ != nullptr && !image_->isNull()) {
        QPainter painter(image_);
        Shapes::Play(painter, shape);
      }
      break;
    case TSurface::Pixels:
      break;
  }
}

// The inside first and the pen over it: with pmCopy that leaves what the rasteriser
// leaves, which paints the inside only where the pen is not.
void TCanvas::DrawFigureShapes(const std::vector<TPoint>& path, bool closed, const std::vector<TPoint>* inside) {
  const TPenReach reach = PenReach(Pen->Width);
  const QRgb brush = ColorToRgb(Brush->Color) | kOpaque, pen = ColorToRgb(Pen->Color) | kOpaque;
  bool changed = false;
  // The pen: an outline of horizontal and vertical lines only (frames, bars) as boxes;
  // any other outline of more than one line in sweeps of its lines' areas (below).
  const std::size_t segments = path.size() < 2 ? 0 : path.size() - (closed ? 0 : 1);
  const auto from = [&](std::size_t k) { return path[k]; };
  const auto to = [&](std::size_t k) { return path[(k + 1) % path.size()]; };
  std::size_t slanted = 0, drawn = 0;
  for (std::size_t k = 0; k < segments; ++k) {
    TPixelBox box;
    const TLineShape shape = LineBox(from(k), to(k), reach, box);
    slanted += shape == TLineShape::Slanted;
    drawn += shape != TLineShape::Empty;
  }
  if (inside != nullptr && Brush->Style == bsSolid && inside->size() >= 3) {
    TPixelBox box;
    if (UprightInside(*inside, box)) {
      if (box.X1 >= box.X0 && box.Y1 >= box.Y0) {
        Emit(Shapes::TBox{BoxRect(box), brush});
        changed = true;
      }
    } else {
      QPolygonF polygon;
      polygon.reserve(static_cast<qsizetype>(inside->size()));
      for (const TPoint& p : *inside) polygon << QPointF(p.X, p.Y);
      Emit(Shapes::TArea{std::move(polygon), brush});
      changed = true;
    }
  }
  if (slanted > 0 && drawn > 1) {
    // The slanted lines in sweeps of at most kSweepLines lines spanning at most kSweepRows
    // rows: a path that spans many rows costs Qt more per edge, and a path per line costs
    // a call per line. The pen's pixels are one colour, so the order of the pieces
    // changes none.
    constexpr std::size_t kSweepLines = 64;
    constexpr qreal kSweepRows = 48;
    QPainterPath sweep;
    std::size_t lines = 0;
    qreal top = 0, bottom = 0;
    const auto flush = [&] {
      if (lines == 0) return;
      Emit(Shapes::TSweep{std::exchange(sweep, QPainterPath()), pen});
      lines = 0;
    };
    const auto add = [&](const QPointF* corners, std::size_t n) {
      const auto [low, high] = std::minmax_element(corners, corners + n,
                                                   [](const QPointF& p, const QPointF& q) { return p.y() < q.y(); });
      if (lines > 0 && std::max(bottom, high->y()) - std::min(top, low->y()) > kSweepRows) flush();
      if (lines == 0) {
        sweep.setFillRule(Qt::WindingFill);
        sweep.reserve(static_cast<int>(std::min(drawn, kSweepLines) * 8));
        top = low->y();
        bottom = high->y();
      }
      top = std::min(top, low->y());
      bottom = std::max(bottom, high->y());
      AddPolygon(sweep, corners, n);
      if (++lines == kSweepLines) flush();
    };
    // Upright lines stay boxes, which Qt fills fastest; a box that continues the one
    // before it (a level stretch of a curve over several states) joins it.
    TPixelBox boxes{0, 0, -1, -1};
    const auto emitBoxes = [&] {
      if (boxes.X1 >= boxes.X0) Emit(Shapes::TBox{BoxRect(boxes), pen});
      boxes = {0, 0, -1, -1};
    };
    THull hull;
    for (std::size_t k = 0; k < segments; ++k) {
      TPixelBox box;
      const TLineShape shape = LineBox(from(k), to(k), reach, box);
      if (shape == TLineShape::Box) {
        // Side by side on the same rows, or one above the other on the same columns.
        const bool rows =
            box.Y0 == boxes.Y0 && box.Y1 == boxes.Y1 && box.X0 <= boxes.X1 + 1 && box.X1 >= boxes.X0 - 1;
        const bool columns =
            box.X0 == boxes.X0 && box.X1 == boxes.X1 && box.Y0 <= boxes.Y1 + 1 && box.Y1 >= boxes.Y0 - 1;
        if (boxes.X1 >= boxes.X0 && (rows || columns)) {
          boxes = {std::min(boxes.X0, box.X0), std::min(boxes.Y0, box.Y0), std::max(boxes.X1, box.X1),
                   std::max(boxes.Y1, box.Y1)};
        } else {
          emitBoxes();
          boxes = box;
        }
      } else if (shape == TLineShape::Slanted) {
        add(hull.data(), SweptPen(from(k), to(k), reach, hull));
      }
    }
    emitBoxes();
    flush();
    Changed();
    return;
  }
  for (std::size_t k = 0; k < segments; ++k) {
    TPixelBox box;
    switch (LineBox(from(k), to(k), reach, box)) {
      case TLineShape::Box:
        Emit(Shapes::TBox{BoxRect(box), pen});
        changed = true;
        break;
      case TLineShape::Slanted:
        Emit(Shapes::TArea{SweptPen(from(k), to(k), reach), pen});
        changed = true;
        break;
      case TLineShape::Empty:
        break;
    }
  }
  if (changed) Changed();
}

void TCanvas::BlitShapes(long long dx, long long dy, long long w, long long h, TCanvas* source, long long sx,
                         long long sy) {
  if (w <= 0 || h <= 0) return;
  const unsigned rop = (CopyMode >> 16) & 0xFFu;
  const bool readsSource = RopReadsSource(rop);
  if (readsSource && source == nullptr) return;
  const bool sourcePixels = readsSource && source->surface_ == TSurface::Pixels;
  if (sourcePixels && !source->pixels_.HasPixels()) return;
  const long long srcW = !readsSource ? 0 : sourcePixels ? source->pixels_.Width() : source->ShapeWidth();
  const long long srcH = !readsSource ? 0 : sourcePixels ? source->pixels_.Height() : source->ShapeHeight();
  ClipAxis(dx, sx, w, ShapeWidth(), srcW, readsSource);
  ClipAxis(dy, sy, h, ShapeHeight(), srcH, readsSource);
  if (w <= 0 || h <= 0) return;
  const QRectF target(static_cast<qreal>(dx), static_cast<qreal>(dy), static_cast<qreal>(w), static_cast<qreal>(h));
  const bool whole = dx == 0 && dy == 0 && w == ShapeWidth() && h == ShapeHeight();

  if (rop == 0x00) {
    Emit(Shapes::TBox{target, kOpaque});
    Changed();
    return;
  }
  // A copy, and an XOR onto black, which leaves the source's own colours: both drawn as
  // the source's shapes (or pixels), so that a vector file holds no raster operation.
  if (rop == 0xCC || (rop == 0x66 && whole && surface_ == TSurface::List && list_->PlainFill(kOpaque))) {
    switch (source->surface_) {
      case TSurface::List:
        Emit(Shapes::TPicture{std::make_shared<const TShapeList>(*source->list_),
                              QPointF(static_cast<qreal>(dx - sx), static_cast<qreal>(dy - sy)), target});
        break;
      case TSurface::Pixels:
        Emit(Shapes::TPixels{source->pixels_.Pixels()->copy(static_cast<int>(sx), static_cast<int>(sy),
                                                            static_cast<int>(w), static_cast<int>(h)),
                             target});
        break;
      case TSurface::Image: {
        const qreal r = source->image_->devicePixelRatio();
        QImage part = source->image_->copy(QRectF(sx * r, sy * r, w * r, h * r).toRect());
        part.setDevicePixelRatio(1);
        Emit(Shapes::TPixels{part, target});
        break;
      }
      case TSurface::Painter:  // a painter's device cannot be read back
        return;
    }
    Changed();
    return;
  }

  // Any other raster operation combines pixels: the destination's and the source's
  // pictures at the device ratio, combined in device pixels. A painter's device cannot
  // be read back, so nothing is drawn there.
  const qreal r = ShapeRatio();
  if (surface_ == TSurface::Painter) return;
  // The source first: it may be this very list, which the destination's pixels replace.
  QImage src;
  if (readsSource) {
    switch (source->surface_) {
      case TSurface::List:
        src = source->list_->Render(r);
        break;
      case TSurface::Pixels: {
        const QImage* pixels = source->pixels_.Pixels();
        src = pixels->scaled(QSizeF(pixels->size() * r).toSize()).convertToFormat(QImage::Format_RGB32);
        break;
      }
      case TSurface::Image:
        src = source->image_->convertToFormat(QImage::Format_RGB32);
        break;
      case TSurface::Painter:
        return;
    }
  }
  QImage rendered;
  QImage* dst = image_;
  if (surface_ == TSurface::List) {
    // A list that an earlier operation of this kind left as one picture of all its
    // pixels at this ratio is combined in place (a dotted outline is thousands of
    // one-pixel operations): dropped from the list first, the picture is not shared and
    // is written without a copy.
    const auto& items = list_->Items();
    const auto* whole = items.size() == 1 ? std::get_if<Shapes::TPixels>(&items.front()) : nullptr;
    const QRectF all(0, 0, static_cast<qreal>(list_->Width()), static_cast<qreal>(list_->Height()));
    const QSize device(static_cast<int>(std::ceil(list_->Width() * r)),
                       static_cast<int>(std::ceil(list_->Height() * r)));
    if (whole != nullptr && whole->Target == all && whole->Image.size() == device &&
        whole->Image.format() == QImage::Format_RGB32) {
      rendered = whole->Image;
      list_->Clear();
    } else {
      rendered = list_->Render(r);
    }
    dst = &rendered;
  }
  if (dst == nullptr || dst->isNull()) return;
  const QRect area = QRectF(dx * r, dy * r, w * r, h * r).toRect().intersected(dst->rect());
  const QPoint shift = QPointF(sx * r, sy * r).toPoint() - QPointF(dx * r, dy * r).toPoint();
  const quint32 pattern = ColorToRgb(Brush->Color);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    quint32* d = reinterpret_cast<quint32*>(dst->scanLine(y));
    const int syRow = y + shift.y();
    const quint32* s = readsSource && syRow >= 0 && syRow < src.height()
                           ? reinterpret_cast<const quint32*>(src.constScanLine(syRow))
                           : nullptr;
    if (readsSource && s == nullptr) continue;
    for (int x = area.left(); x <= area.right(); ++x) {
      const int sxCol = x + shift.x();
      if (readsSource && (sxCol < 0 || sxCol >= src.width())) continue;
      d[x] = Rop3(rop, pattern, s != nullptr ? s[sxCol] : 0, d[x]);
    }
  }
  if (surface_ == TSurface::List) {
    list_->Clear();
    Emit(Shapes::TPixels{rendered, QRectF(0, 0, static_cast<qreal>(list_->Width()),
                                          static_cast<qreal>(list_->Height()))});
  }
  Changed();
}
