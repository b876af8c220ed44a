// TCanvas: device-context style drawing on a QImage, rasterised here pixel by pixel
// (Qt draws only the glyphs of text), so that every pixel rule is our own and exact.
#include "platform/Canvas.h"

#include "platform/Bitmap.h"
#include "platform/DrawTrace.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace {

// Products of two coordinate differences need up to 66 bits.
__extension__ typedef __int128 TWide;

constexpr quint32 kOpaque = 0xFF000000u;
constexpr quint32 kRgbBits = 0x00FFFFFFu;

// ceil(n / d) for d > 0.
template <typename T>
long long CeilDiv(T n, T d) {
  T q = n / d;
  if (n % d != 0 && n > 0) ++q;
  return static_cast<long long>(q);
}

// Row y of a 32-bit image; `bits` from QImage::bits(), which detaches once per operation
// instead of once per row.
inline quint32* Row(uchar* bits, qsizetype bytesPerLine, long long y) {
  return reinterpret_cast<quint32*>(bits + bytesPerLine * y);
}

int Saturate(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// A box of pixels, corners included.
struct TBox {
  long long X0, Y0, X1, Y1;
};

// A run of pixels [X0, X1] of row Y, inside the image.
struct TSpan {
  int Y;
  int X0;
  int X1;
};

// The pixels one operation touches, as row spans clipped to the image. After
// Normalise() the spans are sorted and disjoint, so every pixel appears once.
class TCoverage {
 public:
  TCoverage(int width, int height) : width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<TSpan>& Spans() const { return spans_; }
  bool Empty() const { return spans_.empty(); }

  void Add(long long y, long long x0, long long x1) {
    if (y < 0 || y >= height_) return;
    x0 = std::max(x0, 0LL);
    x1 = std::min(x1, width_ - 1LL);
    if (x0 > x1) return;
    spans_.push_back({static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1)});
  }

  // The box [x0, x1] x [y0, y1], corners included; only the rows inside the image are visited.
  void AddBox(long long x0, long long y0, long long x1, long long y1) {
    const long long first = std::max(y0, 0LL), last = std::min(y1, height_ - 1LL);
    if (first > last) return;
    spans_.reserve(spans_.size() + static_cast<std::size_t>(last - first + 1));
    for (long long y = first; y <= last; ++y) Add(y, x0, x1);
  }

  // The union of the boxes (at most MaxUnionBoxes), built row by row: the spans come
  // out sorted and disjoint, with no sorting.
  static constexpr std::size_t MaxUnionBoxes = 16;
  void AddBoxUnion(const std::vector<TBox>& boxes) {
    if (boxes.empty()) return;
    long long yMin = LLONG_MAX, yMax = LLONG_MIN;
    for (const TBox& b : boxes) {
      yMin = std::min(yMin, b.Y0);
      yMax = std::max(yMax, b.Y1);
    }
    TSpan row[MaxUnionBoxes];
    const long long first = std::max(yMin, 0LL), last = std::min(yMax, height_ - 1LL);
    if (first > last) return;
    spans_.reserve(spans_.size() + 2 * static_cast<std::size_t>(last - first + 1));
    for (long long y = first; y <= last; ++y) {
      int k = 0;
      for (const TBox& b : boxes) {
        if (y < b.Y0 || y > b.Y1) continue;
        const long long x0 = std::max(b.X0, 0LL), x1 = std::min(b.X1, width_ - 1LL);
        if (x0 > x1) continue;
        const TSpan s{static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1)};
        int j = k++;
        for (; j > 0 && row[j - 1].X0 > s.X0; --j) row[j] = row[j - 1];
        row[j] = s;
      }
      for (int j = 0; j < k; ++j) {
        if (j > 0 && row[j].X0 <= spans_.back().X1 + 1)
          spans_.back().X1 = std::max(spans_.back().X1, row[j].X1);
        else
          spans_.push_back(row[j]);
      }
    }
  }

  // Orders the spans by row (bucketed: rows are few, spans many) and by column within
  // a row, and merges those that overlap or touch. Spans added in order (one box, one
  // polygon, a union of boxes) need only the merge.
  void Normalise() {
    if (spans_.empty()) return;
    const auto before = [](const TSpan& a, const TSpan& b) { return a.Y != b.Y ? a.Y < b.Y : a.X0 < b.X0; };
    if (std::is_sorted(spans_.begin(), spans_.end(), before)) {
      std::size_t out = 0;
      for (std::size_t k = 0; k < spans_.size(); ++k) {
        const TSpan s = spans_[k];
        if (out > 0 && spans_[out - 1].Y == s.Y && s.X0 <= spans_[out - 1].X1 + 1)
          spans_[out - 1].X1 = std::max(spans_[out - 1].X1, s.X1);
        else
          spans_[out++] = s;
      }
      spans_.resize(out);
      return;
    }
    const auto byColumn = [](const TSpan& a, const TSpan& b) { return a.X0 < b.X0; };
    const auto [lo, hi] = std::minmax_element(spans_.begin(), spans_.end(),
                                              [](const TSpan& a, const TSpan& b) { return a.Y < b.Y; });
    const int first = lo->Y, rows = hi->Y - lo->Y + 1;
    std::vector<int> start(static_cast<std::size_t>(rows) + 1, 0);
    for (const TSpan& s : spans_) ++start[static_cast<std::size_t>(s.Y - first) + 1];
    for (int r = 0; r < rows; ++r) start[r + 1] += start[r];
    std::vector<TSpan> sorted(spans_.size());
    std::vector<int> next(start.begin(), start.end() - 1);
    for (const TSpan& s : spans_) sorted[static_cast<std::size_t>(next[s.Y - first]++)] = s;

    spans_.clear();
    for (int r = 0; r < rows; ++r) {
      const auto begin = sorted.begin() + start[r], end = sorted.begin() + start[r + 1];
      if (end - begin > 1) std::sort(begin, end, byColumn);
      for (auto it = begin; it != end; ++it) {
        if (it != begin && it->X0 <= spans_.back().X1 + 1)
          spans_.back().X1 = std::max(spans_.back().X1, it->X1);
        else
          spans_.push_back(*it);
      }
    }
  }

  // Removes the pixels of `other`; both must be normalised.
  void Subtract(const TCoverage& other) {
    std::vector<TSpan> result;
    result.reserve(spans_.size() + other.spans_.size());
    const std::vector<TSpan>& cut = other.spans_;
    std::size_t k = 0;
    for (TSpan s : spans_) {
      while (k < cut.size() && (cut[k].Y < s.Y || (cut[k].Y == s.Y && cut[k].X1 < s.X0))) ++k;
      for (std::size_t j = k; j < cut.size() && cut[j].Y == s.Y && cut[j].X0 <= s.X1; ++j) {
        if (cut[j].X0 > s.X0) result.push_back({s.Y, s.X0, cut[j].X0 - 1});
        s.X0 = cut[j].X1 + 1;
      }
      if (s.X0 <= s.X1) result.push_back(s);
    }
    spans_ = std::move(result);
  }

 private:
  int width_;
  int height_;
  std::vector<TSpan> spans_;
};

// Pixels a pen covers before (left, up) and after (right, down) the line's own pixel.
struct TPenReach {
  int Before;
  int After;
};

TPenReach PenReach(int width) {
  const int w = std::clamp(width, 1, TPen::MaxWidth);
  return {w / 2, (w - 1) / 2};
}

enum class TLineShape { Empty, Box, Slanted };

// A horizontal or vertical line stamps a box: the pen's square swept along the line's
// pixels from a to the one before b. A line of no length stamps nothing.
TLineShape LineBox(TPoint a, TPoint b, TPenReach pen, TBox& box) {
  if (a.X != b.X && a.Y != b.Y) return TLineShape::Slanted;
  if (a.X == b.X && a.Y == b.Y) return TLineShape::Empty;
  const long long lastX = a.X == b.X ? a.X : (b.X > a.X ? b.X - 1LL : b.X + 1LL);
  const long long lastY = a.Y == b.Y ? a.Y : (b.Y > a.Y ? b.Y - 1LL : b.Y + 1LL);
  box = {std::min<long long>(a.X, lastX) - pen.Before, std::min<long long>(a.Y, lastY) - pen.Before,
         std::max<long long>(a.X, lastX) + pen.After, std::max<long long>(a.Y, lastY) + pen.After};
  return TLineShape::Box;
}

// The pen along the line from a towards b, b left out. The line's pixels are found
// in closed form (Bresenham with ties away from a), only for the part that can reach
// the image, so far-off coordinates cost nothing. Per row the pen's square stamps
// along one straight line merge into one run, taken from the two extreme rows of
// line pixels within the pen's reach (x is monotone along the line).
void AddLine(TCoverage& cov, TPoint a, TPoint b, TPenReach pen) {
  const long long ax = a.X, ay = a.Y;
  const long long dx = static_cast<long long>(b.X) - ax, dy = static_cast<long long>(b.Y) - ay;
  const long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const long long sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const long long n = std::max(adx, ady);
  if (n == 0) return;
  if (TBox box; LineBox(a, b, pen, box) == TLineShape::Box) {
    cov.AddBox(box.X0, box.Y0, box.X1, box.Y1);
    return;
  }
  const bool xMajor = adx >= ady;

  // Steps i = 0 ... n - 1 whose major coordinate lies within the pen's reach of the image.
  const long long margin = std::max(pen.Before, pen.After);
  const long long start = xMajor ? ax : ay;
  const long long step = xMajor ? sx : sy;
  const long long lo = -margin, hi = (xMajor ? cov.Width() : cov.Height()) - 1LL + margin;
  long long iLo = 0, iHi = n - 1;
  if (step > 0) {
    iLo = std::max(iLo, lo - start);
    iHi = std::min(iHi, hi - start);
  } else {
    iLo = std::max(iLo, start - hi);
    iHi = std::min(iHi, start - lo);
  }
  if (iLo > iHi) return;

  struct TRun {
    long long Y, X0, X1;
  };
  std::vector<TRun> runs;  // one per row, rows consecutive
  // The minor coordinate's offset at step i: Round(i * minor / major), ties up, exactly;
  // in 64 bits while 2 * i * minor cannot overflow them, else in 128 bits.
  const long long major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  const bool narrow = n < (1LL << 30);
  const auto offset = [&](long long i) -> long long {
    if (minor == 0) return 0;
    if (narrow) return (2 * i * minor + major) / (2 * major);
    return static_cast<long long>((TWide(2) * i * minor + major) / (TWide(2) * major));
  };
  for (long long i = iLo; i <= iHi; ++i) {
    long long x, y;
    if (xMajor) {
      x = ax + sx * i;
      y = ay + sy * offset(i);
    } else {
      y = ay + sy * i;
      x = ax + sx * offset(i);
    }
    if (!runs.empty() && runs.back().Y == y) {
      runs.back().X0 = std::min(runs.back().X0, x);
      runs.back().X1 = std::max(runs.back().X1, x);
    } else {
      runs.push_back({y, x, x});
    }
  }
  if (runs.front().Y > runs.back().Y) std::reverse(runs.begin(), runs.end());

  // A line pixel in row r covers rows r - Before ... r + After.
  const long long r0 = runs.front().Y, count = static_cast<long long>(runs.size());
  const long long yFirst = std::max(r0 - pen.Before, 0LL);
  const long long yLast = std::min(runs.back().Y + pen.After, cov.Height() - 1LL);
  for (long long y = yFirst; y <= yLast; ++y) {
    const long long jLo = std::max(0LL, y - pen.After - r0);
    const long long jHi = std::min(count - 1, y + pen.Before - r0);
    if (jLo > jHi) continue;
    const long long x0 = std::min(runs[jLo].X0, runs[jHi].X0);
    const long long x1 = std::max(runs[jLo].X1, runs[jHi].X1);
    cov.Add(y, x0 - pen.Before, x1 + pen.After);
  }
}

// The pixels whose centres lie inside the polygon, alternate rule; a centre on a left
// edge counts as inside, on a right edge as outside. Row y is sampled at y + 0.5, so no
// vertex lies on a sampled row and every crossing is exact in integers.
void AddPolygonInside(TCoverage& cov, const std::vector<TPoint>& points) {
  if (points.size() < 3) return;
  if (points.size() == 4) {
    // An axis-aligned rectangle holds the centres of columns left ... right - 1 and
    // rows top ... bottom - 1, whichever corner it starts from and whichever way round.
    const TPoint &a = points[0], &b = points[1], &c = points[2], &d = points[3];
    if ((a.X == b.X && b.Y == c.Y && c.X == d.X && d.Y == a.Y) ||
        (a.Y == b.Y && b.X == c.X && c.Y == d.Y && d.X == a.X)) {
      cov.AddBox(std::min(a.X, c.X), std::min(a.Y, c.Y), std::max(a.X, c.X) - 1LL, std::max(a.Y, c.Y) - 1LL);
      return;
    }
  }
  long long yMin = LLONG_MAX, yMax = LLONG_MIN;
  for (const TPoint& p : points) {
    yMin = std::min<long long>(yMin, p.Y);
    yMax = std::max<long long>(yMax, p.Y);
  }
  // With every coordinate within 2^28 of the origin the crossing fits 64 bits.
  const bool narrow = std::all_of(points.begin(), points.end(), [](const TPoint& p) {
    return std::abs(static_cast<long long>(p.X)) < (1LL << 28) && std::abs(static_cast<long long>(p.Y)) < (1LL << 28);
  });
  std::vector<long long> crossings;
  const std::size_t n = points.size();
  for (long long y = std::max(yMin, 0LL), last = std::min(yMax - 1, cov.Height() - 1LL); y <= last; ++y) {
    crossings.clear();
    for (std::size_t k = 0; k < n; ++k) {
      TPoint p = points[k], q = points[(k + 1) % n];
      if (p.Y == q.Y) continue;
      if (p.Y > q.Y) std::swap(p, q);
      if (y < p.Y || y >= q.Y) continue;
      // The first pixel column whose centre lies at or right of the crossing:
      // ceil(x - 0.5) with x = p.X + (y + 0.5 - p.Y) * (q.X - p.X) / (q.Y - p.Y).
      if (narrow) {
        const long long dy = static_cast<long long>(q.Y) - p.Y;
        const long long num = 2LL * p.X * dy + (2 * y + 1 - 2LL * p.Y) * (static_cast<long long>(q.X) - p.X) - dy;
        crossings.push_back(CeilDiv(num, 2 * dy));
      } else {
        const TWide dy = TWide(q.Y) - p.Y;
        const TWide num = TWide(p.X) * 2 * dy + (TWide(2) * y + 1 - TWide(2) * p.Y) * (TWide(q.X) - p.X) - dy;
        crossings.push_back(CeilDiv(num, 2 * dy));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) cov.Add(y, crossings[k], crossings[k + 1] - 1);
  }
}

void PaintSpans(QImage& image, const TCoverage& cov, TPenMode mode, QRgb colour) {
  if (cov.Empty()) return;
  const quint32 opaque = colour | kOpaque, bits = colour & kRgbBits;
  uchar* pixels = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (const TSpan& s : cov.Spans()) {
    quint32* row = Row(pixels, stride, s.Y);
    switch (mode) {
      case pmCopy:
        std::fill(row + s.X0, row + s.X1 + 1, opaque);
        break;
      case pmXor:
        for (int x = s.X0; x <= s.X1; ++x) row[x] ^= bits;
        break;
      case pmNot:
        for (int x = s.X0; x <= s.X1; ++x) row[x] = ~row[x] | kOpaque;
        break;
    }
  }
}

// One pixel of a ternary raster operation: bit k of rop is the result for pattern,
// source and destination bits (k >> 2 & 1, k >> 1 & 1, k & 1).
quint32 Rop3(unsigned rop, quint32 p, quint32 s, quint32 d) {
  quint32 r = 0;
  for (unsigned k = 0; k < 8; ++k)
    if ((rop >> k) & 1u) r |= ((k & 4u) ? p : ~p) & ((k & 2u) ? s : ~s) & ((k & 1u) ? d : ~d);
  return r | kOpaque;
}

// Row kernels of the frequent raster operations: plain loops that the compiler
// vectorises. Source and destination rows never overlap (a copy within one image goes
// through a separate copy first).
void FillRow(quint32* __restrict d, int n, quint32 value) {
  for (int x = 0; x < n; ++x) d[x] = value;
}

void CopyRow(quint32* __restrict d, const quint32* __restrict s, int n) {
  for (int x = 0; x < n; ++x) d[x] = s[x] | kOpaque;
}

void XorRow(quint32* __restrict d, const quint32* __restrict s, int n) {
  for (int x = 0; x < n; ++x) d[x] ^= s[x] & kRgbBits;
}

// The source XORed onto pixels that are all `under`.
void XorOntoRow(quint32* __restrict d, const quint32* __restrict s, int n, quint32 under) {
  for (int x = 0; x < n; ++x) d[x] = under ^ (s[x] & kRgbBits);
}

// A copy of pixels that are under ^ (source & 0xFFFFFF).
void CopyXorRow(quint32* __restrict d, const quint32* __restrict s, int n, quint32 under) {
  for (int x = 0; x < n; ++x) d[x] = (under ^ (s[x] & kRgbBits)) | kOpaque;
}

bool RopReadsSource(unsigned rop) { return (((rop >> 2) ^ rop) & 0x33u) != 0; }

}  // namespace

namespace {

// A text laid out once: its glyphs with positions relative to the top of the line.
struct TGlyphRuns {
  QList<QGlyphRun> Runs;
  qreal Ascent;
};

// A font as the canvas draws it, its metrics, and what was measured and laid out in it.
// Shared by every canvas: a paint creates fresh bitmaps, and so fresh canvases, each
// time, and building the QFont, resolving its metrics and shaping the same texts again
// would otherwise be repeated on every paint.
struct TFontEntry {
  explicit TFontEntry(const QFont& font) : Font(font), Metrics(font) {}
  QFont Font;
  QFontMetrics Metrics;
  QHash<QString, int> Advances;  // horizontalAdvance of each text, at most MaxTexts
  QHash<QString, TGlyphRuns> Layouts;  // at most MaxTexts
  static constexpr qsizetype MaxTexts = 1024;
};

QFont MakeFont(const TFont& f) {
  // MulDiv(Size, 96, 72): Size * 4 / 3 never ends in exactly one half, so adding
  // half the divisor before the division rounds as MulDiv does.
  const int points = std::clamp(f.Size, 1, TFont::MaxSize);
  QFont font(f.Name);
  font.setPixelSize((points * 96 + 36) / 72);
  font.setBold((f.Style & fsBold) != 0);
  font.setItalic((f.Style & fsItalic) != 0);
  font.setUnderline((f.Style & fsUnderline) != 0);
  font.setStrikeOut((f.Style & fsStrikeOut) != 0);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setKerning(false);
  return font;
}

// The shared fonts by name, size and style. Never destroyed: a QFont must not outlive
// the application object at exit. Bounded by starting afresh when full; a canvas keeps
// the entry it uses alive.
class TFontTable {
 public:
  static TFontTable& Instance() {
    static TFontTable* table = new TFontTable;
    return *table;
  }

  std::shared_ptr<TFontEntry> Get(const TFont& f) {
    const QString key = f.Name + QLatin1Char('\n') + QString::number(f.Size) + QLatin1Char('\n') +
                        QString::number(f.Style);
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.constFind(key);
    if (it != entries_.constEnd()) return it.value();
    if (entries_.size() >= kMaxFonts) entries_.clear();
    auto entry = std::make_shared<TFontEntry>(MakeFont(f));
    entries_.insert(key, entry);
    return entry;
  }

 private:
  static constexpr qsizetype kMaxFonts = 64;
  std::mutex mutex_;
  QHash<QString, std::shared_ptr<TFontEntry>> entries_;
};

// Text in left-to-right scripts (Latin, Greek, Cyrillic) without control characters:
// laid out as one line it gives the glyphs that QPainter::drawText gives.
bool PlainLeftToRight(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0) || c.unicode() >= 0x0530) return false;
  return true;
}

}  // namespace

struct TCanvas::FontCache {
  // The Font state the entry was taken for.
  QString Name;
  int Size = 0;
  TFontStyles Style = 0;
  std::shared_ptr<TFontEntry> Entry;

  TFontEntry& Current(const TFont& f) {
    if (!Entry || Size != f.Size || Style != f.Style || Name != f.Name) {
      Entry = TFontTable::Instance().Get(f);
      Name = f.Name;
      Size = f.Size;
      Style = f.Style;
    }
    return *Entry;
  }
};

// What a bitmap's pixels are to be while they are not written: every pixel is Under,
// or, with a Source, Under ^ (the Source pixel at the same place & 0xFFFFFF): a whole
// image XORed onto a colour. Source is a shallow copy, so later changes to the image it
// was taken from leave it as it was.
struct TCanvas::Deferred {
  bool Enabled = false;  // a bitmap's own canvas
  bool Exposed = false;  // the image was handed out: write at once from then on
  bool Pending = false;
  quint32 Under = 0;
  QImage Source;
  // Source came from a bitmap whose pixels only this canvas code wrote, so every one
  // of them is opaque (alpha 0xFF).
  bool SourceOpaque = false;
};

TCanvas::TCanvas(QImage* image)
    : Pen(new TPen),
      Brush(new TBrush),
      Font(new TFont),
      deferred_(std::make_unique<Deferred>()),
      image_(image),
      fontCache_(std::make_unique<FontCache>()) {}

TCanvas::~TCanvas() {
  delete Pen;
  delete Brush;
  delete Font;
}

void TCanvas::Changed() {
  if (onChanged_) onChanged_();
}

void TCanvas::Record(TDrawTrace* trace, TTraceOp op, std::vector<TPoint> points, const QString& text) const {
  trace->Record(TTraceEntry{op, this, std::move(points), text, *Pen, *Brush, *Font, CopyMode});
}

QImage* TCanvas::Image() const {
  WritePending();
  deferred_->Exposed = true;
  return image_;
}

void TCanvas::SetImage(QImage* image) {
  WritePending();
  image_ = image;
}

void TCanvas::DeferWrites() { deferred_->Enabled = true; }

bool TCanvas::FillDeferred(std::uint32_t argb) {
  Deferred& d = *deferred_;
  if (!d.Enabled || d.Exposed) return false;
  d.Pending = true;
  d.Under = argb;
  d.Source = QImage();
  return true;
}

void TCanvas::WritePending() const {
  Deferred& d = *deferred_;
  if (!d.Pending) return;
  d.Pending = false;
  const QImage source = std::move(d.Source);
  d.Source = QImage();
  if (image_ == nullptr || image_->isNull()) return;
  if (source.isNull()) {
    image_->fill(d.Under);
    return;
  }
  uchar* const bits = image_->bits();
  const qsizetype stride = image_->bytesPerLine();
  for (int y = 0; y < image_->height(); ++y)
    XorOntoRow(Row(bits, stride, y), reinterpret_cast<const quint32*>(source.constScanLine(y)), image_->width(),
               d.Under);
}

QImage* TCanvas::Surface() {
  if (image_ == nullptr || image_->isNull()) return nullptr;
  WritePending();
  // Drawing writes 32-bit pixels directly; any other format is converted once.
  const QImage::Format format = image_->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied)
    *image_ = image_->convertToFormat(QImage::Format_RGB32);
  return image_;
}

void TCanvas::FillRect(const TRect& rect) {
  if (TDrawTrace* trace = TDrawTrace::Current())
    Record(trace, TTraceOp::FillRect, {Point(rect.Left, rect.Top), Point(rect.Right, rect.Bottom)});
  if (image_ == nullptr || image_->isNull() || Brush->Style == bsClear) return;
  if (rect.Left <= 0 && rect.Top <= 0 && rect.Right >= image_->width() && rect.Bottom >= image_->height() &&
      FillDeferred(ColorToRgb(Brush->Color) | kOpaque)) {
    Changed();
    return;
  }
  QImage* image = Surface();
  TCoverage cov(image->width(), image->height());
  cov.AddBox(rect.Left, rect.Top, rect.Right - 1LL, rect.Bottom - 1LL);
  if (cov.Empty()) return;
  PaintSpans(*image, cov, pmCopy, ColorToRgb(Brush->Color));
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
  QImage* image = Surface();
  if (image == nullptr) return;
  const TPenReach reach = PenReach(Pen->Width);
  TCoverage pen(image->width(), image->height());
  // An outline of horizontal and vertical lines only (frames, bars, bands) is a union
  // of boxes, built row by row; any other outline line by line, then sorted.
  const std::size_t segments = path.size() < 2 ? 0 : path.size() - (closed ? 0 : 1);
  const auto from = [&](std::size_t k) { return path[k]; };
  const auto to = [&](std::size_t k) { return path[(k + 1) % path.size()]; };
  std::vector<TBox> boxes;
  bool allBoxes = segments <= TCoverage::MaxUnionBoxes;
  for (std::size_t k = 0; k < segments && allBoxes; ++k) {
    TBox box;
    const TLineShape shape = LineBox(from(k), to(k), reach, box);
    if (shape == TLineShape::Box) boxes.push_back(box);
    allBoxes = shape != TLineShape::Slanted;
  }
  if (allBoxes) {
    pen.AddBoxUnion(boxes);
  } else {
    for (std::size_t k = 0; k < segments; ++k) AddLine(pen, from(k), to(k), reach);
    pen.Normalise();
  }

  bool changed = false;
  if (inside != nullptr && Brush->Style == bsSolid) {
    TCoverage fill(image->width(), image->height());
    AddPolygonInside(fill, *inside);
    fill.Normalise();
    fill.Subtract(pen);
    PaintSpans(*image, fill, Pen->Mode, ColorToRgb(Brush->Color));
    changed = !fill.Empty();
  }
  PaintSpans(*image, pen, Pen->Mode, ColorToRgb(Pen->Color));
  if (changed || !pen.Empty()) Changed();
}

const QFont& TCanvas::CurrentQFont() { return fontCache_->Current(*Font).Font; }

const QFontMetrics& TCanvas::CurrentMetrics() { return fontCache_->Current(*Font).Metrics; }

int TCanvas::TextWidth(const QString& text) {
  TFontEntry& entry = fontCache_->Current(*Font);
  auto it = entry.Advances.constFind(text);
  if (it != entry.Advances.constEnd()) return it.value();
  const int width = entry.Metrics.horizontalAdvance(text);
  if (entry.Advances.size() >= TFontEntry::MaxTexts) entry.Advances.clear();
  entry.Advances.insert(text, width);
  return width;
}

int TCanvas::TextHeight(const QString&) { return CurrentMetrics().height(); }

void TCanvas::TextOut(int x, int y, const QString& text) {
  if (TDrawTrace* trace = TDrawTrace::Current()) Record(trace, TTraceOp::TextOut, {Point(x, y)}, text);
  const QFontMetrics& metrics = CurrentMetrics();
  const int width = TextWidth(text);
  penPos_ = Point(Saturate(static_cast<long long>(x) + width), y);
  QImage* image = Surface();
  if (image == nullptr) return;
  if (Brush->Style == bsSolid) {
    TCoverage cell(image->width(), image->height());
    cell.AddBox(x, y, static_cast<long long>(x) + width - 1, static_cast<long long>(y) + metrics.height() - 1);
    PaintSpans(*image, cell, pmCopy, ColorToRgb(Brush->Color));
  }
  {
    QPainter painter(image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(ColorToQColor(Font->Color));
    const QPointF baseline(x, static_cast<double>(y) + metrics.ascent());
    TFontEntry& entry = fontCache_->Current(*Font);
    if ((Font->Style & (fsUnderline | fsStrikeOut)) == 0 && PlainLeftToRight(text)) {
      // Laid out once per font and text; drawing the kept glyphs needs no shaping.
      auto it = entry.Layouts.constFind(text);
      if (it == entry.Layouts.constEnd()) {
        QTextLayout layout(text, entry.Font);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        if (entry.Layouts.size() >= TFontEntry::MaxTexts) entry.Layouts.clear();
        it = entry.Layouts.insert(text, TGlyphRuns{layout.glyphRuns(), line.isValid() ? line.ascent() : 0.0});
      }
      for (const QGlyphRun& run : it->Runs) painter.drawGlyphRun(baseline - QPointF(0, it->Ascent), run);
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
  Blit(dest.Left, dest.Top, w, h, source != nullptr ? source->image_ : nullptr, srcRect.Left, srcRect.Top, source);
}

void TCanvas::Draw(int x, int y, TBitmap* bitmap) {
  if (TDrawTrace* trace = TDrawTrace::Current()) Record(trace, TTraceOp::Draw, {Point(x, y)});
  if (bitmap == nullptr) return;
  Blit(x, y, bitmap->Width(), bitmap->Height(), bitmap->Canvas->image_, 0, 0, bitmap->Canvas);
}

void TCanvas::Blit(long long dx, long long dy, long long w, long long h, const QImage* src, long long sx,
                   long long sy, const TCanvas* srcCanvas) {
  QImage* dst = image_;
  if (dst == nullptr || dst->isNull() || w <= 0 || h <= 0) return;
  const unsigned rop = (CopyMode >> 16) & 0xFFu;
  const bool readsSource = RopReadsSource(rop);
  if (readsSource && (src == nullptr || src->isNull())) return;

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
  clip(dx, sx, w, dst->width(), readsSource ? src->width() : 0, readsSource);
  clip(dy, sy, h, dst->height(), readsSource ? src->height() : 0, readsSource);
  if (w <= 0 || h <= 0) return;

  // A source with pixels pending is read as what they are to be when copied, and
  // written first for anything else.
  const Deferred* pendingSource = nullptr;
  if (readsSource && srcCanvas != nullptr && srcCanvas->deferred_->Pending) {
    if (rop == 0xCC && srcCanvas != this)
      pendingSource = srcCanvas->deferred_.get();
    else
      srcCanvas->WritePending();
  }
  // Here: the whole image blackened is a pending black; the whole of a written image
  // XORed onto a pending colour stays pending, holding that image.
  Deferred& mine = *deferred_;
  const bool whole = dx == 0 && dy == 0 && w == dst->width() && h == dst->height();
  if (whole && rop == 0x00 && FillDeferred(kOpaque)) {
    Changed();
    return;
  }
  if (whole && rop == 0x66 && mine.Pending && mine.Source.isNull() && pendingSource == nullptr && src != dst &&
      sx == 0 && sy == 0 && src->depth() == 32) {
    mine.Source = *src;
    mine.SourceOpaque = srcCanvas != nullptr && srcCanvas->deferred_->Enabled && !srcCanvas->deferred_->Exposed &&
                        src->format() == QImage::Format_RGB32;
    Changed();
    return;
  }
  // The whole of a pending black-and-XOR copied onto a whole image of its size: its
  // pixels are exactly the opaque source's, so the image takes them over (shared, no
  // copy; a later write to either copies first).
  if (whole && pendingSource != nullptr && pendingSource->SourceOpaque && pendingSource->Under == kOpaque &&
      pendingSource->Source.size() == dst->size() && dst->format() == QImage::Format_RGB32 && !mine.Pending) {
    *dst = pendingSource->Source;
    Changed();
    return;
  }
  dst = Surface();  // writes what is still pending here

  if (pendingSource != nullptr) {
    uchar* dstBits = dst->bits();
    const qsizetype dstStride = dst->bytesPerLine();
    for (long long row = 0; row < h; ++row) {
      quint32* d = Row(dstBits, dstStride, dy + row) + dx;
      if (pendingSource->Source.isNull())
        FillRow(d, static_cast<int>(w), pendingSource->Under | kOpaque);
      else
        CopyXorRow(d, reinterpret_cast<const quint32*>(pendingSource->Source.constScanLine(static_cast<int>(sy + row))) + sx,
                   static_cast<int>(w), pendingSource->Under);
    }
    Changed();
    return;
  }

  // Reading the image being written, or one in another format, goes through a copy.
  QImage copy;
  if (readsSource && (src == dst || src->depth() != 32)) {
    copy = src->copy(static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(w), static_cast<int>(h))
               .convertToFormat(QImage::Format_RGB32);
    src = &copy;
    sx = 0;
    sy = 0;
  }

  const quint32 pattern = ColorToRgb(Brush->Color);
  const int width = static_cast<int>(w);
  uchar* dstBits = dst->bits();
  const qsizetype dstStride = dst->bytesPerLine();
  const uchar* srcBits = readsSource ? src->constBits() : nullptr;
  const qsizetype srcStride = readsSource ? src->bytesPerLine() : 0;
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
