// The chart's drawing: bars and numbers, marks and arrows, the value grid, title,
// caption and legend (traced coordinates), and the paint pipeline (trace and pixels).
#include "chart/Ostrel.h"
#include "platform/DrawTrace.h"
#include "tests/OpaquePixels.h"

#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

namespace {

using Points = QList<QPoint>;

Points ToPoints(const std::vector<TPoint>& points) {
  Points result;
  for (const TPoint& p : points) result.append(QPoint(p.X, p.Y));
  return result;
}

std::vector<TTraceEntry> Select(const TDrawTrace& trace, const std::function<bool(const TTraceEntry&)>& keep) {
  std::vector<TTraceEntry> result;
  for (const TTraceEntry& entry : trace.Entries())
    if (keep(entry)) result.push_back(entry);
  return result;
}

int IndexOf(const TDrawTrace& trace, const std::function<bool(const TTraceEntry&)>& match) {
  const auto& entries = trace.Entries();
  for (std::size_t k = 0; k < entries.size(); ++k)
    if (match(entries[k])) return static_cast<int>(k);
  return -1;
}

// Text metrics read from the font itself, on a canvas of their own.
struct FontProbe {
  TBitmap bitmap;
  FontProbe(int size, TFontStyles style) {
    bitmap.SetWidth(1);
    bitmap.SetHeight(1);
    bitmap.Canvas->Font->Name = QStringLiteral("Arial");
    bitmap.Canvas->Font->Size = size;
    bitmap.Canvas->Font->Style = style;
  }
  int Width(const QString& text) { return bitmap.Canvas->TextWidth(text); }
  int Height(const QString& text) { return bitmap.Canvas->TextHeight(text); }
};

// The layout of the worked examples: X0 = 50, Y0 = 80, W = 300, H = 260 (so the bottom
// line is 340 and all texts use 8 points), UpperLimit 100, five bars, drawn onto a
// working bitmap of their own.
struct BarsFixture {
  TOstrel chart;
  TBltBitmap bitmap;
  BarsFixture() {
    chart.PlotLeft = 50;
    chart.PlotTop = 80;
    chart.PlotWidth = 300;
    chart.PlotHeight = 260;
    chart.SetBars(5);
    TBitmap like;
    like.SetWidth(420);
    like.SetHeight(400);
    bitmap.MakeLike(&like);
  }
};

}  // namespace

class TestOstrelPaint : public QObject {
  Q_OBJECT

 private slots:
  // Bars.
  void slotsTicksAndNumbers();
  void numbersCentredOnUnroundedCentres();
  void noBarsDrawsNothing();
  void sunkenBar_data();
  void sunkenBar();
  void raisedAndSunkenLooks();
  void fillMarkAndArrow_data();
  void fillMarkAndArrow();
  // Value grid.
  void gridLines_data();
  void gridLines();
  void gridLabels_data();
  void gridLabels();
  // Texts and legend.
  void titleAndCaption_data();
  void titleAndCaption();
  void legend_data();
  void legend();
  // Paint pipeline.
  void pipelineOrder();
  void thresholds_data();
  void thresholds();
  void legendOnlyWithLegendAndBars_data();
  void legendOnlyWithLegendAndBars();
  void extremeSizesAndNamesPaint_data();
  void extremeSizesAndNamesPaint();
  void failingPaintLeavesPaintedFalse();
  // Pixels on the screen.
  void borderFrame_data();
  void borderFrame();
  void screenShowsTheDrawnColours();
  void fillAndLegendColours();
};

// ---------------------------------------------------------------------------
// Bars

void TestOstrelPaint::slotsTicksAndNumbers() {
  BarsFixture f;
  TDrawTrace trace;
  f.chart.DrawBars(&f.bitmap, clAqua);

  // Outlines: the closed 5-point polylines, one per slot, each from y 80 to 340.
  const auto outlines = Select(trace, [](const TTraceEntry& e) {
    return e.Op == TTraceOp::Polyline && e.Points.size() == 5;
  });
  QCOMPARE(outlines.size(), std::size_t(5));
  const int lefts[] = {51, 111, 171, 231, 291};
  const int rights[] = {109, 169, 229, 289, 349};
  for (int i = 0; i < 5; ++i) {
    const int l = lefts[i], r = rights[i];
    QCOMPARE(ToPoints(outlines[i].Points), (Points{{l, 340}, {r, 340}, {r, 80}, {l, 80}, {l, 340}}));
  }

  // Ticks: down from the bottom line, at the unrounded slot centres.
  const auto ticks = trace.Of(TTraceOp::LineTo);
  QCOMPARE(ticks.size(), std::size_t(5));
  const int centres[] = {80, 140, 200, 260, 320};
  for (int i = 0; i < 5; ++i)
    QCOMPARE(ToPoints(ticks[i].Points), (Points{{centres[i], 340}, {centres[i], 343}}));

  // Numbers hang from the ticks, centred on them, half-pixel widths rounding to even.
  FontProbe probe(8, fsItalic);
  const auto labels = trace.Of(TTraceOp::TextOut);
  QCOMPARE(labels.size(), std::size_t(5));
  for (int i = 0; i < 5; ++i) {
    const QString text = QString::number(i + 1);
    QCOMPARE(labels[i].Text, text);
    const int width = probe.Width(text);
    const int x = static_cast<int>(std::nearbyint(centres[i] - width / 2.0));
    QCOMPARE(labels[i].Points[0], Point(x, 343));
    QCOMPARE(labels[i].Font.Name, QStringLiteral("Arial"));
    QCOMPARE(labels[i].Font.Size, 8);
    QCOMPARE(labels[i].Font.Style, TFontStyles(fsItalic));
    QCOMPARE(labels[i].Font.Color, clBlack);
    QCOMPARE(labels[i].Brush.Color, clAqua);
  }
  // With an odd label width the half pixel goes to the even neighbour (77.5 gives 78).
  if (probe.Width("1") == 5) QCOMPARE(labels[0].Points[0].X, 78);

  // All numbers and ticks come before the first bar.
  const int firstBar = IndexOf(trace, [](const TTraceEntry& e) { return e.Op == TTraceOp::Rectangle; });
  const int lastLabel = IndexOf(trace, [](const TTraceEntry& e) { return e.Op == TTraceOp::TextOut && e.Text == "5"; });
  QVERIFY(firstBar > lastLabel);
}

// Four slots on W 210 (7-point numbers) put the centres a quarter pixel off the grid:
// C(n) = 50 + 210 (2n - 1) / 8. Ticks and numbers are each rounded from that exact
// centre; a number placed from its rounded tick lands a pixel off when its width is
// odd. Expected values in exact integer arithmetic.
void TestOstrelPaint::numbersCentredOnUnroundedCentres() {
  BarsFixture f;
  f.chart.PlotWidth = 210;
  f.chart.SetBars(4);
  TDrawTrace trace;
  f.chart.DrawBars(&f.bitmap, clAqua);

  // Round half to even of num / den, num and den positive.
  auto roundEven = [](long long num, long long den) {
    long long q = num / den;
    const long long twice = 2 * (num - q * den);
    if (twice > den || (twice == den && q % 2 != 0)) ++q;
    return static_cast<int>(q);
  };
  FontProbe probe(7, fsItalic);
  const auto ticks = trace.Of(TTraceOp::LineTo);
  const auto labels = trace.Of(TTraceOp::TextOut);
  QCOMPARE(ticks.size(), std::size_t(4));
  QCOMPARE(labels.size(), std::size_t(4));
  for (int n = 1; n <= 4; ++n) {
    const int tick = roundEven(400 + 210 * (2 * n - 1), 8);
    QCOMPARE(ticks[n - 1].Points[0], Point(tick, 340));
    const int width = probe.Width(QString::number(n));
    QCOMPARE(labels[n - 1].Points[0].X, roundEven(400 + 210 * (2 * n - 1) - 4 * width, 8));
    QCOMPARE(labels[n - 1].Font.Size, 7);
  }
}

void TestOstrelPaint::noBarsDrawsNothing() {
  BarsFixture f;
  f.chart.SetBars(0);
  TDrawTrace trace;
  f.chart.DrawBars(&f.bitmap, clAqua);
  QVERIFY(trace.Entries().empty());
}

void TestOstrelPaint::sunkenBar_data() {
  QTest::addColumn<bool>("downBar");
  QTest::addColumn<int>("current");
  QTest::addColumn<int>("sunkenLeft");  // -1: none

  QTest::newRow("bar 3") << true << 3 << 171;
  QTest::newRow("last bar") << true << 5 << 291;
  QTest::newRow("none selected") << true << 0 << -1;
  QTest::newRow("DownBar off") << false << 3 << -1;
  QTest::newRow("beyond Bars") << true << 9 << -1;
}

void TestOstrelPaint::sunkenBar() {
  QFETCH(bool, downBar);
  QFETCH(int, current);
  QFETCH(int, sunkenLeft);

  BarsFixture f;
  f.chart.SetCurrentBar(static_cast<std::uint8_t>(current));  // while DownBar is still on
  f.chart.SetDownBar(downBar);
  TDrawTrace trace;
  f.chart.DrawBars(&f.bitmap, clAqua);

  const auto frames = Select(trace, [](const TTraceEntry& e) {
    return e.Op == TTraceOp::Rectangle && e.Pen.Width == 3;
  });
  const auto sunken = Select(trace, [](const TTraceEntry& e) {
    return e.Op == TTraceOp::Rectangle && e.Pen.Color == clBtnShadow;
  });
  if (sunkenLeft < 0) {
    QCOMPARE(frames.size(), std::size_t(5));
    QVERIFY(sunken.empty());
    return;
  }
  // Drawn once more, after the five raised bars, over the same slot.
  QCOMPARE(frames.size(), std::size_t(6));
  QCOMPARE(sunken.size(), std::size_t(1));
  QCOMPARE(frames.back().Pen.Color, clBtnShadow);
  QCOMPARE(frames.back().Points[0], Point(sunkenLeft + 2, 339));
}

// The sunken look is the raised one with the two frame colours exchanged.
void TestOstrelPaint::raisedAndSunkenLooks() {
  BarsFixture f;
  f.chart.SetSecondSerieMarks(true);
  f.chart.SetEmptyBarColor(clSilver);

  TDrawTrace raised;
  f.chart.DrawBar(&f.bitmap, 51, 340, 109, 80, clRed, 50.0f, 75.0f);
  std::vector<TTraceEntry> up = raised.Entries();
  raised.Clear();
  f.chart.DrawDownBar(&f.bitmap, 51, 340, 109, 80, clRed, 50.0f, 75.0f);
  const std::vector<TTraceEntry>& down = raised.Entries();

  QCOMPARE(up[0].Op, TTraceOp::Rectangle);
  QCOMPARE(ToPoints(up[0].Points), (Points{{53, 339}, {108, 81}}));
  QCOMPARE(up[0].Pen.Width, 3);
  QCOMPARE(up[0].Pen.Color, clBtnHighlight);
  QCOMPARE(up[0].Brush.Color, clSilver);
  QCOMPARE(up[1].Op, TTraceOp::Polyline);
  QCOMPARE(ToPoints(up[1].Points), (Points{{55, 338}, {107, 338}, {107, 83}}));
  QCOMPARE(up[1].Pen.Width, 3);
  QCOMPARE(up[1].Pen.Color, clBtnShadow);
  QCOMPARE(up[2].Pen.Width, 1);
  QCOMPARE(up[2].Pen.Color, clBtnText);  // the ink of the button-face paper around the slot

  QCOMPARE(down.size(), up.size());
  QCOMPARE(down[0].Pen.Color, clBtnShadow);
  QCOMPARE(down[1].Pen.Color, clBtnHighlight);
  for (std::size_t k = 0; k < up.size(); ++k) {
    QCOMPARE(down[k].Op, up[k].Op);
    QCOMPARE(ToPoints(down[k].Points), ToPoints(up[k].Points));
    QCOMPARE(down[k].Brush.Color, up[k].Brush.Color);
    if (k >= 2) QCOMPARE(down[k].Pen.Color, up[k].Pen.Color);
  }
}

void TestOstrelPaint::fillMarkAndArrow_data() {
  QTest::addColumn<int>("left");
  QTest::addColumn<int>("right");
  QTest::addColumn<int>("plotHeight");
  QTest::addColumn<bool>("marks");
  QTest::addColumn<float>("value");
  QTest::addColumn<float>("second");
  QTest::addColumn<int>("fillTop");  // y of the fill's upper edge (bottom 340)
  QTest::addColumn<int>("markTop");  // y of the mark's upper edge; -1: no mark
  QTest::addColumn<Points>("line");  // arrow shaft, from and to; empty: no arrow
  QTest::addColumn<Points>("head");

  // Bar 1 of five on W 300: box 51 ... 109, shaft at 80, head height 14.
  QTest::newRow("second above: arrow down") << 51 << 109 << 260 << true << 50.0f << 75.0f << 210 << 144
                                            << Points{{80, 146}, {80, 210}} << Points{{80, 210}, {55, 196}, {105, 196}};
  QTest::newRow("second below: arrow up") << 111 << 169 << 260 << true << 75.0f << 50.0f << 145 << 209
                                          << Points{{140, 209}, {140, 145}}
                                          << Points{{140, 145}, {115, 159}, {165, 159}};
  // D = Round(15.6) = 16 is not above Q + 2 = 16; D = 18 is.
  QTest::newRow("difference 16: no arrow") << 51 << 109 << 260 << true << 50.0f << 56.0f << 210 << 193 << Points{}
                                           << Points{};
  QTest::newRow("difference 18: arrow") << 51 << 109 << 260 << true << 50.0f << 57.0f << 210 << 191
                                        << Points{{80, 193}, {80, 210}} << Points{{80, 210}, {55, 196}, {105, 196}};
  // Ties in the difference height, rounded half to even: box 40 wide (Q = 10), value
  // 50 and second value 37.5 of 100. H 100: 12.5 rounds to 12, not above Q + 2 = 12, so
  // no arrow (half away from zero would give 13 and an arrow). H 108: 13.5 rounds to 14,
  // an arrow (and the mark's 40.5 rounds to 40). Box 48 wide (Q = 12), H 116: 14.5
  // rounds to 14, not above 14.
  QTest::newRow("tie 12.5 rounds to 12: no arrow") << 51 << 91 << 100 << true << 50.0f << 37.5f << 290 << 301
                                                   << Points{} << Points{};
  QTest::newRow("tie 13.5 rounds to 14: arrow") << 51 << 91 << 108 << true << 50.0f << 37.5f << 286 << 299
                                                << Points{{71, 299}, {71, 286}} << Points{{71, 286}, {55, 296}, {87, 296}};
  QTest::newRow("tie 14.5 rounds to 14, Q 12: no arrow") << 51 << 99 << 116 << true << 50.0f << 37.5f << 282 << 295
                                                         << Points{} << Points{};
  // Both heights clamp to 257, but the unclamped difference 52 still draws an arrow.
  QTest::newRow("value 120 over 100") << 51 << 109 << 260 << true << 120.0f << 100.0f << 83 << 82
                                      << Points{{80, 82}, {80, 83}} << Points{{80, 83}, {55, 97}, {105, 97}};
  QTest::newRow("equal values: mark on the fill's top") << 51 << 109 << 260 << true << 50.0f << 50.0f << 210 << 209
                                                        << Points{} << Points{};
  QTest::newRow("marks off") << 51 << 109 << 260 << false << 50.0f << 75.0f << 210 << -1 << Points{} << Points{};
  QTest::newRow("zero: minimum fill and mark") << 51 << 109 << 260 << true << 0.0f << 0.0f << 336 << 335 << Points{}
                                               << Points{};
  QTest::newRow("negative value, arrow down to the minimum fill")
      << 51 << 109 << 260 << true << -10.0f << 0.0f << 336 << 335 << Points{{80, 337}, {80, 336}}
      << Points{{80, 336}, {55, 322}, {105, 322}};
  QTest::newRow("H 5: upper clamp wins") << 51 << 109 << 5 << true << 50.0f << 75.0f << 338 << 337 << Points{}
                                         << Points{};
}

void TestOstrelPaint::fillMarkAndArrow() {
  QFETCH(int, left);
  QFETCH(int, right);
  QFETCH(int, plotHeight);
  QFETCH(bool, marks);
  QFETCH(float, value);
  QFETCH(float, second);
  QFETCH(int, fillTop);
  QFETCH(int, markTop);
  QFETCH(Points, line);
  QFETCH(Points, head);

  BarsFixture f;
  f.chart.PlotHeight = plotHeight;
  f.chart.SetSecondSerieMarks(marks);
  TDrawTrace trace;
  f.chart.DrawBar(&f.bitmap, left, 340, right, 80, clRed, value, second);

  const auto polygons = trace.Of(TTraceOp::Polygon);
  QVERIFY(!polygons.empty());
  const int l = left + 4, r = right - 4;
  QCOMPARE(ToPoints(polygons[0].Points), (Points{{l, 336}, {l, fillTop}, {r, fillTop}, {r, 336}}));
  QCOMPARE(polygons[0].Brush.Color, clRed);
  QCOMPARE(polygons[0].Pen.Color, clRed);

  if (markTop < 0) {
    QCOMPARE(polygons.size(), std::size_t(1));
    QVERIFY(trace.Of(TTraceOp::LineTo).empty());
    return;
  }
  QVERIFY(polygons.size() >= 2);
  QCOMPARE(ToPoints(polygons[1].Points), (Points{{l, markTop}, {l, markTop + 2}, {r, markTop + 2}, {r, markTop}}));
  // Mark and arrow in the ink of what they stand on: the button-face empty background
  // (button text) when both mark rows lie above the fill's top row, else the red fill's
  // (black); the arrow on the empty background when its head's base lies above its tip.
  const TColor markInk = markTop + 2 <= fillTop ? clBtnText : clBlack;
  QCOMPARE(polygons[1].Brush.Color, markInk);
  QCOMPARE(polygons[1].Pen.Color, markInk);

  const auto shafts = trace.Of(TTraceOp::LineTo);
  if (line.isEmpty()) {
    QCOMPARE(polygons.size(), std::size_t(2));
    QVERIFY(shafts.empty());
    return;
  }
  QCOMPARE(shafts.size(), std::size_t(1));
  QCOMPARE(ToPoints(shafts[0].Points), line);
  QCOMPARE(polygons.size(), std::size_t(3));
  QCOMPARE(ToPoints(polygons[2].Points), head);
  const TColor arrowInk = head[1].y() < head[0].y() ? clBtnText : clBlack;
  QCOMPARE(polygons[2].Brush.Color, arrowInk);
  QCOMPARE(polygons[2].Pen.Color, arrowInk);
  QCOMPARE(shafts[0].Pen.Color, arrowInk);
  QCOMPARE(polygons[2].Pen.Width, 1);
}

// ---------------------------------------------------------------------------
// Value grid

void TestOstrelPaint::gridLines_data() {
  QTest::addColumn<int>("plotHeight");
  QTest::addColumn<QList<int>>("offsets");

  QTest::newRow("H 260") << 260 << QList<int>{26, 52, 78, 104, 130, 156, 182, 208, 234};
  QTest::newRow("H 225: halves to even") << 225 << QList<int>{22, 45, 68, 90, 112, 135, 158, 180, 202};
  // 11.1 held as a double lies just below 11.1: the fifth line is 55, not 56.
  QTest::newRow("H 111: step held as a double") << 111 << QList<int>{11, 22, 33, 44, 55, 67, 78, 89, 100};
}

void TestOstrelPaint::gridLines() {
  QFETCH(int, plotHeight);
  QFETCH(QList<int>, offsets);

  BarsFixture f;
  f.chart.PlotHeight = plotHeight;
  TDrawTrace trace;
  f.chart.DrawValueGrid(&f.bitmap, clAqua);

  // The 8-point italic "1" of Liberation Sans is 12 pixels high: the lines reach
  // Round(12 / 2 - 2) = 4 pixels beyond the plot. Its digits share one advance, and
  // every label here ("90" ... "10") is 12 x 12 pixels: the labels end 2 pixels left of
  // the line at x 50 - 4 - 2 - 12 = 32, with their tops 6 pixels above it.
  FontProbe probe(8, fsItalic);
  QCOMPARE(probe.Height("1"), 12);
  const int overhang = 4;
  const auto lines = trace.Of(TTraceOp::LineTo);
  const auto labels = trace.Of(TTraceOp::TextOut);
  QCOMPARE(lines.size(), std::size_t(9));
  QCOMPARE(labels.size(), std::size_t(9));
  for (int i = 0; i < 9; ++i) {
    const int y = 80 + offsets[i];
    QCOMPARE(ToPoints(lines[i].Points), (Points{{50 - overhang, y}, {350 + overhang, y}}));
    QCOMPARE(lines[i].Pen.Color, clBlack);
    QCOMPARE(lines[i].Pen.Width, 1);
    const QString& text = labels[i].Text;
    QCOMPARE(QSize(probe.Width(text), probe.Height(text)), QSize(12, 12));
    QCOMPARE(labels[i].Points[0], Point(32, y - 6));
    QCOMPARE(labels[i].Brush.Color, clAqua);
    QCOMPARE(labels[i].Font.Style, TFontStyles(fsItalic));
    QCOMPARE(labels[i].Font.Size, 8);
  }
}

void TestOstrelPaint::gridLabels_data() {
  QTest::addColumn<float>("upperLimit");
  QTest::addColumn<QStringList>("labels");

  QTest::newRow("100") << 100.0f << QStringList{"90", "80", "70", "60", "50", "40", "30", "20", "10"};
  QTest::newRow("25: halves to even") << 25.0f << QStringList{"22", "20", "18", "15", "12", "10", "8", "5", "2"};
  QTest::newRow("5: equal labels all drawn") << 5.0f << QStringList{"4", "4", "4", "3", "2", "2", "2", "1", "0"};
  QTest::newRow("0.5") << 0.5f << QStringList(9, "0");
  // Limits at or below 0, NaN, infinite and huge: tst_badvalues' table.
}

void TestOstrelPaint::gridLabels() {
  QFETCH(float, upperLimit);
  QFETCH(QStringList, labels);

  BarsFixture f;
  f.chart.SetUpperLimit(upperLimit);
  TDrawTrace trace;
  f.chart.DrawValueGrid(&f.bitmap, clAqua);
  QStringList texts;
  for (const TTraceEntry& e : trace.Of(TTraceOp::TextOut)) texts << e.Text;
  QCOMPARE(texts, labels);
}

// ---------------------------------------------------------------------------
// Title, caption, legend

void TestOstrelPaint::titleAndCaption_data() {
  QTest::addColumn<bool>("title");
  QTest::addColumn<int>("difference");  // PlotWidth - text width
  QTest::addColumn<int>("shift");       // x - PlotLeft

  QTest::newRow("title, 5 over") << true << 5 << 2;
  QTest::newRow("title, 7 over") << true << 7 << 4;
  QTest::newRow("title, 3 short") << true << -3 << -2;
  QTest::newRow("caption, 5 over") << false << 5 << 2;
  QTest::newRow("caption, 7 over") << false << 7 << 4;
  QTest::newRow("caption, 3 short") << false << -3 << -2;
}

void TestOstrelPaint::titleAndCaption() {
  QFETCH(bool, title);
  QFETCH(int, difference);
  QFETCH(int, shift);

  // Plot widths 300 ... 362 give 9 points (title) and 8 points (caption); a text about
  // 303 pixels wide keeps the plot width in that range for every difference here.
  const int size = title ? 9 : 8;
  FontProbe probe(size, 0);
  QString text;
  while (probe.Width(text) < 303) text += 'x';
  const int width = probe.Width(text);
  const int height = probe.Height(text);

  BarsFixture f;
  f.chart.PlotLeft = 60;
  f.chart.PlotTop = 100;
  f.chart.PlotHeight = 200;
  f.chart.PlotWidth = width + difference;
  QVERIFY(f.chart.PlotWidth >= 300 && f.chart.PlotWidth <= 362);

  TDrawTrace trace;
  if (title) {
    f.chart.SetTitle(text);
    f.chart.DrawTitle(&f.bitmap, clAqua);
  } else {
    f.chart.SetCaption(text);
    f.chart.DrawCaption(&f.bitmap, clAqua);
  }
  const auto texts = trace.Of(TTraceOp::TextOut);
  QCOMPARE(texts.size(), std::size_t(1));
  const int y = title ? 100 - 2 * height : 100 + 200 + 2 * height;
  QCOMPARE(texts[0].Points[0], Point(60 + shift, y));
  QCOMPARE(texts[0].Text, text);
  QCOMPARE(texts[0].Font.Name, QStringLiteral("Arial"));
  QCOMPARE(texts[0].Font.Size, size);
  QCOMPARE(texts[0].Font.Style, TFontStyles(0));
  QCOMPARE(texts[0].Font.Color, clBlack);
  QCOMPARE(texts[0].Brush.Color, clAqua);
}

void TestOstrelPaint::legend_data() {
  QTest::addColumn<int>("current");
  QTest::newRow("no current bar") << 0;
  QTest::newRow("current line 2, the shortest name") << 2;
  QTest::newRow("current line 3") << 3;
  QTest::newRow("current beyond Bars") << 4;
}

// Coordinates for Liberation Sans (the "Arial" of the test machine) at 8 points: the
// "H" cell u 7 x v 12, the names 61, 7 and 29 pixels wide, so m = 61. R = 60 + 300 =
// 360, T = 60 - 2 v = 36, N = 3.
void TestOstrelPaint::legend() {
  QFETCH(int, current);

  // Three lines; record 3 (not shown) has the widest name of all and must not count.
  BarsFixture f;
  f.chart.PlotLeft = 60;
  f.chart.PlotTop = 60;
  f.chart.PlotWidth = 300;
  f.chart.SetBars(3);
  f.chart.SetCurrentBar(static_cast<std::uint8_t>(current));
  const QStringList names{"Liquid phase", "B", "Spinel", QString(50, 'W')};
  const TColor colors[] = {clRed, clLime, clBlue, clOlive};
  for (int k = 0; k < 4; ++k) {
    f.chart.Items[k].Name = names[k];
    f.chart.Items[k].Color = colors[k];
  }

  FontProbe regular(8, 0);
  QCOMPARE(QSize(regular.Width("H"), regular.Height("H")), QSize(7, 12));
  QCOMPARE((QList<int>{regular.Width(names[0]), regular.Width(names[1]), regular.Width(names[2])}),
           (QList<int>{61, 7, 29}));

  TDrawTrace trace;
  f.chart.DrawLegend(&f.bitmap);

  const auto rects = trace.Of(TTraceOp::Rectangle);
  const auto texts = trace.Of(TTraceOp::TextOut);
  const bool highlighted = current >= 1 && current <= 3;
  QCOMPARE(rects.size(), std::size_t(3 + 3 + (highlighted ? 1 : 0)));
  QCOMPARE(texts.size(), std::size_t(6));

  auto rectOf = [](const TTraceEntry& e) { return Rect(e.Points[0].X, e.Points[0].Y, e.Points[1].X, e.Points[1].Y); };
  // Frame from R + 2u to R + 9u + m, T to T + 4v; the shadows half a unit right and
  // half a line below it.
  QCOMPARE(rectOf(rects[0]), Rect(374, 36, 484, 84));
  QCOMPARE(rects[0].Brush.Color, clWhite);
  QCOMPARE(rects[0].Pen.Color, clBlack);
  QCOMPARE(rects[0].Pen.Width, 1);
  QCOMPARE(rectOf(rects[1]), Rect(484, 42, 487, 84));
  QCOMPARE(rects[1].Brush.Color, clBlack);
  QCOMPARE(rectOf(rects[2]), Rect(377, 84, 487, 90));
  QCOMPARE(rects[2].Brush.Color, clBlack);

  // Per line: number at R + 3u, swatch R + 5u ... R + 7u, name and highlight from R + 8u,
  // rows T + Trunc((i - 0.45) v), T + Trunc((i + 0.45) v) and T + Trunc((i - 0.5) v).
  const int numberTop[] = {42, 54, 66};
  const int swatchBottom[] = {53, 65, 77};
  const int nameTop[] = {42, 54, 66};
  std::size_t nextRect = 3;
  for (int i = 1; i <= 3; ++i) {
    const TTraceEntry& number = texts[2 * (i - 1)];
    const TTraceEntry& name = texts[2 * (i - 1) + 1];
    QCOMPARE(number.Text, QString::number(i));
    QCOMPARE(number.Points[0], Point(381, numberTop[i - 1]));
    QCOMPARE(number.Font.Style, TFontStyles(fsItalic));
    QCOMPARE(number.Font.Color, clBlack);
    QCOMPARE(number.Brush.Color, clWhite);

    const TTraceEntry& swatch = rects[nextRect++];
    QCOMPARE(rectOf(swatch), Rect(395, numberTop[i - 1], 409, swatchBottom[i - 1]));
    QCOMPARE(swatch.Brush.Color, colors[i - 1]);

    QCOMPARE(name.Text, names[i - 1]);
    QCOMPARE(name.Points[0], Point(416, nameTop[i - 1]));
    QCOMPARE(name.Font.Style, TFontStyles(0));
    QCOMPARE(name.Font.Size, 8);
    if (i == current) {
      // The highlight spans the widest name (61), whatever this name's width.
      const TTraceEntry& cell = rects[nextRect++];
      QCOMPARE(rectOf(cell), Rect(416, nameTop[i - 1], 477, nameTop[i - 1] + 12));
      QCOMPARE(cell.Brush.Color, clNavy);
      QCOMPARE(name.Brush.Color, clNavy);
      QCOMPARE(name.Font.Color, clYellow);
    } else {
      QCOMPARE(name.Brush.Color, clWhite);
      QCOMPARE(name.Font.Color, clBlack);
    }
  }
}

// ---------------------------------------------------------------------------
// Paint pipeline

void TestOstrelPaint::pipelineOrder() {
  TOstrel chart;
  chart.SetWidth(578);
  chart.SetHeight(279);
  chart.SetPaperColor(clAqua);
  TDrawTrace trace;
  chart.PaintNow();
  QVERIFY(chart.Painted);
  const auto& e = trace.Entries();
  QVERIFY(e.size() > 10);

  // Output bitmap blackened, working bitmap filled then blackened, paper, outline.
  QCOMPARE(e[0].Op, TTraceOp::CopyRect);
  QCOMPARE(e[0].CopyMode, cmBlackness);
  QCOMPARE(ToPoints(e[0].Points), (Points{{0, 0}, {578, 279}, {0, 0}, {578, 279}}));
  const TCanvas* output = e[0].Canvas;
  QCOMPARE(e[1].Op, TTraceOp::FillRect);
  QCOMPARE(e[1].Brush.Color, clWindowFrame);
  QCOMPARE(ToPoints(e[1].Points), (Points{{0, 0}, {578, 279}}));
  const TCanvas* work = e[1].Canvas;
  QVERIFY(work != output && work != chart.Canvas && output != chart.Canvas);
  QCOMPARE(e[2].Op, TTraceOp::CopyRect);
  QCOMPARE(e[2].Canvas, work);
  QCOMPARE(e[2].CopyMode, cmBlackness);
  QCOMPARE(e[3].Op, TTraceOp::FillRect);
  QCOMPARE(ToPoints(e[3].Points), (Points{{1, 1}, {577, 278}}));
  QCOMPARE(e[3].Brush.Color, clAqua);
  QCOMPARE(e[4].Op, TTraceOp::Polygon);
  QCOMPARE(ToPoints(e[4].Points), (Points{{67, 50}, {274, 50}, {274, 229}, {67, 229}}));
  QCOMPARE(e[4].Pen.Width, 2);
  QCOMPARE(e[4].Pen.Color, clBlack);
  QCOMPARE(e[4].Brush.Color, clAqua);

  // Bars, grid, legend, title, caption, then the XOR into the output and one copy to the screen.
  auto text = [&](const QString& s) {
    return IndexOf(trace, [&](const TTraceEntry& x) { return x.Op == TTraceOp::TextOut && x.Text == s; });
  };
  const int firstNumber = text("1");
  const int firstGridLabel = text("90");
  const int legendFrame = IndexOf(trace, [](const TTraceEntry& x) {
    return x.Op == TTraceOp::Rectangle && x.Brush.Color == clWhite && x.Pen.Width == 1;
  });
  const int title = text(chart.Title());
  const int caption = text(chart.Caption());
  QVERIFY(firstNumber > 4);
  QVERIFY(firstGridLabel > firstNumber);
  QVERIFY(legendFrame > firstGridLabel);
  QVERIFY(title > legendFrame);
  QVERIFY(caption > title);

  const auto draws = trace.Of(TTraceOp::Draw);
  QCOMPARE(draws.size(), std::size_t(2));
  QCOMPARE(draws[0].Canvas, output);
  QCOMPARE(draws[0].CopyMode, cmSrcInvert);
  QCOMPARE(draws[0].Points[0], Point(0, 0));
  QCOMPARE(draws[1].Canvas, static_cast<const TCanvas*>(chart.Canvas));
  QCOMPARE(draws[1].CopyMode, cmSrcCopy);
  QCOMPARE(draws[1].Points[0], Point(0, 0));
  QVERIFY(IndexOf(trace, [&](const TTraceEntry& x) { return x.Op == TTraceOp::Draw; }) > caption);
  QCOMPARE(chart.Canvas->CopyMode, cmSrcCopy);
}

void TestOstrelPaint::thresholds_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<bool>("legend");
  QTest::addColumn<bool>("notice");
  QTest::addColumn<bool>("outline");
  QTest::addColumn<bool>("content");

  QTest::newRow("PlotWidth 119") << 219 << 300 << false << true << false << false;
  QTest::newRow("PlotWidth 120") << 220 << 300 << false << true << false << true;
  QTest::newRow("PlotWidth 121") << 221 << 300 << false << false << true << true;
  QTest::newRow("50x50, negative plot") << 50 << 50 << true << true << false << false;
  QTest::newRow("0x0") << 0 << 0 << true << true << false << false;
}

void TestOstrelPaint::thresholds() {
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(bool, legend);
  QFETCH(bool, notice);
  QFETCH(bool, outline);
  QFETCH(bool, content);

  TOstrel chart;
  chart.SetWidth(width);
  chart.SetHeight(height);
  chart.SetLegend(legend);
  TDrawTrace trace;
  chart.PaintNow();
  QVERIFY(chart.Painted);

  const auto notices = Select(trace, [](const TTraceEntry& e) {
    return e.Op == TTraceOp::TextOut && e.Text == QStringLiteral("Enlarge Me..");
  });
  QCOMPARE(notices.size(), std::size_t(notice ? 1 : 0));
  if (notice) {
    QCOMPARE(notices[0].Points[0], Point(4, 4));
    // The new bitmap's own font: nothing sets one before the notice.
    const TFont fresh;
    QCOMPARE(notices[0].Font.Name, fresh.Name);
    QCOMPARE(notices[0].Font.Size, fresh.Size);
    QCOMPARE(notices[0].Brush.Color, chart.PaperColor());
  }
  const auto outlines = Select(trace, [](const TTraceEntry& e) { return e.Op == TTraceOp::Polygon && e.Pen.Width == 2; });
  QCOMPARE(outlines.size(), std::size_t(outline ? 1 : 0));
  const bool titled = IndexOf(trace, [&](const TTraceEntry& e) {
                        return e.Op == TTraceOp::TextOut && e.Text == chart.Title();
                      }) >= 0;
  QCOMPARE(titled, content);
  QCOMPARE(!trace.Of(TTraceOp::LineTo).empty(), content);
}

void TestOstrelPaint::legendOnlyWithLegendAndBars_data() {
  QTest::addColumn<bool>("legend");
  QTest::addColumn<int>("bars");
  QTest::addColumn<bool>("drawn");
  QTest::newRow("legend on") << true << 3 << true;
  QTest::newRow("legend off") << false << 3 << false;
  QTest::newRow("no bars") << true << 0 << false;
}

void TestOstrelPaint::legendOnlyWithLegendAndBars() {
  QFETCH(bool, legend);
  QFETCH(int, bars);
  QFETCH(bool, drawn);

  TOstrel chart;
  chart.SetWidth(578);
  chart.SetHeight(279);
  chart.SetLegend(legend);
  chart.SetBars(static_cast<std::uint8_t>(bars));
  TDrawTrace trace;
  chart.PaintNow();
  QVERIFY(chart.Painted);
  // Frame and shadows are the only rectangles drawn with a 1-pixel pen.
  const auto boxes = Select(trace, [](const TTraceEntry& e) { return e.Op == TTraceOp::Rectangle && e.Pen.Width == 1; });
  QCOMPARE(boxes.empty(), !drawn);
  // The title is drawn either way.
  QVERIFY(IndexOf(trace, [&](const TTraceEntry& e) { return e.Op == TTraceOp::TextOut && e.Text == chart.Title(); }) >= 0);
}

// Extreme sizes, 16 bars and long or empty names paint to the end, with an arrow per
// bar and one for the sunken bar. (Property values outside their limits:
// tst_badvalues' table.)
void TestOstrelPaint::extremeSizesAndNamesPaint_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("bars");
  QTest::addColumn<int>("current");
  QTest::addColumn<int>("nameLength");
  QTest::addColumn<int>("arrows");  // -1: unchecked

  QTest::newRow("0x0") << 0 << 0 << 12 << 0 << 20 << -1;
  QTest::newRow("1x1") << 1 << 1 << 12 << 0 << 20 << -1;
  QTest::newRow("4096x4096, 16 bars") << 4096 << 4096 << 16 << 16 << 50 << 17;
  QTest::newRow("no bars") << 578 << 279 << 0 << 0 << 20 << 0;
  QTest::newRow("names of 50 characters") << 578 << 279 << 16 << 3 << 50 << 17;
  QTest::newRow("empty names") << 578 << 279 << 16 << 3 << 0 << 17;
}

void TestOstrelPaint::extremeSizesAndNamesPaint() {
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(int, bars);
  QFETCH(int, current);
  QFETCH(int, nameLength);
  QFETCH(int, arrows);

  TOstrel chart;
  chart.SetWidth(width);
  chart.SetHeight(height);
  chart.SetSecondSerieMarks(true);
  chart.SetBars(static_cast<std::uint8_t>(bars));
  chart.SetCurrentBar(static_cast<std::uint8_t>(current));
  for (int k = 0; k < kBarRecords; ++k) chart.Items[k].Name = QString(nameLength, QChar('a' + k));

  TDrawTrace trace;
  chart.PaintNow();
  QVERIFY(chart.Painted);
  if (arrows >= 0) {
    const auto heads = Select(trace, [](const TTraceEntry& e) { return e.Op == TTraceOp::Polygon && e.Points.size() == 3; });
    QCOMPARE(int(heads.size()), arrows);
  }
}

namespace {
// Exposes the protected Paint, to see what leaves it.
class PaintProbe : public TOstrel {
 public:
  using TOstrel::Paint;
};
}  // namespace

void TestOstrelPaint::failingPaintLeavesPaintedFalse() {
  PaintProbe chart;
  chart.PaintNow();
  QVERIFY(chart.Painted);

  // A failure while the output reaches the screen passes on out of Paint. (This
  // replaces the control's own screen hook; the chart is thrown away afterwards.)
  chart.Canvas->SetOnChanged([] { throw std::runtime_error("screen lost"); });
  QVERIFY_THROWS_EXCEPTION(std::runtime_error, chart.Paint());
  QVERIFY(!chart.Painted);
  // The event-loop path catches and reports it, and the flag stays down.
  QTest::ignoreMessage(QtWarningMsg, "event handler failed: screen lost");
  chart.PaintNow();
  QVERIFY(!chart.Painted);

  chart.Canvas->SetOnChanged(nullptr);
  chart.Paint();
  QVERIFY(chart.Painted);
}

// ---------------------------------------------------------------------------
// Pixels

void TestOstrelPaint::borderFrame_data() {
  QTest::addColumn<bool>("border");
  QTest::newRow("border on: black frame") << true;
  QTest::newRow("border off: paper to the edge") << false;
}

void TestOstrelPaint::borderFrame() {
  QFETCH(bool, border);
  TOstrel chart;
  chart.SetWidth(578);
  chart.SetHeight(279);
  chart.SetPaperColor(clAqua);
  chart.SetBorder(border);
  chart.PaintNow();
  QVERIFY(chart.Painted);

  const QImage& screen = chart.ScreenImage();
  QCOMPARE(screen.size(), QSize(578, 279));
  const QRgb edge = border ? Rgb(clBlack) : Rgb(clAqua);
  for (int x = 0; x < 578; ++x) {
    QCOMPARE(Pixel(screen, x, 0), edge);
    QCOMPARE(Pixel(screen, x, 278), edge);
  }
  for (int y = 0; y < 279; ++y) {
    QCOMPARE(Pixel(screen, 0, y), edge);
    QCOMPARE(Pixel(screen, 577, y), edge);
  }
  // Inside the frame, the paper.
  QCOMPARE(Pixel(screen, 1, 1), Rgb(clAqua));
  QCOMPARE(Pixel(screen, 576, 277), Rgb(clAqua));
}

// The screen shows the drawn colours exactly: the XOR onto the black output bitmap and
// the copy to the screen change no pixel. 578 x 279 with legend lays out the plot at
// (67, 50), 207 x 179, with grid lines at y 68, 86, 104, 122, 139, 157, 175, 193, 211;
// twelve slots 17.25 wide put bar 1 in x 68 ... 83 and bar 2 in 85 ... 101, the edge
// column 84 between them showing the paper. Bar 1 (50 of 100) fills from y 139 down,
// bar 2 (90) from y 68.
void TestOstrelPaint::screenShowsTheDrawnColours() {
  TOstrel chart;
  chart.SetWidth(578);
  chart.SetHeight(279);
  chart.SetPaperColor(clAqua);
  chart.SetEmptyBarColor(clSilver);
  chart.Items[0].Color = clRed;
  chart.Items[1].Color = clTeal;
  chart.Items[1].Value = 90.0f;
  chart.PaintNow();
  QVERIFY(chart.Painted);
  QCOMPARE(chart.PlotLeft, 67);
  QCOMPARE(chart.PlotWidth, 207);

  const QImage& screen = chart.ScreenImage();
  QCOMPARE(Pixel(screen, 0, 0), Rgb(clBlack));      // border
  QCOMPARE(Pixel(screen, 577, 278), Rgb(clBlack));
  QCOMPARE(Pixel(screen, 1, 1), Rgb(clAqua));       // paper
  QCOMPARE(Pixel(screen, 84, 60), Rgb(clAqua));     // slot edge inside the plot
  QCOMPARE(Pixel(screen, 75, 100), Rgb(clSilver));  // bar 1 above its fill
  QCOMPARE(Pixel(screen, 75, 180), Rgb(clRed));     // bar 1's fill
  QCOMPARE(Pixel(screen, 93, 150), Rgb(clTeal));    // bar 2's fill
  QCOMPARE(Pixel(screen, 93, 139), Rgb(clBlack));   // a grid line across bar 2
}

void TestOstrelPaint::fillAndLegendColours() {
  TOstrel chart;
  chart.SetWidth(578);
  chart.SetHeight(279);
  chart.SetEmptyBarColor(clLime);
  chart.SetCurrentBar(2);
  chart.SetDownBar(false);  // the highlight stays, the bar is raised
  chart.SetBars(3);
  chart.Items[0].Color = clRed;
  chart.Items[0].Name = QStringLiteral("Pyroxene solid solution");
  chart.Items[1].Name = QStringLiteral("Fo");
  TDrawTrace trace;
  chart.PaintNow();
  QVERIFY(chart.Painted);
  const QImage& screen = chart.ScreenImage();

  // Rows with a grid line are left out of the probes.
  QList<int> gridRows;
  for (const TTraceEntry& e : trace.Of(TTraceOp::LineTo))
    if (e.Points[0].Y == e.Points[1].Y) gridRows << e.Points[0].Y;
  auto freeRow = [&](int from, int to) {
    for (int y = (from + to) / 2; y < to; ++y)
      if (!gridRows.contains(y) && !gridRows.contains(y - 1) && !gridRows.contains(y + 1)) return y;
    return -1;
  };

  // Bar 1: its colour inside the fill, the empty colour above it.
  const auto fills = Select(trace, [](const TTraceEntry& e) {
    return e.Op == TTraceOp::Polygon && e.Brush.Color == clRed;
  });
  QCOMPARE(fills.size(), std::size_t(1));
  const int x = (fills[0].Points[0].X + fills[0].Points[2].X) / 2;
  const int fillTop = fills[0].Points[1].Y, fillBottom = fills[0].Points[0].Y;
  const int inFill = freeRow(fillTop + 1, fillBottom - 1);
  QVERIFY(inFill > 0);
  QCOMPARE(Pixel(screen, x, inFill), Rgb(clRed));
  const int above = freeRow(chart.PlotTop + 5, fillTop - 1);
  QVERIFY(above > 0);
  QCOMPARE(Pixel(screen, x, above), Rgb(clLime));

  // Legend line 2 is current: navy behind its short name, yellow letters on it.
  const auto cells = Select(trace, [](const TTraceEntry& e) {
    return e.Op == TTraceOp::Rectangle && e.Brush.Color == clNavy;
  });
  QCOMPARE(cells.size(), std::size_t(1));
  const TPoint a = cells[0].Points[0], b = cells[0].Points[1];
  QCOMPARE(Pixel(screen, b.X - 3, (a.Y + b.Y) / 2), Rgb(clNavy));
  bool yellow = false;
  for (int yy = a.Y; yy < b.Y && !yellow; ++yy)
    for (int xx = a.X; xx < b.X && !yellow; ++xx) yellow = Pixel(screen, xx, yy) == Rgb(clYellow);
  QVERIFY(yellow);
}

QTEST_MAIN(TestOstrelPaint)
#include "tst_ostrel_paint.moc"
