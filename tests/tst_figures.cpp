// The charts at device pixel ratios other than 1 and as figures (PNG at a scale, SVG,
// PDF, print-out), each brought back to pixels at ratio 1 and compared with the picture
// the own rasteriser paints at ratio 1.
//
// Runs with QT_SCALE_FACTOR=2 (see CMakeLists.txt), so the window's charts are on a
// screen of ratio 2. Tolerance of every comparison after bringing a picture back to
// ratio 1: a logical pixel "differs" when a colour channel is off by more than 64; at
// most 3.5 % of the pixels may differ (glyphs drawn at the device's size instead of
// magnified, and spaced by their advances at that size, so that along a line they move
// up to a pixel or two from their ratio-1 places; and the blend of edges that a
// fractional ratio or an antialiased renderer puts across a pixel), and never a whole
// bar or band: the pictures also agree pixel for pixel at probes inside every bar, the
// legend's swatches and the paper.
#include "chart/Ostrel.h"
#include "viewer/FigureExport.h"
#include "viewer/Unit1.h"

#include <QApplication>
#include <QBackingStore>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QImageReader>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSet>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

constexpr int kChannelTolerance = 64;
constexpr double kDifferingShare = 0.035;

int ChannelDistance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The share of pixels that differ beyond the channel tolerance; the pictures must have one size.
double DifferingShare(const QImage& actual, const QImage& expected) {
  const QImage a = actual.convertToFormat(QImage::Format_RGB32), b = expected.convertToFormat(QImage::Format_RGB32);
  long long differing = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) differing += ChannelDistance(a.pixel(x, y), b.pixel(x, y)) > kChannelTolerance;
  return static_cast<double>(differing) / (static_cast<double>(b.width()) * b.height());
}

// A device picture averaged down to the logical size: r x r blocks for a whole ratio,
// Qt's smooth (area) scaling otherwise.
QImage AveragedDown(const QImage& device, QSize logical) {
  const QImage d = device.convertToFormat(QImage::Format_RGB32);
  const int r = d.width() / std::max(logical.width(), 1);
  if (r * logical.width() != d.width() || r * logical.height() != d.height())
    return d.scaled(logical, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImage out(logical, QImage::Format_RGB32);
  for (int y = 0; y < logical.height(); ++y)
    for (int x = 0; x < logical.width(); ++x) {
      int sum[3] = {0, 0, 0};
      for (int j = 0; j < r; ++j)
        for (int i = 0; i < r; ++i) {
          const QRgb p = d.pixel(x * r + i, y * r + j);
          sum[0] += qRed(p);
          sum[1] += qGreen(p);
          sum[2] += qBlue(p);
        }
      const int n = r * r;
      out.setPixel(x, y, qRgb((sum[0] + n / 2) / n, (sum[1] + n / 2) / n, (sum[2] + n / 2) / n));
    }
  return out;
}

// Whole-ratio blocks that are not of one colour: 0 for a magnified picture.
int MixedBlocks(const QImage& device, int r) {
  const QImage d = device.convertToFormat(QImage::Format_RGB32);
  int mixed = 0;
  for (int y = 0; y + r <= d.height(); y += r)
    for (int x = 0; x + r <= d.width(); x += r) {
      const QRgb first = d.pixel(x, y);
      bool same = true;
      for (int j = 0; j < r && same; ++j)
        for (int i = 0; i < r && same; ++i) same = d.pixel(x + i, y + j) == first;
      mixed += !same;
    }
  return mixed;
}

// Probes where a picture must agree exactly whatever the renderer: the middle of every
// bar's fill of the upper chart and of the paper's corner, in ChartsRect's coordinates.
QList<QPoint> Probes(TForm1& form) {
  TOstrel* chart = form.Ostrel1;
  const QPoint at = chart->mapTo(&form, QPoint(0, 0)) - ChartsRect(FormFigure(form)).topLeft();
  QList<QPoint> probes{at + QPoint(6, chart->Height() - 6)};
  const int n = chart->Bars();
  for (int i = 1; i <= n; ++i) {
    const TRect box = BarBox(chart->PlotLeft, chart->PlotTop, chart->PlotWidth, chart->PlotHeight, n, i);
    probes << at + QPoint((box.Left + box.Right) / 2, box.Bottom - 8);
  }
  return probes;
}

// Probes that lie in a uniform 5 x 5 area of the expected picture must match it within 8
// per channel (others lie on an edge, where a renderer may blend).
QString ProbeDifference(const QImage& actual, const QImage& expected, const QList<QPoint>& probes) {
  const auto uniform = [&](QPoint p) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (expected.pixel(p + QPoint(dx, dy)) != expected.pixel(p)) return false;
    return true;
  };
  for (const QPoint& p : probes)
    if (uniform(p) && ChannelDistance(actual.pixel(p), expected.pixel(p)) > 8)
      return QStringLiteral("at %1, %2: %3 instead of %4")
          .arg(p.x())
          .arg(p.y())
          .arg(actual.pixel(p), 8, 16)
          .arg(expected.pixel(p), 8, 16);
  return {};
}

// A window in a state that shows everything a figure must carry: mass unit, phase 3
// selected, marks on, the legend on.
struct TShownForm {
  TForm1 Form;
  TShownForm() {
    Form.RadioGroup1->SetItemIndex(1);
    Form.Ostrel1->SetCurrentBar(3);
    Form.CheckBox3->SetChecked(true);
    Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form));
    QTRY_VERIFY(Form.Ostrel1->Painted && Form.Ostrel2->Painted);
  }
};

// The chart's device pixels as its window's backing store holds them (the offscreen
// platform keeps a QImage), ratio 1 set so that they compare with any picture's pixels.
QImage OnScreen(TOstrel* chart) {
  QBackingStore* store = chart->backingStore();
  QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return {};
  const qreal r = chart->devicePixelRatioF();
  const QPoint at = chart->mapTo(chart->window(), QPoint(0, 0)) * r;
  QImage pixels = static_cast<QImage*>(device)->copy(QRect(at, QSizeF(chart->size() * r).toSize()));
  pixels.setDevicePixelRatio(1);
  return pixels.convertToFormat(QImage::Format_RGB32);
}

QImage AtRatio1(const QImage& picture) {
  QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
  pixels.setDevicePixelRatio(1);
  return pixels;
}

QString Run(const QString& program, const QStringList& arguments, int* status = nullptr, QString* err = nullptr) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000)) return {};
  if (status != nullptr) *status = process.exitCode();
  if (err != nullptr) *err = QString::fromUtf8(process.readAllStandardError());
  return QString::fromUtf8(process.readAllStandardOutput());
}

QSettings FigureSettings() { return QSettings(QStringLiteral("phase-viewer"), QStringLiteral("phase-viewer")); }

// The text of a PNG's chunk, an SVG's element or a PDF's Info entry, as a reader sees it.
QString MetadataText(const QString& path, const QString& key) {
  const QString suffix = QFileInfo(path).suffix();
  if (suffix == QLatin1String("png")) {
    QImageReader reader(path);
    return reader.text(key);
  }
  if (suffix == QLatin1String("svg")) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString element = key == QLatin1String("Title") ? QStringLiteral("title") : QStringLiteral("desc");
    const QRegularExpression pattern(QStringLiteral("<%1>([^<]*)</%1>").arg(element));
    QString text = pattern.match(QString::fromUtf8(file.readAll())).captured(1);
    return text.replace(QLatin1String("&amp;"), QLatin1String("&"));
  }
  // pdfinfo prints "Title:          text" in UTF-8.
  const QString info = Run(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path});
  const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key), QRegularExpression::MultilineOption);
  return line.match(info).captured(1);
}

}  // namespace

class TestFigures : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
  }

  // The chart on the screen at ratio 2, and drawn onto pictures of other ratios: every
  // picture is drawn at its device's resolution (not a magnification) and averaged down
  // matches the ratio-1 picture.
  void devicePicture_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("onScreen");
    QTest::newRow("screen 2") << 2.0 << true;
    QTest::newRow("picture 1.5") << 1.5 << false;
    QTest::newRow("picture 3") << 3.0 << false;
  }
  void devicePicture() {
    QFETCH(qreal, ratio);
    QFETCH(bool, onScreen);
    TShownForm shown;
    TOstrel* chart = shown.Form.Ostrel1;
    QImage device;
    if (onScreen) {
      QCOMPARE(chart->devicePixelRatioF(), ratio);
      device = chart->ScreenImage();
    } else {
      device = QImage(QSizeF(chart->size() * ratio).toSize(), QImage::Format_RGB32);
      device.fill(Qt::black);
      device.setDevicePixelRatio(ratio);
      QPainter painter(&device);
      chart->Render(painter);
    }
    const QImage logical = chart->RenderPixels();
    QCOMPARE(device.size(), QSizeF(chart->size() * ratio).toSize());
    if (ratio == std::floor(ratio)) QVERIFY2(MixedBlocks(device, static_cast<int>(ratio)) > 200, "a magnified picture");
    const QImage down = AveragedDown(device, chart->size());
    const double share = DifferingShare(down, logical);
    QVERIFY2(share <= kDifferingShare, qPrintable(QStringLiteral("%1 % of the pixels differ").arg(share * 100)));
    QList<QPoint> probes;
    for (const QPoint& p : Probes(shown.Form)) probes << p - (chart->mapTo(&shown.Form, QPoint(0, 0)) - ChartsRect(FormFigure(shown.Form)).topLeft());
    const QString probe = ProbeDifference(down, logical, probes);
    QVERIFY2(probe.isEmpty(), qPrintable(probe));
  }

  // The value call-out drawn over the ratio-2 picture (right-press on a bar) lands where
  // the bar is, at device resolution, and the next paint erases it.
  void calloutAtRatio2() {
    TShownForm shown;
    TOstrel* chart = shown.Form.Ostrel1;
    const QImage before = chart->ScreenImage().copy();
    const TRect box = BarBox(chart->PlotLeft, chart->PlotTop, chart->PlotWidth, chart->PlotHeight, chart->Bars(), 2);
    const QPoint at((box.Left + box.Right) / 2, box.Bottom - 10);
    QTest::mousePress(chart, Qt::RightButton, Qt::NoModifier, at);
    const QImage with = chart->ScreenImage().copy();
    // The call-out's box (clInfoBk) covers device pixels just beside the press, twice its logical offset.
    const QRgb info = ColorToQColor(clInfoBk).rgb();
    bool found = false;
    for (int dy = -40; dy <= 40 && !found; ++dy)
      for (int dx = -40; dx <= 120 && !found; ++dx) {
        const QPoint p = at * 2 + QPoint(dx, dy);
        found = with.rect().contains(p) && (with.pixel(p) | 0xFF000000u) == (info | 0xFF000000u) &&
                (before.pixel(p) | 0xFF000000u) != (info | 0xFF000000u);
      }
    QVERIFY2(found, "no call-out near the press");
    QTest::mouseRelease(chart, Qt::RightButton, Qt::NoModifier, at);
    chart->Invalidate();
    chart->PaintNow();
    QCOMPARE(chart->ScreenImage(), before);
  }

  // What the window shows of the chart at ratio 2, as the event loop leaves it, is the
  // chart's picture: after a paint, with a call-out drawn outside a paint, after the next
  // paint (the call-out gone), and with the keyboard focus's dotted outline (pixels
  // inverted one by one on the picture), whose dots cover the device pixels of the
  // logical ones they invert at ratio 1.
  void screenShowsPicture_data() {
    QTest::addColumn<QString>("step");
    QTest::newRow("painted") << QStringLiteral("paint");
    QTest::newRow("call-out") << QStringLiteral("call-out");
    QTest::newRow("call-out, then a paint") << QStringLiteral("call-out, paint");
    QTest::newRow("keyboard focus") << QStringLiteral("focus");
  }
  void screenShowsPicture() {
    QFETCH(QString, step);
    TShownForm shown;
    TOstrel* chart = shown.Form.Ostrel1;
    const auto settle = [&] {
      QTRY_VERIFY(!chart->RepaintPending());
      for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    };
    settle();
    const QImage painted = AtRatio1(chart->ScreenImage());
    const TRect box = BarBox(chart->PlotLeft, chart->PlotTop, chart->PlotWidth, chart->PlotHeight, chart->Bars(), 2);
    const QPoint at((box.Left + box.Right) / 2, box.Bottom - 10);
    if (step.startsWith(QStringLiteral("call-out"))) {
      QTest::mousePress(chart, Qt::RightButton, Qt::NoModifier, at);
      settle();
      QVERIFY2(AtRatio1(chart->ScreenImage()) != painted, "no call-out on the picture");
    }
    if (step.endsWith(QStringLiteral("paint"))) {
      chart->Invalidate();
      settle();
    }
    if (step == QStringLiteral("focus")) {
      QApplication::setActiveWindow(&shown.Form);
      chart->setFocus(Qt::TabFocusReason);
      QTest::keyClick(chart, Qt::Key_Right);
      settle();
      QVERIFY(chart->hasFocus());
    }
    const QImage picture = AtRatio1(chart->ScreenImage());
    const QImage screen = OnScreen(chart);
    QVERIFY2(!screen.isNull(), "the platform keeps no image as backing store");
    QCOMPARE(screen.size(), picture.size());
    QVERIFY2(screen == picture, "the window shows another picture than the chart's");
    if (step.endsWith(QStringLiteral("paint"))) QVERIFY2(picture == painted, "the call-out outlived the paint");
    if (step == QStringLiteral("focus")) {
      // The top row of dots: every other logical pixel of row 1.
      const QImage logical = chart->RenderPixels();
      for (int x = 1; x < chart->Width() - 1; x += 2)
        for (int j = 0; j < 4; ++j) {
          const QPoint device(2 * x + j % 2, 2 + j / 2);
          QVERIFY2(picture.pixel(device) == logical.pixel(x, 1),
                   qPrintable(QStringLiteral("dot at %1, 1 differs at device %2, %3")
                                  .arg(x)
                                  .arg(device.x())
                                  .arg(device.y())));
        }
    }
  }

  // PNG figures: at scale 1 the screen's pixels at ratio 1; at other scales (also one
  // from a resolution and a width) a picture of that many pixels that averages down to it.
  void pngFigure_data() {
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<qreal>("dpi");
    QTest::newRow("scale 1") << 1.0 << 0.0;
    QTest::newRow("scale 2") << 2.0 << 0.0;
    QTest::newRow("300 dpi, 97.9 mm") << 300.0 / 96 << 300.0;
  }
  void pngFigure() {
    QFETCH(qreal, scale);
    QFETCH(qreal, dpi);
    TShownForm shown;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("charts.png"));
    QString error;
    QVERIFY2(SaveCharts(FormFigure(shown.Form), path, scale, &error, dpi), qPrintable(error));
    const QImage saved(path);
    const QRect area = ChartsRect(FormFigure(shown.Form));
    QCOMPARE(area.size(), QSize(578, 551));
    QCOMPARE(saved.size(), QSize(static_cast<int>(std::ceil(578 * scale)), static_cast<int>(std::ceil(551 * scale))));
    const QImage expected = ChartsPicture(FormFigure(shown.Form));
    if (scale == 1) {
      QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), expected);
      // The same pixels as the ratio-1 picture of each chart on its own.
      QCOMPARE(expected.copy(QRect(QPoint(0, 0), shown.Form.Ostrel1->size())), shown.Form.Ostrel1->RenderPixels());
      return;
    }
    if (dpi > 0) QCOMPARE(saved.dotsPerMeterX(), static_cast<int>(std::lround(dpi / 25.4 * 1000)));
    const QImage down = AveragedDown(saved, area.size());
    QVERIFY2(DifferingShare(down, expected) <= kDifferingShare, "the scaled figure differs");
    const QString probe = ProbeDifference(down, expected, Probes(shown.Form));
    QVERIFY2(probe.isEmpty(), qPrintable(probe));
  }

  // Vector figures read back at ratio 1 (SVG through Qt SVG, PDF through poppler's
  // pdftoppm) show the same bars, colours and positions; the texts are text in the
  // chart's font, and nothing in the file is a raster operation or an image.
  void vectorFigure_data() {
    QTest::addColumn<QString>("suffix");
    QTest::newRow("svg") << QStringLiteral("svg");
    QTest::newRow("pdf") << QStringLiteral("pdf");
  }
  void vectorFigure() {
    QFETCH(QString, suffix);
    TShownForm shown;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("charts.") + suffix);
    QString error;
    QVERIFY2(SaveCharts(FormFigure(shown.Form), path, 1, &error), qPrintable(error));
    const QRect area = ChartsRect(FormFigure(shown.Form));
    QImage back;
    QStringList texts;
    if (suffix == QLatin1String("svg")) {
      QSvgRenderer renderer(path);
      QVERIFY(renderer.isValid());
      back = QImage(area.size(), QImage::Format_RGB32);
      back.fill(Qt::white);
      QPainter painter(&back);
      renderer.render(&painter);
      painter.end();
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      const QString svg = QString::fromUtf8(file.readAll());
      QVERIFY(!svg.contains(QLatin1String("<image")));
      QVERIFY(!svg.contains(QLatin1String("xor"), Qt::CaseInsensitive));
      QVERIFY(svg.contains(QLatin1String("font-family=\"Arial\"")));
      // Every bar colour, exactly.
      for (int i = 0; i < shown.Form.Ostrel1->Bars(); ++i) {
        const QString colour = ColorToQColor(shown.Form.Ostrel1->Items.at(static_cast<std::size_t>(i)).Color).name();
        QVERIFY2(svg.contains(QStringLiteral("fill=\"%1\"").arg(colour)), qPrintable(colour));
      }
      // Texts as text, at the pixel sizes of the chart's fonts.
      static const QRegularExpression text(QStringLiteral("<text[^>]*font-size=\"(\\d+)\"[^>]*>([^<]*)</text>"));
      QSet<int> sizes;
      for (const QRegularExpressionMatch& m : text.globalMatch(svg)) {
        sizes.insert(m.captured(1).toInt());
        texts << m.captured(2);
      }
      QSet<int> fontSizes;
      for (TOstrel* chart : {shown.Form.Ostrel1, shown.Form.Ostrel2})
        for (int cap : {8, 10}) fontSizes.insert((chart->ScaledFontSize(cap) * 96 + 36) / 72);
      QVERIFY(!sizes.isEmpty());
      QVERIFY2(fontSizes.contains(sizes), qPrintable(QStringLiteral("%1 sizes").arg(sizes.size())));
    } else {
      const QString png = dir.filePath(QStringLiteral("page"));
      int status = -1;
      Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                        QStringLiteral("-singlefile"), QStringLiteral("-aa"), QStringLiteral("no"),
                                        QStringLiteral("-aaVector"), QStringLiteral("no"), path, png},
          &status);
      QCOMPARE(status, 0);
      back = QImage(png + QStringLiteral(".png"));
      texts << Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      const QByteArray pdf = file.readAll();
      QVERIFY(pdf.contains("/FontFile2") || pdf.contains("/FontFile"));
      QVERIFY(!pdf.contains("/Subtype /Image"));
    }
    // A PDF page is a whole number of points at least: the picture may be a pixel wider.
    QVERIFY(back.width() - area.width() <= 1 && back.height() - area.height() <= 1);
    back = back.copy(QRect(QPoint(0, 0), area.size()));
    const QImage expected = ChartsPicture(FormFigure(shown.Form));
    const double share = DifferingShare(back, expected);
    QVERIFY2(share <= kDifferingShare, qPrintable(QStringLiteral("%1 % of the pixels differ").arg(share * 100)));
    const QString probe = ProbeDifference(back, expected, Probes(shown.Form));
    QVERIFY2(probe.isEmpty(), qPrintable(probe));
    for (int i = 0; i < shown.Form.Ostrel1->Bars(); ++i) {
      const QString name = shown.Form.Ostrel1->Items.at(static_cast<std::size_t>(i)).Name;
      // Spaces apart: a script change may split a text, and pdftotext may space it.
      static const QRegularExpression space(QStringLiteral("\\s"));
      QVERIFY2(texts.join(QString()).remove(space).contains(QString(name).remove(space)), qPrintable(name));
    }
  }

  // The print-out fills the page's width and keeps the aspect.
  void printOut() {
    TShownForm shown;
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("print.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QVERIFY(PrintCharts(FormFigure(shown.Form), printer));
    const QString png = dir.filePath(QStringLiteral("page"));
    int status = -1;
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                      QStringLiteral("-singlefile"), printer.outputFileName(), png},
        &status);
    QCOMPARE(status, 0);
    const QImage page = QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    // The ink's box: 10 mm margins on a 210 mm page at 72 dpi are 28 of 595 points.
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x)
        if (page.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
    QVERIFY2(std::abs(ink.left() - 28) <= 2 && std::abs(ink.right() + 1 - 567) <= 2,
             qPrintable(QStringLiteral("ink from %1 to %2").arg(ink.left()).arg(ink.right())));
    const double aspect = static_cast<double>(ink.height()) / ink.width();
    QVERIFY2(std::abs(aspect - 551.0 / 578) < 0.01, qPrintable(QString::number(aspect)));
  }

  // The save dialog: the file's extension follows the kind chosen, a resolution and a
  // width give the scale, and the next dialog opens in the folder of the last save.
  void figureDialog() {
    TShownForm shown;
    QTemporaryDir dir;
    TFigureDialog::Remember({TFigureRequest::ChartsPng, dir.filePath(QStringLiteral("old.png")), 1, 0});
    TFigureDialog dialog(&shown.Form, FormFigure(shown.Form), QStringLiteral("set"));
    auto* kind = dialog.findChild<QComboBox*>();
    auto* path = dialog.findChild<QLineEdit*>();
    QVERIFY(kind != nullptr && path != nullptr);
    QCOMPARE(QFileInfo(path->text()).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    const QList<QPair<int, QString>> kinds{{TFigureRequest::ChartsSvg, QStringLiteral("set.svg")},
                                           {TFigureRequest::ChartsPdf, QStringLiteral("set.pdf")},
                                           {TFigureRequest::WindowPng, QStringLiteral("set.png")}};
    for (const auto& [index, name] : kinds) {
      kind->setCurrentIndex(index);
      QCOMPARE(QFileInfo(path->text()).fileName(), name);
      QCOMPARE(static_cast<int>(dialog.Request().Kind), index);
    }
    kind->setCurrentIndex(TFigureRequest::ChartsPng);
    const QList<QRadioButton*> choices = dialog.findChildren<QRadioButton*>();
    QCOMPARE(choices.size(), 2);
    choices.at(1)->setChecked(true);  // resolution and width
    dialog.findChild<QSpinBox*>()->setValue(600);
    const QList<QDoubleSpinBox*> numbers = dialog.findChildren<QDoubleSpinBox*>();
    numbers.at(1)->setValue(50.8);  // two inches
    QCOMPARE(dialog.Request().Dpi, 600.0);
    QCOMPARE(qRound(dialog.Request().Scale * ChartsRect(FormFigure(shown.Form)).width()), 1200);
  }

  // The snapshot tool's figure options, the option mistakes it refuses, the output
  // names it cannot write (refused with the extensions it can) and the sizes past the
  // budget (refused at once with the number and the limit, nothing written).
  void snapshotFigure_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QSize>("pngSize");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("ratio");  // the tool's QT_SCALE_FACTOR
    const auto row = [](const char* name, const QStringList& arguments, int status, QSize pngSize = {},
                        const QString& message = {}, const QByteArray& ratio = "1") {
      QTest::newRow(name) << arguments << status << pngSize << message << ratio;
    };
    row("charts png at 2", {"--charts", "--scale", "2", "-o", "f.png"}, 0, QSize(1156, 1102));
    row("charts svg", {"--charts", "-o", "f.svg"}, 0);
    row("charts pdf", {"--charts", "-o", "f.PDF"}, 0);
    row("window PNG", {"-o", "f.PNG"}, 0, QSize(772, 565));
    row("scale without charts", {"--scale", "2", "-o", "f.png"}, 2);
    row("scale with svg", {"--charts", "--scale", "2", "-o", "f.svg"}, 2);
    row("bad scale", {"--charts", "--scale", "0", "-o", "f.png"}, 2);
    row("charts gif", {"--charts", "-o", "f.gif"}, 2, {},
        "cannot write .gif files; with --charts the output is .png, .svg, .pdf");
    row("window bmp", {"-o", "f.bmp"}, 2, {}, "cannot write .bmp files; without --charts the output is .png");
    row("window svg", {"-o", "f.svg"}, 2, {}, "cannot write .svg files; without --charts the output is .png");
    row("no extension", {"--charts", "-o", "f"}, 2, {},
        "cannot write a name without extension; with --charts the output is .png, .svg, .pdf");
    row("size at the side limit", {"--size", "16384x24", "-o", "f.png"}, 0, QSize(16384, 24));
    row("size one past the side", {"--size", "16385x24", "-o", "f.png"}, 2, {},
        "--size 16385x24 is 16385 pixels wide; at most 16384 a side are drawn");
    row("size one past the side, high", {"--size", "24x16385", "--charts", "-o", "f.svg"}, 2, {},
        "--size 24x16385 is 16385 pixels high");
    row("size at the side limit at ratio 2", {"--size", "8192x24", "-o", "f.png"}, 0, QSize(16384, 48), {}, "2");
    row("size one past the side at ratio 2", {"--size", "8193x24", "-o", "f.png"}, 2, {},
        "--size 8193x24 at ratio 2 is 16386 pixels wide", "2");
    row("size far past", {"--size", "99999x99999", "--charts", "-o", "f.pdf"}, 2, {},
        "--size 99999x99999 is 9999800001 pixels; at most 134217728 are drawn");
    row("size of ten digits", {"--size", "1234567890x1", "-o", "f.png"}, 2, {}, "--size must be WxH");
    // 578 x 551 charts at 16 are 81 Mpx, within; in a window of 1400 x 1000 they are not.
    row("charts at 16 past the budget", {"--size", "1400x1000", "--charts", "--scale", "16", "-o", "f.png"}, 2, {},
        "pixels; at most 134217728 are drawn");
  }
  void snapshotFigure() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QSize, pngSize);
    QFETCH(QString, message);
    QFETCH(QByteArray, ratio);
    QTemporaryDir dir;
    const QString out = dir.filePath(arguments.last());
    arguments.last() = out;
    int exit = -1;
    QString err;
    const QByteArray inherited = qgetenv("QT_SCALE_FACTOR");
    qputenv("QT_SCALE_FACTOR", ratio);
    // The messages read in English (the tests' C locale is Russian's).
    Run(QStringLiteral(PHASE_SNAPSHOT), QStringList{QStringLiteral("--lang"), QStringLiteral("en")} + arguments, &exit,
        &err);
    qputenv("QT_SCALE_FACTOR", inherited);
    QCOMPARE(exit, status);
    QCOMPARE(QFileInfo::exists(out), status == 0);
    if (pngSize.isValid()) {
      QImageReader reader(out);
      QCOMPARE(reader.format(), QByteArray("png"));
      QCOMPARE(reader.size(), pngSize);
    }
    if (!message.isEmpty()) QVERIFY2(err.contains(message), qPrintable(err));
  }

  // The budgets at their edges: a raster picture's sides and pixels in all, a vector
  // figure's sides.
  void budgets_data() {
    QTest::addColumn<bool>("raster");
    QTest::addColumn<qlonglong>("width");
    QTest::addColumn<qlonglong>("height");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("raster at the side") << true << 16384LL << 1LL << QString();
    QTest::newRow("raster one past the side") << true << 16385LL << 1LL
                                              << "x is 16385 pixels wide; at most 16384 a side are drawn";
    QTest::newRow("raster at the pixels") << true << 16384LL << 8192LL << QString();
    QTest::newRow("raster one row past the pixels") << true << 16384LL << 8193LL
                                                    << "x is 134234112 pixels; at most 134217728 are drawn";
    QTest::newRow("raster square past the pixels") << true << 11586LL << 11586LL
                                                   << "x is 134235396 pixels; at most 134217728 are drawn";
    QTest::newRow("vector at the side") << false << 16384LL << 16384LL << QString();
    QTest::newRow("vector one past the side") << false << 10LL << 16385LL
                                              << "x is 16385 logical pixels high; at most 16384 a side are drawn";
  }
  void budgets() {
    QFETCH(bool, raster);
    QFETCH(qlonglong, width);
    QFETCH(qlonglong, height);
    QFETCH(QString, refusal);
    const QString x = QStringLiteral("x");
    QCOMPARE(raster ? RasterBudgetError(x, width, height) : VectorBudgetError(x, width, height), refusal);
  }

  // The export function refuses what it cannot write and what is past the budget, at
  // once, with the reason, and leaves no file.
  void saveRefusal_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QString>("reason");
    QTest::newRow("bmp") << "f.bmp" << 1.0 << "cannot write \"bmp\" files; the figure is written as png, svg, pdf";
    QTest::newRow("no extension") << "f" << 1.0 << "cannot write \"\" files";
    // 578 x 551 logical pixels at 21.04: 12162 x 11594 = 141006228 pixels.
    QTest::newRow("png past the pixels") << "f.png" << 21.04 << "is 141006228 pixels; at most 134217728 are drawn";
  }
  void saveRefusal() {
    QFETCH(QString, name);
    QFETCH(qreal, scale);
    QFETCH(QString, reason);
    TShownForm shown;
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QString error;
    QVERIFY(!SaveCharts(FormFigure(shown.Form), path, scale, &error));
    QVERIFY2(error.startsWith(path + QStringLiteral(": cannot write the figure: ")), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY(!QFileInfo::exists(path));
  }

  // A figure says what it shows: the title, the shown temperature, the unit and the
  // reference temperature in the file's metadata, as readers show them.
  void metadata_data() {
    QTest::addColumn<QString>("suffix");
    QTest::newRow("png") << QStringLiteral("png");
    QTest::newRow("svg") << QStringLiteral("svg");
    QTest::newRow("pdf") << QStringLiteral("pdf");
  }
  void metadata() {
    QFETCH(QString, suffix);
    TShownForm shown;
    const TFigureInfo info{QStringLiteral("Оливин & шпинель"), QStringLiteral("1100 °C"),
                           QStringLiteral("Массовая доля в %"), QStringLiteral("700 °C"), QStringLiteral("tester")};
    const TFigure figure = FigureOf(&shown.Form, {shown.Form.Ostrel1, shown.Form.Ostrel2}, info);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.") + suffix);
    QString error;
    QVERIFY2(SaveCharts(figure, path, suffix == QLatin1String("png") ? 2 : 1, &error), qPrintable(error));
    const QString description = QStringLiteral("T = 1100 °C; Массовая доля в %; относительно T = 700 °C");
    if (suffix == QLatin1String("pdf")) {
      QCOMPARE(MetadataText(path, QStringLiteral("Title")), info.Title + QStringLiteral(", ") + description);
      QCOMPARE(MetadataText(path, QStringLiteral("Creator")), info.Creator);
    } else if (suffix == QLatin1String("svg")) {
      QCOMPARE(MetadataText(path, QStringLiteral("Title")), info.Title);
      QCOMPARE(MetadataText(path, QStringLiteral("Description")), description + QStringLiteral("\n") + info.Creator);
    } else {
      QCOMPARE(MetadataText(path, QStringLiteral("Title")), info.Title);
      QCOMPARE(MetadataText(path, QStringLiteral("Description")), description);
      QCOMPARE(MetadataText(path, QStringLiteral("Software")), info.Creator);
    }
  }

  // The window's figure names the shown and, with the marks on, the reference
  // temperature of a series, and the unit the charts show.
  void formFigure() {
    TShownForm shown;
    TForm1& form = shown.Form;
    TDataSeries series = SeriesFromDataSet(form.DataSet());
    series.ExplicitReference = false;
    series.States = {series.States.front(), series.States.front(), series.States.front()};
    series.States[0].Temperature = 700;
    series.States[1].Temperature = 850.5;
    series.States[2].Temperature = 1100;
    form.Data().Open(series, QString(), 1, 0);
    TFigureInfo info = FormFigure(form).Info;
    QCOMPARE(info.Temperature, QStringLiteral("850.5 °C"));
    QCOMPARE(info.Reference, QStringLiteral("700 °C"));
    QCOMPARE(info.Unit, form.Ostrel1->Caption());
    QCOMPARE(info.Title, form.Ostrel1->Title());
    QCOMPARE(info.Creator, form.windowTitle());
    QCOMPARE(FigureBaseName(QStringLiteral("set"), info), QStringLiteral("set-850.5C"));
    form.CheckBox3->SetChecked(false);
    info = FormFigure(form).Info;
    QCOMPARE(info.Reference, QString());
    QVERIFY(!FigureDescription(info).contains(QLatin1String("700")));
  }

  // The dialog writes its choices when accepted, not while they change, and refuses a
  // PNG past the budget in place.
  void figureDialogSettings() {
    TShownForm shown;
    QTemporaryDir dir;
    TFigureDialog::Remember({TFigureRequest::ChartsPng, dir.filePath(QStringLiteral("old.png")), 1, 0});
    FigureSettings().setValue(QStringLiteral("figure/scale"), 2.0);
    FigureSettings().setValue(QStringLiteral("figure/by-print"), false);
    TFigureDialog dialog(&shown.Form, FormFigure(shown.Form), QStringLiteral("set"));
    auto* save = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);
    const QList<QDoubleSpinBox*> numbers = dialog.findChildren<QDoubleSpinBox*>();
    numbers.at(0)->setValue(3);  // the scale
    QCOMPARE(FigureSettings().value(QStringLiteral("figure/scale")).toDouble(), 2.0);
    // 2400 dpi over a metre: 94488 pixels wide.
    dialog.findChildren<QRadioButton*>().at(1)->setChecked(true);
    dialog.findChild<QSpinBox*>()->setValue(2400);
    numbers.at(1)->setValue(1000);
    QVERIFY(!save->isEnabled());
    QVERIFY2(dialog.Refusal().contains(QLatin1String("at most")), qPrintable(dialog.Refusal()));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(FigureSettings().value(QStringLiteral("figure/by-print")).toBool(), false);
    numbers.at(1)->setValue(100);
    QVERIFY(save->isEnabled());
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(FigureSettings().value(QStringLiteral("figure/scale")).toDouble(), 3.0);
    QCOMPARE(FigureSettings().value(QStringLiteral("figure/by-print")).toBool(), true);
    QCOMPARE(FigureSettings().value(QStringLiteral("figure/dpi")).toInt(), 2400);
  }
};

QTEST_MAIN(TestFigures)
#include "tst_figures.moc"
