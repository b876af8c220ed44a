// The chart's layout: plot area and legend space from the control's size, the font-size
// rule, and the metric-dependent geometry of the grid and the legend.
#include "chart/Ostrel.h"
#include "tests/ChartInvariants.h"

#include <QtTest>

class TestOstrelLayout : public QObject {
  Q_OBJECT

 private slots:
  void calcLayout_data();
  void calcLayout();
  void legendWidthCap_data();
  void legendWidthCap();
  void layoutInvariantsOverSizes();
  void scaledFontSize_data();
  void scaledFontSize();
  void gridOverhang_data();
  void gridOverhang();
  void legendExample();
  void legendLineTruncation_data();
  void legendLineTruncation();
};

void TestOstrelLayout::calcLayout_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<bool>("legend");
  QTest::addColumn<int>("legendWidth");
  QTest::addColumn<int>("plotWidth");
  QTest::addColumn<int>("plotHeight");
  QTest::addColumn<int>("plotLeft");
  QTest::addColumn<int>("plotTop");

  QTest::newRow("385x260 legend, height shrinks") << 385 << 260 << true << 157 << 128 << 111 << 50 << 74;
  QTest::newRow("385x260 no legend, width shrinks") << 385 << 260 << false << 0 << 185 << 160 << 100 << 50;
  QTest::newRow("578x279 legend") << 578 << 279 << true << 236 << 207 << 179 << 67 << 50;
  QTest::newRow("1000x700 legend capped") << 1000 << 700 << true << 250 << 650 << 563 << 50 << 68;
  QTest::newRow("220x300 no legend") << 220 << 300 << false << 0 << 120 << 104 << 50 << 98;
  QTest::newRow("50x50 legend, negative plot") << 50 << 50 << true << 20 << -70 << -61 << 50 << 55;
}

void TestOstrelLayout::calcLayout() {
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(bool, legend);

  TOstrel chart;
  chart.SetWidth(width);
  chart.SetHeight(height);
  chart.SetLegend(legend);
  chart.CalcLayout();

  QTEST(chart.LegendWidth, "legendWidth");
  QTEST(chart.PlotWidth, "plotWidth");
  QTEST(chart.PlotHeight, "plotHeight");
  QTEST(chart.PlotLeft, "plotLeft");
  QTEST(chart.PlotTop, "plotTop");
  // The layout never moves or resizes the control.
  QCOMPARE(chart.Width(), width);
  QCOMPARE(chart.Height(), height);

  // The arithmetic alone gives the same values.
  const TLayout layout = ChartLayout(width, height, legend);
  QTEST(layout.LegendWidth, "legendWidth");
  QTEST(layout.PlotWidth, "plotWidth");
  QTEST(layout.PlotHeight, "plotHeight");
  QTEST(layout.PlotLeft, "plotLeft");
  QTEST(layout.PlotTop, "plotTop");
}

void TestOstrelLayout::legendWidthCap_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("legendWidth");
  QTest::newRow("612: 249.85 rounds to 250") << 612 << 250;
  QTest::newRow("614: 251 capped to 250") << 614 << 250;
  QTest::newRow("1000: 408 capped to 250") << 1000 << 250;
  QTest::newRow("385: 157") << 385 << 157;
}

void TestOstrelLayout::legendWidthCap() {
  QFETCH(int, width);
  TOstrel chart;
  chart.SetWidth(width);
  chart.SetHeight(700);
  chart.CalcLayout();
  QTEST(chart.LegendWidth, "legendWidth");
}

// For every size up to 4096 x 4096, with and without legend: the plot keeps its
// margins and its aspect ratio within half a pixel, and the legend space stays within
// 0 ... 250 (0 without legend). The layout arithmetic alone, no paint.
void TestOstrelLayout::layoutInvariantsOverSizes() {
  for (bool legend : {true, false}) {
    for (int w = 0; w <= 4096; ++w) {
      for (int h = 0; h <= 4096; ++h) {
        const std::string error = LayoutInvariantError(ChartLayout(w, h, legend), w, h, legend);
        if (!error.empty()) QFAIL(error.c_str());
      }
    }
  }
}

void TestOstrelLayout::scaledFontSize_data() {
  QTest::addColumn<int>("plotWidth");
  QTest::addColumn<int>("cap10");
  QTest::addColumn<int>("cap8");

  QTest::newRow("120") << 120 << 5 << 5;
  QTest::newRow("146") << 146 << 5 << 5;
  QTest::newRow("147") << 147 << 6 << 6;
  QTest::newRow("242") << 242 << 7 << 7;
  QTest::newRow("243") << 243 << 8 << 8;
  QTest::newRow("300") << 300 << 9 << 8;
  QTest::newRow("362") << 362 << 9 << 8;
  QTest::newRow("363") << 363 << 10 << 8;
  QTest::newRow("4000") << 4000 << 10 << 8;
  QTest::newRow("0") << 0 << 1 << 1;
  QTest::newRow("26") << 26 << 1 << 1;
  QTest::newRow("27") << 27 << 2 << 2;
  QTest::newRow("negative reads as the smallest") << -70 << 1 << 1;
}

void TestOstrelLayout::scaledFontSize() {
  QFETCH(int, plotWidth);
  TOstrel chart;
  chart.PlotWidth = plotWidth;
  QTEST(chart.ScaledFontSize(10), "cap10");
  QTEST(chart.ScaledFontSize(8), "cap8");
}

void TestOstrelLayout::gridOverhang_data() {
  QTest::addColumn<int>("textHeight");
  QTest::addColumn<int>("overhang");
  QTest::newRow("13: 4.5 rounds to 4") << 13 << 4;
  QTest::newRow("14") << 14 << 5;
  QTest::newRow("15: 5.5 rounds to 6") << 15 << 6;
  QTest::newRow("17: 6.5 rounds to 6") << 17 << 6;
}

void TestOstrelLayout::gridOverhang() {
  QFETCH(int, textHeight);
  QTEST(GridOverhang(textHeight), "overhang");
}

void TestOstrelLayout::legendExample() {
  // PlotLeft 60 + PlotWidth 300 = R 360; PlotTop 60 - 2 x 14 = T 32; u 9, v 14, m 50, 5 lines.
  const TLegendBox box = LegendBox(360, 32, 9, 14, 50, 5);
  QCOMPARE(box.Frame, Rect(378, 32, 491, 116));
  QCOMPARE(box.RightShadow, Rect(491, 39, 495, 116));
  QCOMPARE(box.BottomShadow, Rect(382, 116, 495, 123));

  const TLegendLine first = LegendLine(360, 32, 9, 14, 50, 1);
  QCOMPARE(first.Number, Point(387, 39));
  QCOMPARE(first.Swatch, Rect(405, 39, 423, 52));
  QCOMPARE(first.Name, Point(432, 39));
  QCOMPARE(first.Highlight, Rect(432, 39, 482, 53));

  const TLegendLine fifth = LegendLine(360, 32, 9, 14, 50, 5);
  QCOMPARE(fifth.Number, Point(387, 95));
  QCOMPARE(fifth.Swatch, Rect(405, 95, 423, 108));
  QCOMPARE(fifth.Name, Point(432, 95));
}

// The truncations of line 1 (T = 0), and a one-line legend, for cell heights where
// decimal and binary arithmetic part ways.
void TestOstrelLayout::legendLineTruncation_data() {
  QTest::addColumn<int>("v");
  QTest::addColumn<int>("numberTop");
  QTest::addColumn<int>("swatchBottom");
  QTest::addColumn<int>("nameTop");

  QTest::newRow("v 13") << 13 << 7 << 18 << 6;
  QTest::newRow("v 14") << 14 << 7 << 20 << 7;
  QTest::newRow("v 20: swatch ends at 1.45 v exactly") << 20 << 11 << 29 << 10;
}

void TestOstrelLayout::legendLineTruncation() {
  QFETCH(int, v);
  const TLegendLine line = LegendLine(0, 0, 7, v, 40, 1);
  QTEST(line.Number.Y, "numberTop");
  QTEST(line.Swatch.Top, "numberTop");
  QTEST(line.Swatch.Bottom, "swatchBottom");
  QTEST(line.Name.Y, "nameTop");
  QTEST(line.Highlight.Top, "nameTop");
  QCOMPARE(line.Highlight.Bottom - line.Highlight.Top, v);

  // One line: the frame is two cells high, the name cell runs from v div 2 for v.
  const TLegendBox box = LegendBox(0, 0, 7, v, 40, 1);
  QCOMPARE(box.Frame.Bottom - box.Frame.Top, 2 * v);
  QCOMPARE(line.Highlight.Top, v / 2);
}

QTEST_MAIN(TestOstrelLayout)
#include "tst_ostrel_layout.moc"
