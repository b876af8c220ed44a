// The overview chart under the mouse and the keyboard: a drag visits every state in
// order, moves faster than paints are merged into one paint, keys step through the
// states in screen order, Shift chooses the reference, a click on an area, a line or a
// legend entry selects its curve, the right button holds a call-out.
#include "OverviewFixture.h"
#include "platform/DrawTrace.h"

#include <QApplication>
#include <QMouseEvent>

#include <vector>

namespace {

// Counts its paints.
class TCountingOverview : public TOverview {
 public:
  int Paints = 0;

 protected:
  void Paint() override {
    ++Paints;
    TOverview::Paint();
  }
};

// The chart's events as "shown N", "reference N", "curve N".
struct TEvents {
  QStringList List;
  void Attach(TOverview& chart) {
    chart.OnShownChange = [this](int s) { List << QStringLiteral("shown %1").arg(s); };
    chart.OnReferenceChange = [this](int s) { List << QStringLiteral("reference %1").arg(s); };
    chart.OnCurveDown = [this](int c) { List << QStringLiteral("curve %1").arg(c); };
  }
};

void Show(QWidget& widget) {
  widget.show();
  QVERIFY(QTest::qWaitForWindowExposed(&widget));
  QCoreApplication::processEvents();
}

// A pointer move with the left button held, delivered at once (no event loop between).
void DragTo(QWidget& widget, int x, int y) {
  const QPointF at(x, y);
  QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &move);
}

// A row of the plot in column x whose pixel has rgb, or -1.
int RowOf(const QImage& picture, const TRect& plot, int x, QRgb rgb) {
  for (int y = plot.Top; y < plot.Bottom; ++y)
    if ((picture.pixel(x, y) | 0xFF000000u) == (rgb | 0xFF000000u)) return y;
  return -1;
}

}  // namespace

class TestOverviewInput : public QObject {
  Q_OBJECT

 private slots:
  // From one end to the other: every state once, in screen order, whichever order the
  // series lists them in; the cursor follows.
  void dragVisitsEveryState_data() {
    QTest::addColumn<bool>("descending");
    QTest::newRow("ascending") << false;
    QTest::newRow("descending") << true;
  }
  void dragVisitsEveryState() {
    QFETCH(bool, descending);
    auto chart = MakeOverview(640, 320, descending);
    Show(*chart);
    const std::vector<int> order = chart->ScreenOrder();
    chart->SetShownState(order[5]);
    TEvents events;
    events.Attach(*chart);
    const int y = chart->Layout().Plot.Top + 3;
    const int x0 = chart->StateX(order.front()), x1 = chart->StateX(order.back());
    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, QPoint(x0, y));
    for (int x = x0; x <= x1 + 10; x += 3) DragTo(*chart, x, y);
    QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, QPoint(x1 + 10, y));
    QStringList expected;
    for (int s : order) expected << QStringLiteral("shown %1").arg(s);
    // The press lands on the top area as well, and selects it.
    QCOMPARE(events.List.filter(QStringLiteral("shown")), expected);
    QCOMPARE(events.List.filter(QStringLiteral("curve")), QStringList{QStringLiteral("curve 3")});
    QCOMPARE(chart->ShownState(), order.back());
    // After the release, moves without the button change nothing.
    QTest::mouseMove(chart.get(), QPoint(x0, y));
    QCOMPARE(chart->ShownState(), order.back());
  }

  // Moves arriving faster than paints: each reports its state at once, and the paints
  // they ask for are one.
  void movesFasterThanPaintsMerge() {
    TCountingOverview chart;
    chart.resize(640, 320);
    chart.SetSeries(FixtureTemperatures(false), FixtureCurves(false));
    Show(chart);
    TEvents events;
    events.Attach(chart);
    const int y = chart.Layout().Plot.Top + 3;
    QTest::mousePress(&chart, Qt::LeftButton, Qt::NoModifier, QPoint(chart.StateX(0), y));
    QCoreApplication::processEvents();
    const int paints = chart.Paints;
    for (int s = 1; s < kStates; ++s) DragTo(chart, chart.StateX(s), y);
    QCOMPARE(events.List.filter(QStringLiteral("shown")).size(), kStates - 1);
    QCOMPARE(chart.Paints, paints);
    QVERIFY(chart.RepaintPending());
    QCoreApplication::processEvents();
    QCOMPARE(chart.Paints, paints + 1);
    QTest::mouseRelease(&chart, Qt::LeftButton, Qt::NoModifier, QPoint(chart.StateX(kStates - 1), y));
  }

  // Keys step in screen order; with Shift they move the reference.
  void keysStepThroughStates_data() {
    QTest::addColumn<bool>("descending");
    QTest::addColumn<int>("from");  // position on screen
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("to");  // position on screen; -1: no change
    for (bool d : {false, true}) {
      const char* o = d ? "descending" : "ascending";
      QTest::addRow("%s right", o) << d << 3 << int(Qt::Key_Right) << false << 4;
      QTest::addRow("%s left", o) << d << 3 << int(Qt::Key_Left) << false << 2;
      QTest::addRow("%s left at the end", o) << d << 0 << int(Qt::Key_Left) << false << -1;
      QTest::addRow("%s page up", o) << d << 3 << int(Qt::Key_PageUp) << false << 13;
      QTest::addRow("%s page up near the end", o) << d << 15 << int(Qt::Key_PageUp) << false << 19;
      QTest::addRow("%s page down", o) << d << 15 << int(Qt::Key_PageDown) << false << 5;
      QTest::addRow("%s home", o) << d << 9 << int(Qt::Key_Home) << false << 0;
      QTest::addRow("%s end", o) << d << 9 << int(Qt::Key_End) << false << 19;
      QTest::addRow("%s shift right", o) << d << 3 << int(Qt::Key_Right) << true << 4;
    }
  }
  void keysStepThroughStates() {
    QFETCH(bool, descending);
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(int, to);
    auto chart = MakeOverview(640, 320, descending);
    Show(*chart);
    chart->setFocus();
    QVERIFY(chart->hasFocus());
    const std::vector<int> order = chart->ScreenOrder();
    chart->SetShownState(order[static_cast<std::size_t>(from)]);
    chart->SetReferenceState(order[static_cast<std::size_t>(from)]);
    TEvents events;
    events.Attach(*chart);
    QTest::keyClick(chart.get(), static_cast<Qt::Key>(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    const int target = order[static_cast<std::size_t>(to < 0 ? from : to)];
    QCOMPARE(shift ? chart->ReferenceState() : chart->ShownState(), target);
    QCOMPARE(shift ? chart->ShownState() : chart->ReferenceState(), order[static_cast<std::size_t>(from)]);
    const QStringList expected =
        to < 0 ? QStringList{} : QStringList{QStringLiteral("%1 %2").arg(shift ? "reference" : "shown").arg(target)};
    QCOMPARE(events.List, expected);
  }

  // The focus comes by Tab and shows as a frame of inverted dots.
  void focusByTabShowsAFrame() {
    QWidget window;
    auto* before = new QWidget(&window);
    before->setFocusPolicy(Qt::StrongFocus);
    auto* chart = new TOverview(&window);
    chart->move(0, 20);
    chart->SetSeries(FixtureTemperatures(false), FixtureCurves(false));
    window.resize(700, 400);
    Show(window);
    before->setFocus();
    chart->PaintNow();
    const QImage plain = chart->ScreenImage().copy();
    QTest::keyClick(&window, Qt::Key_Tab);
    QVERIFY(chart->hasFocus());
    QVERIFY(chart->ShowsFocus());
    chart->PaintNow();
    const QImage focused = chart->ScreenImage().copy();
    QVERIFY(plain.pixel(1, 1) != focused.pixel(1, 1));
    QCOMPARE(plain.pixel(2, 1), focused.pixel(2, 1));
    QVERIFY(plain.pixel(3, chart->height() - 2) != focused.pixel(3, chart->height() - 2));
  }

  // Shift with a left click sets the reference, and only it.
  void shiftClickSetsTheReference() {
    auto chart = MakeOverview();
    Show(*chart);
    TEvents events;
    events.Attach(*chart);
    const QPoint at(chart->StateX(12) + 2, chart->Layout().Plot.Top + 10);
    QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::ShiftModifier, at);
    QCOMPARE(events.List, QStringList{QStringLiteral("reference 12")});
    QCOMPARE(chart->ReferenceState(), 12);
    QCOMPARE(chart->ShownState(), 0);
    QCOMPARE(chart->SelectedCurve(), -1);
  }

  // A click where a curve is painted selects it and moves the cursor to the nearest
  // state; a click on its legend entry selects it only.
  void clickSelectsTheCurveUnderThePointer_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("curve");
    QTest::addColumn<int>("state");
    QTest::newRow("stacked lowest") << int(TOverview::omStacked) << 0 << 8;
    QTest::newRow("stacked middle") << int(TOverview::omStacked) << 1 << 14;
    QTest::newRow("stacked top") << int(TOverview::omStacked) << 3 << 2;
    QTest::newRow("stacked isolated") << int(TOverview::omStacked) << 2 << 10;
    QTest::newRow("line") << int(TOverview::omLines) << 1 << 16;
    QTest::newRow("isolated point") << int(TOverview::omLines) << 2 << 10;
  }
  void clickSelectsTheCurveUnderThePointer() {
    QFETCH(int, mode);
    QFETCH(int, curve);
    QFETCH(int, state);
    auto chart = MakeOverview(800, 360);
    chart->SetMode(static_cast<TOverview::TOverviewMode>(mode));
    chart->SetShownState(19);
    Show(*chart);
    chart->PaintNow();
    const QImage picture = chart->ScreenImage().copy();
    const TRect plot = chart->Layout().Plot;
    // Where the picture shows the curve, one column right of the state's.
    const int x = chart->StateX(state) + 1;
    const int y = RowOf(picture, plot, x, ColorToRgb(kCurveColors[curve]));
    QVERIFY(y >= 0);
    TEvents events;
    events.Attach(*chart);
    QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    QCOMPARE(events.List, (QStringList{QStringLiteral("curve %1").arg(curve), QStringLiteral("shown %1").arg(state)}));
    QCOMPARE(chart->SelectedCurve(), curve);

    // The legend: another curve's swatch, right of the plot, in its colour.
    chart->SetSelectedCurve(-1);
    chart->PaintNow();
    const QImage after = chart->ScreenImage().copy();
    QPoint swatch(-1, -1);
    for (int yy = 0; yy < after.height() && swatch.x() < 0; ++yy)
      for (int xx = plot.Right + 2; xx < after.width(); ++xx)
        if ((after.pixel(xx, yy) | 0xFF000000u) == ColorToRgb(kCurveColors[(curve + 1) % 4])) {
          swatch = QPoint(xx, yy);
          break;
        }
    QVERIFY(swatch.x() >= 0);
    events.List.clear();
    QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier, swatch);
    QCOMPARE(events.List, QStringList{QStringLiteral("curve %1").arg((curve + 1) % 4)});
    QCOMPARE(chart->ShownState(), state);
  }

  // The right button holds a call-out with the temperature and every share of the
  // nearest state, in the hint's colours; the release takes it away.
  void rightButtonHoldsACallout() {
    QLocale::setDefault(QLocale(QLocale::German));
    auto chart = MakeOverview();
    Show(*chart);
    chart->PaintNow();
    const QPoint at(chart->StateX(7) - 2, chart->Layout().Plot.Top + 150);
    const QRgb hint = ColorToRgb(clInfoBk);
    auto hintPixels = [&] {
      const QImage p = chart->ScreenImage();
      int n = 0;
      for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) n += (p.pixel(x, y) | 0xFF000000u) == hint;
      return n;
    };
    QCOMPARE(hintPixels(), 0);
    TDrawTrace trace;
    QTest::mousePress(chart.get(), Qt::RightButton, Qt::NoModifier, at);
    QStringList texts;
    for (const TTraceEntry& e : trace.Of(TTraceOp::TextOut)) texts << e.Text;
    QCOMPARE(texts, (QStringList{QStringLiteral("1350 °C"), QStringLiteral("Liquid: 33,00 mol %"),
                                 QStringLiteral("Spinel: 27,00 mol %"), QStringLiteral("Olivine: —"),
                                 QStringLiteral("Quartz: 40,00 mol %")}));
    QVERIFY(hintPixels() > 1000);
    QTest::mouseRelease(chart.get(), Qt::RightButton, Qt::NoModifier, at);
    QVERIFY(chart->RepaintPending());
    QCoreApplication::processEvents();
    QCOMPARE(hintPixels(), 0);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(chart->ShownState(), 0);
  }
};

QTEST_MAIN(TestOverviewInput)
#include "tst_overview_input.moc"
