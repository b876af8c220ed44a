/*
 * Computes the overview chart's pixel geometry in free functions that share no state: how plot and
 * legend split the control, axis steps and ticks, the mapping of temperatures to columns and
 * shares to rows, each curve's stacked band, and the hit test that finds the curve under the
 * pointer. Shares are clamped to 0 to 100, and an absent value (non-finite, or a state beyond a
 * curve's values) counts as 0. Intermediate arithmetic runs in long double and goes through Round,
 * which clamps to int's range before rounding.
 */
#include "chart/OverviewGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

using Real = long double;

// Half to even; v is held within int's range first.
int Round(Real v) {
  // NaN has no integer to round to and maps to 0; the clamp keeps the later cast to int from
  // overflowing.
  if (std::isnan(v)) return 0;
  v = std::clamp<Real>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  return static_cast<int>(std::llrint(v));
}

}  // namespace

bool operator==(const TOverviewCurve& a, const TOverviewCurve& b) {
  if (a.Name != b.Name || a.Color != b.Color || a.Values.size() != b.Values.size()) return false;
  // Bit patterns: a NaN stands for the same absence as another NaN.
  return a.Values.empty() || std::memcmp(a.Values.data(), b.Values.data(), a.Values.size() * sizeof(double)) == 0;
}

bool OverviewPresent(const TOverviewCurve& curve, int state) {
  return state >= 0 && static_cast<std::size_t>(state) < curve.Values.size() &&
         std::isfinite(curve.Values[static_cast<std::size_t>(state)]);
}

long double OverviewShare(const TOverviewCurve& curve, int state) {
  if (!OverviewPresent(curve, state)) return 0;
  // Out-of-range shares are clamped, so 120 counts as 100 and -5 as 0.
  return std::clamp<Real>(curve.Values[static_cast<std::size_t>(state)], 0, 100);
}

// ---------------------------------------------------------------------------
// Layout

TOverviewLayout OverviewLayout(int Width, int Height, const TOverviewMetrics& Metrics) {
  const int h = Metrics.TextHeight;
  // Reserves the share labels' width plus 4 pixels before and 10 after on the left, one text line
  // above, and two text lines with 14 pixels below for the temperature axis.
  const int left = 4 + Metrics.ShareLabel + 10;
  const int top = h + 10;
  const int bottom = Height - (2 * h + 14);
  int right = Width - 10;
  TOverviewLayout layout;
  // The widest legend that leaves the plot half the control, and the narrowest column.
  const int room = right - 10 - left - Width / 2;
  const int narrowest = std::min(Metrics.LegendWidth, OverviewMinLegendColumn(h));
  const int entries = Metrics.LegendEntries;
  // No legend is laid out when there is nothing to show or not even the narrowest column fits; the
  // plot then keeps the full width.
  if (Metrics.LegendWidth > 0 && entries > 0 && narrowest > 0 && room >= narrowest) {
    // One column is used when every entry at pitch h + 4, plus 4 pixels, fits the plot's height;
    // long long keeps a huge entry count from overflowing.
    if (4 + static_cast<long long>(entries) * (h + 4) <= bottom - top) {
      // One column beside the plot.
      const int width = std::min(Metrics.LegendWidth, room);
      right -= width + 10;
      layout.Legend = Rect(right + 10, top, right + 10 + width, std::max(top, bottom));
      layout.LegendColumns = 1;
      layout.LegendRows = entries;
      layout.LegendPitch = h + 4;
    } else {
      // Close rows over the control's height, in columns.
      const int boxTop = 4;
      const int boxBottom = std::max(boxTop, Height - 4);
      const int rows = std::max(1, (boxBottom - boxTop) / std::max(1, h));
      // Columns are as many as the entries need but no more than fit in room at the narrowest
      // width: 25 entries in 10 rows need 3 columns.
      const int columns = std::min((entries + rows - 1) / rows, room / narrowest);
      const int column = std::min(Metrics.LegendWidth, room / columns);
      right -= columns * column + 10;
      layout.Legend = Rect(right + 10, boxTop, right + 10 + columns * column, boxBottom);
      layout.LegendColumns = columns;
      // As few rows as the columns need: the columns stand evenly filled.
      layout.LegendRows = std::min(rows, (entries + columns - 1) / columns);
      layout.LegendPitch = h;
    }
  }
  // max keeps the plot rectangle from turning inside out when the control is too small.
  layout.Plot = Rect(left, top, std::max(left, right), std::max(top, bottom));
  return layout;
}

// The narrowest column is an entry whose name is three text heights wide.
int OverviewMinLegendColumn(int TextHeight) { return OverviewLegendWidth(TextHeight, 3 * TextHeight); }

// ---------------------------------------------------------------------------
// Axes

double NiceStep(double Range, int MaxTicks) {
  // Invalid ranges or tick counts fall back to a step of 1.
  if (!(Range > 0) || !std::isfinite(Range) || MaxTicks < 1) return 1;
  const double least = Range / MaxTicks;
  double power = std::pow(10.0, std::floor(std::log10(least)));
  // log10 may land a hair off a power of ten; the loop settles on the right decade.
  while (power > least) power /= 10;
  for (;;) {
    for (const double m : {1.0, 2.0, 5.0})
      if (m * power >= least * (1 - 1e-12)) return m * power;
    power *= 10;
  }
}

std::vector<double> TicksBetween(double Low, double High, double Step) {
  std::vector<double> ticks;
  if (!(Step > 0) || !std::isfinite(Low) || !std::isfinite(High) || High < Low) return ticks;
  // The first multiple of Step at or above Low; the 1e-9 tolerance keeps a Low a hair above a
  // multiple from skipping that tick. At most 1000 ticks are produced.
  const double first = std::ceil(Low / Step - 1e-9);
  for (double k = first; ticks.size() < 1000; ++k) {
    const double t = k * Step;
    if (t > High + Step * 1e-9) break;
    ticks.push_back(t == 0 ? 0.0 : t);  // no "-0"
  }
  return ticks;
}

int StepDecimals(double Step) {
  int decimals = 0;
  // Counts the decimals a step needs, at most 6: 0.25 becomes 2.5 and then 25, giving 2.
  while (decimals < 6 && std::fabs(Step - std::round(Step)) > Step * 1e-6) {
    Step *= 10;
    ++decimals;
  }
  return decimals;
}

int XOfTemperature(const TRect& Plot, double Low, double High, double T) {
  const Real w = Plot.Width() - 1;
  // Width - 1 maps High onto the last column; an empty or inverted range puts every temperature at
  // the centre.
  if (!(High > Low)) return Plot.Left + Round(w / 2);
  return Plot.Left + Round((static_cast<Real>(T) - Low) / (static_cast<Real>(High) - Low) * w);
}

int YOfShare(const TRect& Plot, long double Share) {
  const Real s = std::isnan(Share) ? 0 : std::clamp<Real>(Share, 0, 100);
  // With a plot 200 pixels high, a share of 25 lies 50 pixels above the bottom.
  return Plot.Bottom - Round(s / 100 * Plot.Height());
}

int NearestState(const std::vector<int>& Xs, int X) {
  int best = -1;
  long long bestDistance = 0;
  for (std::size_t k = 0; k < Xs.size(); ++k) {
    const long long d = std::llabs(static_cast<long long>(Xs[k]) - X);
    // On equal distances the first state is kept; an empty list gives -1.
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(k);
      bestDistance = d;
    }
  }
  return best;
}

// ---------------------------------------------------------------------------
// Stacked areas

TOverviewBand StackedBand(const std::vector<TOverviewCurve>& Curves, int Curve, int State) {
  TOverviewBand band;
  // Bottom sums the shares of every earlier curve and Top adds the curve's own; an out-of-range
  // Curve leaves Top equal to Bottom.
  for (int c = 0; c < Curve && c < static_cast<int>(Curves.size()); ++c)
    band.Bottom += OverviewShare(Curves[static_cast<std::size_t>(c)], State);
  band.Top = band.Bottom;
  if (Curve >= 0 && Curve < static_cast<int>(Curves.size()))
    band.Top += OverviewShare(Curves[static_cast<std::size_t>(Curve)], State);
  return band;
}

std::vector<TOverviewRun> PresentRuns(const TOverviewCurve& Curve, const std::vector<int>& Order) {
  std::vector<TOverviewRun> runs;
  const int n = static_cast<int>(Order.size());
  for (int k = 0; k < n; ++k) {
    if (!OverviewPresent(Curve, Order[static_cast<std::size_t>(k)])) continue;
    // Runs hold positions in Order, not state indices: presence at positions 0, 1 and 3 gives runs
    // 0 to 1 and 3 to 3.
    if (!runs.empty() && runs.back().Last == k - 1)
      runs.back().Last = k;
    else
      runs.push_back({k, k});
  }
  return runs;
}

int OverviewCurveAt(const std::vector<TOverviewCurve>& Curves, const std::vector<int>& Xs,
                    const std::vector<int>& Order, const TRect& Plot, bool Stacked, int X, int Y) {
  // Right and Bottom are exclusive.
  if (X < Plot.Left || X >= Plot.Right || Y < Plot.Top || Y >= Plot.Bottom || Order.empty()) return -1;
  const auto xOf = [&](int k) { return Xs[static_cast<std::size_t>(Order[static_cast<std::size_t>(k)])]; };
  const int n = static_cast<int>(Order.size());
  // The segment k ... k + 1 whose columns hold X (xOf(k) <= X < xOf(k + 1)), and the
  // position of the pointer along it.
  int k = 0;
  while (k + 1 < n && xOf(k + 1) <= X) ++k;
  const bool inSegment = k + 1 < n && xOf(k) <= X;
  // f runs from 0 to 1 along the segment; it is 0 when both ends share a column, avoiding a
  // division by zero.
  const Real f = inSegment && xOf(k + 1) > xOf(k) ? static_cast<Real>(X - xOf(k)) / (xOf(k + 1) - xOf(k)) : 0;
  const Real py = Y + 0.5L;  // the pixel's centre, as the rasteriser decides

  int best = -1;
  // Unstacked lines are hit within 4.5 pixels of their top; <= lets a later curve win a tie.
  Real bestDistance = 4.5L;
  for (int c = 0; c < static_cast<int>(Curves.size()); ++c) {
    const TOverviewCurve& curve = Curves[static_cast<std::size_t>(c)];
    // Where the curve stands at X: along the segment when present at both ends, else at
    // an isolated state whose mark covers X.
    Real bottom = 0, top = 0;
    bool found = false;
    const int a = Order[static_cast<std::size_t>(k)];
    if (inSegment && OverviewPresent(curve, a) && OverviewPresent(curve, Order[static_cast<std::size_t>(k + 1)])) {
      const int b = Order[static_cast<std::size_t>(k + 1)];
      const TOverviewBand ba = Stacked ? StackedBand(Curves, c, a) : TOverviewBand{0, OverviewShare(curve, a)};
      const TOverviewBand bb = Stacked ? StackedBand(Curves, c, b) : TOverviewBand{0, OverviewShare(curve, b)};
      bottom = YOfShare(Plot, ba.Bottom) + f * (YOfShare(Plot, bb.Bottom) - YOfShare(Plot, ba.Bottom));
      top = YOfShare(Plot, ba.Top) + f * (YOfShare(Plot, bb.Top) - YOfShare(Plot, ba.Top));
      found = true;
    } else {
      // Without a segment present at both ends, the curve's marks at the neighbouring states k - 1
      // to k + 1 are tried, each covering half pixels either side of its column.
      for (int j = std::max(0, k - 1); j <= std::min(n - 1, k + 1) && !found; ++j) {
        const int s = Order[static_cast<std::size_t>(j)];
        const int half = Stacked ? kIsolatedHalfWidth : kPointHalfSize;
        if (!OverviewPresent(curve, s) || std::abs(X - Xs[static_cast<std::size_t>(s)]) > half) continue;
        const TOverviewBand band = Stacked ? StackedBand(Curves, c, s) : TOverviewBand{0, OverviewShare(curve, s)};
        bottom = YOfShare(Plot, band.Bottom);
        top = YOfShare(Plot, band.Top);
        found = true;
      }
    }
    if (!found) continue;
    if (Stacked) {
      // Rows grow downward, so a stacked band holds the pixel centre when top <= py < bottom; the
      // first such curve wins.
      if (top <= py && py < bottom) return c;
    } else if (const Real d = std::fabs(py - top); d <= bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

// ---------------------------------------------------------------------------
// Legend

TOverviewLegendEntry OverviewLegendEntry(const TOverviewLayout& Layout, int TextHeight, int Entry) {
  const int rows = std::max(1, Layout.LegendRows);
  const int columns = std::max(1, Layout.LegendColumns);
  const int pitch = Layout.LegendPitch;
  const int pad = (pitch - TextHeight) / 2;  // above and below the text
  const int width = Layout.Legend.Width() / columns;
  const int left = Layout.Legend.Left + Entry / rows * width;
  // Entries fill each column top to bottom: with 9 rows, entry 10 lands in column 1, row 1. The
  // first pitch - TextHeight pixels stay empty above the first row.
  const int top = Layout.Legend.Top + (pitch - TextHeight) + Entry % rows * pitch;
  // The swatch is at least 4 pixels, matching OverviewLegendWidth.
  const int swatch = std::max(4, TextHeight - 4);
  TOverviewLegendEntry entry;
  entry.Row = Rect(left + 1, top, left + width - 1, top + pitch);
  entry.Swatch = Rect(left + 4, top + pad + (TextHeight - swatch) / 2, left + 4 + swatch,
                      top + pad + (TextHeight - swatch) / 2 + swatch);
  entry.Name = Point(left + 4 + swatch + 6, top + pad);
  entry.NameWidth = std::max(0, left + width - 6 - entry.Name.X);
  return entry;
}

int OverviewLegendRoom(const TOverviewLayout& Layout, int Entries) {
  if (Layout.Legend.Width() <= 0) return 0;
  // The number of entries the legend shows: columns times rows, at most Entries, and 0 without a
  // legend.
  return std::clamp(Layout.LegendColumns * Layout.LegendRows, 0, std::max(0, Entries));
}

// The same padding as OverviewLegendEntry: 4 before the swatch, 6 after it, then the name and 6
// more.
int OverviewLegendWidth(int TextHeight, int Widest) { return 4 + std::max(4, TextHeight - 4) + 6 + Widest + 6; }

// ---------------------------------------------------------------------------
// Comparison

bool ClipToColumns(TPoint& A, TPoint& B, int Left, int Right) {
  const int last = Right - 1;
  // False when the segment lies entirely outside columns Left to Right - 1.
  if (last < Left || std::max(A.X, B.X) < Left || std::min(A.X, B.X) > last) return false;
  const TPoint a = A, b = B;
  // The row where the segment crosses column x, from the unclipped ends.
  const auto rowAt = [&](int x) {
    // Rows are computed from the unclipped ends, so clipping the first end does not change the
    // second. The division never sees equal X values, because an end moves only when it lies
    // outside and the other lies on the far side of that edge.
    return Round(a.Y + static_cast<Real>(x - a.X) / (static_cast<Real>(b.X) - a.X) * (static_cast<Real>(b.Y) - a.Y));
  };
  for (TPoint* p : {&A, &B}) {
    if (p->X < Left) *p = Point(Left, rowAt(Left));
    else if (p->X > last) *p = Point(last, rowAt(last));
  }
  return true;
}
