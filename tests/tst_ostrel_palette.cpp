// The charts under the desktop's palette, light or dark: every text the chart writes
// stays readable against what it is written on, and the marks, the focus frame and the
// keyboard marker stay visible. Measured from the painted picture: the drawing trace
// says where each text went; the pixels of its cell say in which colours.
#include "chart/Ostrel.h"
#include "platform/DrawTrace.h"
#include "viewer/Unit1.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

// WCAG 2 relative luminance of an sRGB colour and the contrast ratio of two colours,
// 1 (equal) ... 21 (black on white).
double Luminance(QRgb rgb) {
  auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}
double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString Hex(QRgb rgb) { return QColor::fromRgb(rgb).name(); }

// The desktop palettes of the rows. "light" is the palette the application starts with
// (Fusion's on the offscreen platform); the dark ones are built from the colours two
// common dark themes use for each role.
QPalette Palette(const QString& name, const QPalette& light) {
  if (name == QLatin1String("light")) return light;
  struct TColours {
    QColor Window, Text, Light, Midlight, Mid, Dark, Shadow, Base, ToolTipBase, ToolTipText, Highlight;
  };
  const TColours c = name == QLatin1String("fusion dark")
                         ? TColours{QColor(0x35, 0x35, 0x35), QColor(Qt::white),           QColor(0x50, 0x50, 0x50),
                                    QColor(0x42, 0x42, 0x42), QColor(0x28, 0x28, 0x28), QColor(0x23, 0x23, 0x23),
                                    QColor(0x14, 0x14, 0x14), QColor(0x2a, 0x2a, 0x2a), QColor(0x3c, 0x3c, 0x3c),
                                    QColor(0xd4, 0xd4, 0xd4), QColor(0x2a, 0x82, 0xda)}
                         : TColours{QColor(0x31, 0x36, 0x3b), QColor(0xfc, 0xfc, 0xfc), QColor(0x47, 0x4d, 0x54),
                                    QColor(0x3c, 0x42, 0x48), QColor(0x25, 0x29, 0x2c), QColor(0x18, 0x1b, 0x1d),
                                    QColor(0x0a, 0x0b, 0x0c), QColor(0x1b, 0x1e, 0x20), QColor(0x31, 0x36, 0x3b),
                                    QColor(0xfc, 0xfc, 0xfc), QColor(0x3d, 0xae, 0xe9)};
  QPalette p(c.Text, c.Window, c.Light, c.Dark, c.Mid, c.Text, QColor(Qt::white), c.Base, c.Window);
  p.setColor(QPalette::All, QPalette::Midlight, c.Midlight);
  p.setColor(QPalette::All, QPalette::Shadow, c.Shadow);
  p.setColor(QPalette::All, QPalette::ToolTipBase, c.ToolTipBase);
  p.setColor(QPalette::All, QPalette::ToolTipText, c.ToolTipText);
  p.setColor(QPalette::All, QPalette::Highlight, c.Highlight);
  p.setColor(QPalette::All, QPalette::HighlightedText, QColor(Qt::white));
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  return p;
}

// The application palette for the life of a row; the one before comes back after.
struct TPaletteScope {
  QPalette Saved = QApplication::palette();
  explicit TPaletteScope(const QPalette& p) { QApplication::setPalette(p); }
  ~TPaletteScope() { QApplication::setPalette(Saved); }
};

// One text as it reached the picture: its cell (the TextOut corner and the text's
// extent in its font, clipped to the picture, less the cells of texts written over it
// later), the most frequent colour there (the background) and the most frequent other
// colour (the ink; glyphs are drawn without antialiasing).
struct TTextRun {
  QString Text;
  QRect Cell;
  QRgb Background = 0;
  QRgb Ink = 0;
  int InkPixels = 0;
};

std::vector<TTextRun> MeasureTexts(const QImage& picture, const TDrawTrace& trace) {
  TBitmap scratch;
  scratch.SetWidth(1);
  scratch.SetHeight(1);
  std::vector<QRect> cells;
  std::vector<QString> texts;
  for (const TTraceEntry& e : trace.Of(TTraceOp::TextOut)) {
    *scratch.Canvas->Font = e.Font;
    const QPoint at(e.Points.at(0).X, e.Points.at(0).Y);
    cells.push_back(QRect(at, QSize(scratch.Canvas->TextWidth(e.Text), scratch.Canvas->TextHeight(e.Text)))
                        .intersected(picture.rect()));
    texts.push_back(e.Text);
  }
  std::vector<TTextRun> runs;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    std::map<QRgb, int> counts;
    for (int y = cells[i].top(); y <= cells[i].bottom(); ++y)
      for (int x = cells[i].left(); x <= cells[i].right(); ++x) {
        const bool covered = std::any_of(cells.begin() + static_cast<std::ptrdiff_t>(i) + 1, cells.end(),
                                         [&](const QRect& later) { return later.contains(x, y); });
        if (!covered) ++counts[picture.pixel(x, y) | 0xFF000000u];
      }
    TTextRun run{texts[i], cells[i]};
    std::vector<std::pair<int, QRgb>> byCount;
    for (const auto& [rgb, n] : counts) byCount.emplace_back(n, rgb);
    std::sort(byCount.rbegin(), byCount.rend());
    if (!byCount.empty()) run.Background = byCount[0].second;
    if (byCount.size() > 1) {
      run.Ink = byCount[1].second;
      run.InkPixels = byCount[1].first;
    }
    runs.push_back(run);
  }
  return runs;
}

// A chart of the control's own paper (the button face) in a realistic state: named
// bars in data colours, second-series marks above and below the values, a selected bar,
// the legend; the value call-out up on bar 2.
std::unique_ptr<TOstrel> OwnPaperChart(int w, int h) {
  auto chart = std::make_unique<TOstrel>();
  chart->resize(w, h);
  chart->SetTitle(QStringLiteral("Phase shares at 1200 C"));
  chart->SetCaption(QStringLiteral("Mole Fraction in %"));
  chart->SetSecondSerieMarks(true);
  chart->SetBars(6);
  const TColor colours[] = {clRed, clNavy, clYellow, clTeal, clLime, clPurple};
  for (int k = 0; k < 6; ++k) {
    TBarRecord& r = chart->Items.at(static_cast<std::size_t>(k));
    r.Name = QStringLiteral("Phase %1").arg(k + 1);
    r.Color = colours[k];
    r.Value = 15.0f + 12.0f * static_cast<float>(k);
    r.SecondValue = k % 2 ? r.Value - 12.0f : r.Value + 22.0f;
  }
  chart->SetCurrentBar(3);
  return chart;
}

// Paints chart with the trace on and puts the call-out up on bar Bar, as a held right
// button at the bar's centre leaves it.
QImage PaintWithCallout(TOstrel& chart, int Bar, TDrawTrace& trace) {
  trace.Clear();
  chart.PaintNow();
  const TPoint at = chart.BarCentre(Bar);
  chart.DrawCallout(Bar, at.X, at.Y);
  return chart.ScreenImage().copy();
}

// Least contrast between a dotted line's inverted pixels and the pixels between them,
// along the row y from x0 to x1 (dots on x0, x0 + 2, ...).
double DottedContrast(const QImage& picture, int y, int x0, int x1) {
  double least = 21.0;
  for (int x = x0; x + 1 < x1; x += 2) least = std::min(least, Contrast(picture.pixel(x, y), picture.pixel(x + 1, y)));
  return least;
}

}  // namespace

class TestOstrelPalette : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void textsStayReadable_data();
  void textsStayReadable();
  void marksAndFocusStayVisible_data();
  void marksAndFocusStayVisible();

 private:
  QPalette light_;
};

void TestOstrelPalette::initTestCase() {
  light_ = QApplication::palette();
  QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
}

void TestOstrelPalette::textsStayReadable_data() {
  QTest::addColumn<QString>("palette");
  QTest::addColumn<QString>("chart");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  for (const char* palette : {"light", "fusion dark", "breeze dark"}) {
    for (const char* chart : {"viewer upper", "viewer lower"})
      QTest::addRow("%s, %s", palette, chart) << QString::fromLatin1(palette) << QString::fromLatin1(chart) << 578
                                             << 279;
    QTest::addRow("%s, own paper", palette) << QString::fromLatin1(palette) << QStringLiteral("own paper") << 385
                                            << 260;
    QTest::addRow("%s, own paper large", palette)
        << QString::fromLatin1(palette) << QStringLiteral("own paper") << 1000 << 700;
    // Too narrow for a plot: the notice on the paper instead.
    QTest::addRow("%s, own paper notice", palette)
        << QString::fromLatin1(palette) << QStringLiteral("own paper") << 120 << 90;
    QTest::addRow("%s, viewer notice", palette)
        << QString::fromLatin1(palette) << QStringLiteral("viewer upper") << 120 << 90;
  }
}

void TestOstrelPalette::textsStayReadable() {
  QFETCH(QString, palette);
  QFETCH(QString, chart);
  QFETCH(int, width);
  QFETCH(int, height);
  const TPaletteScope scope(Palette(palette, light_));

  // The viewer's charts as the window shows them: legend and marks on, phase 2 selected.
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TOstrel> own;
  TOstrel* target = nullptr;
  if (chart.startsWith(QLatin1String("viewer"))) {
    form = std::make_unique<TForm1>();
    form->CheckBox1->SetChecked(true);
    form->CheckBox3->SetChecked(true);
    form->Ostrel1->SetCurrentBar(2);
    target = chart == QLatin1String("viewer upper") ? form->Ostrel1 : form->Ostrel2;
    target->SetWidth(width);
    target->SetHeight(height);
  } else {
    own = OwnPaperChart(width, height);
    target = own.get();
  }

  TDrawTrace trace;
  const QImage picture = PaintWithCallout(*target, 2, trace);
  // With PHASE_PALETTE_PICTURES=<folder>, each row's picture is kept there to be looked at.
  if (const QString folder = qEnvironmentVariable("PHASE_PALETTE_PICTURES"); !folder.isEmpty())
    QVERIFY(picture.save(folder + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()).replace(
                                                        QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")),
                                                        QStringLiteral("-")) +
                         QStringLiteral(".png")));
  const std::vector<TTextRun> runs = MeasureTexts(picture, trace);
  QVERIFY(!runs.empty());
  const bool notice = width < 200;
  QCOMPARE(runs.front().Text == QLatin1String("Enlarge Me.."), notice);
  const auto isTitle = [&](const TTextRun& r) { return r.Text == target->Title(); };
  if (!notice) QVERIFY(std::any_of(runs.begin(), runs.end(), isTitle));
  for (const TTextRun& run : runs) {
    if (run.Text.trimmed().isEmpty() || run.Cell.isEmpty()) continue;
    const QString where = QStringLiteral("\"%1\" at %2,%3 %4x%5: ink %6 on %7")
                              .arg(run.Text)
                              .arg(run.Cell.x())
                              .arg(run.Cell.y())
                              .arg(run.Cell.width())
                              .arg(run.Cell.height())
                              .arg(Hex(run.Ink), Hex(run.Background));
    QVERIFY2(run.InkPixels > 0, qPrintable(where + QStringLiteral(": no ink at all")));
    QVERIFY2(Contrast(run.Ink, run.Background) >= 4.5,
             qPrintable(where + QStringLiteral(", contrast %1").arg(Contrast(run.Ink, run.Background), 0, 'f', 2)));
  }
}

// Non-text marks need 3:1 against their neighbours: the second-series mark above a
// bar's fill (on the empty background) and the arrow there, the focus frame and the
// keyboard marker on the paper.
void TestOstrelPalette::marksAndFocusStayVisible_data() {
  QTest::addColumn<QString>("palette");
  for (const char* palette : {"light", "fusion dark", "breeze dark"})
    QTest::newRow(palette) << QString::fromLatin1(palette);
}

void TestOstrelPalette::marksAndFocusStayVisible() {
  QFETCH(QString, palette);
  const TPaletteScope scope(Palette(palette, light_));
  auto chart = OwnPaperChart(385, 260);
  chart->show();
  QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
  QApplication::setActiveWindow(chart.get());
  chart->setFocus(Qt::TabFocusReason);
  QTest::keyClick(chart.get(), Qt::Key_Right);  // the marker from bar 3 to bar 4
  QCoreApplication::processEvents();
  chart->PaintNow();
  QVERIFY(chart->ShowsFocus());
  const QImage picture = chart->ScreenImage().copy();

  // Bar 1: value 15, second value 37, so mark and arrow stand above the fill. The mark is
  // the two rows centred on the second value's level; the background is sampled just
  // above it, the arrow's shaft on the bar's middle column halfway down to the fill.
  const TRect bar = chart->BarRect(1);
  const int b = bar.Bottom;
  const int h = chart->PlotHeight;
  const int hs = static_cast<int>(std::nearbyint(37.0 / 100.0 * h));
  const int hv = static_cast<int>(std::nearbyint(15.0 / 100.0 * h));
  const int left = bar.Left + 6;
  const QRgb mark = picture.pixel(left, b - hs);
  const QRgb empty = picture.pixel(left, b - hs - 2);
  QVERIFY2(Contrast(mark, empty) >= 3.0, qPrintable(QStringLiteral("mark %1 on %2").arg(Hex(mark), Hex(empty))));
  const int m = (bar.Left + bar.Right) / 2;
  const QRgb shaft = picture.pixel(m, b - (hs + hv) / 2);
  QVERIFY2(Contrast(shaft, picture.pixel(left, b - (hs + hv) / 2)) >= 3.0,
           qPrintable(QStringLiteral("arrow %1 on %2").arg(Hex(shaft), Hex(empty))));

  // The focus frame's top row and the marker's top row, two pixels above bar 4's box.
  QVERIFY2(DottedContrast(picture, 1, 1, chart->width() - 1) >= 3.0, "focus frame");
  const TRect marked = chart->BarRect(4);
  QVERIFY2(DottedContrast(picture, marked.Top - 2, marked.Left - 2, marked.Right + 2) >= 3.0, "keyboard marker");
}

QTEST_MAIN(TestOstrelPalette)
#include "tst_ostrel_palette.moc"
