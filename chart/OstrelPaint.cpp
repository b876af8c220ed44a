// Paint of TOstrel: the paint pipeline, bars, value grid, title, caption, legend. The
// coordinates come from the chart's geometry (OstrelGeometry.h); the routines here set
// pens, brushes and fonts and draw. The grid step alone is held as a double before it
// is used.
//
// Ink: texts, ticks, grid lines and outlines on the paper take TextColorOn(PaperColor),
// marks and arrows the ink of the colour they stand on, so that on a system-coloured
// paper they follow a light or dark palette with it (black on the light palette's button
// face, as always). The legend is a white box of the chart's own and keeps its black.
#include "chart/Ostrel.h"

#include "chart/OstrelAccessible.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

using Real = long double;

const QString kFontName = QStringLiteral("Arial");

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
// TBltBitmap

void TBltBitmap::MakeLike(TBitmap* Source) {
  if (Source->ShapeRatio() > 0) KeepShapes(Source->ShapeRatio());
  SetWidth(Source->Width());
  SetHeight(Source->Height());
  Canvas->Brush->Color = clWindowFrame;
  Canvas->Brush->Style = bsSolid;
  Canvas->FillRect(Rect(0, 0, Width(), Height()));
}

// ---------------------------------------------------------------------------
// Layout

void TOstrel::CalcLayout() {
  const TLayout layout = ChartLayout(Width(), Height(), FLegend);
  LegendWidth = layout.LegendWidth;
  PlotWidth = layout.PlotWidth;
  PlotHeight = layout.PlotHeight;
  PlotLeft = layout.PlotLeft;
  PlotTop = layout.PlotTop;
}

int TOstrel::ScaledFontSize(int Cap) const { return ::ScaledFontSize(PlotWidth, Cap); }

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
  canvas->Pen->Color = TextColorOn(FPaperColor);
  canvas->Pen->Width = 2;
  if (ShowsNotice(PlotWidth)) {
    // In the canvas's default font (nothing has set one yet), in the paper's ink.
    canvas->Font->Color = TextColorOn(FPaperColor);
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
  // On a canvas that draws shapes (another device pixel ratio, a figure) the bitmaps
  // keep shapes too, so that the picture is drawn at the device's resolution.
  auto output = std::make_unique<TBitmap>();
  if (const qreal ratio = Canvas->ShapeRatio(); ratio > 0) output->KeepShapes(ratio);
  output->SetHeight(Height());
  output->SetWidth(Width());
  ClearBitmap(output.get());

  TRect paperRect = ClientRect();
  if (FBorder) paperRect = Rect(1, 1, Width() - 1, Height() - 1);

  auto work = std::make_unique<TBltBitmap>();
  work->MakeLike(output.get());
  ClearBitmap(work.get());
  DrawPaper(work.get(), paperRect);

  if (ShowsContent(PlotWidth)) {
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
  // Only while the keyboard is in use: without it the picture is the chart alone.
  if (ShowsFocus()) DrawFocus();
  OstrelAccessiblePainted(this);
}

// ---------------------------------------------------------------------------
// Bars

void TOstrel::DrawBars(TBitmap* Bitmap, TColor Color) {
  TCanvas* canvas = Bitmap->Canvas;
  canvas->Brush->Color = Color;
  canvas->Pen->Width = 1;
  canvas->Pen->Color = TextColorOn(Color);
  canvas->Font->Name = kFontName;
  canvas->Font->Color = TextColorOn(Color);
  canvas->Font->Size = ScaledFontSize(8);
  canvas->Font->Style = fsItalic;

  // Bars never exceeds the record count (its setter clamps); the min keeps that local.
  const int n = std::min<int>(FBars, kBarRecords);
  if (n == 0) return;
  const int yb = PlotTop + PlotHeight;

  // Numbers and ticks, all before any bar. The label's x is rounded from the unrounded
  // slot centre, not derived from the tick's x.
  for (int k = 1; k <= n; ++k) {
    const Real centre = SlotCentre(PlotLeft, PlotWidth, n, k);
    const int tick = RoundEven(centre);
    canvas->MoveTo(tick, yb);
    canvas->LineTo(tick, yb + 3);
    const QString label = QString::number(k);
    canvas->TextOut(RoundEven(centre - canvas->TextWidth(label) * 0.5L), yb + 3, label);
  }

  auto draw = [&](int i, void (TOstrel::*look)(TBitmap*, int, int, int, int, TColor, float, float)) {
    const TRect box = BarBox(PlotLeft, PlotTop, PlotWidth, PlotHeight, n, i);
    const TBarRecord& record = Items.at(static_cast<std::size_t>(i - 1));
    (this->*look)(Bitmap, box.Left, box.Bottom, box.Right, box.Top, record.Color, record.Value,
                  record.SecondValue);
  };
  for (int i = 1; i <= n; ++i) draw(i, &TOstrel::DrawBar);

  // A CurrentBar beyond the bars shown has no slot: no sunken bar then.
  if (FDownBar && FCurrentBar != 0 && FCurrentBar <= n) draw(FCurrentBar, &TOstrel::DrawDownBar);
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
  // A second value the data lacks (NoSecondValueText set and a NaN) has no mark.
  const bool marks = FSecondSerieMarks && !MissingSecond(SecondValue);
  const TBarShapes shapes = BarShapes(l, b, r, t, PlotHeight, FUpperLimit, Value, SecondValue, marks);

  // Empty background with a 3-pixel frame: light on the top and left, shadow on the
  // bottom and right (exchanged for the sunken look).
  canvas->Pen->Width = 3;
  canvas->Pen->Color = FrameColor;
  canvas->Brush->Color = FEmptyBarColor;
  canvas->Rectangle(shapes.Frame);
  canvas->Pen->Color = ShadowColor;
  canvas->Polyline(shapes.Shadow);

  // The outline parts the slot from the paper around it.
  canvas->Pen->Color = TextColorOn(FPaperColor);
  canvas->Pen->Width = 1;
  canvas->Polyline(shapes.Outline);

  canvas->Pen->Color = Color;
  canvas->Brush->Color = Color;
  canvas->Polygon(shapes.Fill);

  if (shapes.Mark.empty()) return;
  // The mark in the ink of what it stands on: the fill when its lower row (the row
  // above Mark[1].Y) reaches the fill's top row Fill[1].Y, else the empty background.
  const bool markOnFill = shapes.Mark[1].Y > shapes.Fill[1].Y;
  const TColor markInk = TextColorOn(markOnFill ? Color : FEmptyBarColor);
  canvas->Pen->Color = markInk;
  canvas->Brush->Color = markInk;
  canvas->Polygon(shapes.Mark);

  if (shapes.Shaft.empty()) return;
  // The arrow points down from a second value above the value, standing on the empty
  // background above the fill's top; otherwise it points up inside the fill (BarShapes).
  const bool arrowOnFill = !(Value < SecondValue);
  const TColor arrowInk = TextColorOn(arrowOnFill ? Color : FEmptyBarColor);
  canvas->Pen->Color = arrowInk;
  canvas->Brush->Color = arrowInk;
  canvas->MoveTo(shapes.Shaft[0].X, shapes.Shaft[0].Y);
  canvas->LineTo(shapes.Shaft[1].X, shapes.Shaft[1].Y);
  canvas->Polygon(shapes.Head);
}

// ---------------------------------------------------------------------------
// Value grid

void TOstrel::DrawValueGrid(TBitmap* Bitmap, TColor Color) {
  TCanvas* canvas = Bitmap->Canvas;
  canvas->Pen->Color = TextColorOn(Color);
  canvas->Brush->Color = Color;
  canvas->Pen->Width = 1;
  canvas->Font->Name = kFontName;
  canvas->Font->Color = TextColorOn(Color);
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
    const int y = y0 + RoundEven(offset);
    canvas->MoveTo(x0 - overhang, y);
    canvas->LineTo(x0 + w + overhang, y);

    // U / 10 first, then times i, then the difference; "%d" of the 64-bit result.
    const QString text = QString::number(LabelValue(u - i * (u / 10)));
    const int x = x0 - canvas->TextWidth(text) - overhang - 2;
    const int ty = y0 + RoundEven(offset - static_cast<Real>(canvas->TextHeight(text)) / 2);
    canvas->TextOut(x, ty, text);
  }
}

// ---------------------------------------------------------------------------
// Title, caption, legend

namespace {

// Writes text in regular Arial of the given size on the background colour, in its ink,
// centred on the plot horizontally (half to even on an odd difference) and with its
// top at anchorY + heights x the text's height.
void DrawPlotText(TCanvas* canvas, TColor background, int size, const QString& text, int plotLeft,
                  int plotWidth, int anchorY, int heights) {
  canvas->Brush->Color = background;
  canvas->Font->Name = kFontName;
  canvas->Font->Color = TextColorOn(background);
  canvas->Font->Style = 0;
  canvas->Font->Size = size;
  const int w = canvas->TextWidth(text);
  const int h = canvas->TextHeight(text);
  canvas->TextOut(plotLeft + RoundEven(static_cast<Real>(plotWidth - w) / 2), anchorY + heights * h, text);
}

// text as it fits in width pixels in regular Arial of the given size: whole when it
// fits, else its longest beginning (whole characters, trailing blanks dropped) followed
// by an ellipsis, or the ellipsis alone.
QString FittedText(TCanvas* canvas, int size, const QString& text, int width) {
  canvas->Font->Name = kFontName;
  canvas->Font->Style = 0;
  canvas->Font->Size = size;
  if (canvas->TextWidth(text) <= width) return text;
  const QString ellipsis(QChar(0x2026));
  // Widths grow with the length: the longest beginning that fits, by bisection.
  qsizetype low = 0, high = text.size();
  while (low < high) {
    const qsizetype middle = (low + high + 1) / 2;
    if (canvas->TextWidth(text.left(middle).trimmed() + ellipsis) <= width)
      low = middle;
    else
      high = middle - 1;
  }
  // Never end on the first half of a surrogate pair.
  if (low > 0 && text.at(low - 1).isHighSurrogate()) --low;
  return text.left(low).trimmed() + ellipsis;
}

}  // namespace

// The title's top stands two title heights above the plot. FitTitle keeps it, centred
// on the plot, left of the legend's frame (a pixel clear of it), or within the control
// without a legend; a title that fits so is drawn whole, as without FitTitle.
void TOstrel::DrawTitle(TBitmap* Bitmap, TColor Color) {
  const int size = ScaledFontSize(10);
  QString title = FTitle;
  if (FFitTitle) {
    TCanvas* canvas = Bitmap->Canvas;
    int room;
    if (FLegend && FBars > 0) {
      // The legend's frame starts two "H" widths of its font right of the plot (LegendBox).
      canvas->Font->Name = kFontName;
      canvas->Font->Style = 0;
      canvas->Font->Size = ScaledFontSize(8);
      const int u = static_cast<std::uint8_t>(canvas->TextWidth(QStringLiteral("H")));
      room = PlotWidth + 2 * (2 * u - 1);
    } else {
      room = PlotWidth + 2 * std::min(PlotLeft, Width() - PlotLeft - PlotWidth);
    }
    title = FittedText(canvas, size, FTitle, std::max(0, room));
  }
  DrawPlotText(Bitmap->Canvas, Color, size, title, PlotLeft, PlotWidth, PlotTop, -2);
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

  const int n = std::min<int>(FBars, kBarRecords);

  // The widest of the first n names (record 0's even when n is 0).
  int m = canvas->TextWidth(Items.at(0).Name);
  for (int i = 2; i <= n; ++i) m = std::max(m, canvas->TextWidth(Items.at(static_cast<std::size_t>(i - 1)).Name));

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
    const TBarRecord& record = Items.at(static_cast<std::size_t>(i - 1));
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
