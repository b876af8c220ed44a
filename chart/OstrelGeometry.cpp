#include "chart/OstrelGeometry.h"

#include <cmath>
#include <cstdint>

namespace {

using Real = long double;

// Height of the plot to its width: the height of an equilateral triangle to its side.
constexpr Real kAspect = 0.86602540378443864706L;

// Pixels between the control's edges and the plot (with the legend space), across and down.
constexpr int kMargins = 100;

}  // namespace

int RoundEven(long double v) { return static_cast<int>(std::llrint(v)); }

// ---------------------------------------------------------------------------
// Layout

int LegendFormulaWidth(int Width) {
  const Real w = Width;
  return RoundEven(std::sqrt(w) * std::sqrt(w / 6));
}

TLayout ChartLayout(int Width, int Height, bool Legend) {
  TLayout layout;
  if (Legend) {
    layout.LegendWidth = LegendFormulaWidth(Width);
    if (layout.LegendWidth > kMaxLegendWidth) layout.LegendWidth = kMaxLegendWidth;
  }

  int plotWidth = Width - kMargins - layout.LegendWidth;
  int plotHeight = Height - kMargins;

  // Keep height : width = kAspect. The dimension that is too large shrinks; when both
  // fit within rounding neither changes.
  const int a = RoundEven(plotWidth * kAspect);
  if (plotHeight > a) {
    plotHeight = a;
  } else {
    const int b = RoundEven(plotHeight / kAspect);
    if (plotWidth > b) plotWidth = b;
  }
  layout.PlotWidth = plotWidth;
  layout.PlotHeight = plotHeight;

  // The plot and the legend space together are centred horizontally, the plot alone
  // vertically. Both dividends are at least 100.
  layout.PlotLeft = (Width - plotWidth - layout.LegendWidth) / 2;
  layout.PlotTop = (Height - plotHeight) / 2;
  return layout;
}

int ScaledFontSize(int PlotWidth, int Cap) {
  if (PlotWidth <= 0) return 1;
  const Real t = std::trunc(std::sqrt(static_cast<Real>(PlotWidth) / 3.0L));
  if (t - 1 >= Cap) return Cap;
  if (t <= 2) return 1;
  return static_cast<int>(t) - 1;
}

// ---------------------------------------------------------------------------
// Bars

long double SlotCentre(int PlotLeft, int PlotWidth, int N, int n) {
  const Real w = PlotWidth;
  const Real x0 = PlotLeft;
  return w / N * n + x0 - w / (2 * N);
}

TRect BarBox(int PlotLeft, int PlotTop, int PlotWidth, int PlotHeight, int N, int i) {
  const Real w = PlotWidth;
  const Real x0 = PlotLeft;
  auto edge = [&](int k) { return RoundEven(w / N * k + x0); };
  return Rect(edge(i - 1) + 1, PlotTop, edge(i) - 1, PlotTop + PlotHeight);
}

int FillHeight(float Value, float UpperLimit, int PlotHeight) {
  // Clamped in long double before it becomes an int, so no quotient can overflow.
  const int h = PlotHeight;
  const Real scaled = std::nearbyint(static_cast<Real>(Value) / static_cast<Real>(UpperLimit) * h);
  Real clamped = std::isnan(scaled) ? 0.0L : scaled;
  if (clamped < 4) clamped = 4;
  if (clamped > h - 3) clamped = h - 3;
  return static_cast<int>(clamped);
}

TBarShapes BarShapes(int l, int b, int r, int t, int PlotHeight, float UpperLimit, float Value, float SecondValue,
                     bool Marks) {
  const int h = PlotHeight;
  TBarShapes shapes;
  shapes.Frame = Rect(l + 2, b - 1, r - 1, t + 1);
  shapes.Shadow = {Point(l + 4, b - 2), Point(r - 2, b - 2), Point(r - 2, t + 3)};
  shapes.Outline = {Point(l, b), Point(r, b), Point(r, t), Point(l, t), Point(l, b)};

  const int hv = FillHeight(Value, UpperLimit, h);
  shapes.Fill = {Point(l + 4, b - 4), Point(l + 4, b - hv), Point(r - 4, b - hv), Point(r - 4, b - 4)};
  if (!Marks) return shapes;

  // A band 2 pixels high centred on the second value's level, as wide as the fill.
  const int hs = FillHeight(SecondValue, UpperLimit, h);
  shapes.Mark = {Point(l + 4, b - 1 - hs), Point(l + 4, b + 1 - hs), Point(r - 4, b + 1 - hs),
                 Point(r - 4, b - 1 - hs)};

  // An arrow only when the unclamped difference height clears the head height Q by
  // more than 2 pixels. A NaN difference (NaN values, inf - inf, 0 / 0) draws none.
  const Real d = std::nearbyint(std::fabs(static_cast<Real>(Value) - static_cast<Real>(SecondValue)) /
                                static_cast<Real>(UpperLimit) * h);
  const int q = (r - l) / 4;
  if (!(d > q + 2)) return shapes;

  // Past the test the values compare unequal (equal values give d = 0). Direction +1:
  // the mark lies above the fill, the shaft starts at the mark's lower edge and the head
  // points down; -1: the mark lies inside the fill, the shaft starts at its upper edge
  // and the head points up. Either way the tip stands on the fill's top and the base,
  // as wide as the fill, Q pixels towards the mark.
  const int s = Value < SecondValue ? 1 : -1;
  const int m = (l + r) / 2;
  shapes.Shaft = {Point(m, b - hs + s), Point(m, b - hv)};
  shapes.Head = {Point(m, b - hv), Point(l + 4, b - hv - s * q), Point(r - 4, b - hv - s * q)};
  return shapes;
}

// ---------------------------------------------------------------------------
// Value grid

int GridOverhang(int TextHeightOfOne) { return RoundEven(static_cast<Real>(TextHeightOfOne) / 2 - 2); }

// ---------------------------------------------------------------------------
// Legend

TLegendBox LegendBox(int R, int T, int u, int v, int m, int N) {
  // Trunc(2.5 u) = 5u div 2, Trunc(v / 2) = v div 2, Trunc((N + 1.5) v) = (2N + 3) v div 2:
  // integer forms of the truncations, exact where the decimal products are.
  const int halfU5 = (5 * u) / 2;
  const int bottom = T + (N + 1) * v;
  TLegendBox box;
  box.Frame = Rect(R + 2 * u, T, R + 9 * u + m, bottom);
  box.RightShadow = Rect(R + 9 * u + m, T + v / 2, R + 7 * u + halfU5 + m, bottom);
  box.BottomShadow = Rect(R + halfU5, bottom, R + 7 * u + halfU5 + m, T + ((2 * N + 3) * v) / 2);
  return box;
}

TLegendLine LegendLine(int R, int T, int u, int v, int m, int i) {
  // Trunc((i - 0.45) v) = (20i - 9) v div 20, Trunc((i + 0.45) v) = (20i + 9) v div 20,
  // Trunc((i - 0.5) v) = (2i - 1) v div 2.
  const int numberTop = T + ((20 * i - 9) * v) / 20;
  const int nameTop = T + ((2 * i - 1) * v) / 2;
  TLegendLine line;
  line.Number = Point(R + 3 * u, numberTop);
  line.Swatch = Rect(R + 5 * u, numberTop, R + 7 * u, T + ((20 * i + 9) * v) / 20);
  line.Name = Point(R + 8 * u, nameTop);
  line.Highlight = Rect(R + 8 * u, nameTop, R + 8 * u + m, nameTop + v);
  return line;
}

// ---------------------------------------------------------------------------
// Value call-out

TCalloutShapes CalloutShapes(int X, int Y, int TextWidth, int TextHeight, int PlotLeft, int PlotWidth) {
  const bool opensLeft = X > PlotLeft + PlotWidth / 2;
  const int w = opensLeft ? -(TextWidth + 6) : TextWidth + 6;
  const int h = TextHeight + 4;
  TCalloutShapes shapes;
  shapes.Box = {Point(X, Y - 1), Point(X + w, Y - 1), Point(X + w, Y - h - 1), Point(X, Y - h - 1)};
  shapes.Text = Point(opensLeft ? X + w + 4 : X + 4, Y - h + 1);
  shapes.Pointer = {Point(X, Y - 1), Point(X, Y - 7), Point(opensLeft ? X - 6 : X + 6, Y - 1)};
  return shapes;
}

// ---------------------------------------------------------------------------
// Hit test

bool SlotHit(int X, int PlotLeft, int PlotWidth, int Bars, int i) {
  if (Bars <= 0) return false;  // no slot width
  const std::int64_t x = static_cast<std::int64_t>(X) - PlotLeft;
  const std::int64_t n = Bars;
  const std::int64_t w = PlotWidth;
  return (x - 1) * n > (i - 1) * w && (x + 1) * n < i * w;
}
