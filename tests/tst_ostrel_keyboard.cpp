// The chart from the keyboard alone: the marker keys, selection and the call-out as the
// mouse does them at a bar's centre, and the focus frame that only a focused chart shows.
#include "chart/Ostrel.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QtTest>

#include <memory>

namespace {

// Everything the chart's events report, in order: "down L 3 130 140", "bar 3", ...
struct TRecorder {
  QStringList Log;
  void Attach(TOstrel& chart) {
    auto button = [](TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; };
    chart.SetOnMouseDown([this, button](TObject*, TMouseButton b, TShiftState s, int x, int y) {
      Log << QStringLiteral("down %1 %2 %3 %4").arg(button(b)).arg(s).arg(x).arg(y);
    });
    chart.SetOnMouseUp([this, button](TObject*, TMouseButton b, TShiftState s, int x, int y) {
      Log << QStringLiteral("up %1 %2 %3 %4").arg(button(b)).arg(s).arg(x).arg(y);
    });
    chart.SetOnBarDown([this, &chart](TObject*) { Log << QStringLiteral("bar %1").arg(chart.CurrentBar()); });
  }
};

// A shown and painted chart of Bars bars in a window of its own, size w x h.
std::unique_ptr<TOstrel> MakeChart(int Bars, int w, int h, bool DownBar = true) {
  auto chart = std::make_unique<TOstrel>();
  chart->resize(w, h);
  chart->SetBars(static_cast<std::uint8_t>(Bars));
  chart->SetDownBar(DownBar);
  for (int k = 0; k < Bars; ++k) {
    chart->Items[k].Name = QStringLiteral("Bar%1").arg(k + 1);
    chart->Items[k].Color = k % 2 ? clNavy : clAqua;
    chart->Items[k].Value = 10.0f + 5.0f * static_cast<float>(k);
  }
  chart->show();
  if (!QTest::qWaitForWindowExposed(chart.get())) qWarning("chart not exposed");
  chart->PaintNow();
  QCoreApplication::processEvents();
  return chart;
}

// Gives the chart the focus as Tab does, and lets the repaint happen. (As the only
// widget of its window, the chart also receives the focus when the window is activated.)
void Focus(TOstrel& chart) {
  QApplication::setActiveWindow(&chart);
  chart.clearFocus();
  chart.setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  if (chart.RepaintPending()) chart.PaintNow();
}

void Settle(TOstrel& chart) {
  QCoreApplication::processEvents();
  if (chart.RepaintPending()) chart.PaintNow();
}

// Presses keys given as text: "R" Right, "L" Left, "H" Home, "E" End.
void Move(TOstrel& chart, const QString& keys) {
  for (QChar c : keys) {
    const Qt::Key key = c == 'R' ? Qt::Key_Right : c == 'L' ? Qt::Key_Left : c == 'H' ? Qt::Key_Home : Qt::Key_End;
    QTest::keyClick(&chart, key);
  }
}

void SendKey(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods, bool repeat = false) {
  QKeyEvent event(type, key, mods, QString(), repeat);
  QApplication::sendEvent(w, &event);
}

}  // namespace

class TestOstrelKeyboard : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  void markerKeys_data() {
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("marked");
    QTest::newRow("starts on the current bar") << 5 << 3 << "" << 3;
    QTest::newRow("starts on bar 1 without a current bar") << 5 << 0 << "" << 1;
    QTest::newRow("right") << 5 << 3 << "R" << 4;
    QTest::newRow("left") << 5 << 3 << "LL" << 1;
    QTest::newRow("left stops at the first") << 5 << 1 << "LLL" << 1;
    QTest::newRow("right stops at the last") << 5 << 4 << "RRR" << 5;
    QTest::newRow("end, home, right") << 16 << 7 << "EHR" << 2;
    QTest::newRow("one bar") << 1 << 1 << "RLE" << 1;
  }
  void markerKeys() {
    QFETCH(int, bars);
    QFETCH(int, current);
    QFETCH(QString, keys);
    QFETCH(int, marked);
    auto chart = MakeChart(bars, 560, 330);
    chart->SetCurrentBar(static_cast<std::uint8_t>(current));
    Settle(*chart);
    TRecorder events;
    events.Attach(*chart);
    Focus(*chart);
    Move(*chart, keys);
    QCOMPARE(chart->KeyBar(), marked);
    QCOMPARE(chart->CurrentBar(), current);  // moving the marker selects nothing
    QVERIFY(events.Log.isEmpty());
    // Fewer bars than the marked one: the marker holds within the bars.
    chart->SetBars(1);
    QCOMPARE(chart->KeyBar(), 1);
  }

  // Space and Enter act as a left click on the marked bar's centre: the same events with
  // the same arguments as a real click there, and the same selection.
  void selectKeys_data() {
    QTest::addColumn<int>("bars");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("bar");
    QTest::newRow("space, bar 4 of 5") << 5 << QSize(560, 330) << "RRR" << int(Qt::Key_Space) << 4;
    QTest::newRow("return, bar 1 of 5") << 5 << QSize(560, 330) << "H" << int(Qt::Key_Return) << 1;
    QTest::newRow("enter, last of 16") << 16 << QSize(700, 420) << "E" << int(Qt::Key_Enter) << 16;
    QTest::newRow("space, bar 9 of 16, small") << 16 << QSize(400, 250) << "HRRRRRRRR" << int(Qt::Key_Space) << 9;
  }
  void selectKeys() {
    QFETCH(int, bars);
    QFETCH(QSize, size);
    QFETCH(QString, keys);
    QFETCH(int, key);
    QFETCH(int, bar);
    auto keyboard = MakeChart(bars, size.width(), size.height());
    auto mouse = MakeChart(bars, size.width(), size.height());
    TRecorder byKey, byMouse;
    byKey.Attach(*keyboard);
    byMouse.Attach(*mouse);

    Focus(*keyboard);
    Move(*keyboard, keys);
    QCOMPARE(keyboard->KeyBar(), bar);
    QTest::keyClick(keyboard.get(), static_cast<Qt::Key>(key));
    const TPoint at = keyboard->BarCentre(bar);
    QTest::mouseClick(mouse.get(), Qt::LeftButton, Qt::NoModifier, QPoint(at.X, at.Y));

    QCOMPARE(keyboard->CurrentBar(), bar);
    QCOMPARE(mouse->CurrentBar(), bar);
    QCOMPARE(byKey.Log, byMouse.Log);
    // The point lies on the bar itself, well inside its box.
    const TRect box = keyboard->BarRect(bar);
    QVERIFY(box.Left < at.X && at.X < box.Right - 1);
    QVERIFY(box.Top < at.Y && at.Y < box.Bottom - 1);
  }

  // Without DownBar (the lower chart) Space and Enter select nothing and fire nothing.
  void selectKeysWithoutDownBar() {
    auto chart = MakeChart(5, 560, 330, false);
    TRecorder events;
    events.Attach(*chart);
    Focus(*chart);
    QTest::keyClick(chart.get(), Qt::Key_Right);
    QTest::keyClick(chart.get(), Qt::Key_Space);
    QTest::keyClick(chart.get(), Qt::Key_Return);
    QCOMPARE(chart->CurrentBar(), 0);
    QVERIFY(events.Log.isEmpty());
  }

  // Space and Enter with Ctrl, Shift or Alt are not the chart's: they select nothing,
  // fire nothing, and the key is passed on (not accepted) to the window around.
  void modifiedSelectKeysPassOn_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("ctrl+space") << int(Qt::Key_Space) << int(Qt::ControlModifier);
    QTest::newRow("shift+space") << int(Qt::Key_Space) << int(Qt::ShiftModifier);
    QTest::newRow("alt+space") << int(Qt::Key_Space) << int(Qt::AltModifier);
    QTest::newRow("ctrl+return") << int(Qt::Key_Return) << int(Qt::ControlModifier);
  }
  void modifiedSelectKeysPassOn() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto chart = MakeChart(5, 560, 330);
    TRecorder events;
    events.Attach(*chart);
    Focus(*chart);
    QTest::keyClick(chart.get(), Qt::Key_Right);
    QCOMPARE(chart->KeyBar(), 2);
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(chart.get(), &press);
    QVERIFY(!press.isAccepted());
    QCOMPARE(chart->CurrentBar(), 0);
    QVERIFY(events.Log.isEmpty());
    // The same key without a modifier is the chart's: the control the test rests on.
    QKeyEvent plain(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(chart.get(), &plain);
    QVERIFY(plain.isAccepted());
    QCOMPARE(chart->CurrentBar(), 2);
  }

  // The Menu key and Shift+F10 hold up the call-out as the right button does: the same
  // picture as a right press at the bar's centre; release or Escape take it away.
  void calloutKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<bool>("marks");
    QTest::newRow("menu, released") << int(Qt::Key_Menu) << int(Qt::NoModifier) << false << false;
    QTest::newRow("menu, escape") << int(Qt::Key_Menu) << int(Qt::NoModifier) << true << false;
    QTest::newRow("shift+F10, released, marks on") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << false << true;
    QTest::newRow("shift+F10, escape") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true << false;
  }
  void calloutKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, escape);
    QFETCH(bool, marks);
    const auto mods = static_cast<Qt::KeyboardModifiers>(modifiers);
    auto keyboard = MakeChart(5, 560, 330);
    auto mouse = MakeChart(5, 560, 330);
    keyboard->SetSecondSerieMarks(marks);
    mouse->SetSecondSerieMarks(marks);
    Focus(*keyboard);
    QTest::keyClick(keyboard.get(), Qt::Key_Right);  // bar 2
    Settle(*keyboard);
    Settle(*mouse);
    const QImage focused = keyboard->ScreenImage().copy();
    const QImage plain = mouse->ScreenImage().copy();
    TRecorder byKey, byMouse;
    byKey.Attach(*keyboard);
    byMouse.Attach(*mouse);

    SendKey(keyboard.get(), QEvent::KeyPress, key, mods);
    // A held key repeats as release-press pairs: the call-out stays, drawn once.
    SendKey(keyboard.get(), QEvent::KeyRelease, key, mods, true);
    SendKey(keyboard.get(), QEvent::KeyPress, key, mods, true);
    const TPoint at = keyboard->BarCentre(2);
    QTest::mousePress(mouse.get(), Qt::RightButton, Qt::NoModifier, QPoint(at.X, at.Y));
    QCOMPARE(byKey.Log, byMouse.Log);
    QVERIFY(byKey.Log.size() == 1 && byKey.Log.first().startsWith("down R"));
    // The call-out is drawn over the picture exactly as the mouse's, focus frame aside:
    // the pixels that changed are the same pixels with the same colours.
    const QImage withKey = keyboard->ScreenImage();
    const QImage withMouse = mouse->ScreenImage();
    int changed = 0;
    for (int y = 0; y < withKey.height(); ++y)
      for (int x = 0; x < withKey.width(); ++x) {
        const bool byK = withKey.pixel(x, y) != focused.pixel(x, y);
        const bool byM = withMouse.pixel(x, y) != plain.pixel(x, y);
        QCOMPARE(byK, byM);
        if (byK) {
          QCOMPARE(withKey.pixel(x, y), withMouse.pixel(x, y));
          ++changed;
        }
      }
    QVERIFY(changed > 0);

    if (escape)
      QTest::keyClick(keyboard.get(), Qt::Key_Escape);
    else
      SendKey(keyboard.get(), QEvent::KeyRelease, key, mods);
    QTest::mouseRelease(mouse.get(), Qt::RightButton, Qt::NoModifier, QPoint(at.X, at.Y));
    Settle(*keyboard);
    QCOMPARE(keyboard->ScreenImage(), focused);
    QCOMPARE(byKey.Log.size(), 2);
    QCOMPARE(byKey.Log, byMouse.Log);
    // After Escape the key's own release is the user's business no more.
    SendKey(keyboard.get(), QEvent::KeyRelease, key, mods);
    QCOMPARE(byKey.Log.size(), 2);
  }

  // The focus frame shows only while the chart has the focus by the keyboard: a click
  // does not take the focus, and the focus a lone chart gets with its window shows none,
  // so a mouse-only session paints the chart alone. Tab from another control shows it.
  void focusFrame() {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* chart = new TOstrel(&window);
    chart->setGeometry(0, 30, 560, 330);
    chart->SetBars(5);
    window.resize(560, 360);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    Settle(*chart);
    const QImage plain = chart->ScreenImage().copy();
    const TPoint at = chart->BarCentre(2);
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, QPoint(at.X, at.Y));
    QCOMPARE(chart->CurrentBar(), 2);
    QVERIFY(edit->hasFocus());
    Settle(*chart);
    const QImage selected = chart->ScreenImage().copy();
    QVERIFY(selected != plain);

    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(chart->hasFocus());
    Settle(*chart);
    const QImage focused = chart->ScreenImage().copy();
    QVERIFY(focused != selected);
    // The frame and marker invert pixels on the frame's line and around the marked bar only.
    const TRect bar = chart->BarRect(chart->KeyBar());
    QCOMPARE(chart->KeyBar(), 2);
    for (int y = 0; y < focused.height(); ++y)
      for (int x = 0; x < focused.width(); ++x) {
        if (focused.pixel(x, y) == selected.pixel(x, y)) continue;
        const bool onFrame = x == 1 || y == 1 || x == chart->Width() - 2 || y == chart->Height() - 2;
        const bool onMarker = (x == bar.Left - 2 || x == bar.Right + 1 || y == bar.Top - 2 || y == bar.Bottom + 1) &&
                              x >= bar.Left - 2 && x <= bar.Right + 1 && y >= bar.Top - 2 && y <= bar.Bottom + 1;
        QVERIFY2(onFrame || onMarker, qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        QCOMPARE(focused.pixel(x, y) & 0xFFFFFF, ~selected.pixel(x, y) & 0xFFFFFF);
      }
    edit->setFocus();
    Settle(*chart);
    QCOMPARE(chart->ScreenImage(), selected);
  }

  // A chart alone in its window gets the focus with the window, and shows no frame until
  // a key reaches it.
  void loneChart() {
    auto twin = MakeChart(5, 560, 330);
    twin->clearFocus();
    Settle(*twin);
    auto chart = MakeChart(5, 560, 330);
    QApplication::setActiveWindow(chart.get());
    QVERIFY(chart->hasFocus());
    Settle(*chart);
    QCOMPARE(chart->ScreenImage(), twin->ScreenImage());
    QTest::keyClick(chart.get(), Qt::Key_Right);
    Settle(*chart);
    QVERIFY(chart->ScreenImage() != twin->ScreenImage());
  }
};

QTEST_MAIN(TestOstrelKeyboard)
#include "tst_ostrel_keyboard.moc"
