// Paint of TOverview, straight onto the control's canvas: paper, grid and labels, the
// curves (stacked areas or lines), the reference mark and the cursor, the plot's frame,
// the legend and the focus frame. The coordinates come from OverviewGeometry.h.
//
// Absence: between two neighbouring states a curve is drawn only where it is present at
// both; nothing is interpolated across a state where it is absent. A curve present at a
// single state (its neighbours on screen absent) would have no segment at all, so it is
// drawn as a short mark there: in the stacked mode a column three pixels wide
// (kIsolatedHalfWidth) spanning its band, in the lines mode a 5 x 5 square on its share.
// The first and last state of a run of presence keep their own columns: an area's
// outline, in its fill's colour, runs down them.
//
// Ink: texts, axes, the frame and the cursor are in TextColorOn(PaperColor), so on a
// system-coloured paper they follow a light or dark palette with it; the grid lines
// are that ink mixed into the paper. Curves keep the owner's colours; those not
// selected are mixed halfway into the paper (Muted).
#include "chart/Overview.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {

const QString kFontName = QStringLiteral("Arial");
constexpr int kFontSize = 8;
// The most states in one polygon of an area (DrawStacked).
constexpr int kPieceStates = 16;
// GDI's DSTINVERT: every destination pixel inverted, the source unused.
constexpr TCopyMode kDstInvert = 0x00550009;

// a mixed with b: Weight of a (0 ... 256), both resolved from the palette now.
TColor Mix(TColor a, TColor b, int Weight) {
  const QRgb x = ColorToRgb(a);
  const QRgb y = ColorToRgb(b);
  auto channel = [&](int ca, int cb) { return (ca * Weight + cb * (256 - Weight) + 128) / 256; };
  const int r = channel(qRed(x), qRed(y));
  const int g = channel(qGreen(x), qGreen(y));
  const int bl = channel(qBlue(x), qBlue(y));
  return static_cast<TColor>(r | (g << 8) | (bl << 16));
}

}  // namespace

TColor TOverview::Muted(TColor Color, TColor Paper) { return Mix(Color, Paper, 128); }

const std::vector<int>& TOverview::ShareRows(const TRect& Plot) {
  if (FRows.Top != Plot.Top || FRows.Bottom != Plot.Bottom) FRows = TShareRows{Plot.Top, Plot.Bottom, {}, {}};
  if (FRows.Shares.empty()) {
    const std::size_t states = static_cast<std::size_t>(States());
    FRows.Shares.resize(FCurves.size() * states);
    for (std::size_t c = 0; c < FCurves.size(); ++c)
      for (std::size_t s = 0; s < states; ++s)
        FRows.Shares[c * states + s] = YOfShare(Plot, OverviewShare(FCurves[c], static_cast<int>(s)));
  }
  return FRows.Shares;
}

const std::vector<int>& TOverview::EdgeRows(const TRect& Plot) {
  if (FRows.Top != Plot.Top || FRows.Bottom != Plot.Bottom) FRows = TShareRows{Plot.Top, Plot.Bottom, {}, {}};
  if (FRows.Edges.empty()) {
    // In StackedBand's order and precision, so the rows are the ones it gives. Asking
    // StackedBand for every point would sum the curves below again for each: curves
    // squared times states.
    const std::size_t n = FOrder.size(), curves = FCurves.size();
    FRows.Edges.resize((curves + 1) * n);
    for (std::size_t k = 0; k < n; ++k) {
      const int state = FOrder[k];
      long double below = 0;
      FRows.Edges[k] = YOfShare(Plot, below);
      for (std::size_t c = 0; c < curves; ++c) {
        below += OverviewShare(FCurves[c], state);
        FRows.Edges[(c + 1) * n + k] = YOfShare(Plot, below);
      }
    }
  }
  return FRows.Edges;
}

TColor TOverview::CurveColor(int Curve) const {
  const TColor color = FCurves[static_cast<std::size_t>(Curve)].Color;
  return FSelectedCurve < 0 || FSelectedCurve == Curve ? color : Muted(color, FPaperColor);
}

void TOverview::Paint() {
  if (PaintCursorOnly()) return;
  TCanvas* canvas = Canvas;
  canvas->CopyMode = cmSrcCopy;
  canvas->Pen->Mode = pmCopy;
  canvas->Brush->Style = bsSolid;
  // A black frame around the paper, as the bar chart's: one rectangle, so that every
  // pixel is written once.
  canvas->Pen->Color = clBlack;
  canvas->Pen->Width = 1;
  canvas->Brush->Color = FPaperColor;
  canvas->Rectangle(ClientRect());

  const TOverviewLayout layout = Layout();
  if (OverviewShowsNotice(layout.Plot)) {
    // In the canvas's default font, in the paper's ink, as the bar chart writes it.
    *canvas->Font = TFont{};
    canvas->Font->Color = TextColorOn(FPaperColor);
    canvas->TextOut(4, 4, QStringLiteral("Enlarge Me.."));
  } else {
    UpdateStateColumns();
    DrawAxes(layout);
    if (FMode == omStacked)
      DrawStacked(layout.Plot);
    else
      DrawLines(layout.Plot);
    DrawComparison(layout.Plot);
    KeepUnderMarkers(layout);
    DrawMarkers(layout.Plot);
    // The frame just outside the plot's inside, so it covers no data.
    canvas->Pen->Color = TextColorOn(FPaperColor);
    canvas->Pen->Width = 1;
    canvas->Brush->Style = bsClear;
    canvas->Rectangle(layout.Plot.Left - 1, layout.Plot.Top - 1, layout.Plot.Right + 1, layout.Plot.Bottom + 1);
    canvas->Brush->Style = bsSolid;
    DrawLegend(layout);
  }
  if (ShowsFocus()) DrawFocus();
}

void TOverview::DrawAxes(const TOverviewLayout& Layout) {
  TCanvas* canvas = Canvas;
  const TRect& plot = Layout.Plot;
  const TColor ink = TextColorOn(FPaperColor);
  canvas->Font->Name = kFontName;
  canvas->Font->Size = kFontSize;
  canvas->Font->Style = 0;
  canvas->Font->Color = ink;
  canvas->Brush->Color = FPaperColor;
  canvas->Pen->Width = 1;
  const int h = canvas->TextHeight(QStringLiteral("0"));

  // Shares: grid lines across the plot (under the curves), ticks and labels left of it.
  const double shareStep = NiceStep(100, std::clamp(plot.Height() / (2 * h), 1, 10));
  const TColor grid = Mix(ink, FPaperColor, 64);
  for (const double share : TicksBetween(0, 100, shareStep)) {
    const int y = std::min(YOfShare(plot, share), plot.Bottom - 1);
    if (share > 0 && share < 100) {
      canvas->Brush->Color = grid;
      canvas->FillRect(Rect(plot.Left, y, plot.Right, y + 1));
      canvas->Brush->Color = FPaperColor;
    }
    canvas->Pen->Color = ink;
    canvas->MoveTo(plot.Left - 4, y);
    canvas->LineTo(plot.Left - 1, y);
    const QString label = NumberText(share, StepDecimals(shareStep));
    canvas->TextOut(plot.Left - 6 - canvas->TextWidth(label), y - h / 2, label);
  }
  canvas->TextOut(std::max(2, plot.Left - 6 - canvas->TextWidth(FUnitText)), plot.Top - h - 8, FUnitText);

  // Temperatures: round ticks below the plot, labels centred under them, the title.
  if (States() > 0) {
    const int labelWidth = std::max(canvas->TextWidth(NumberText(FLow, 0)), canvas->TextWidth(NumberText(FHigh, 0)));
    const int maxTicks = std::max(1, plot.Width() / (labelWidth + 24));
    const double step = NiceStep(FHigh - FLow, maxTicks);
    const std::vector<double> ticks = FHigh > FLow ? TicksBetween(FLow, FHigh, step) : std::vector<double>{FLow};
    for (const double t : ticks) {
      const int x = XOfTemperature(plot, FLow, FHigh, t);
      canvas->Pen->Color = ink;
      canvas->MoveTo(x, plot.Bottom);
      canvas->LineTo(x, plot.Bottom + 4);
      const QString label = NumberText(t, FHigh > FLow ? StepDecimals(step) : 1);
      canvas->TextOut(x - canvas->TextWidth(label) / 2, plot.Bottom + 5, label);
    }
  }
  const int titleWidth = canvas->TextWidth(FAxisTitle);
  canvas->TextOut(plot.Left + (plot.Width() - titleWidth) / 2, plot.Bottom + 9 + h, FAxisTitle);
}

void TOverview::DrawStacked(const TRect& Plot) {
  TCanvas* canvas = Canvas;
  canvas->Pen->Width = 1;
  canvas->Brush->Style = bsSolid;
  std::vector<TPoint> polygon;
  const int n = static_cast<int>(FOrder.size());
  const int curves = static_cast<int>(FCurves.size());
  auto xOf = [&](int k) { return FXs[static_cast<std::size_t>(FOrder[static_cast<std::size_t>(k)])]; };
  const std::vector<int>& edges = EdgeRows(Plot);
  auto edge = [&](int c, int k) {
    return edges[static_cast<std::size_t>(c) * static_cast<std::size_t>(n) + static_cast<std::size_t>(k)];
  };
  // From the top of the stack down. A polygon's outline, in the fill's colour, covers the
  // pixels along its edges: its left and right edges are the columns of the run's first
  // and last state (so they show the curve), its lower edge the top row of the band
  // below, which is painted after it and takes that row back.
  for (int c = curves - 1; c >= 0; --c) {
    const TColor color = CurveColor(c);
    canvas->Pen->Color = color;
    canvas->Brush->Color = color;
    for (const TOverviewRun& run : PresentRuns(FCurves[static_cast<std::size_t>(c)], FOrder)) {
      if (run.First == run.Last) {
        const int top = edge(c + 1, run.First);
        const int bottom = edge(c, run.First);
        const int x = xOf(run.First);
        if (bottom > top)
          canvas->FillRect(Rect(std::max(Plot.Left, x - kIsolatedHalfWidth), top,
                                std::min(Plot.Right, x + kIsolatedHalfWidth + 1), bottom));
        continue;
      }
      // The upper edge from left to right, then the lower edge back, in pieces of at
      // most kPieceStates states that share their end columns: a polygon costs the
      // rasteriser its rows times its edges, so a long run in one piece would cost the
      // plot's height times the number of states.
      for (int first = run.First; first < run.Last; first += kPieceStates) {
        const int last = std::min(run.Last, first + kPieceStates);
        polygon.clear();
        for (int k = first; k <= last; ++k) polygon.push_back(Point(xOf(k), edge(c + 1, k)));
        for (int k = last; k >= first; --k) polygon.push_back(Point(xOf(k), edge(c, k)));
        canvas->Polygon(polygon);
      }
    }
  }
}

void TOverview::DrawLines(const TRect& Plot) {
  TCanvas* canvas = Canvas;
  canvas->Brush->Style = bsSolid;
  std::vector<TPoint> line;
  auto stateOf = [&](int k) { return FOrder[static_cast<std::size_t>(k)]; };
  auto xOf = [&](int k) { return FXs[static_cast<std::size_t>(stateOf(k))]; };
  const std::vector<int>& rows = ShareRows(Plot);
  const std::size_t states = static_cast<std::size_t>(States());
  // A share's row is the top row of its band (YOfShare, 0 % on the plot's last row).
  auto rowOf = [&](int c, int k) {
    const std::size_t at = static_cast<std::size_t>(c) * states + static_cast<std::size_t>(stateOf(k));
    return std::min(rows[at], Plot.Bottom - 1);
  };
  // The selected curve last, on top of the others.
  std::vector<int> order;
  for (int c = 0; c < static_cast<int>(FCurves.size()); ++c)
    if (c != FSelectedCurve) order.push_back(c);
  if (FSelectedCurve >= 0) order.push_back(FSelectedCurve);
  for (const int c : order) {
    const TOverviewCurve& curve = FCurves[static_cast<std::size_t>(c)];
    const TColor color = CurveColor(c);
    canvas->Pen->Color = color;
    canvas->Brush->Color = color;
    canvas->Pen->Width = c == FSelectedCurve ? 3 : FSelectedCurve < 0 ? 2 : 1;
    for (const TOverviewRun& run : PresentRuns(curve, FOrder)) {
      if (run.First == run.Last) {
        const int x = xOf(run.First);
        const int y = rowOf(c, run.First);
        canvas->FillRect(Rect(x - kPointHalfSize, y - kPointHalfSize, x + kPointHalfSize + 1, y + kPointHalfSize + 1));
        continue;
      }
      line.clear();
      for (int k = run.First; k <= run.Last; ++k) line.push_back(Point(xOf(k), rowOf(c, k)));
      // A line leaves out its end point: one more column keeps the last state's.
      line.push_back(Point(line.back().X + 1, line.back().Y));
      canvas->Polyline(line);
    }
  }
  canvas->Pen->Width = 1;
}

// ---------------------------------------------------------------------------
// The cursor-only repaint
//
// A drag moves the cursor state by state: each move asks for a paint, and a full one
// draws every band again. The on-screen paint keeps the picture as it stands before the
// markers (the paper, the axes, the curves); while nothing but the cursor changes, the
// next paint copies that picture back under the cursor's old triangle and line, then
// draws the markers and the plot's frame again, as a full paint does after the curves:
// every pixel comes out as a full paint would leave it. Anything else (a property, the
// size, the ratio, the palette, the focus frame, a call-out) makes the next paint a full
// one; paints for a figure or for RenderPixels never use or change the kept picture.

namespace {

// The pixels the cursor's marks cover at column X (DrawMarkers): its triangle above the
// plot and its line on a halo of paper down the plot.
TRect CursorTriangleBox(const TRect& Plot, int X) { return Rect(X - 4, Plot.Top - 7, X + 5, Plot.Top - 2); }
TRect CursorLineBox(const TRect& Plot, int X) { return Rect(X - 1, Plot.Top, X + 2, Plot.Bottom); }
// Both, and the pixels between them.
TRect CursorMarksBox(const TRect& Plot, int X) { return Rect(X - 4, Plot.Top - 7, X + 5, Plot.Bottom); }

bool Meet(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

bool TOverview::PaintsOnScreen() const {
  if (devicePixelRatioF() == 1) return Canvas->ShapeRatio() == 0 && Canvas->Image() == &ScreenImage();
  return Canvas->ShapeList() != nullptr && Canvas->ShapeRatio() == devicePixelRatioF();
}

void TOverview::KeepUnderMarkers(const TOverviewLayout& Layout) {
  if (!PaintsOnScreen()) return;  // a figure: the screen's picture stays as it was
  FUnder.Valid = false;
  FUnder.Source.reset();
  FUnder.List.reset();
  FUnder.Image = QImage();
  FUnder.Size = size();
  FUnder.Ratio = devicePixelRatioF();
  FUnder.Palette = QGuiApplication::palette().cacheKey();
  FUnder.Focus = ShowsFocus();
  FUnder.CursorX = StateX(FShownState);
  if (FUnder.Ratio == 1) {
    // The pixels under the cursor's marks. The other markers, the frame and the legend,
    // drawn after this, are drawn again by every paint, over whatever lies under them.
    if (!KeepUnderCursor(Layout.Plot, FUnder.CursorX)) return;
  } else {
    // A copy of the shapes so far (the screen's list goes on, and a raster operation
    // may turn all of it into one picture); made into pixels when the cursor alone moves.
    FUnder.Left = 0;
    FUnder.Top = 0;
    FUnder.List = std::make_shared<TShapeList>(*Canvas->ShapeList());
  }
  FUnder.Valid = true;
}

bool TOverview::KeepUnderCursor(const TRect& Plot, int X) {
  const TRect box = CursorMarksBox(Plot, X);
  FUnder.Left = box.Left;
  FUnder.Top = box.Top;
  FUnder.Image = Canvas->Image()->copy(box.Left, box.Top, box.Width(), box.Height());
  if (FUnder.Source) FUnder.Source->SetImage(&FUnder.Image);
  return !FUnder.Image.isNull();
}

bool TOverview::PaintCursorOnly() {
  if (!FUnder.Valid || States() == 0 || !PaintsOnScreen() || FUnder.Size != size() ||
      FUnder.Ratio != devicePixelRatioF() || FUnder.Palette != QGuiApplication::palette().cacheKey() ||
      FUnder.Focus != ShowsFocus())
    return false;
  const TOverviewLayout layout = Layout();
  const TRect& plot = layout.Plot;
  if (OverviewShowsNotice(plot)) return false;
  const int from = FUnder.CursorX, to = StateX(FShownState);
  // Both cursors' marks clear of what a full paint draws after the frame: the legend and
  // the focus frame one pixel inside the edge.
  const TRect inner = Rect(2, 2, Width() - 2, Height() - 2);
  for (const int x : {from, to})
    for (const TRect& box : {CursorTriangleBox(plot, x), CursorLineBox(plot, x)}) {
      if (box.Left < inner.Left || box.Right > inner.Right || box.Top < inner.Top || box.Bottom > inner.Bottom)
        return false;
      if (layout.Legend.Width() > 0 && Meet(box, layout.Legend)) return false;
    }
  if (!FUnder.Source) {
    if (FUnder.List) {
      FUnder.Image = FUnder.List->Render(FUnder.Ratio);
      FUnder.List.reset();
    }
    if (FUnder.Image.isNull()) {
      FUnder.Valid = false;
      return false;
    }
    FUnder.Source = std::make_unique<TCanvas>(&FUnder.Image);
    if (FUnder.Ratio != 1) FUnder.Source->DrawShapesOnImage();  // copied from as device pixels
  }
  TCanvas* canvas = Canvas;
  canvas->CopyMode = cmSrcCopy;
  canvas->Pen->Mode = pmCopy;
  canvas->Brush->Style = bsSolid;
  for (const TRect& box : {CursorTriangleBox(plot, from), CursorLineBox(plot, from)})
    canvas->CopyRect(box, FUnder.Source.get(),
                     Rect(box.Left - FUnder.Left, box.Top - FUnder.Top, box.Right - FUnder.Left,
                          box.Bottom - FUnder.Top));
  // What now lies under the new cursor's marks: the picture under the markers, and where
  // the reference or the frame cross them, those, which are drawn there again anyway.
  const bool kept = FUnder.Ratio != 1 || KeepUnderCursor(plot, to);
  DrawMarkers(plot);
  // The frame, as Paint() draws it: the old cursor's line may have covered its columns.
  canvas->Pen->Color = TextColorOn(FPaperColor);
  canvas->Pen->Width = 1;
  canvas->Brush->Style = bsClear;
  canvas->Rectangle(plot.Left - 1, plot.Top - 1, plot.Right + 1, plot.Bottom + 1);
  canvas->Brush->Style = bsSolid;
  FUnder.CursorX = to;
  if (!kept) FUnder.Valid = false;  // no memory for the pixels: the next paint is a full one
  return true;
}

// The reference state: a dashed line and an open triangle above the plot; the cursor: a
// solid line on a halo of paper (so it shows on any area) and a filled triangle, drawn
// last, over the reference where both stand on one state.
void TOverview::DrawMarkers(const TRect& Plot) {
  if (States() == 0) return;
  TCanvas* canvas = Canvas;
  const TColor ink = TextColorOn(FPaperColor);
  canvas->Pen->Width = 1;
  canvas->Pen->Color = ink;

  const int xr = StateX(FReferenceState);
  canvas->Brush->Color = ink;
  for (int y = Plot.Top; y < Plot.Bottom; y += 8)
    canvas->FillRect(Rect(xr, y, xr + 1, std::min(Plot.Bottom, y + 4)));
  canvas->Brush->Color = FPaperColor;
  canvas->Polygon({Point(xr - 4, Plot.Top - 7), Point(xr + 4, Plot.Top - 7), Point(xr, Plot.Top - 3)});

  const int xs = StateX(FShownState);
  canvas->Brush->Color = FPaperColor;
  canvas->FillRect(Rect(xs - 1, Plot.Top, xs + 2, Plot.Bottom));
  canvas->Brush->Color = ink;
  canvas->FillRect(Rect(xs, Plot.Top, xs + 1, Plot.Bottom));
  canvas->Polygon({Point(xs - 4, Plot.Top - 7), Point(xs + 4, Plot.Top - 7), Point(xs, Plot.Top - 3)});
}

namespace {

// Text cut short with an ellipsis to Width pixels in the canvas's font (whole when it
// fits), never between the two halves of a surrogate pair nor after a space; empty when
// not even the ellipsis fits.
QString Elided(TCanvas& Canvas, const QString& Text, int Width) {
  if (Canvas.TextWidth(Text) <= Width) return Text;
  const QString ellipsis = QStringLiteral("\u2026");
  // The longest prefix that fits with the ellipsis: widths grow with the prefix.
  qsizetype low = 0, high = Text.size();
  while (low < high) {
    const qsizetype mid = (low + high + 1) / 2;
    if (Canvas.TextWidth(Text.left(mid) + ellipsis) <= Width)
      low = mid;
    else
      high = mid - 1;
  }
  if (low > 0 && Text[low - 1].isHighSurrogate()) --low;
  while (low > 0 && Text[low - 1].isSpace()) --low;
  if (low == 0 && Canvas.TextWidth(ellipsis) > Width) return {};
  return Text.left(low) + ellipsis;
}

}  // namespace

void TOverview::DrawLegend(const TOverviewLayout& Layout) {
  if (Layout.Legend.Width() <= 0) return;
  TCanvas* canvas = Canvas;
  const TColor ink = TextColorOn(FPaperColor);
  canvas->Font->Name = kFontName;
  canvas->Font->Size = kFontSize;
  canvas->Font->Style = 0;
  canvas->Pen->Width = 1;
  const int h = canvas->TextHeight(QStringLiteral("0"));
  const QStringList names = LegendNames();
  const int curves = static_cast<int>(FCurves.size());
  const std::vector<int> others = ComparisonEntries();
  // The entries with room: the series' curves, the comparison, its curves of its own.
  for (int e = 0; e < OverviewLegendRoom(Layout, static_cast<int>(names.size())); ++e) {
    const TOverviewLegendEntry entry = OverviewLegendEntry(Layout, h, e);
    // The selected entry framed and in bold, in the paper's ink: a highlight colour of
    // the palette would not keep the text's contrast in every palette.
    const bool selected = e == FSelectedCurve;
    canvas->Pen->Color = ink;
    if (e < curves) {
      canvas->Brush->Color = CurveColor(e);
      canvas->Rectangle(entry.Swatch);
    } else {
      DrawDashedSwatch(entry.Swatch, e == curves ? ink : ComparisonColor(others[static_cast<std::size_t>(e - curves - 1)]));
    }
    canvas->Brush->Color = FPaperColor;
    canvas->Font->Style = selected ? TFontStyles{fsBold} : TFontStyles{0};
    canvas->Font->Color = ink;
    canvas->TextOut(entry.Name.X, entry.Name.Y, Elided(*canvas, names[e], entry.NameWidth));
    // The frame after the text: in the close rows the text's cell reaches the row's edges.
    if (selected) {
      canvas->Pen->Color = ink;
      canvas->Brush->Style = bsClear;
      canvas->Rectangle(entry.Row);
      canvas->Brush->Style = bsSolid;
    }
  }
}

TColor TOverview::ComparisonColor(int Curve) const {
  const int match = FComparisonMatches[static_cast<std::size_t>(Curve)];
  if (match >= 0) return CurveColor(match);
  const TColor color = FComparisonCurves[static_cast<std::size_t>(Curve)].Color;
  return FSelectedCurve < 0 ? color : Muted(color, FPaperColor);
}

// A dashed line through the swatch's middle, two rows high: dashes of 3 pixels every 5,
// shorter than the plot's so that two of them show in the small square.
void TOverview::DrawDashedSwatch(const TRect& Swatch, TColor Color) {
  TCanvas* canvas = Canvas;
  canvas->Brush->Color = Color;
  const int y = Swatch.Top + Swatch.Height() / 2 - 1;
  for (int x = Swatch.Left; x < Swatch.Right; x += 5) canvas->FillRect(Rect(x, y, std::min(Swatch.Right, x + 3), y + 2));
}

// The comparison's lines, over the series' curves and under the markers. Each segment
// between two neighbouring states where a curve is present at both, clipped to the plot,
// in the curve's dashes (kDashLength, kDashPeriod); in the stacked mode on a line of the
// paper's colour, so that it shows over an area of its own colour too. In the lines mode
// the gaps leave what is under them: a comparison equal to the series reads as the
// series' solid line, not as a dashed line hiding it. Highlighted lines
// (no selection, or the selected curve's counterpart) are 2 pixels wide and drawn last,
// the others 1 pixel.
void TOverview::DrawComparison(const TRect& Plot) {
  if (!Comparing() || Plot.Width() <= 0) return;
  TCanvas* canvas = Canvas;
  canvas->Brush->Style = bsSolid;
  const bool stacked = FMode == omStacked;
  const auto stateOf = [&](int k) { return FComparisonOrder[static_cast<std::size_t>(k)]; };
  const auto pointOf = [&](int Curve, int State) {
    const TOverviewCurve& curve = FComparisonCurves[static_cast<std::size_t>(Curve)];
    const long double share =
        stacked ? StackedBand(FComparisonCurves, Curve, State).Top : OverviewShare(curve, State);
    return Point(XOfTemperature(Plot, FLow, FHigh, FComparisonTemperatures[static_cast<std::size_t>(State)]),
                 std::min(YOfShare(Plot, share), Plot.Bottom - 1));
  };
  const auto highlighted = [&](int Curve) {
    return FSelectedCurve < 0 || FComparisonMatches[static_cast<std::size_t>(Curve)] == FSelectedCurve;
  };
  std::vector<int> order;
  for (int k = 0; k < static_cast<int>(FComparisonCurves.size()); ++k)
    if (!highlighted(k)) order.push_back(k);
  for (int k = 0; k < static_cast<int>(FComparisonCurves.size()); ++k)
    if (highlighted(k)) order.push_back(k);

  for (const int k : order) {
    const TColor color = ComparisonColor(k);
    const int width = highlighted(k) ? 2 : 1;
    for (const TOverviewRun& run : PresentRuns(FComparisonCurves[static_cast<std::size_t>(k)], FComparisonOrder)) {
      if (run.First == run.Last) {
        // An open square: the series' isolated presence is a filled one.
        const TPoint p = pointOf(k, stateOf(run.First));
        if (p.X < Plot.Left || p.X >= Plot.Right) continue;
        canvas->Pen->Width = 1;
        canvas->Pen->Color = color;
        canvas->Brush->Color = FPaperColor;
        canvas->Rectangle(p.X - kPointHalfSize, p.Y - kPointHalfSize, p.X + kPointHalfSize + 1,
                          p.Y + kPointHalfSize + 1);
        continue;
      }
      // Where in the dash pattern the next segment starts (pixels into a period).
      long double phase = 0;
      for (int j = run.First; j < run.Last; ++j) {
        TPoint a = pointOf(k, stateOf(j));
        TPoint b = pointOf(k, stateOf(j + 1));
        if (!ClipToColumns(a, b, Plot.Left, Plot.Right)) continue;
        canvas->Pen->Width = width;
        if (stacked) {
          canvas->Pen->Color = FPaperColor;
          canvas->MoveTo(a.X, a.Y);
          canvas->LineTo(b.X, b.Y);
        }
        // The dashes by distance along the segment: a segment of a period or more starts
        // a dash at its first state, a shorter one goes on with the pattern.
        canvas->Pen->Color = color;
        canvas->Brush->Color = color;
        const long double dx = b.X - a.X, dy = b.Y - a.Y;
        const long double length = std::sqrt(dx * dx + dy * dy);
        if (length >= kDashPeriod) phase = 0;
        const auto at = [&](long double d) {
          return Point(a.X + static_cast<int>(std::llrint(dx * d / length)),
                       a.Y + static_cast<int>(std::llrint(dy * d / length)));
        };
        if (length < 1) {
          if (phase < kDashLength) canvas->FillRect(Rect(a.X, a.Y, a.X + width, a.Y + width));
        } else {
          for (long double d = -phase; d < length; d += kDashPeriod) {
            const TPoint from = at(std::max<long double>(d, 0));
            const TPoint to = at(std::min<long double>(d + kDashLength, length));
            if (d + kDashLength <= 0) continue;
            if (from == to) {
              canvas->FillRect(Rect(from.X, from.Y, from.X + width, from.Y + width));
            } else {
              canvas->MoveTo(from.X, from.Y);
              canvas->LineTo(to.X, to.Y);
            }
          }
        }
        phase = std::fmod(phase + length, static_cast<long double>(kDashPeriod));
      }
    }
  }
  canvas->Pen->Width = 1;
}

// A dotted frame one pixel inside the control's edge, drawn by inverting every other
// pixel of the picture, as the bar chart shows its focus.
void TOverview::DrawFocus() {
  if (Width() < 3 || Height() < 3) return;
  const TCopyMode mode = Canvas->CopyMode;
  Canvas->CopyMode = kDstInvert;
  auto dot = [this](int x, int y) {
    const TRect pixel = Rect(x, y, x + 1, y + 1);
    Canvas->CopyRect(pixel, Canvas, pixel);
  };
  const TRect box = Rect(1, 1, Width() - 1, Height() - 1);
  for (int x = box.Left; x < box.Right; x += 2) {
    dot(x, box.Top);
    dot(x, box.Bottom - 1);
  }
  for (int y = box.Top + 2; y < box.Bottom - 1; y += 2) {
    dot(box.Left, y);
    dot(box.Right - 1, y);
  }
  Canvas->CopyMode = mode;
}
