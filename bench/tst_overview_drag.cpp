// The overview chart under a drag: a move of the cursor alone repaints only the cursor's
// strips over the picture kept from the last full paint, and the picture is the one a
// full paint gives, pixel for pixel (at ratio 1 and, run with QT_SCALE_FACTOR=2, at
// ratio 2); pointer moves that arrive faster than paints cost one paint of each chart
// per turn of the event loop, not one per move.
#include "bench/GeneratedTable.h"
#include "chart/Ostrel.h"
#include "chart/Overview.h"
#include "dataset/DataFile.h"
#include "platform/DrawTrace.h"
#include "viewer/DataSetController.h"
#include "viewer/Unit1.h"

#include <QMouseEvent>
#include <QtTest>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace {

// 40 states from 700 to 1090 °C, four curves; curve 2 absent over a stretch and present
// at one state alone, so that the cursor crosses every kind of band edge.
std::unique_ptr<TOverview> MakeChart(TOverview::TOverviewMode mode) {
  auto chart = std::make_unique<TOverview>();
  chart->resize(640, 300);
  std::vector<double> temperatures;
  std::vector<TOverviewCurve> curves{{QStringLiteral("Liquid"), clRed, {}},
                                     {QStringLiteral("Spinel"), clBlue, {}},
                                     {QStringLiteral("Olivine"), clGreen, {}},
                                     {QStringLiteral("Quartz"), clPurple, {}}};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int s = 0; s < 40; ++s) {
    temperatures.push_back(700 + 10 * s);
    const bool absent = (s >= 12 && s < 20 && s != 16) || s > 33;
    const double a = 20 + 10 * std::sin(0.2 * s), b = 15 + 5 * std::cos(0.3 * s), c = absent ? 0 : 10 + s % 7;
    curves[0].Values.push_back(a);
    curves[1].Values.push_back(b);
    curves[2].Values.push_back(absent ? nan : c);
    curves[3].Values.push_back(100 - a - b - c);
  }
  chart->SetSeries(temperatures, curves);
  chart->SetMode(mode);
  return chart;
}

// A picture in one format, without its ratio, and a copy of its own (the screen's
// picture is painted over in place).
QImage Plain(const QImage& picture) {
  QImage plain = picture.convertToFormat(QImage::Format_RGB32).copy();
  plain.setDevicePixelRatio(1);
  return plain;
}

// The on-screen picture of a full paint, in device pixels.
QImage FullPaint(TOverview& chart) {
  chart.Invalidate();
  chart.PaintNow();
  return Plain(chart.ScreenImage());
}

// A mouse event with the left button held at `at`.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// Counts the paint events of each watched widget.
class TPaints : public QObject {
 public:
  void Watch(QWidget* widget) {
    widget->installEventFilter(this);
    Count[widget] = 0;
  }
  std::map<QObject*, int> Count;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && Count.count(watched) != 0) ++Count[watched];
    return false;
  }
};

}  // namespace

class TestOverviewDrag : public QObject {
  Q_OBJECT

 private slots:
  // The cursor moved alone: the paint draws no text and no curve, and leaves the picture
  // a full paint gives. From the first state to the last and back, next to the value
  // axis and next to the legend, onto the reference, with the focus frame shown.
  void cursorOnlyRepaintIsTheFullPicture_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("legend");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<QList<int>>("states");
    const QList<int> sweep{0, 1, 5, 16, 17, 25, 30, 39, 38, 12, 0};
    QTest::newRow("stacked") << int(TOverview::omStacked) << true << false << sweep;
    QTest::newRow("stacked, no legend") << int(TOverview::omStacked) << false << false << sweep;
    QTest::newRow("stacked, focus frame") << int(TOverview::omStacked) << true << true << sweep;
    QTest::newRow("lines") << int(TOverview::omLines) << true << false << sweep;
    QTest::newRow("lines, no legend, focus frame") << int(TOverview::omLines) << false << true << sweep;
    // Paints that stay on the reference's column, then leave it, and a cursor on the plot's
    // first column, against the frame.
    QTest::newRow("stacked, leaving the reference")
        << int(TOverview::omStacked) << true << false << QList<int>{0, 25, 25, 3, 24, 25, 25, 0};
  }
  void cursorOnlyRepaintIsTheFullPicture() {
    QFETCH(int, mode);
    QFETCH(bool, legend);
    QFETCH(bool, focus);
    QFETCH(QList<int>, states);
    auto chart = MakeChart(static_cast<TOverview::TOverviewMode>(mode));
    chart->SetLegend(legend);
    chart->SetReferenceState(25);
    chart->SetShownState(20);
    chart->show();
    QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
    if (focus) {
      chart->setFocus(Qt::TabFocusReason);
      QTest::keyClick(chart.get(), Qt::Key_Right);  // the keyboard in use: the frame shows
      QVERIFY(chart->ShowsFocus());
    }
    chart->PaintNow();
    // Compared after every second move, so that cursor-only paints follow each other too.
    for (int k = 0; k < states.size(); ++k) {
      const int state = states[k];
      chart->SetShownState(state);
      TDrawTrace trace;
      chart->PaintNow();
      QVERIFY2(trace.Of(TTraceOp::TextOut).empty() && trace.Of(TTraceOp::Polyline).empty(),
               qPrintable(QStringLiteral("state %1: a full paint").arg(state)));
      QCOMPARE(chart->ShownState(), state);
      if (k % 2 == 1 || k == states.size() - 1) {
        const QImage painted = Plain(chart->ScreenImage());
        QVERIFY2(painted == FullPaint(*chart), qPrintable(QStringLiteral("state %1").arg(state)));
      }
    }
  }

  // Anything but the cursor makes the next paint a full one: a property, a call-out drawn
  // on the picture, the size.
  void otherChangesPaintInFull() {
    auto chart = MakeChart(TOverview::omStacked);
    chart->show();
    QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
    chart->PaintNow();
    const auto fullPaint = [&](const char* what) {
      TDrawTrace trace;
      chart->PaintNow();
      QVERIFY2(!trace.Of(TTraceOp::TextOut).empty(), what);
      // The paint just run was a full one: a second one gives the same picture.
      const QImage painted = Plain(chart->ScreenImage());
      QVERIFY2(painted == FullPaint(*chart), what);
    };
    chart->SetShownState(3);
    chart->SetSelectedCurve(1);
    fullPaint("selected curve");
    chart->SetShownState(4);
    chart->SetReferenceState(9);
    fullPaint("reference");
    chart->DrawCallout(10, chart->StateX(10), 100);
    chart->SetShownState(5);
    fullPaint("call-out");
    chart->SetShownState(6);
    chart->resize(600, 280);
    fullPaint("size");
    chart->SetShownState(7);
    chart->Invalidate();
    fullPaint("Invalidate");
  }

  // Fifty pointer moves of a drag delivered before the event loop turns (as they queue
  // while a paint runs): the shown state follows every move at once, and the turn paints
  // the overview and both bar charts once each, at the last move's state.
  void movesFasterThanPaintsPaintOncePerTurn() {
    TDataSeriesResult read = ParseDataBytes(BenchTable::GeneratedTable(200, 5, 9), QStringLiteral("drag.csv"));
    QVERIFY2(read.Series, qPrintable(read.Error));
    TForm1 form;
    auto* controller = new TDataSetController(&form);
    form.resize(1000, 700);
    form.show();
    controller->Show(*read.Series, QString());
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    TOverview* overview = form.Overview1;
    QVERIFY(overview->isVisible());
    QCOMPARE(overview->States(), 200);
    const int row = overview->Layout().Plot.Top + 5;
    SendMouse(overview, QEvent::MouseButtonPress, QPoint(overview->StateX(0), row));
    QCoreApplication::processEvents();

    TPaints paints;
    for (QWidget* chart : std::initializer_list<QWidget*>{overview, form.Ostrel1, form.Ostrel2}) paints.Watch(chart);
    int state = 0;
    for (int turn = 0; turn < 3; ++turn) {
      for (int move = 0; move < 50; ++move) {
        state += 3;
        SendMouse(overview, QEvent::MouseMove, QPoint(overview->StateX(state), row));
        QCOMPARE(form.Data().Shown(), state);
      }
      for (auto& entry : paints.Count) entry.second = 0;
      QCoreApplication::sendPostedEvents();  // one turn: the update requests
      for (const auto& [chart, count] : paints.Count)
        QVERIFY2(count == 1, qPrintable(QStringLiteral("%1 painted %2 times").arg(chart->objectName()).arg(count)));
      QCOMPARE(overview->ShownState(), state);
      const QImage painted = Plain(overview->ScreenImage());
      QCOMPARE(painted, FullPaint(*overview));
      state -= 150;
    }
  }
};

QTEST_MAIN(TestOverviewDrag)
#include "tst_overview_drag.moc"
