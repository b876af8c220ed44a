// TGraphicControl: repaint requests, the on-screen picture, drawing outside Paint, the
// repaints the platform makes for reasons of its own, the mouse methods and their
// events, and exceptions kept inside the control.
#include "platform/GraphicControl.h"
#include "tests/OpaquePixels.h"

#include <QApplication>
#include <QCommonStyle>
#include <QPalette>
#include <QWindow>
#include <QtTest>

#include <stdexcept>

namespace {

// Counts paints; can paint a colour of its choice, throw, or ask for another paint.
class TProbe : public TGraphicControl {
 public:
  int Paints = 0;
  int PaintEvents = 0;  // Qt's repaints of the widget, with or without Paint
  TColor Fill = clBtnFace;
  bool Throw = false;
  bool InvalidateWhilePainting = false;
  bool ThrowFromMouse = false;
  struct TCall {
    QString Kind;
    TMouseButton Button;
    TShiftState Shift;
    QPoint At;
  };
  QList<TCall> Calls;

 protected:
  void paintEvent(QPaintEvent* event) override {
    ++PaintEvents;
    TGraphicControl::paintEvent(event);
  }
  void Paint() override {
    ++Paints;
    if (Fill == clBtnFace) {
      TGraphicControl::Paint();
    } else {
      Canvas->Brush->Color = Fill;
      Canvas->FillRect(ClientRect());
    }
    if (InvalidateWhilePainting) Invalidate();
    if (Throw) throw std::runtime_error("paint failed");
  }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    Calls.append({QStringLiteral("down"), button, shift, QPoint(x, y)});
    TGraphicControl::MouseDown(button, shift, x, y);
    if (ThrowFromMouse) throw std::runtime_error("handler failed");
  }
  void MouseMove(TShiftState shift, int x, int y) override {
    Calls.append({QStringLiteral("move"), mbLeft, shift, QPoint(x, y)});
    TGraphicControl::MouseMove(shift, x, y);
  }
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
    Calls.append({QStringLiteral("up"), button, shift, QPoint(x, y)});
    TGraphicControl::MouseUp(button, shift, x, y);
  }
};

// What happens to a shown control between a drawing outside Paint and the check.
enum class TPlatformEvent { HideShow, ApplicationPalette, WidgetPalette, Style, Screen, Update, Grab };

// Restores the application palette when it goes.
struct TPaletteGuard {
  QPalette Saved = QApplication::palette();
  ~TPaletteGuard() { QApplication::setPalette(Saved); }
};

}  // namespace

Q_DECLARE_METATYPE(TPlatformEvent)

class TestGraphicControl : public QObject {
  Q_OBJECT

 private slots:
  void repaintIsPendingFromInvalidateToPaint();
  void pictureFollowsTheSizeAndShowsPaint();
  void drawingOutsidePaintStaysUntilTheNextPaint();
  void platformRepaints_data();
  void platformRepaints();
  void paintFailureStaysInside();
  void mouseMethodsGetButtonShiftAndPosition_data();
  void mouseMethodsGetButtonShiftAndPosition();
  void mouseEventsFireWithTheControlAsSender();
};

void TestGraphicControl::repaintIsPendingFromInvalidateToPaint() {
  TProbe control;
  QVERIFY(control.testAttribute(Qt::WA_OpaquePaintEvent));
  QVERIFY(control.RepaintPending());  // never painted
  control.PaintNow();
  QVERIFY(!control.RepaintPending());
  QCOMPARE(control.Paints, 1);
  control.Invalidate();
  QVERIFY(control.RepaintPending());
  QCOMPARE(control.Paints, 1);  // later, not now
  control.PaintNow();
  QVERIFY(!control.RepaintPending());
  // A request made while painting asks for one more paint.
  control.InvalidateWhilePainting = true;
  control.PaintNow();
  QVERIFY(control.RepaintPending());
}

void TestGraphicControl::pictureFollowsTheSizeAndShowsPaint() {
  TProbe control;
  control.SetWidth(40);
  control.SetHeight(25);
  QCOMPARE(control.Width(), 40);
  QCOMPARE(control.Height(), 25);
  QCOMPARE(control.ClientRect(), Rect(0, 0, 40, 25));
  control.PaintNow();
  QCOMPARE(control.ScreenImage().size(), QSize(40, 25));
  QCOMPARE(control.ScreenImage().pixel(39, 24), Rgb(clBtnFace));

  // What the widget shows on screen is the picture.
  control.Fill = clNavy;
  control.Invalidate();
  const QImage shown = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(control.Paints, 2);
  QCOMPARE(shown.size(), QSize(40, 25));
  QCOMPARE(shown.pixel(0, 0), qRgb(0, 0, 128));
  QCOMPARE(shown, control.ScreenImage());
}

void TestGraphicControl::drawingOutsidePaintStaysUntilTheNextPaint() {
  TProbe control;
  control.resize(30, 20);
  control.show();
  QVERIFY(QTest::qWaitForWindowExposed(&control));
  QTRY_VERIFY(!control.RepaintPending());
  const int paints = control.Paints;

  control.Canvas->Brush->Color = clRed;
  control.Canvas->FillRect(Rect(5, 5, 10, 10));
  QCOMPARE(control.ScreenImage().pixel(7, 7), qRgb(255, 0, 0));
  // Showing it costs no paint, and the widget shows it.
  QCoreApplication::processEvents();
  QCOMPARE(control.Paints, paints);
  QCOMPARE(control.grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(7, 7), qRgb(255, 0, 0));

  control.Invalidate();
  QTRY_VERIFY(!control.RepaintPending());
  QVERIFY(control.Paints > paints);
  QCOMPARE(control.ScreenImage().pixel(7, 7), Rgb(clBtnFace));
}

void TestGraphicControl::platformRepaints_data() {
  QTest::addColumn<TPlatformEvent>("happening");
  QTest::addColumn<bool>("paints");
  QTest::addColumn<QRgb>("paper");  // the colour Paint fills with now; 0: the button face as it was

  // Reasons of the platform's own: Paint runs, the call-out goes.
  QTest::newRow("hidden and shown again") << TPlatformEvent::HideShow << true << QRgb(0);
  QTest::newRow("application palette, new button colour")
      << TPlatformEvent::ApplicationPalette << true << qRgb(10, 200, 30);
  QTest::newRow("widget palette") << TPlatformEvent::WidgetPalette << true << QRgb(0);
  QTest::newRow("style") << TPlatformEvent::Style << true << QRgb(0);
  QTest::newRow("screen") << TPlatformEvent::Screen << true << QRgb(0);
  // Pixels the control already showed, asked for again: the picture as it stands. (An
  // expose of the window is served from Qt's backing store without a paint event.)
  QTest::newRow("update") << TPlatformEvent::Update << false << QRgb(0);
  QTest::newRow("grab") << TPlatformEvent::Grab << false << QRgb(0);
}

void TestGraphicControl::platformRepaints() {
  QFETCH(TPlatformEvent, happening);
  QFETCH(bool, paints);
  QFETCH(QRgb, paper);
  const TPaletteGuard guard;
  const QRgb buttonFace = Rgb(clBtnFace);
  QCommonStyle style;  // outlives the control
  TProbe control;
  control.resize(30, 20);
  control.show();
  QVERIFY(QTest::qWaitForWindowExposed(&control));
  QTRY_VERIFY(!control.RepaintPending());
  const int before = control.Paints;
  // A call-out: drawn on the canvas outside Paint.
  control.Canvas->Brush->Color = clRed;
  control.Canvas->FillRect(Rect(5, 5, 10, 10));
  QCoreApplication::processEvents();
  const int shown = control.PaintEvents;

  switch (happening) {
    case TPlatformEvent::HideShow:
      control.hide();
      QCoreApplication::processEvents();
      control.show();
      QVERIFY(QTest::qWaitForWindowExposed(&control));
      break;
    case TPlatformEvent::ApplicationPalette: {
      QPalette palette = QApplication::palette();
      palette.setColor(QPalette::Button, QColor(10, 200, 30));
      QApplication::setPalette(palette);
      break;
    }
    case TPlatformEvent::WidgetPalette: {
      QPalette palette = control.palette();
      palette.setColor(QPalette::Window, QColor(1, 2, 3));
      control.setPalette(palette);
      break;
    }
    case TPlatformEvent::Style:
      control.setStyle(&style);
      break;
    case TPlatformEvent::Screen:
      QVERIFY(control.windowHandle() != nullptr);
      emit control.windowHandle()->screenChanged(control.screen());
      break;
    case TPlatformEvent::Update:
      control.update();
      break;
    case TPlatformEvent::Grab:
      (void)control.grab();
      break;
  }
  if (paints) {
    QTRY_VERIFY(control.Paints > before);
    QTRY_VERIFY(!control.RepaintPending());
    QCOMPARE(control.ScreenImage().pixel(7, 7), paper != 0 ? paper : buttonFace);
  } else {
    // Qt repainted the widget, from the kept picture.
    QTRY_VERIFY(control.PaintEvents > shown);
    QCOMPARE(control.Paints, before);
    QCOMPARE(control.ScreenImage().pixel(7, 7), qRgb(255, 0, 0));
  }
  // What the widget shows is the picture.
  QCOMPARE(control.grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(7, 7),
           control.ScreenImage().pixel(7, 7));
}

void TestGraphicControl::paintFailureStaysInside() {
  TProbe control;
  control.resize(10, 10);
  control.Throw = true;
  // Caught and reported, on either path.
  QTest::ignoreMessage(QtWarningMsg, "event handler failed: paint failed");
  control.PaintNow();
  QCOMPARE(control.Paints, 1);
  control.Invalidate();
  QTest::ignoreMessage(QtWarningMsg, "event handler failed: paint failed");
  control.grab();  // the paint event path
  QCOMPARE(control.Paints, 2);
}

void TestGraphicControl::mouseMethodsGetButtonShiftAndPosition_data() {
  QTest::addColumn<int>("qtButton");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<int>("button");
  QTest::addColumn<unsigned>("shift");  // at the press; the release drops the button
  QTest::newRow("left") << int(Qt::LeftButton) << int(Qt::NoModifier) << int(mbLeft) << unsigned(ssLeft);
  QTest::newRow("right with shift") << int(Qt::RightButton) << int(Qt::ShiftModifier) << int(mbRight)
                                    << unsigned(ssRight | ssShift);
  QTest::newRow("middle with ctrl and alt")
      << int(Qt::MiddleButton) << int(Qt::ControlModifier | Qt::AltModifier) << int(mbMiddle)
      << unsigned(ssMiddle | ssCtrl | ssAlt);
}

void TestGraphicControl::mouseMethodsGetButtonShiftAndPosition() {
  QFETCH(int, qtButton);
  QFETCH(int, modifiers);
  QFETCH(int, button);
  QFETCH(unsigned, shift);
  TProbe control;
  control.resize(50, 40);
  const auto mods = Qt::KeyboardModifiers(modifiers);
  QTest::mousePress(&control, Qt::MouseButton(qtButton), mods, QPoint(12, 7));
  QTest::mouseMove(&control, QPoint(20, 9));
  QTest::mouseRelease(&control, Qt::MouseButton(qtButton), mods, QPoint(21, 30));
  // A double click as the system delivers it: press, release, double-click, release.
  QTest::mousePress(&control, Qt::MouseButton(qtButton), mods, QPoint(3, 4));
  QTest::mouseRelease(&control, Qt::MouseButton(qtButton), mods, QPoint(3, 4));
  QTest::mouseDClick(&control, Qt::MouseButton(qtButton), mods, QPoint(3, 4));
  QTest::mouseRelease(&control, Qt::MouseButton(qtButton), mods, QPoint(3, 4));

  // Down, move (button held), up, then the double click: down, up, down with ssDouble, up.
  QCOMPARE(control.Calls.size(), 7);
  const TProbe::TCall& down = control.Calls[0];
  QCOMPARE(down.Kind, QStringLiteral("down"));
  QCOMPARE(int(down.Button), button);
  QCOMPARE(down.Shift, shift);
  QCOMPARE(down.At, QPoint(12, 7));
  QCOMPARE(control.Calls[1].Kind, QStringLiteral("move"));
  QCOMPARE(control.Calls[1].At, QPoint(20, 9));
  QVERIFY(control.Calls[1].Shift & (ssLeft | ssRight | ssMiddle));
  const TProbe::TCall& up = control.Calls[2];
  QCOMPARE(up.Kind, QStringLiteral("up"));
  QCOMPARE(int(up.Button), button);
  QCOMPARE(up.At, QPoint(21, 30));
  QCOMPARE(up.Shift & (ssLeft | ssRight | ssMiddle), 0u);
  QCOMPARE(control.Calls[5].Kind, QStringLiteral("down"));
  QCOMPARE(control.Calls[5].Shift, shift | ssDouble);
  QCOMPARE(control.Calls[3].Shift & ssDouble, 0u);
}

void TestGraphicControl::mouseEventsFireWithTheControlAsSender() {
  TProbe control;
  control.resize(50, 40);
  control.show();  // moves without a button reach only a shown window
  QVERIFY(QTest::qWaitForWindowExposed(&control));
  QList<QString> log;
  TObject* sender = nullptr;
  control.SetOnMouseDown([&](TObject* s, TMouseButton b, TShiftState, int x, int y) {
    sender = s;
    log.append(QStringLiteral("down %1 %2,%3").arg(int(b)).arg(x).arg(y));
  });
  control.SetOnMouseMove([&](TObject*, TShiftState, int x, int y) { log.append(QStringLiteral("move %1,%2").arg(x).arg(y)); });
  control.SetOnMouseUp([&](TObject*, TMouseButton b, TShiftState, int x, int y) {
    log.append(QStringLiteral("up %1 %2,%3").arg(int(b)).arg(x).arg(y));
  });
  QTest::mousePress(&control, Qt::RightButton, {}, QPoint(4, 5));
  QTest::mouseRelease(&control, Qt::RightButton, {}, QPoint(6, 7));
  // Moves are reported without a button held too.
  QTest::mouseMove(&control, QPoint(8, 9));
  QCOMPARE(sender, static_cast<TObject*>(&control));
  QCOMPARE(log, (QList<QString>{QStringLiteral("down 1 4,5"), QStringLiteral("up 1 6,7"), QStringLiteral("move 8,9")}));

  // A handler that throws is stopped at the control; the next press still arrives.
  control.ThrowFromMouse = true;
  QTest::ignoreMessage(QtWarningMsg, "event handler failed: handler failed");
  QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(1, 1));
  QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(1, 1));
  QCOMPARE(log.size(), 5);
}

QTEST_MAIN(TestGraphicControl)
#include "tst_graphiccontrol.moc"
