// The overview chart's picture, judged from its pixels: stacked columns fill the plot,
// absent curves leave no ink, the cursor stands on the shown state, lines stand at their
// shares, the selection mutes the other curves, the notice replaces a plot that is too
// small, the dark palette keeps texts and lines readable; and the round tick steps and
// the setters' limits.
#include "OverviewFixture.h"
#include "platform/Bitmap.h"
#include "platform/DrawTrace.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

double Luminance(QRgb rgb) {
  auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}
double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QImage Picture(TOverview& chart) {
  chart.PaintNow();
  return chart.ScreenImage().copy();
}

// Curves named Names, in palette colours, over the fixture's states (a share of 5 each).
std::vector<TOverviewCurve> NamedCurves(const QStringList& Names) {
  std::vector<TOverviewCurve> curves;
  for (int k = 0; k < Names.size(); ++k)
    curves.push_back({Names[k], static_cast<TColor>(0x102030 * (k + 1) & 0xFFFFFF), std::vector<double>(kStates, 5)});
  return curves;
}

QStringList Numbered(const QString& Pattern, int Count) {
  QStringList names;
  for (int k = 1; k <= Count; ++k) names << Pattern.arg(k, 2, 10, QLatin1Char('0'));
  return names;
}

int CurvePixels(const std::vector<QRgb>& column) {
  int n = 0;
  for (TColor c : kCurveColors) n += CountOf(column, ColorToRgb(c));
  return n;
}

}  // namespace

class TestOverview : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
  }

  void niceSteps_data() {
    QTest::addColumn<double>("range");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<double>("step");
    QTest::newRow("exact 100") << 1000.0 << 10 << 100.0;
    QTest::newRow("up to 200") << 950.0 << 5 << 200.0;
    QTest::newRow("up to 5") << 12.0 << 5 << 5.0;
    QTest::newRow("fraction") << 0.37 << 4 << 0.1;
    QTest::newRow("one") << 7.0 << 7 << 1.0;
    QTest::newRow("up to next decade") << 600.0 << 1 << 1000.0;
    QTest::newRow("empty range") << 0.0 << 5 << 1.0;
    QTest::newRow("no ticks") << 100.0 << 0 << 1.0;
  }
  void niceSteps() {
    QFETCH(double, range);
    QFETCH(int, ticks);
    QFETCH(double, step);
    QCOMPARE(NiceStep(range, ticks), step);
  }

  // Every state's column of a full stack is covered from the plot's top to its bottom;
  // a stack of 60 % covers 60 % of it (within a pixel), in either order of the states.
  void stackedColumnsFill_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<int>("width");
    QTest::newRow("full") << 1.0 << false << 640;
    QTest::newRow("full, descending") << 1.0 << true << 640;
    QTest::newRow("full, wide") << 1.0 << false << 1500;
    QTest::newRow("60 %") << 0.6 << false << 640;
  }
  void stackedColumnsFill() {
    QFETCH(double, scale);
    QFETCH(bool, descending);
    QFETCH(int, width);
    auto chart = MakeOverview(width, 320, descending);
    chart->SetSeries(FixtureTemperatures(descending), FixtureCurves(descending, scale));
    const QImage picture = Picture(*chart);
    const TRect plot = chart->Layout().Plot;
    QVERIFY(plot.Height() > 100);
    const int expected = static_cast<int>(std::lround(scale * plot.Height()));
    for (int s = 0; s < kStates; ++s) {
      if (s == chart->ShownState()) continue;  // the cursor's column
      const int n = CurvePixels(Column(picture, plot, chart->StateX(s)));
      QVERIFY2(std::abs(n - expected) <= 1,
               qPrintable(QStringLiteral("state %1: %2 of %3").arg(s).arg(n).arg(expected)));
    }
  }

  // A chart painted before gets a new series of the same states on the same plot: its
  // picture is the one of a chart that never showed the old series.
  void newSeriesPaintsAfresh_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("stacked") << int(TOverview::omStacked);
    QTest::newRow("lines") << int(TOverview::omLines);
  }
  void newSeriesPaintsAfresh() {
    QFETCH(int, mode);
    auto shown = MakeOverview();
    shown->SetMode(static_cast<TOverview::TOverviewMode>(mode));
    const QImage before = Picture(*shown);
    shown->SetSeries(FixtureTemperatures(false), FixtureCurves(false, 0.6));
    auto fresh = MakeOverview();
    fresh->SetMode(static_cast<TOverview::TOverviewMode>(mode));
    fresh->SetSeries(FixtureTemperatures(false), FixtureCurves(false, 0.6));
    const QImage after = Picture(*shown);
    QVERIFY(after != before);
    QCOMPARE(after, Picture(*fresh));
  }

  // Absent curves leave their state's column; the isolated presence is a 3-pixel mark.
  void absentCurvesLeaveNoInk_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("stacked") << int(TOverview::omStacked);
    QTest::newRow("lines") << int(TOverview::omLines);
  }
  void absentCurvesLeaveNoInk() {
    QFETCH(int, mode);
    auto chart = MakeOverview(1000, 320);
    chart->SetMode(static_cast<TOverview::TOverviewMode>(mode));
    const QImage picture = Picture(*chart);
    const TRect plot = chart->Layout().Plot;
    const QRgb olivine = ColorToRgb(clLime), quartz = ColorToRgb(clYellow);
    for (int s : {5, 6}) QCOMPARE(CountOf(Column(picture, plot, chart->StateX(s)), quartz), 0);
    for (int s : {8, 9, 11, 12}) QCOMPARE(CountOf(Column(picture, plot, chart->StateX(s)), olivine), 0);
    // Nothing of Olivine between its neighbours but the mark around state 10.
    const int x10 = chart->StateX(10);
    for (int x = chart->StateX(9); x <= chart->StateX(11); ++x) {
      const int n = CountOf(Column(picture, plot, x), olivine);
      if (std::abs(x - x10) <= 1)
        QVERIFY2(n > 0, qPrintable(QStringLiteral("no mark in column %1").arg(x)));
      else if (std::abs(x - x10) > 3)
        QVERIFY2(n == 0, qPrintable(QStringLiteral("Olivine in column %1").arg(x)));
    }
    // Where Quartz is present it shows: its band or its line.
    QVERIFY(CountOf(Column(picture, plot, chart->StateX(4)), quartz) > 0);
    QVERIFY(CountOf(Column(picture, plot, chart->StateX(7)), quartz) > 0);
  }

  // A line stands at its share in its state's column: share 0 on the plot's last row,
  // 100 % on its first.
  void linesStandAtTheirShares() {
    auto chart = MakeOverview(1000, 420);
    chart->SetMode(TOverview::omLines);
    const QImage picture = Picture(*chart);
    const TRect plot = chart->Layout().Plot;
    for (int s : {1, 4, 7, 12, 15, 19}) {  // states where no two lines meet
      const std::vector<QRgb> column = Column(picture, plot, chart->StateX(s));
      for (int c = 0; c < 4; ++c) {
        const double share = FixtureShare(c, s);
        if (std::isnan(share)) continue;
        const double expected = (plot.Height() - 1) * (1 - share / 100);  // row within the plot
        bool found = false;
        for (int r = 0; r < plot.Height(); ++r)
          if ((column[static_cast<std::size_t>(r)] | 0xFF000000u) == ColorToRgb(kCurveColors[c]) &&
              std::abs(r - expected) <= 2.5)
            found = true;
        QVERIFY2(found, qPrintable(QStringLiteral("curve %1 at state %2").arg(c).arg(s)));
      }
    }
  }

  // The cursor's column is ink from the plot's top to its bottom, with a halo of paper
  // beside it; the reference's column is dashed.
  void cursorStandsOnTheShownState_data() {
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("mode");
    QTest::newRow("first") << 0 << int(TOverview::omStacked);
    QTest::newRow("middle") << 7 << int(TOverview::omStacked);
    QTest::newRow("last") << 19 << int(TOverview::omStacked);
    QTest::newRow("middle, lines") << 12 << int(TOverview::omLines);
  }
  void cursorStandsOnTheShownState() {
    QFETCH(int, shown);
    QFETCH(int, mode);
    auto chart = MakeOverview();
    chart->SetMode(static_cast<TOverview::TOverviewMode>(mode));
    chart->SetShownState(shown);
    chart->SetReferenceState(3);
    const QImage picture = Picture(*chart);
    const TRect plot = chart->Layout().Plot;
    const QRgb ink = ColorToRgb(TextColorOn(chart->PaperColor()));
    const QRgb paper = ColorToRgb(chart->PaperColor());
    const int x = chart->StateX(shown);
    QCOMPARE(CountOf(Column(picture, plot, x), ink), plot.Height());
    for (int side : {x - 1, x + 1})
      if (side >= plot.Left && side < plot.Right) QCOMPARE(CountOf(Column(picture, plot, side), paper), plot.Height());
    // No other state's column is all ink; the reference's is about half ink.
    for (int s = 0; s < kStates; ++s)
      if (s != shown) QVERIFY(CountOf(Column(picture, plot, chart->StateX(s)), ink) < plot.Height());
    const int dashes = CountOf(Column(picture, plot, chart->StateX(3)), ink);
    QVERIFY2(dashes > plot.Height() / 3 && dashes < plot.Height() * 2 / 3, qPrintable(QString::number(dashes)));
  }

  // The selected curve keeps its colour; the others are drawn lighter, nearer the paper.
  void selectionMutesTheOthers() {
    auto chart = MakeOverview();
    chart->SetSelectedCurve(1);
    const QImage picture = Picture(*chart);
    const TRect plot = chart->Layout().Plot;
    const std::vector<QRgb> column = Column(picture, plot, chart->StateX(3));
    QVERIFY(CountOf(column, ColorToRgb(clBlue)) > 0);
    QCOMPARE(CountOf(column, ColorToRgb(clRed)), 0);
    QCOMPARE(CountOf(column, ColorToRgb(clYellow)), 0);
    // Red's band (the lowest) is now a colour between red and the paper.
    const QRgb muted = column.back();
    const QRgb paper = ColorToRgb(chart->PaperColor());
    QVERIFY2(qRed(muted) >= qRed(paper) && qGreen(muted) > 0 && qGreen(muted) < qGreen(paper) && qBlue(muted) > 0 &&
                 qBlue(muted) < qBlue(paper),
             qPrintable(QColor(muted).name()));
  }

  // Too small for a plot: the notice, as the bar chart shows it, and no curve.
  void tooSmallShowsTheNotice_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("notice");
    QTest::newRow("narrow") << 150 << 300 << true;
    QTest::newRow("low") << 600 << 80 << true;
    QTest::newRow("enough") << 400 << 160 << false;
  }
  void tooSmallShowsTheNotice() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, notice);
    auto chart = MakeOverview(width, height);
    chart->SetLegend(false);
    TDrawTrace trace;
    const QImage picture = Picture(*chart);
    int notices = 0;
    for (const TTraceEntry& e : trace.Of(TTraceOp::TextOut)) notices += e.Text == QStringLiteral("Enlarge Me..");
    QCOMPARE(notices, notice ? 1 : 0);
    int curvePixels = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        for (TColor c : kCurveColors) curvePixels += (picture.pixel(x, y) | 0xFF000000u) == ColorToRgb(c);
    QCOMPARE(curvePixels > 0, !notice);
  }

  // Under light and dark palettes the texts keep 4.5 : 1 against the paper, the cursor,
  // axes and frame 3 : 1.
  void paletteContrast_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void paletteContrast() {
    QFETCH(bool, dark);
    const QPalette saved = QApplication::palette();
    if (dark) {
      QPalette p(QColor(Qt::white), QColor(0x35, 0x35, 0x35), QColor(0x50, 0x50, 0x50), QColor(0x23, 0x23, 0x23),
                 QColor(0x28, 0x28, 0x28), QColor(Qt::white), QColor(Qt::white), QColor(0x2a, 0x2a, 0x2a),
                 QColor(0x35, 0x35, 0x35));
      p.setColor(QPalette::All, QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
      p.setColor(QPalette::All, QPalette::HighlightedText, QColor(Qt::white));
      QApplication::setPalette(p);
    }
    auto chart = MakeOverview();
    chart->SetMode(TOverview::omLines);
    chart->SetSelectedCurve(2);  // a highlighted legend entry too
    chart->SetShownState(8);
    TDrawTrace trace;
    const QImage picture = Picture(*chart);
    QApplication::setPalette(saved);

    const QRgb paper = picture.pixel(5, 5) | 0xFF000000u;
    if (dark) QVERIFY(Luminance(paper) < 0.1);
    // Each text's cell: its background and its commonest other colour, the ink.
    TBitmap scratch;
    scratch.SetWidth(1);
    scratch.SetHeight(1);
    int texts = 0;
    for (const TTraceEntry& e : trace.Of(TTraceOp::TextOut)) {
      *scratch.Canvas->Font = e.Font;
      const QRect cell = QRect(e.Points[0].X, e.Points[0].Y, scratch.Canvas->TextWidth(e.Text),
                               scratch.Canvas->TextHeight(e.Text)).intersected(picture.rect());
      std::map<QRgb, int> counts;
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) ++counts[picture.pixel(x, y) | 0xFF000000u];
      std::vector<std::pair<int, QRgb>> byCount;
      for (const auto& [rgb, n] : counts) byCount.emplace_back(n, rgb);
      std::sort(byCount.rbegin(), byCount.rend());
      if (byCount.size() < 2) continue;  // an empty text
      ++texts;
      QVERIFY2(Contrast(byCount[0].second, byCount[1].second) >= 4.5, qPrintable(e.Text));
    }
    QVERIFY(texts >= 5);
    const TRect plot = chart->Layout().Plot;
    const QRgb cursor = picture.pixel(chart->StateX(8), plot.Top + 2) | 0xFF000000u;
    const QRgb frame = picture.pixel(plot.Left - 1, plot.Top + plot.Height() / 2) | 0xFF000000u;
    QVERIFY2(Contrast(cursor, paper) >= 3, qPrintable(QColor(cursor).name()));
    QVERIFY2(Contrast(frame, paper) >= 3, qPrintable(QColor(frame).name()));
  }

  // Drawn through a painter at ratio 2 (a figure, a screen of ratio 2), the chart is the
  // same picture at twice the pixels: each state's column holds the stack over twice the
  // rows, the cursor two device columns of ink, and averaged down the picture is the
  // ratio-1 one but for glyph edges.
  void ratioTwoIsTheSamePicture() {
    auto chart = MakeOverview();
    chart->SetShownState(7);
    const QImage one = Picture(*chart);
    QImage two(2 * chart->width(), 2 * chart->height(), QImage::Format_RGB32);
    two.fill(Qt::black);
    two.setDevicePixelRatio(2);
    QPainter painter(&two);
    chart->Render(painter);
    painter.end();
    two.setDevicePixelRatio(1);
    QCOMPARE(chart->ScreenImage(), one);  // the screen's picture is left alone

    const TRect plot = chart->Layout().Plot;
    const TRect plot2 = Rect(2 * plot.Left, 2 * plot.Top, 2 * plot.Right, 2 * plot.Bottom);
    for (int s : {2, 5, 10, 16}) {
      const int n = CurvePixels(Column(two, plot2, 2 * chart->StateX(s) + 1));
      QVERIFY2(std::abs(n - plot2.Height()) <= 2, qPrintable(QStringLiteral("state %1: %2").arg(s).arg(n)));
    }
    const QRgb ink = ColorToRgb(TextColorOn(chart->PaperColor()));
    for (int dx : {0, 1}) QCOMPARE(CountOf(Column(two, plot2, 2 * chart->StateX(7) + dx), ink), plot2.Height());

    const QImage down = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int off = 0;
    for (int y = 0; y < one.height(); ++y)
      for (int x = 0; x < one.width(); ++x) {
        const QRgb a = one.pixel(x, y), b = down.pixel(x, y);
        off += std::abs(qRed(a) - qRed(b)) > 64 || std::abs(qGreen(a) - qGreen(b)) > 64 ||
               std::abs(qBlue(a) - qBlue(b)) > 64;
      }
    QVERIFY2(off <= one.width() * one.height() * 35 / 1000, qPrintable(QString::number(off)));
  }

  // A PDF figure holds the texts as text: the legend's names, the axis title, the unit.
  void pdfHoldsTheTexts() {
    auto chart = MakeOverview();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("overview.pdf"));
    {
      QPdfWriter writer(path);
      writer.setResolution(96);
      // A logical pixel is 1/96 inch, 0.75 point.
      const QSizeF points(chart->width() * 0.75, chart->height() * 0.75);
      writer.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
      QPainter painter(&writer);
      chart->Render(painter);
    }
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY2(pdftotext.waitForFinished(30000), "pdftotext (poppler-utils) did not run");
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char* expected : {"Liquid", "Spinel", "Olivine", "Quartz", "Temperature", "mol %", "1500"})
      QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
  }

  // The setters return early on an unchanged value and hold values in their limits.
  // Every legend entry (up to 16 curves, and a comparison's) is drawn once, in a row of
  // its own inside the chart and right of the plot, its name whole or cut short with an
  // ellipsis to stay in its column; the text's cell holds ink. At the window's size
  // (578 x 180) the one-column legend would hold 6 of them.
  void legendHoldsEveryEntry_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("comparison");  // the comparison's own curves
    QTest::addColumn<bool>("cut");                // names cut short
    const QStringList sixteen = Numbered(QStringLiteral("Phase %1"), 16);
    // 50 characters each, the first ones telling them apart.
    const QStringList long16 =
        Numbered(QStringLiteral("%1 clinopyroxene-orthopyroxene solid solution xx"), 16);
    QTest::newRow("16 at the window's size") << 578 << 180 << sixteen << QStringList{} << false;
    QTest::newRow("16 of 50 characters") << 578 << 180 << long16 << QStringList{} << true;
    QTest::newRow("16 and a comparison's 3") << 578 << 180 << sixteen
                                            << QStringList{QStringLiteral("Garnet (b.csv)"), QStringLiteral("Rutile (b.csv)"),
                                                           QStringLiteral("Ilmenite (b.csv)")}
                                            << false;
    QTest::newRow("16, selected, wide window") << 1400 << 180 << long16 << QStringList{} << false;
    QTest::newRow("4 in one column") << 640 << 320 << Numbered(QStringLiteral("Phase %1"), 4) << QStringList{}
                                     << false;
  }
  void legendHoldsEveryEntry() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QStringList, names);
    QFETCH(QStringList, comparison);
    QFETCH(bool, cut);
    auto chart = std::make_unique<TOverview>();
    chart->resize(width, height);
    chart->SetSeries(FixtureTemperatures(false), NamedCurves(names));
    chart->SetSelectedCurve(names.size() - 1);  // the widest, bold entry
    QStringList expected = names;
    if (!comparison.isEmpty()) {
      std::vector<TOverviewCurve> curves = NamedCurves(comparison);
      curves.push_back({names[0], clRed, std::vector<double>(kStates, 50)});  // a counterpart: no entry
      chart->SetComparison(FixtureTemperatures(false), curves, QStringLiteral("b.csv"));
      expected << QStringLiteral("b.csv") << comparison;
    }
    QCOMPARE(chart->LegendNames(), expected);
    TDrawTrace trace;
    const QImage picture = Picture(*chart);
    const TRect plot = chart->Layout().Plot;
    QVERIFY(plot.Width() >= width / 2);

    TBitmap scratch;
    scratch.SetWidth(1);
    scratch.SetHeight(1);
    std::vector<QRect> cells;
    for (const QString& name : expected) {
      std::vector<TTraceEntry> drawn;
      for (const TTraceEntry& e : trace.Of(TTraceOp::TextOut))
        if (e.Text == name || (e.Text.endsWith(QChar(0x2026)) && e.Text.size() > 3 && name.startsWith(e.Text.chopped(1))))
          drawn.push_back(e);
      QVERIFY2(drawn.size() == 1, qPrintable(name));
      const TTraceEntry& e = drawn.front();
      QCOMPARE(e.Text != name, cut);
      *scratch.Canvas->Font = e.Font;
      const QRect cell(e.Points[0].X, e.Points[0].Y, scratch.Canvas->TextWidth(e.Text), scratch.Canvas->TextHeight(e.Text));
      QVERIFY2(QRect(1, 1, width - 2, height - 2).contains(cell), qPrintable(name));
      QVERIFY2(cell.left() > plot.Right, qPrintable(name));  // right of the plot's frame
      for (const QRect& other : cells) QVERIFY2(!other.intersects(cell), qPrintable(name));
      int inked = 0;
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) inked += qGray(picture.pixel(x, y)) < 96;
      QVERIFY2(inked > 10, qPrintable(name));
      cells.push_back(cell);
      // The entry's row, the hit area, holds its text.
      const int entry = static_cast<int>(cells.size()) - 1;
      const TRect row = chart->LegendRow(entry);
      QVERIFY2(QRect(row.Left, row.Top, row.Width(), row.Height()).contains(cell.adjusted(2, 0, 0, 0)) ||
                   row.Height() == cell.height(),
               qPrintable(name));
      if (entry < names.size()) QCOMPARE(chart->CurveAt(row.Left + 2, (row.Top + row.Bottom) / 2), entry);
    }
  }

  // A comparison's lines stand at its own states' temperatures and shares (lines: its
  // share; stacked: the upper edge of its band in its own stack), in dashes that start in
  // colour at every state; a counterpart in its series curve's colour, a curve of its
  // own in its colour; nothing across the states where a curve is absent, nothing beyond
  // the plot; in the stacked mode the paper's colour shows between the dashes. Taken
  // away, the picture is the one before.
  void comparisonStandsAtItsStates_data() {
    QTest::addColumn<bool>("lines");
    QTest::newRow("lines") << true;
    QTest::newRow("stacked") << false;
  }
  void comparisonStandsAtItsStates() {
    QFETCH(bool, lines);
    auto chart = MakeOverview();
    chart->SetMode(lines ? TOverview::omLines : TOverview::omStacked);
    chart->SetShownState(10);  // 1500 °C: no state of the comparison's column
    const QImage before = Picture(*chart);
    // 25 °C off the series' states, the last one beyond its hottest.
    std::vector<double> temperatures;
    for (int k = 0; k < kStates; ++k) temperatures.push_back(1025 + 50 * k);
    const double absent = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> garnet(kStates, 30);
    garnet[5] = garnet[6] = absent;
    chart->SetComparison(temperatures,
                         {TOverviewCurve{QStringLiteral("Liquid"), clRed, std::vector<double>(kStates, 50)},
                          TOverviewCurve{QStringLiteral("Garnet (b.csv)"), clFuchsia, garnet}},
                         QStringLiteral("b.csv"));
    QVERIFY(chart->RepaintPending());
    const QImage picture = Picture(*chart);
    const TRect plot = chart->Layout().Plot;
    const QRgb red = ColorToRgb(clRed) | 0xFF000000u, fuchsia = ColorToRgb(clFuchsia) | 0xFF000000u;
    const auto at = [&](int x, int y) { return picture.pixel(x, y) | 0xFF000000u; };
    const auto xOf = [&](int k) { return XOfTemperature(plot, chart->LowTemperature(), chart->HighTemperature(), temperatures[static_cast<std::size_t>(k)]); };
    const int yLiquid = chart->ShareY(50);
    const int yGarnet = chart->ShareY(lines ? 30 : 80);  // stacked: on Liquid's 50
    for (int k = 0; k < kStates - 1; ++k) {
      QVERIFY2(at(xOf(k), yLiquid) == red, qPrintable(QStringLiteral("Liquid at %1").arg(k)));
      if (k < 4 || k > 6) QVERIFY2(at(xOf(k), yGarnet) == fuchsia, qPrintable(QStringLiteral("Garnet at %1").arg(k)));
    }
    // Absent at 5 and 6: nothing from state 4's column to state 7's.
    for (int x = xOf(4) + 2; x <= xOf(7) - 2; ++x)
      for (int y = yGarnet - 3; y <= yGarnet + 3; ++y) QVERIFY2(at(x, y) != fuchsia, qPrintable(QString::number(x)));
    // Clipped: the segment to 1975 °C goes on past state 18's first dash up to the plot's
    // last column, and no further.
    int beyond = 0;
    for (int x = xOf(kStates - 2) + kDashPeriod; x < plot.Right; ++x) beyond += at(x, yGarnet) == fuchsia;
    QVERIFY2(beyond > 0, qPrintable(QString::number(plot.Right - xOf(kStates - 2))));
    for (int x = plot.Right; x < chart->Layout().Legend.Left; ++x)
      for (int y = plot.Top - 8; y < plot.Bottom + 8; ++y)
        QVERIFY2(at(x, y) != fuchsia && at(x, y) != red, qPrintable(QString::number(x)));
    if (!lines) {
      // The gaps between the dashes in the paper's colour, inside the stacked areas.
      const QRgb paper = picture.pixel(5, 5) | 0xFF000000u;
      int gaps = 0;
      for (int x = xOf(1); x < xOf(3); ++x) gaps += at(x, yLiquid) == paper;
      QVERIFY2(gaps >= 4, qPrintable(QString::number(gaps)));
    }
    chart->ClearComparison();
    QCOMPARE(Picture(*chart), before);
  }

  void settersCompareAndClamp() {
    auto chart = MakeOverview();
    chart->PaintNow();
    chart->SetSeries(FixtureTemperatures(false), FixtureCurves(false));
    chart->SetMode(TOverview::omStacked);
    chart->SetShownState(0);
    chart->SetSelectedCurve(-1);
    QVERIFY(!chart->RepaintPending());
    chart->SetShownState(99);
    QCOMPARE(chart->ShownState(), kStates - 1);
    QVERIFY(chart->RepaintPending());
    chart->SetShownState(-5);
    QCOMPARE(chart->ShownState(), 0);
    chart->SetReferenceState(1000);
    QCOMPARE(chart->ReferenceState(), kStates - 1);
    chart->SetSelectedCurve(4);
    QCOMPARE(chart->SelectedCurve(), -1);
    chart->SetSelectedCurve(3);
    chart->SetMode(static_cast<TOverview::TOverviewMode>(7));
    QCOMPARE(chart->Mode(), TOverview::omStacked);
    // Fewer states and curves: the indices follow.
    chart->SetShownState(15);
    chart->SetSeries({1200, 1300}, {TOverviewCurve{QStringLiteral("Liquid"), clRed, {100, 100}}});
    QCOMPARE(chart->ShownState(), 1);
    QCOMPARE(chart->ReferenceState(), 1);
    QCOMPARE(chart->SelectedCurve(), -1);
    // No states at all, and values that are not shares: the paint copes.
    chart->SetSeries({}, {});
    chart->PaintNow();
    chart->SetSeries({std::nan(""), 1000}, {TOverviewCurve{QStringLiteral("X"), clRed, {-50, 1e300}}});
    chart->PaintNow();
    QCOMPARE(chart->LowTemperature(), 1000.0);
  }
};

QTEST_MAIN(TestOverview)
#include "tst_overview.moc"
