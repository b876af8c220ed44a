// Layout and paint of TOstrel: paint pipeline, bars, value grid, title, caption, legend.
//
// Pixel geometry is computed in long double (x86-64: 64-bit mantissa) in the order the
// formulas are written and rounded once at the end, half to even (std::nearbyint in the
// default rounding mode). The grid step alone is held as a double before it is used.
#include "chart/Ostrel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

using Real = long double;

// Height of the plot to its width: the height of an equilateral triangle to its side.
constexpr Real kAspect = 0.86602540378443864706L;

// The legend never takes more than this many pixels.
constexpr int kMaxLegendWidth = 250;

// Content (bars, grid, texts) is drawn from this plot width up.
constexpr int kMinContentWidth = 120;

const QString kFontName = QStringLiteral("Arial");

// Round half to even of a value known to lie well inside int.
int Round(Real v) { return static_cast<int>(std::llrint(v)); }

// Fill height of a bar, in pixels above its bottom edge: Round(value / limit * h),
// at least 4 and then at most h - 3 (so below h = 7 the upper bound wins). The
// quotient is clamped in long double before it becomes an int: a NaN (0 / 0, a NaN
// value or limit) draws as 0 does, an infinite or huge height as the upper bound.
int FillHeight(float value, float limit, int h) {
  const Real scaled = std::nearbyint(static_cast<Real>(value) / static_cast<Real>(limit) * h);
  Real clamped = std::isnan(scaled) ? 0.0L : scaled;
  if (clamped < 4) clamped = 4;
  if (clamped > h - 3) clamped = h - 3;
  return static_cast<int>(clamped);
}

// A grid label's value as a 64-bit integer: NaN reads 0, values beyond the range
// saturate at its ends.
std::int64_t LabelValue(Real v) {
  const Real r = std::nearbyint(v);
  if (std::isnan(r)) return 0;
  constexpr Real kTwo63 = 9223372036854775808.0L;
  if (r >= kTwo63) return std::numeric_limits<std::int64_t>::max();
  if (r < -kTwo63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

}  // namespace

// ---------------------------------------------------------------------------
// Geometry helpers

int GridOverhang(int TextHeightOfOne) { return Round(static_cast<Real>(TextHeightOfOne) / 2 - 2); }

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
// TBltBitmap

void TBltBitmap::MakeLike(TBitmap* Source) {
  SetWidth(Source->Width());
  SetHeight(Source->Height());
  Canvas->Brush->Color = clWindowFrame;
  Canvas->Brush->Style = bsSolid;
  Canvas->FillRect(Rect(0, 0, Width(), Height()));
}

// ---------------------------------------------------------------------------
// Layout

void TOstrel::CalcLayout() {
  const int w = Width();
  const int h = Height();

  if (FLegend) {
    const Real rw = w;
    LegendWidth = Round(std::sqrt(rw) * std::sqrt(rw / 6));
    if (LegendWidth > kMaxLegendWidth) LegendWidth = kMaxLegendWidth;
  } else {
    LegendWidth = 0;
  }

  PlotWidth = w - 100 - LegendWidth;
  PlotHeight = h - 100;

  // Keep height : width = kAspect. The dimension that is too large shrinks; when both
  // fit within rounding neither changes.
  const int a = Round(PlotWidth * kAspect);
  if (PlotHeight > a) {
    PlotHeight = a;
  } else {
    const int b = Round(PlotHeight / kAspect);
    if (PlotWidth > b) PlotWidth = b;
  }

  // The plot and the legend space together are centred horizontally, the plot alone
  // vertically. Both dividends are at least 100.
  PlotLeft = (w - PlotWidth - LegendWidth) / 2;
  PlotTop = (h - PlotHeight) / 2;
}

int TOstrel::ScaledFontSize(int Cap) const {
  // A plot that is not there (zero or negative width) gets the smallest size.
  if (PlotWidth <= 0) return 1;
  const Real t = std::trunc(std::sqrt(static_cast<Real>(PlotWidth) / 3.0L));
  if (t - 1 >= Cap) return Cap;
  if (t <= 2) return 1;
  return static_cast<int>(t) - 1;
}

// ---------------------------------------------------------------------------
// Paint pipeline

void TOstrel::ClearBitmap(TBitmap* Bitmap) {
  TCanvas* canvas = Bitmap->Canvas;
  const TRect all = Rect(0, 0, Width(), Height());
  canvas->CopyMode = cmBlackness;
  canvas->CopyRect(all, canvas, all);
  canvas->CopyMode = cmSrcCopy;
}

void TOstrel::DrawPaper(TBitmap* Bitmap, TRect PaperRect) {
  TCanvas* canvas = Bitmap->Canvas;
  canvas->Brush->Color = FPaperColor;
  canvas->FillRect(PaperRect);
  canvas->Pen->Color = clBlack;
  canvas->Pen->Width = 2;
  if (PlotWidth <= kMinContentWidth) {
    // In the canvas's default font: nothing has set one yet.
    canvas->TextOut(4, 4, QStringLiteral("Enlarge Me.."));
    return;
  }
  canvas->Polygon({Point(PlotLeft, PlotTop), Point(PlotLeft + PlotWidth, PlotTop),
                   Point(PlotLeft + PlotWidth, PlotTop + PlotHeight), Point(PlotLeft, PlotTop + PlotHeight)});
}

void TOstrel::Paint() {
  Painted = false;
  CalcLayout();

  // Both bitmaps live only within this paint and are freed on every exit; an exception
  // from any step passes on to the caller with Painted still false.
  auto output = std::make_unique<TBitmap>();
  output->SetHeight(Height());
  output->SetWidth(Width());
  ClearBitmap(output.get());

  TRect paperRect = ClientRect();
  if (FBorder) paperRect = Rect(1, 1, Width() - 1, Height() - 1);

  auto work = std::make_unique<TBltBitmap>();
  work->MakeLike(output.get());
  ClearBitmap(work.get());
  DrawPaper(work.get(), paperRect);

  if (PlotWidth >= kMinContentWidth) {
    DrawBars(work.get(), FPaperColor);
    DrawValueGrid(work.get(), FPaperColor);
    if (FLegend && FBars > 0) DrawLegend(work.get());
    DrawTitle(work.get(), FPaperColor);
    DrawCaption(work.get(), FPaperColor);
  }

  // The output bitmap is black, so XOR leaves exactly the working bitmap's pixels.
  output->Canvas->CopyMode = cmSrcInvert;
  output->Canvas->Draw(0, 0, work.get());
  output->Canvas->CopyMode = cmSrcCopy;
  work.reset();

  // The only step that reaches the screen: the whole chart in one copy.
  Canvas->CopyMode = cmSrcCopy;
  Canvas->Draw(0, 0, output.get());
  output.reset();

  Painted = true;
}

// ---------------------------------------------------------------------------
// Bars

void TOstrel::DrawBars(TBitmap* Bitmap, TColor Color) {
  TCanvas* canvas = Bitmap->Canvas;
  canvas->Brush->Color = Color;
  canvas->Pen->Width = 1;
  canvas->Pen->Color = clBlack;
  canvas->Font->Name = kFontName;
  canvas->Font->Color = clBlack;
  canvas->Font->Size = ScaledFontSize(8);
  canvas->Font->Style = fsItalic;

  // Bars never exceeds the record count (its setter clamps); the min keeps that local.
  const int n = std::min<int>(FBars, Items.Count());
  if (n == 0) return;

  const Real w = PlotWidth;
  const Real x0 = PlotLeft;
  const int yb = PlotTop + PlotHeight;

  // Numbers and ticks, all before any bar. The label's x is rounded from the unrounded
  // slot centre, not derived from the tick's x.
  for (int k = 1; k <= n; ++k) {
    const Real centre = w / n * k + x0 - w / (2 * n);
    const int tick = Round(centre);
    canvas->MoveTo(tick, yb);
    canvas->LineTo(tick, yb + 3);
    const QString label = QString::number(k);
    canvas->TextOut(Round(centre - canvas->TextWidth(label) * 0.5L), yb + 3, label);
  }

  // Slot edges E(k) = Round(W / N * k + X0); bar i's box leaves the edge columns free.
  auto edge = [&](int k) { return Round(w / n * k + x0); };
  for (int i = 1; i <= n; ++i) {
    const TBarRecord& record = Items[i - 1];
    DrawBar(Bitmap, edge(i - 1) + 1, yb, edge(i) - 1, PlotTop, record.Color, record.Value, record.SecondValue);
  }

  // A CurrentBar beyond the bars shown has no slot: no sunken bar then.
  if (FDownBar && FCurrentBar != 0 && FCurrentBar <= n) {
    const int i = FCurrentBar;
    const TBarRecord& record = Items[i - 1];
    DrawDownBar(Bitmap, edge(i - 1) + 1, yb, edge(i) - 1, PlotTop, record.Color, record.Value,
                record.SecondValue);
  }
}

void TOstrel::DrawBar(TBitmap* Bitmap, int Left, int Bottom, int Right, int Top, TColor Color, float Value,
                      float SecondValue) {
  DrawBarLook(Bitmap, Left, Bottom, Right, Top, Color, Value, SecondValue, clBtnHighlight, clBtnShadow);
}

void TOstrel::DrawDownBar(TBitmap* Bitmap, int Left, int Bottom, int Right, int Top, TColor Color, float Value,
                          float SecondValue) {
  DrawBarLook(Bitmap, Left, Bottom, Right, Top, Color, Value, SecondValue, clBtnShadow, clBtnHighlight);
}

void TOstrel::DrawBarLook(TBitmap* Bitmap, int l, int b, int r, int t, TColor Color, float Value,
                          float SecondValue, TColor FrameColor, TColor ShadowColor) {
  TCanvas* canvas = Bitmap->Canvas;
  const int h = PlotHeight;

  // Empty background with a 3-pixel frame: light on the top and left, shadow on the
  // bottom and right (exchanged for the sunken look).
  canvas->Pen->Width = 3;
  canvas->Pen->Color = FrameColor;
  canvas->Brush->Color = FEmptyBarColor;
  canvas->Rectangle(l + 2, b - 1, r - 1, t + 1);
  canvas->Pen->Color = ShadowColor;
  canvas->Polyline({Point(l + 4, b - 2), Point(r - 2, b - 2), Point(r - 2, t + 3)});

  canvas->Pen->Color = clBlack;
  canvas->Pen->Width = 1;
  canvas->Polyline({Point(l, b), Point(r, b), Point(r, t), Point(l, t), Point(l, b)});

  // Value fill.
  canvas->Pen->Color = Color;
  canvas->Brush->Color = Color;
  const int hv = FillHeight(Value, FUpperLimit, h);
  canvas->Polygon({Point(l + 4, b - 4), Point(l + 4, b - hv), Point(r - 4, b - hv), Point(r - 4, b - 4)});

  if (!FSecondSerieMarks) return;

  // Second-series mark: a black band 2 pixels high centred on the second value's level.
  const int hs = FillHeight(SecondValue, FUpperLimit, h);
  canvas->Pen->Color = clBlack;
  canvas->Brush->Color = clBlack;
  canvas->Polygon(
      {Point(l + 4, b - 1 - hs), Point(l + 4, b + 1 - hs), Point(r - 4, b + 1 - hs), Point(r - 4, b - 1 - hs)});

  // Arrow only when the unclamped difference height clears the head by more than 2
  // pixels. A NaN difference (NaN values, inf - inf, 0 / 0) draws none.
  const Real d = std::nearbyint(std::fabs(static_cast<Real>(Value) - static_cast<Real>(SecondValue)) /
                                static_cast<Real>(FUpperLimit) * h);
  const int q = (r - l) / 4;
  if (!(d > q + 2)) return;

  // From the mark to the top of the fill, the head's tip on the fill's top edge.
  const int m = (l + r) / 2;
  if (Value < SecondValue) {
    canvas->MoveTo(m, b + 1 - hs);
    canvas->LineTo(m, b - hv);
    canvas->Polygon({Point(m, b - hv), Point(l + 4, b - hv - q), Point(r - 4, b - hv - q)});
  } else if (Value > SecondValue) {
    canvas->MoveTo(m, b - 1 - hs);
    canvas->LineTo(m, b - hv);
    canvas->Polygon({Point(m, b - hv), Point(l + 4, b - hv + q), Point(r - 4, b - hv + q)});
  }
}

// ---------------------------------------------------------------------------
// Value grid

void TOstrel::DrawValueGrid(TBitmap* Bitmap, TColor Color) {
  TCanvas* canvas = Bitmap->Canvas;
  canvas->Pen->Color = clBlack;
  canvas->Brush->Color = Color;
  canvas->Pen->Width = 1;
  canvas->Font->Name = kFontName;
  canvas->Font->Color = clBlack;
  canvas->Font->Size = ScaledFontSize(8);
  canvas->Font->Style = fsItalic;

  const int x0 = PlotLeft;
  const int y0 = PlotTop;
  const int w = PlotWidth;
  const Real u = FUpperLimit;

  // The step is held as a double: with H = 111 the fifth line then lands at 55, since
  // 11.1 as a double lies just below 11.1 and 5 x that step is formed exactly below.
  const double step = static_cast<double>(static_cast<Real>(PlotHeight) / 10);
  const int overhang = GridOverhang(canvas->TextHeight(QStringLiteral("1")));

  for (int i = 1; i <= 9; ++i) {
    const Real offset = i * static_cast<Real>(step);
    const int y = y0 + Round(offset);
    canvas->MoveTo(x0 - overhang, y);
    canvas->LineTo(x0 + w + overhang, y);

    // U / 10 first, then times i, then the difference; "%d" of the 64-bit result.
    const QString text = QString::number(LabelValue(u - i * (u / 10)));
    const int x = x0 - canvas->TextWidth(text) - overhang - 2;
    const int ty = y0 + Round(offset - static_cast<Real>(canvas->TextHeight(text)) / 2);
    canvas->TextOut(x, ty, text);
  }
}

// ---------------------------------------------------------------------------
// Title, caption, legend

namespace {

// Writes text in regular black Arial of the given size on the background colour,
// centred on the plot horizontally (half to even on an odd difference) and with its
// top at anchorY + heights x the text's height.
void DrawPlotText(TCanvas* canvas, TColor background, int size, const QString& text, int plotLeft,
                  int plotWidth, int anchorY, int heights) {
  canvas->Brush->Color = background;
  canvas->Font->Name = kFontName;
  canvas->Font->Color = clBlack;
  canvas->Font->Style = 0;
  canvas->Font->Size = size;
  const int w = canvas->TextWidth(text);
  const int h = canvas->TextHeight(text);
  canvas->TextOut(plotLeft + Round(static_cast<Real>(plotWidth - w) / 2), anchorY + heights * h, text);
}

}  // namespace

// The title's top stands two title heights above the plot.
void TOstrel::DrawTitle(TBitmap* Bitmap, TColor Color) {
  DrawPlotText(Bitmap->Canvas, Color, ScaledFontSize(10), FTitle, PlotLeft, PlotWidth, PlotTop, -2);
}

// The caption's top stands two caption heights below the plot.
void TOstrel::DrawCaption(TBitmap* Bitmap, TColor Color) {
  DrawPlotText(Bitmap->Canvas, Color, ScaledFontSize(8), FCaption, PlotLeft, PlotWidth, PlotTop + PlotHeight, 2);
}

void TOstrel::DrawLegend(TBitmap* Bitmap) {
  TCanvas* canvas = Bitmap->Canvas;
  canvas->Font->Name = kFontName;
  canvas->Font->Style = 0;
  canvas->Font->Color = clBlack;
  canvas->Font->Size = ScaledFontSize(8);
  canvas->Pen->Color = clBlack;
  canvas->Pen->Width = 1;
  canvas->Brush->Color = clWhite;

  const int n = std::min<int>(FBars, Items.Count());

  // The widest of the first n names (record 0's even when n is 0).
  int m = canvas->TextWidth(Items[0].Name);
  for (int i = 2; i <= n; ++i) m = std::max(m, canvas->TextWidth(Items[i - 1].Name));

  // The "H" cell, held in 8 bits.
  const int u = static_cast<std::uint8_t>(canvas->TextWidth(QStringLiteral("H")));
  const int v = static_cast<std::uint8_t>(canvas->TextHeight(QStringLiteral("H")));

  const int r = PlotLeft + PlotWidth;
  const int t = PlotTop - 2 * v;

  const TLegendBox box = LegendBox(r, t, u, v, m, n);
  canvas->Rectangle(box.Frame);
  canvas->Brush->Color = clBlack;
  canvas->Rectangle(box.RightShadow);
  canvas->Rectangle(box.BottomShadow);

  for (int i = 1; i <= n; ++i) {
    const TBarRecord& record = Items[i - 1];
    const TLegendLine line = LegendLine(r, t, u, v, m, i);

    canvas->Brush->Color = clWhite;
    canvas->Font->Style = fsItalic;
    canvas->Font->Color = clBlack;
    canvas->TextOut(line.Number.X, line.Number.Y, QString::number(i));

    canvas->Brush->Color = record.Color;
    canvas->Rectangle(line.Swatch);

    canvas->Font->Style = 0;
    if (i == FCurrentBar) {
      canvas->Brush->Color = clNavy;
      canvas->Font->Color = clYellow;
      canvas->Rectangle(line.Highlight);
    } else {
      canvas->Brush->Color = clWhite;
      canvas->Font->Color = clBlack;
    }
    canvas->TextOut(line.Name.X, line.Name.Y, record.Name);
  }
}
