// The path bench_paint times as "end-to-end" (Invalidate, then repaint of the shown chart)
// must end with the chart's whole picture in the window's backing store: a benchmark of a
// repaint that never reaches the screen, or shows a stale picture, measures nothing.
#include "bench/EndToEnd.h"

#include "chart/Ostrel.h"
#include "tests/ImageDifference.h"

#include <QtTest>

class TestEndToEnd : public QObject {
  Q_OBJECT

 private slots:
  void repaintLeavesPictureInBackingStore_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("stored 578x279") << 578 << 279;
    QTest::newRow("1920x1080") << 1920 << 1080;
    QTest::newRow("3840x2160") << 3840 << 2160;
  }

  // The backing store is overwritten with a colour the chart never paints before each
  // repaint, so every pixel compared was written by that repaint; the reference picture
  // comes from a chart of the same content that was never shown.
  void repaintLeavesPictureInBackingStore() {
    QFETCH(int, width);
    QFETCH(int, height);
    TShownChart shown(width, height);
    QVERIFY(shown.Ready());
    QImage* store = shown.BackingStore();
    QVERIFY2(store != nullptr, "the platform keeps no image as backing store");

    TViewerContent hidden;
    TOstrel* reference = hidden.UpperChart();
    reference->SetWidth(width);
    reference->SetHeight(height);

    for (int currentBar : {3, 2}) {  // the viewer's phase 3, then a change to phase 2
      shown.Chart()->SetCurrentBar(static_cast<std::uint8_t>(currentBar));
      reference->SetCurrentBar(static_cast<std::uint8_t>(currentBar));
      reference->PaintNow();
      store->fill(QColor(0x12, 0x34, 0x56));
      shown.Repaint();
      QVERIFY(shown.Chart()->Painted);
      QVERIFY(!shown.Chart()->RepaintPending());
      QCOMPARE(shown.BackingStore(), store);
      const QString ofChart = FirstDifference(*store, shown.Chart()->ScreenImage());
      QVERIFY2(ofChart.isEmpty(), qPrintable(QStringLiteral("chart's own picture: ") + ofChart));
      const QString ofReference = FirstDifference(*store, reference->ScreenImage());
      QVERIFY2(ofReference.isEmpty(), qPrintable(QStringLiteral("reference picture: ") + ofReference));
    }
  }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_end_to_end.moc"
