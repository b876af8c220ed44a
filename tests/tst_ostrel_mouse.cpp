// Mouse handling of the chart: selection by left press, the value call-out on a
// right press, its removal by the next paint, and the events around them.
#include "chart/Ostrel.h"
#include "platform/DrawTrace.h"
#include "tests/OpaquePixels.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

Q_DECLARE_METATYPE(TPoint)
Q_DECLARE_METATYPE(std::vector<TPoint>)

namespace {

// The hit-test layout: a 420 x 360 chart without legend lays out a 300-wide,
// 260-high plot at (60, 50) (width 320 shrinks to Round(260 / (sqrt(3)/2)) = 300,
// left (420 - 300) div 2, top (360 - 260) div 2). The values are also written into
// the layout fields after the paint, so that these tests rest on the mouse code alone.
constexpr int kLeft = 60;
constexpr int kTop = 50;
constexpr int kWidth = 300;
constexpr int kHeight = 260;
constexpr int kBars = 5;
// A row well inside the band and a column inside each slot of 60 pixels.
constexpr int kRow = 150;
int Inside(int bar) { return kLeft + 60 * bar - 30; }

// Paints now, lets queued paint events pass, and puts the hit-test layout in place.
void Repaint(TOstrel& chart) {
  chart.PaintNow();
  QCoreApplication::processEvents();
  chart.PlotLeft = kLeft;
  chart.PlotTop = kTop;
  chart.PlotWidth = kWidth;
  chart.PlotHeight = kHeight;
}

// A shown, painted chart with the layout above, bars 1 ... 5 named "Bar1" ... "Bar5".
std::unique_ptr<TOstrel> MakeChart() {
  auto chart = std::make_unique<TOstrel>();
  chart->SetLegend(false);
  chart->setFixedSize(420, 360);
  chart->SetBars(kBars);
  chart->SetCurrentBar(0);
  for (int k = 0; k < kBars; ++k) chart->Items[k].Name = QStringLiteral("Bar%1").arg(k + 1);
  chart->show();
  if (!QTest::qWaitForWindowExposed(chart.get())) qWarning("chart window not exposed");
  QCoreApplication::processEvents();
  Repaint(*chart);
  return chart;
}

// The canvas calls the chart made on its own on-screen canvas.
std::vector<TTraceEntry> OnCanvas(const TDrawTrace& trace, const TOstrel& chart, TTraceOp op) {
  std::vector<TTraceEntry> out;
  for (const TTraceEntry& e : trace.Of(op))
    if (e.Canvas == chart.Canvas) out.push_back(e);
  return out;
}

// Text extent in the call-out's font (8-point regular Arial), measured on a canvas
// of our own.
QSize CalloutTextSize(const QString& text) {
  TBitmap bitmap;
  bitmap.SetWidth(8);
  bitmap.SetHeight(8);
  bitmap.Canvas->Font->Name = QStringLiteral("Arial");
  bitmap.Canvas->Font->Size = 8;
  bitmap.Canvas->Font->Style = 0;
  return {bitmap.Canvas->TextWidth(text), bitmap.Canvas->TextHeight(text)};
}

// Exposes the protected MouseDown and records the bar of every OnBarDown, for presses
// without the event machinery.
class HitProbe : public TOstrel {
 public:
  using TOstrel::MouseDown;
  std::vector<int> Hits;

 protected:
  void DoBarDown() override { Hits.push_back(CurrentBar()); }
};

QRgb TooltipRgb() { return QApplication::palette().color(QPalette::ToolTipBase).rgb(); }

}  // namespace

class TestOstrelMouse : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { QLocale::setDefault(QLocale::c()); }

  void hitTest_data();
  void hitTest();
  void hitTestEveryColumn_data();
  void hitTestEveryColumn();
  void pressesBeforeAPaintAreIgnored_data();
  void pressesBeforeAPaintAreIgnored();
  void eventsFireAroundSelectionAndRepaint();
  void pressesThatSelectNothing_data();
  void pressesThatSelectNothing();
  void handlerChangingTheChartDuringTheScan_data();
  void handlerChangingTheChartDuringTheScan();
  void valueText_data();
  void valueText();
  void calloutText_data();
  void calloutText();
  void calloutDrawing_data();
  void calloutDrawing();
  void worksWhileTheChartIsTooSmall();
};

// Columns around the first slot edges (at 60, 120, 180, ... with five bars) and the
// last slot, and rows at the band's edges. The left button selects the bar under the press, the right
// button shows that bar's call-out, the middle button does neither.
void TestOstrelMouse::hitTest_data() {
  QTest::addColumn<int>("bars");
  QTest::addColumn<int>("x");
  QTest::addColumn<int>("y");
  QTest::addColumn<int>("bar");  // 0: none

  QTest::newRow("x 61: edge margin before bar 1") << kBars << 61 << kRow << 0;
  QTest::newRow("x 62: first column of bar 1") << kBars << 62 << kRow << 1;
  QTest::newRow("x 118: last column of bar 1") << kBars << 118 << kRow << 1;
  QTest::newRow("x 119: margin") << kBars << 119 << kRow << 0;
  QTest::newRow("x 120: slot edge") << kBars << 120 << kRow << 0;
  QTest::newRow("x 121: margin") << kBars << 121 << kRow << 0;
  QTest::newRow("x 122: first column of bar 2") << kBars << 122 << kRow << 2;
  QTest::newRow("x 302: first column of bar 5") << kBars << 302 << kRow << 5;
  QTest::newRow("x 358: last column of bar 5") << kBars << 358 << kRow << 5;
  QTest::newRow("x 359: margin at the plot's right edge") << kBars << 359 << kRow << 0;
  QTest::newRow("y top + 1: above the band") << kBars << Inside(3) << kTop + 1 << 0;
  QTest::newRow("y top + 2: first row of the band") << kBars << Inside(3) << kTop + 2 << 3;
  QTest::newRow("y bottom - 2: last row of the band") << kBars << Inside(3) << kTop + kHeight - 2 << 3;
  QTest::newRow("y bottom - 1: below the band") << kBars << Inside(3) << kTop + kHeight - 1 << 0;
  // Seven bars: slots 42.857 wide, so the edges fall between pixels and only real
  // arithmetic puts x 101 into bar 1 (an integer slot of 42 would end it at 100).
  QTest::newRow("7 bars, x 101: last column of bar 1") << 7 << 101 << kRow << 1;
  QTest::newRow("7 bars, x 102: margin") << 7 << 102 << kRow << 0;
  QTest::newRow("7 bars, x 103: margin") << 7 << 103 << kRow << 0;
  QTest::newRow("7 bars, x 104: first column of bar 2") << 7 << 104 << kRow << 2;
}

void TestOstrelMouse::hitTest() {
  QFETCH(int, bars);
  QFETCH(int, x);
  QFETCH(int, y);
  QFETCH(int, bar);
  auto chart = MakeChart();
  chart->SetBars(std::uint8_t(bars));
  Repaint(*chart);
  int barDowns = 0;
  chart->SetOnBarDown([&](TObject*) { ++barDowns; });

  // Middle: nothing drawn, nothing selected.
  {
    TDrawTrace trace;
    QTest::mousePress(chart.get(), Qt::MiddleButton, {}, QPoint(x, y));
    QVERIFY(OnCanvas(trace, *chart, TTraceOp::TextOut).empty());
    QCOMPARE(int(chart->CurrentBar()), 0);
    QTest::mouseRelease(chart.get(), Qt::MiddleButton, {}, QPoint(x, y));
  }
  Repaint(*chart);

  // Right: the call-out of the bar hit, and nothing selected.
  {
    TDrawTrace trace;
    QTest::mousePress(chart.get(), Qt::RightButton, {}, QPoint(x, y));
    const auto texts = OnCanvas(trace, *chart, TTraceOp::TextOut);
    if (bar == 0) {
      QVERIFY(texts.empty());
    } else {
      QCOMPARE(texts.size(), std::size_t(1));
      QCOMPARE(texts[0].Text, QStringLiteral("Bar%1, 50.00").arg(bar));
    }
    QCOMPARE(int(chart->CurrentBar()), 0);
    QTest::mouseRelease(chart.get(), Qt::RightButton, {}, QPoint(x, y));
  }
  Repaint(*chart);

  // Left: the bar hit becomes current.
  QTest::mousePress(chart.get(), Qt::LeftButton, {}, QPoint(x, y));
  QCOMPARE(int(chart->CurrentBar()), bar);
  QCOMPARE(barDowns, bar == 0 ? 0 : 1);
}

// A left press on every column from PlotLeft - 2 to PlotLeft + PlotWidth + 2 against
// the columns each bar answers to, listed by hand from the slot edges k W / N: bar i
// takes the columns more than one pixel inside both of its edges, x - L - 1 > (i - 1) W / N
// and x - L + 1 < i W / N, and a slot of 2 pixels or less takes none ("-"). The sizes put
// the edges on pixels (5 on 300), between them (7 on 300, 3 on 100, 6 on 25), and where a
// real slot width multiplied back is not exact: with PlotLeft 60 it let the column left of
// the plot's right edge (for 11 bars on 177, 13 on 418, 7 on 897) hit the last bar.
void TestOstrelMouse::hitTestEveryColumn_data() {
  QTest::addColumn<int>("bars");
  QTest::addColumn<int>("plotWidth");
  QTest::addColumn<QString>("columns");  // first-last column of bar 1, bar 2, ...
  auto row = [](int bars, int plotWidth, const char* columns) {
    QTest::addRow("%d bars on %d", bars, plotWidth) << bars << plotWidth << QString::fromLatin1(columns);
  };
  row(5, 300, "62-118 122-178 182-238 242-298 302-358");
  row(7, 300, "62-101 104-144 147-187 190-230 233-273 276-316 319-358");
  row(3, 100, "62-92 95-125 128-158");
  row(6, 25, "62-63 66-67 70-71 74-75 78-79 82-83");
  row(1, 4, "62-62");
  row(1, 3, "-");
  row(16, 20, "- - - - - - - - - - - - - - - -");
  row(11, 177, "62-75 78-91 94-107 110-123 126-139 142-155 158-171 174-187 190-203 206-219 222-235");
  row(13, 418,
      "62-91 94-123 126-155 158-187 190-219 222-251 254-284 287-316 319-348 351-380 383-412 415-444 447-476");
  row(7, 897, "62-187 190-315 318-443 446-571 574-699 702-827 830-955");
}

void TestOstrelMouse::hitTestEveryColumn() {
  QFETCH(int, bars);
  QFETCH(int, plotWidth);
  QFETCH(QString, columns);
  const QStringList ranges = columns.split(QLatin1Char(' '));
  QCOMPARE(ranges.size(), bars);
  auto expectedAt = [&ranges](int x) {
    for (int bar = 1; bar <= ranges.size(); ++bar) {
      const QStringList ends = ranges[bar - 1].split(QLatin1Char('-'), Qt::SkipEmptyParts);
      if (ends.size() == 2 && ends[0].toInt() <= x && x <= ends[1].toInt()) return bar;
    }
    return 0;
  };

  HitProbe chart;
  chart.SetBars(std::uint8_t(bars));
  chart.Painted = true;  // as after a paint; the layout below is the test's own
  chart.PlotLeft = kLeft;
  chart.PlotTop = kTop;
  chart.PlotWidth = plotWidth;
  chart.PlotHeight = kHeight;
  for (int x = kLeft - 2; x <= kLeft + plotWidth + 2; ++x) {
    chart.SetCurrentBar(0);
    chart.Hits.clear();
    chart.MouseDown(mbLeft, 0, x, kRow);
    const int hit = chart.Hits.empty() ? 0 : chart.Hits.front();
    if (chart.Hits.size() > 1 || hit != expectedAt(x))
      QFAIL(qPrintable(QStringLiteral("x %1: bar %2 hit, bar %3 expected").arg(x).arg(hit).arg(expectedAt(x))));
  }
}

// Until a paint has run to its end (and again while Painted is cleared, as during a
// paint or after a failed one) presses, moves and releases do nothing at all.
void TestOstrelMouse::pressesBeforeAPaintAreIgnored_data() {
  QTest::addColumn<bool>("paintFirst");
  QTest::newRow("never painted") << false;
  QTest::newRow("Painted cleared after a paint") << true;
}

void TestOstrelMouse::pressesBeforeAPaintAreIgnored() {
  QFETCH(bool, paintFirst);
  TOstrel chart;
  chart.SetLegend(false);
  chart.resize(420, 360);
  chart.SetBars(kBars);
  chart.SetCurrentBar(1);
  if (paintFirst) chart.PaintNow();
  chart.Painted = false;
  chart.PlotLeft = kLeft;
  chart.PlotTop = kTop;
  chart.PlotWidth = kWidth;
  chart.PlotHeight = kHeight;

  int events = 0;
  chart.SetOnBarDown([&](TObject*) { ++events; });
  chart.SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { ++events; });
  chart.SetOnMouseMove([&](TObject*, TShiftState, int, int) { ++events; });
  chart.SetOnMouseUp([&](TObject*, TMouseButton, TShiftState, int, int) { ++events; });
  const bool pendingBefore = chart.RepaintPending();

  TDrawTrace trace;
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    QTest::mousePress(&chart, button, {}, QPoint(Inside(3), kRow));
    QTest::mouseMove(&chart, QPoint(Inside(3) + 1, kRow));
    QTest::mouseRelease(&chart, button, {}, QPoint(Inside(3), kRow));
  }
  QCOMPARE(events, 0);
  QCOMPARE(int(chart.CurrentBar()), 1);
  QVERIFY(OnCanvas(trace, chart, TTraceOp::TextOut).empty());
  QVERIFY(OnCanvas(trace, chart, TTraceOp::Polygon).empty());
  QCOMPARE(chart.RepaintPending(), pendingBefore);
}

// Once painted: OnMouseDown fires for every press (also outside the plot), before the
// selection, so it still sees the old CurrentBar; OnBarDown follows with the new one.
// Moves pass through. OnMouseUp fires before the release asks for the repaint that
// removes a call-out.
void TestOstrelMouse::eventsFireAroundSelectionAndRepaint() {
  auto chart = MakeChart();
  chart->SetCurrentBar(1);
  Repaint(*chart);
  QVERIFY(!chart->RepaintPending());

  QStringList log;
  chart->SetOnMouseDown([&](TObject* sender, TMouseButton button, TShiftState, int x, int y) {
    QCOMPARE(sender, chart.get());
    log << QStringLiteral("down %1 %2,%3 current %4")
               .arg(button == mbLeft ? "left" : "other")
               .arg(x)
               .arg(y)
               .arg(chart->CurrentBar());
  });
  chart->SetOnBarDown([&](TObject*) { log << QStringLiteral("bar %1").arg(chart->CurrentBar()); });
  chart->SetOnMouseMove([&](TObject*, TShiftState, int x, int y) { log << QStringLiteral("move %1,%2").arg(x).arg(y); });
  chart->SetOnMouseUp([&](TObject*, TMouseButton, TShiftState, int, int) {
    log << QStringLiteral("up, repaint pending %1").arg(chart->RepaintPending() ? "true" : "false");
  });

  QTest::mousePress(chart.get(), Qt::LeftButton, {}, QPoint(5, 5));  // outside the plot
  QTest::mouseRelease(chart.get(), Qt::LeftButton, {}, QPoint(5, 5));
  QVERIFY(chart->RepaintPending());
  Repaint(*chart);

  QTest::mousePress(chart.get(), Qt::LeftButton, {}, QPoint(Inside(3), kRow));
  QTest::mouseMove(chart.get(), QPoint(Inside(3) + 2, kRow + 1));
  QTest::mouseRelease(chart.get(), Qt::LeftButton, {}, QPoint(Inside(3), kRow));

  const QStringList expected{
      QStringLiteral("down left 5,5 current 1"),
      QStringLiteral("up, repaint pending false"),
      QStringLiteral("down left %1,%2 current 1").arg(Inside(3)).arg(kRow),
      QStringLiteral("bar 3"),
      QStringLiteral("move %1,%2").arg(Inside(3) + 2).arg(kRow + 1),
      QStringLiteral("up, repaint pending true"),  // the selection asked for it already
  };
  QCOMPARE(log, expected);
  QCOMPARE(int(chart->CurrentBar()), 3);
  QVERIFY(chart->RepaintPending());
}

// Left presses on a bar that change nothing: the current bar again, DownBar off, and a
// chart without bars. OnMouseDown still fires; OnBarDown does not, and the press asks
// for no repaint.
void TestOstrelMouse::pressesThatSelectNothing_data() {
  QTest::addColumn<int>("bars");
  QTest::addColumn<bool>("downBar");
  QTest::addColumn<int>("current");
  QTest::newRow("the current bar again") << kBars << true << 3;
  QTest::newRow("DownBar off") << kBars << false << 1;
  QTest::newRow("no bars") << 0 << true << 0;
}

void TestOstrelMouse::pressesThatSelectNothing() {
  QFETCH(int, bars);
  QFETCH(bool, downBar);
  QFETCH(int, current);
  auto chart = MakeChart();
  chart->SetCurrentBar(std::uint8_t(current));
  chart->SetDownBar(downBar);
  chart->SetBars(std::uint8_t(bars));
  Repaint(*chart);

  int mouseDowns = 0;
  int barDowns = 0;
  chart->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { ++mouseDowns; });
  chart->SetOnBarDown([&](TObject*) { ++barDowns; });
  QTest::mousePress(chart.get(), Qt::LeftButton, {}, QPoint(Inside(3), kRow));
  QCOMPARE(mouseDowns, 1);
  QCOMPARE(barDowns, 0);
  QCOMPARE(int(chart->CurrentBar()), current);
  QVERIFY(!chart->RepaintPending());
}

// OnBarDown runs in the middle of the scan, and the scan goes on with the bar count
// and layout as the handler left them. The press at x 90 lies in slot 1 of 5; with
// 16 bars (slots of 18.75) it lies in slot 2 as well.
void TestOstrelMouse::handlerChangingTheChartDuringTheScan_data() {
  QTest::addColumn<int>("newBars");
  QTest::addColumn<int>("newPlotWidth");  // -1: unchanged
  QTest::addColumn<int>("finalCurrent");
  QTest::addColumn<int>("barDowns");
  QTest::newRow("grows to 16 bars: bar 2 is hit as well") << 16 << -1 << 2 << 2;
  QTest::newRow("grows past the records (clamped to 16)") << 200 << -1 << 2 << 2;
  QTest::newRow("drops to no bars") << 0 << -1 << 0 << 1;
  QTest::newRow("shrinks to 1 bar") << 1 << -1 << 1 << 1;
  QTest::newRow("plot width zero") << kBars << 0 << 1 << 1;
  QTest::newRow("plot width negative") << kBars << -500 << 1 << 1;
}

void TestOstrelMouse::handlerChangingTheChartDuringTheScan() {
  QFETCH(int, newBars);
  QFETCH(int, newPlotWidth);
  QFETCH(int, finalCurrent);
  QFETCH(int, barDowns);
  auto chart = MakeChart();
  int fired = 0;
  chart->SetOnBarDown([&](TObject*) {
    ++fired;
    chart->SetBars(std::uint8_t(std::min(newBars, 255)));
    if (newPlotWidth != -1) chart->PlotWidth = newPlotWidth;
  });
  QTest::mousePress(chart.get(), Qt::LeftButton, {}, QPoint(90, kRow));
  QCOMPARE(fired, barDowns);
  QCOMPARE(int(chart->CurrentBar()), finalCurrent);

  // The right button walks the same scan with the changed chart without trouble.
  Repaint(*chart);
  if (newPlotWidth != -1) chart->PlotWidth = newPlotWidth;
  QTest::mousePress(chart.get(), Qt::RightButton, {}, QPoint(90, kRow));
  QTest::mouseRelease(chart.get(), Qt::RightButton, {}, QPoint(90, kRow));
}

void TestOstrelMouse::valueText_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<int>("decimals");
  QTest::addColumn<QString>("text");
  const double inf = std::numeric_limits<double>::infinity();

  QTest::newRow("two decimals") << 42.5 << 2 << "42.50";
  QTest::newRow("no decimals: no separator") << 42.25 << 0 << "42";
  QTest::newRow("zero") << 0.0 << 2 << "0.00";
  QTest::newRow("negative zero") << -0.0 << 2 << "0.00";
  QTest::newRow("negative") << -2.5 << 2 << "-2.50";
  QTest::newRow("below one: a leading 0") << 0.5 << 3 << "0.500";
  QTest::newRow("exact half rounds away from zero") << 0.125 << 2 << "0.13";
  QTest::newRow("negative exact half") << -2.5 << 0 << "-3";
  QTest::newRow("just below a half (0.145 is stored below it)") << 0.145 << 2 << "0.14";
  QTest::newRow("negative that rounds to zero has no sign") << -0.004 << 2 << "0.00";
  QTest::newRow("small that rounds up to the last place") << 0.005 << 2 << "0.01";
  QTest::newRow("carry into a new digit") << 9.996 << 2 << "10.00";
  QTest::newRow("float 53.73: places past the 9th digit are 0") << double(53.73f) << 8 << "53.72999950";
  QTest::newRow("9 significant digits, then zeros") << double(1234.5678f) << 8 << "1234.56775000";
  QTest::newRow("9 integer digits") << 123456789.987 << 2 << "123456790.00";
  QTest::newRow("more than 9 integer digits") << 1234567890123.0 << 2 << "1234567890000.00";
  QTest::newRow("carry to 10 integer digits") << 999999999.5 << 0 << "1000000000";
  QTest::newRow("tiny") << 1e-300 << 8 << "0.00000000";
  QTest::newRow("large float difference") << -6.8e38 << 0 << "-680000000000000000000000000000000000000";
  QTest::newRow("decimals above 8 held at 8") << 0.123456789 << 12 << "0.12345679";
  QTest::newRow("negative decimals held at 0") << 7.6 << -3 << "8";
  QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 2 << "NaN";
  QTest::newRow("infinity") << inf << 2 << "INF";
  QTest::newRow("minus infinity") << -inf << 2 << "-INF";
}

void TestOstrelMouse::valueText() {
  QFETCH(double, value);
  QFETCH(int, decimals);
  QFETCH(QString, text);
  QCOMPARE(TOstrel::ValueText(value, decimals), text);
}

// What follows the bar's name in the call-out.
void TestOstrelMouse::calloutText_data() {
  QTest::addColumn<float>("value");
  QTest::addColumn<float>("second");
  QTest::addColumn<bool>("marks");
  QTest::addColumn<int>("valueMask");
  QTest::addColumn<bool>("russian");
  QTest::addColumn<QString>("tail");

  QTest::newRow("marks off") << 42.5f << 40.f << false << 2 << false << ", 42.50";
  QTest::newRow("above the second value") << 42.5f << 40.f << true << 2 << false << ", 42.50 [+2.50]";
  QTest::newRow("below the second value") << 42.5f << 45.f << true << 2 << false << ", 42.50 [-2.50]";
  QTest::newRow("equal values: no plus sign") << 42.5f << 42.5f << true << 2 << false << ", 42.50 [0.00]";
  QTest::newRow("ValueMask 0") << 42.25f << 40.f << true << 0 << false << ", 42 [+2]";
  QTest::newRow("Russian locale: comma") << 42.5f << 45.f << true << 2 << true << ", 42,50 [-2,50]";
  // 100.1f - 0.3f is 99.7999984622 in double but 99.7999954224 in float.
  QTest::newRow("difference taken in double") << 100.1f << 0.3f << true << 8 << false
                                              << ", 100.09999800 [+99.79999850]";
  QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 1.f << true << 2 << false
                                << ", NaN [NaN]";
}

void TestOstrelMouse::calloutText() {
  QFETCH(float, value);
  QFETCH(float, second);
  QFETCH(bool, marks);
  QFETCH(int, valueMask);
  QFETCH(bool, russian);
  QFETCH(QString, tail);
  if (russian) QLocale::setDefault(QLocale(QLocale::Russian));
  TOstrel chart;
  chart.SetBars(3);
  chart.SetSecondSerieMarks(marks);
  chart.SetValueMask(valueMask);
  chart.Items[1].Name = QStringLiteral("Жидкость");
  chart.Items[1].Value = value;
  chart.Items[1].SecondValue = second;
  QCOMPARE(chart.CalloutText(2), QStringLiteral("Жидкость") + tail);
}

// The call-out of bar 3 pressed on the plot's centre column (x 210) opens to the
// right, one column further it opens to the left. Its text "Bar3, 12.35" is 56 x 12
// pixels in 8-point Liberation Sans, so the box is 62 x 16 with its bottom edge one
// pixel above the press (y 150). It stands on the screen until the next paint, which
// gives back the picture from before the press.
void TestOstrelMouse::calloutDrawing_data() {
  QTest::addColumn<int>("x");
  QTest::addColumn<std::vector<TPoint>>("box");
  QTest::addColumn<TPoint>("textAt");
  QTest::addColumn<std::vector<TPoint>>("pointer");
  QTest::newRow("centre column: opens right")
      << 210 << std::vector<TPoint>{{210, 149}, {272, 149}, {272, 133}, {210, 133}} << TPoint{214, 135}
      << std::vector<TPoint>{{210, 149}, {210, 143}, {216, 149}};
  QTest::newRow("one column further: opens left")
      << 211 << std::vector<TPoint>{{211, 149}, {149, 149}, {149, 133}, {211, 133}} << TPoint{153, 135}
      << std::vector<TPoint>{{211, 149}, {211, 143}, {205, 149}};
}

void TestOstrelMouse::calloutDrawing() {
  QFETCH(int, x);
  QFETCH(std::vector<TPoint>, box);
  QFETCH(TPoint, textAt);
  QFETCH(std::vector<TPoint>, pointer);
  const int y = kRow;
  auto chart = MakeChart();
  chart->Items[2].Value = 12.345f;
  chart->Invalidate();
  Repaint(*chart);
  QVERIFY(!chart->RepaintPending());
  const QImage before = chart->ScreenImage().copy();

  const QString text = QStringLiteral("Bar3, 12.35");
  QCOMPARE(CalloutTextSize(text), QSize(56, 12));

  TDrawTrace trace;
  QTest::mousePress(chart.get(), Qt::RightButton, {}, QPoint(x, y));

  const auto polygons = OnCanvas(trace, *chart, TTraceOp::Polygon);
  const auto texts = OnCanvas(trace, *chart, TTraceOp::TextOut);
  QCOMPARE(polygons.size(), std::size_t(2));
  QCOMPARE(texts.size(), std::size_t(1));

  QCOMPARE(polygons[0].Points, box);
  QCOMPARE(polygons[0].Pen.Color, clInfoText);  // the hint's text colour, as the text
  QCOMPARE(polygons[0].Pen.Width, 1);
  QVERIFY(polygons[0].Pen.Mode == pmCopy);
  QCOMPARE(polygons[0].Brush.Color, clInfoBk);
  QVERIFY(polygons[0].Brush.Style == bsSolid);

  const TTraceEntry& label = texts[0];
  QCOMPARE(label.Text, text);
  QCOMPARE(label.Points, std::vector<TPoint>{textAt});
  QCOMPARE(label.Font.Name, QStringLiteral("Arial"));
  QCOMPARE(label.Font.Size, 8);
  QCOMPARE(label.Font.Style, TFontStyles(0));
  QCOMPARE(label.Font.Color, clInfoText);
  QCOMPARE(label.Brush.Color, clInfoBk);

  QCOMPARE(polygons[1].Points, pointer);
  QCOMPARE(polygons[1].Brush.Color, clRed);
  QCOMPARE(polygons[1].Pen.Color, clInfoText);

  // On the screen: the box's inside in the tooltip colour on the opening side only,
  // the red pointer in the corner at the cursor.
  const int w = box[1].X - x;
  const int h = 16;
  const QImage& screen = chart->ScreenImage();
  const bool opensLeft = w < 0;
  const int side = opensLeft ? -1 : 1;
  QCOMPARE(Pixel(screen, x + side * 1, y - 2), qRgb(255, 0, 0));
  QCOMPARE(Pixel(screen, x + w / 2, y - 2), TooltipRgb());
  QCOMPARE(Pixel(screen, x + w - side * 2, y - h / 2), TooltipRgb());
  QCOMPARE(Pixel(screen, x - side * 3, y - 3), Pixel(before, x - side * 3, y - 3));
  QVERIFY(Pixel(before, x + w / 2, y - 2) != TooltipRgb());

  QTest::mouseRelease(chart.get(), Qt::RightButton, {}, QPoint(x, y));
  QVERIFY(chart->RepaintPending());
  chart->PaintNow();
  QCOMPARE(chart->ScreenImage(), before);
}

// With a plot narrower than 120 pixels the chart shows its "Enlarge Me.." notice, yet
// selection and call-out still work from the layout values. 219 x 300 without legend
// gives a plot 119 wide.
void TestOstrelMouse::worksWhileTheChartIsTooSmall() {
  TOstrel chart;
  chart.SetLegend(false);
  chart.setFixedSize(219, 300);
  chart.SetBars(kBars);
  chart.show();
  QVERIFY(QTest::qWaitForWindowExposed(&chart));
  chart.PaintNow();
  QVERIFY(chart.Painted);
  QVERIFY2(chart.PlotWidth < 120, "the notice must be showing");

  // Centre of slot 2, from the layout the paint left.
  const int x = chart.PlotLeft + chart.PlotWidth * 3 / (2 * kBars);
  const int y = chart.PlotTop + chart.PlotHeight / 2;
  TDrawTrace trace;
  QTest::mousePress(&chart, Qt::RightButton, {}, QPoint(x, y));
  const auto texts = OnCanvas(trace, chart, TTraceOp::TextOut);
  QCOMPARE(texts.size(), std::size_t(1));
  QCOMPARE(texts[0].Text, QStringLiteral("Identifier for Bar2, 50.00"));
  QTest::mouseRelease(&chart, Qt::RightButton, {}, QPoint(x, y));

  QTest::mousePress(&chart, Qt::LeftButton, {}, QPoint(x, y));
  QCOMPARE(int(chart.CurrentBar()), 2);
}

QTEST_MAIN(TestOstrelMouse)
#include "tst_ostrel_mouse.moc"
