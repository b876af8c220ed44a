// A window moved between screens of different device pixel ratios: its charts paint
// again at the ratio of the screen the window is on now (their picture has that ratio and
// is, pixel for pixel, the chart drawn through a painter at it, not the ratio-1 picture
// magnified), and back on a screen of ratio 1 it is again, pixel for pixel, what the own
// rasteriser paints.
//
// The screens are the offscreen platform's, side by side, each with its own ratio, from
// a configuration file written before the application starts (see main below).
#include "chart/Ostrel.h"
#include "viewer/Unit1.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>

namespace {

// The screens, left to right, each kScreenWidth x kScreenHeight logical pixels.
constexpr qreal kRatios[] = {1, 2, 1.5, 3};
constexpr int kScreenWidth = 1200, kScreenHeight = 900;

QString ScreensConfiguration() {
  QStringList screens;
  for (int i = 0; i < static_cast<int>(std::size(kRatios)); ++i)
    screens << QStringLiteral(R"({"name": "screen %1", "x": %2, "y": 0, "width": %3, "height": %4,)"
                              R"( "logicalDpi": 96, "dpr": %5})")
                   .arg(i)
                   .arg(i * kScreenWidth)
                   .arg(kScreenWidth)
                   .arg(kScreenHeight)
                   .arg(kRatios[i]);
  return QStringLiteral(R"({"screens": [%1]})").arg(screens.join(QStringLiteral(", ")));
}

// The chart's picture drawn afresh at ratio through a painter: what the screen's picture
// at that ratio must be.
QImage PaintedAt(TOstrel* chart, qreal ratio) {
  QImage picture(static_cast<int>(std::ceil(chart->width() * ratio)), static_cast<int>(std::ceil(chart->height() * ratio)),
                 QImage::Format_RGB32);
  picture.fill(0xFF000000u);
  picture.setDevicePixelRatio(ratio);
  QPainter painter(&picture);
  chart->Render(painter);
  return picture;
}

// Device rows that are not a copy of the row above, in a picture of a whole ratio r: 0
// for a ratio-1 picture magnified r times (where every row repeats r times).
int UnrepeatedRows(const QImage& device, int r) {
  const QImage d = device.convertToFormat(QImage::Format_RGB32);
  int unrepeated = 0;
  for (int y = 0; y < d.height(); ++y)
    if (y % r != 0 && std::memcmp(d.constScanLine(y), d.constScanLine(y - 1), d.bytesPerLine()) != 0) ++unrepeated;
  return unrepeated;
}

}  // namespace

class TestScreenMove : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void chartsFollowTheScreen_data();
  void chartsFollowTheScreen();
};

void TestScreenMove::initTestCase() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  QCOMPARE(screens.size(), static_cast<qsizetype>(std::size(kRatios)));
  for (int i = 0; i < screens.size(); ++i) QCOMPARE(screens[i]->devicePixelRatio(), kRatios[i]);
}

void TestScreenMove::chartsFollowTheScreen_data() {
  QTest::addColumn<int>("to");  // the screen the window is moved to, from screen 0 (ratio 1)
  for (int i = 1; i < static_cast<int>(std::size(kRatios)); ++i)
    QTest::addRow("to ratio %g and back", kRatios[i]) << i;
}

void TestScreenMove::chartsFollowTheScreen() {
  QFETCH(int, to);
  const qreal ratio = kRatios[to];

  TForm1 form;
  form.move(40, 40);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QTRY_VERIFY(form.Ostrel1->Painted && form.Ostrel2->Painted);
  TOstrel* const charts[] = {form.Ostrel1, form.Ostrel2};
  for (TOstrel* chart : charts) {
    QCOMPARE(chart->ScreenImage().devicePixelRatio(), 1.0);
    QCOMPARE(chart->ScreenImage(), chart->RenderPixels());
  }

  form.move(to * kScreenWidth + 40, 40);
  QTRY_COMPARE(form.screen(), QGuiApplication::screens()[to]);
  for (TOstrel* chart : charts) {
    QTRY_COMPARE(chart->ScreenImage().devicePixelRatio(), ratio);
    const QImage& device = chart->ScreenImage();
    QCOMPARE(device, PaintedAt(chart, ratio));
    if (ratio == std::floor(ratio))
      QVERIFY2(UnrepeatedRows(device, static_cast<int>(ratio)) >= 20, "a ratio-1 picture magnified");
  }

  form.move(40, 40);
  QTRY_COMPARE(form.screen(), QGuiApplication::screens()[0]);
  for (TOstrel* chart : charts) {
    QTRY_COMPARE(chart->ScreenImage().devicePixelRatio(), 1.0);
    QCOMPARE(chart->ScreenImage(), chart->RenderPixels());
  }
}

// The offscreen platform's screens come from a file named on the platform's options,
// read when the application starts.
int main(int argc, char* argv[]) {
  QTemporaryDir folder;
  if (!folder.isValid()) return 2;
  const QString path = folder.filePath(QStringLiteral("screens.json"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(ScreensConfiguration().toUtf8()) < 0) return 2;
  file.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
  // The ratios are the screens' own: scaling on, no scale factor over them.
  qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  QApplication application(argc, argv);
  TestScreenMove test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "tst_screenmove.moc"
