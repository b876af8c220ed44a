// The rasteriser: pixel coverage of boxes, pen lines and polygon insides, and painting
// the covered spans. The rules it implements are stated at the top of Canvas.h.
#include "platform/Raster.h"

#include <climits>
#include <cstdlib>

namespace Raster {

namespace {

// Products of two coordinate differences need up to 66 bits.
__extension__ typedef __int128 TWide;

// ceil(n / d) for d > 0.
template <typename T>
long long CeilDiv(T n, T d) {
  T q = n / d;
  if (n % d != 0 && n > 0) ++q;
  return static_cast<long long>(q);
}

// The pixels of a line within one row: columns X0 ... X1 of row Y.
struct TLineRun {
  long long Y, X0, X1;
};

}  // namespace

void TCoverage::AddBoxUnion(const std::vector<TPixelBox>& boxes) {
  if (boxes.empty()) return;
  long long yMin = LLONG_MAX, yMax = LLONG_MIN;
  for (const TPixelBox& b : boxes) {
    yMin = std::min(yMin, b.Y0);
    yMax = std::max(yMax, b.Y1);
  }
  TSpan row[MaxUnionBoxes];
  const long long first = std::max(yMin, 0LL), last = std::min(yMax, height_ - 1LL);
  if (first > last) return;
  spans_.reserve(spans_.size() + 2 * static_cast<std::size_t>(last - first + 1));
  for (long long y = first; y <= last; ++y) {
    int k = 0;
    for (const TPixelBox& b : boxes) {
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

void TCoverage::Normalise() {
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

void TCoverage::Subtract(const TCoverage& other) {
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

TPenReach PenReach(int width) {
  const int w = std::clamp(width, 1, TPen::MaxWidth);
  return {w / 2, (w - 1) / 2};
}

TLineShape LineBox(TPoint a, TPoint b, TPenReach pen, TPixelBox& box) {
  if (a.X != b.X && a.Y != b.Y) return TLineShape::Slanted;
  if (a.X == b.X && a.Y == b.Y) return TLineShape::Empty;
  const long long lastX = a.X == b.X ? a.X : (b.X > a.X ? b.X - 1LL : b.X + 1LL);
  const long long lastY = a.Y == b.Y ? a.Y : (b.Y > a.Y ? b.Y - 1LL : b.Y + 1LL);
  box = {std::min<long long>(a.X, lastX) - pen.Before, std::min<long long>(a.Y, lastY) - pen.Before,
         std::max<long long>(a.X, lastX) + pen.After, std::max<long long>(a.Y, lastY) + pen.After};
  return TLineShape::Box;
}

// The line's pixels are found in closed form (Bresenham with ties away from a), only for
// the part that can reach the image, so far-off coordinates cost nothing. Per row the
// pen's square stamps along one straight line merge into one run, taken from the two
// extreme rows of line pixels within the pen's reach (x is monotone along the line).
void AddLine(TCoverage& cov, TPoint a, TPoint b, TPenReach pen) {
  const long long ax = a.X, ay = a.Y;
  const long long dx = static_cast<long long>(b.X) - ax, dy = static_cast<long long>(b.Y) - ay;
  const long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const long long sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const long long n = std::max(adx, ady);
  if (n == 0) return;
  if (TPixelBox box; LineBox(a, b, pen, box) == TLineShape::Box) {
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

  // One per row, rows consecutive; the buffer is kept between lines (a curve draws
  // thousands of them).
  static thread_local std::vector<TLineRun> runs;
  runs.clear();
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

// Row y is sampled at y + 0.5, so no vertex lies on a sampled row and every crossing is
// exact in integers.
bool UprightInside(const std::vector<TPoint>& points, TPixelBox& box) {
  if (points.size() != 4) return false;
  const TPoint &a = points[0], &b = points[1], &c = points[2], &d = points[3];
  if (!((a.X == b.X && b.Y == c.Y && c.X == d.X && d.Y == a.Y) ||
        (a.Y == b.Y && b.X == c.X && c.Y == d.Y && d.X == a.X)))
    return false;
  box = {std::min(a.X, c.X), std::min(a.Y, c.Y), std::max(a.X, c.X) - 1LL, std::max(a.Y, c.Y) - 1LL};
  return true;
}

// Rows are visited through an edge table: the edges sorted by their first row, and a list
// of those that cross the current row (the active edges). Each crossing is computed from
// the edge's end points as if every edge were tested on every row, so the pixels are the
// same; only the edges that cannot cross the row are no longer looked at.
void AddPolygonInside(TCoverage& cov, const std::vector<TPoint>& points) {
  if (points.size() < 3) return;
  if (TPixelBox box; UprightInside(points, box)) {
    cov.AddBox(box.X0, box.Y0, box.X1, box.Y1);
    return;
  }
  long long yMin = LLONG_MAX, yMax = LLONG_MIN;
  for (const TPoint& p : points) {
    yMin = std::min<long long>(yMin, p.Y);
    yMax = std::max<long long>(yMax, p.Y);
  }
  const long long first = std::max(yMin, 0LL), last = std::min(yMax - 1, cov.Height() - 1LL);
  if (first > last) return;
  // With every coordinate within 2^28 of the origin the crossing fits 64 bits.
  const bool narrow = std::all_of(points.begin(), points.end(), [](const TPoint& p) {
    return std::abs(static_cast<long long>(p.X)) < (1LL << 28) && std::abs(static_cast<long long>(p.Y)) < (1LL << 28);
  });

  // An edge crosses the sampled centres of rows P.Y ... Q.Y - 1 (P its upper end); a
  // horizontal edge crosses none. Edges that cross no row of the image are left out.
  struct TEdge {
    TPoint P, Q;
  };
  std::vector<TEdge> edges;
  const std::size_t n = points.size();
  for (std::size_t k = 0; k < n; ++k) {
    TPoint p = points[k], q = points[(k + 1) % n];
    if (p.Y == q.Y) continue;
    if (p.Y > q.Y) std::swap(p, q);
    if (q.Y <= first || p.Y > last) continue;
    edges.push_back({p, q});
  }
  std::sort(edges.begin(), edges.end(), [](const TEdge& a, const TEdge& b) { return a.P.Y < b.P.Y; });

  // The first pixel column whose centre lies at or right of the edge's crossing of row y:
  // ceil(x - 0.5) with x = p.X + (y + 0.5 - p.Y) * (q.X - p.X) / (q.Y - p.Y).
  const auto crossing = [narrow](const TEdge& e, long long y) {
    const TPoint p = e.P, q = e.Q;
    if (narrow) {
      const long long dy = static_cast<long long>(q.Y) - p.Y;
      const long long num = 2LL * p.X * dy + (2 * y + 1 - 2LL * p.Y) * (static_cast<long long>(q.X) - p.X) - dy;
      return CeilDiv(num, 2 * dy);
    }
    const TWide dy = TWide(q.Y) - p.Y;
    const TWide num = TWide(p.X) * 2 * dy + (TWide(2) * y + 1 - TWide(2) * p.Y) * (TWide(q.X) - p.X) - dy;
    return CeilDiv(num, 2 * dy);
  };

  std::vector<const TEdge*> active;
  std::vector<long long> crossings;
  std::size_t next = 0;
  for (long long y = first; y <= last; ++y) {
    // Edges that ended above this row leave; those that start at it (or above the image) join.
    active.erase(std::remove_if(active.begin(), active.end(), [y](const TEdge* e) { return e->Q.Y <= y; }),
                 active.end());
    for (; next < edges.size() && edges[next].P.Y <= y; ++next) active.push_back(&edges[next]);
    crossings.clear();
    for (const TEdge* e : active) crossings.push_back(crossing(*e, y));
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

}  // namespace Raster
