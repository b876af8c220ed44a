// TGraphicControl on a screen of device pixel ratio 2 (set before Qt starts: a screen's
// ratio is fixed for the process): what a paint leaves uncovered keeps the picture of
// before, as at ratio 1, over any number of paints; a fresh picture (a new size) is black
// there; and what the widget shows is the picture.
#include "platform/GraphicControl.h"

#include <QApplication>
#include <QtTest>

namespace {

constexpr QRgb kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kBlack = 0xFF000000u;

// Paints the whole control red, or only a blue box at (5, 5) - (10, 10).
class TPartial : public TGraphicControl {
 public:
  bool Whole = true;

 protected:
  void Paint() override {
    Canvas->Brush->Style = bsSolid;
    Canvas->Brush->Color = Whole ? clRed : clBlue;
    Canvas->FillRect(Whole ? ClientRect() : Rect(5, 5, 10, 10));
  }
};

QImage Shown(TGraphicControl& control) {
  QImage pixels = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
  pixels.setDevicePixelRatio(1);
  return pixels;
}

QImage Picture(TGraphicControl& control) {
  QImage pixels = control.ScreenImage().convertToFormat(QImage::Format_RGB32);
  pixels.setDevicePixelRatio(1);
  return pixels;
}

}  // namespace

class TestGraphicControlRatio2 : public QObject {
  Q_OBJECT

 private slots:
  void partialPaintKeepsThePictureOfBefore_data() {
    QTest::addColumn<bool>("resized");
    QTest::addColumn<int>("partialPaints");
    QTest::addColumn<QRgb>("around");
    QTest::newRow("one partial paint") << false << 1 << kRed;
    QTest::newRow("three partial paints") << false << 3 << kRed;
    QTest::newRow("partial paint after a resize") << true << 1 << kBlack;
  }
  void partialPaintKeepsThePictureOfBefore() {
    QFETCH(bool, resized);
    QFETCH(int, partialPaints);
    QFETCH(QRgb, around);
    TPartial control;
    control.resize(30, 20);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    QCOMPARE(control.devicePixelRatioF(), 2.0);
    control.PaintNow();
    QCOMPARE(Picture(control).pixel(40, 30), kRed);

    control.Whole = false;
    if (resized) control.resize(32, 20);
    for (int i = 0; i < partialPaints; ++i) control.PaintNow();
    const QImage picture = Picture(control);
    QCOMPARE(picture.size(), QSize(2 * control.width(), 2 * control.height()));
    // The box covers device pixels 10 ... 19 each way; around it the picture of before.
    QCOMPARE(picture.pixel(10, 10), kBlue);
    QCOMPARE(picture.pixel(19, 19), kBlue);
    QCOMPARE(picture.pixel(9, 10), around);
    QCOMPARE(picture.pixel(20, 19), around);
    QCOMPARE(picture.pixel(2 * control.width() - 1, 2 * control.height() - 1), around);
    QCOMPARE(Shown(control), picture);
  }
};

int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", "2");
  qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
  QApplication app(argc, argv);
  TestGraphicControlRatio2 test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_graphiccontrol_ratio2.moc"
