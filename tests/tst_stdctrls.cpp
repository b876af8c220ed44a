// The standard controls: panel frames and child alignment, check box and radio
// group click semantics, read-only spin edits, the timer's interval rule, and what
// becomes of an exception a handler lets escape.
#include "platform/StdCtrls.h"

#include <QApplication>
#include <QRegularExpression>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

enum class TEscape { Nothing, StdException, Other };

// A spin edit that counts its beeps instead of beeping.
class CountingSpinEdit : public TSpinEdit {
 public:
  using TSpinEdit::TSpinEdit;
  int Beeps = 0;

 protected:
  void Beep() override { ++Beeps; }
};

}  // namespace

Q_DECLARE_METATYPE(TEscape)

class TestStdCtrls : public QObject {
  Q_OBJECT

 private slots:
  // Frame widths from the outside in: edge 2 (bsSingle, outside the client area),
  // outer bevel 1, BorderWidth, inner bevel 1. An alClient child shows where the
  // frame ends; its Left/Top are relative to the client area.
  void panelFrame_data() {
    QTest::addColumn<int>("style");  // 0 bsNone, 1 bsSingle
    QTest::addColumn<int>("outer");  // TBevelCut
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("inner");
    QTest::addColumn<QRect>("child");   // in the panel's widget pixels
    QTest::addColumn<QPoint>("leftTop");  // relative to the client area
    QTest::newRow("defaults: raised outer bevel") << 0 << int(bvRaised) << 0 << int(bvNone) << QRect(1, 1, 98, 48)
                                                  << QPoint(1, 1);
    QTest::newRow("no frame at all") << 0 << int(bvNone) << 0 << int(bvNone) << QRect(0, 0, 100, 50) << QPoint(0, 0);
    QTest::newRow("edge only") << 1 << int(bvNone) << 0 << int(bvNone) << QRect(2, 2, 96, 46) << QPoint(0, 0);
    QTest::newRow("edge, raised, 3, lowered") << 1 << int(bvRaised) << 3 << int(bvLowered) << QRect(7, 7, 86, 36)
                                              << QPoint(5, 5);
  }
  void panelFrame() {
    QFETCH(int, style);
    QFETCH(int, outer);
    QFETCH(int, border);
    QFETCH(int, inner);
    QFETCH(QRect, child);
    QFETCH(QPoint, leftTop);
    TPanel panel;
    panel.SetBorderStyle(style ? bsSingle : bsNone);
    panel.SetBevelOuter(TBevelCut(outer));
    panel.SetBorderWidth(border);
    panel.SetBevelInner(TBevelCut(inner));
    panel.SetBounds(0, 0, 100, 50);
    auto* c = new TPanel(&panel);
    c->SetAlign(alClient);
    QCOMPARE(c->geometry(), child);
    QCOMPARE(QPoint(c->Left(), c->Top()), leftTop);
    // Positions given by code are client-relative as well.
    auto* d = new TPanel(&panel);
    d->SetBounds(5, 6, 10, 10);
    QCOMPARE(d->geometry().topLeft(), QPoint(5, 6) + (style ? QPoint(2, 2) : QPoint(0, 0)));
  }

  // The painted frame of a bsSingle panel: the 2-pixel sunken edge, then the raised
  // outer bevel, with the face colour inside.
  void panelPaintsItsEdge() {
    TPanel panel;
    panel.SetBorderStyle(bsSingle);
    panel.SetBounds(0, 0, 40, 30);
    const QImage image = panel.grab().toImage();
    const QPalette& p = panel.palette();
    auto at = [&image](int x, int y) { return image.pixel(x, y); };
    QCOMPARE(at(0, 10), p.color(QPalette::Dark).rgb());
    QCOMPARE(at(1, 10), p.color(QPalette::Shadow).rgb());
    QCOMPARE(at(39, 10), p.color(QPalette::Light).rgb());
    QCOMPARE(at(2, 10), p.color(QPalette::Light).rgb());  // raised bevel, left
    QCOMPARE(at(37, 10), p.color(QPalette::Dark).rgb());  // raised bevel, right
    QCOMPARE(at(20, 15), p.color(QPalette::Button).rgb());
  }

  // alTop children stack by their current Top, not by creation; alLeft takes a strip
  // of its own width; alClient the rest. A size change of an aligned child realigns.
  void alignmentOrder() {
    TPanel host;
    host.SetBevelOuter(bvNone);
    host.SetBounds(0, 0, 200, 300);
    auto* client = new TPanel(&host);
    client->SetAlign(alClient);
    auto* lower = new TPanel(&host);
    lower->SetBounds(0, 100, 10, 40);
    lower->SetAlign(alTop);
    auto* upper = new TPanel(&host);
    upper->SetBounds(0, 50, 10, 30);
    upper->SetAlign(alTop);
    auto* left = new TPanel(&host);
    left->SetBounds(0, 0, 25, 10);
    left->SetAlign(alLeft);
    QCOMPARE(lower->geometry(), QRect(0, 0, 200, 40));
    QCOMPARE(upper->geometry(), QRect(0, 40, 200, 30));
    // Moving a strip above another changes the order.
    upper->SetTop(-1);
    QCOMPARE(upper->geometry(), QRect(0, 0, 200, 30));
    QCOMPARE(lower->geometry(), QRect(0, 30, 200, 40));
    QCOMPARE(left->geometry(), QRect(0, 70, 25, 230));
    QCOMPARE(client->geometry(), QRect(25, 70, 175, 230));

    upper->SetHeight(60);
    QCOMPARE(lower->geometry(), QRect(0, 60, 200, 40));
    QCOMPARE(client->geometry(), QRect(25, 100, 175, 200));

    host.SetBounds(0, 0, 100, 120);  // smaller than the strips: the rest is empty
    QCOMPARE(client->geometry().size(), QSize(75, 20));
    host.SetBounds(0, 0, 100, 90);
    QCOMPARE(client->geometry().size(), QSize(75, 0));
  }

  // While a form loads, its stored Tops decide the order; once loaded it aligns once.
  void formHoldsAlignmentWhileLoading() {
    TForm form;
    form.BeginLoad();
    form.resize(100, 200);
    auto* second = new TPanel(&form);
    second->SetBounds(0, 60, 100, 30);
    second->SetAlign(alTop);
    auto* first = new TPanel(&form);
    first->SetBounds(0, 0, 100, 60);
    first->SetAlign(alTop);
    QCOMPARE(second->Top(), 60);  // nothing aligned yet
    form.EndLoad();
    QCOMPARE(first->geometry(), QRect(0, 0, 100, 60));
    QCOMPARE(second->geometry(), QRect(0, 60, 100, 30));
  }

  // OnClick: on every user toggle, and when code changes Checked; never for a write
  // of the value it holds.
  void checkBoxClicks() {
    TCheckBox box;
    box.resize(100, 20);
    int clicks = 0;
    TObject* sender = nullptr;
    box.SetOnClick([&](TObject* s) {
      ++clicks;
      sender = s;
    });
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, 10));
    QVERIFY(box.Checked());
    QCOMPARE(clicks, 1);
    QCOMPARE(sender, &box);
    box.SetChecked(true);
    QCOMPARE(clicks, 1);
    box.SetChecked(false);
    QCOMPARE(clicks, 2);
    QVERIFY(!box.Checked());
    QTest::keyClick(&box, Qt::Key_Space);
    QCOMPARE(clicks, 3);
    QVERIFY(box.Checked());
  }

  // A handler's exception stops at the control that fired it and is reported with
  // its text where it has one; the control goes on firing.
  void handlerFailureIsReported_data() {
    QTest::addColumn<TEscape>("escape");
    QTest::addColumn<QString>("message");  // empty: none expected
    QTest::newRow("nothing escapes") << TEscape::Nothing << QString();
    QTest::newRow("a std::exception") << TEscape::StdException << QStringLiteral("event handler failed: no value");
    QTest::newRow("anything else") << TEscape::Other << QStringLiteral("event handler failed");
  }
  void handlerFailureIsReported() {
    QFETCH(TEscape, escape);
    QFETCH(QString, message);
    TCheckBox box;
    int calls = 0;
    box.SetOnClick([&](TObject*) {
      ++calls;
      if (calls > 1) return;
      if (escape == TEscape::StdException) throw std::runtime_error("no value");
      if (escape == TEscape::Other) throw 42;
    });
    const QRegularExpression anyFailure(QStringLiteral("handler failed"));
    if (message.isEmpty())
      QTest::failOnWarning(anyFailure);
    else
      QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
    box.SetChecked(true);
    QCOMPARE(calls, 1);
    QTest::failOnWarning(anyFailure);  // the handler returns this time
    box.SetChecked(false);
    QCOMPARE(calls, 2);
  }

  // OnClick only when a user's click changes the item; code and clicks on the
  // checked item fire nothing. Only the checked item is a Tab stop.
  void radioGroupClicks() {
    TRadioGroup group;
    group.resize(160, 80);
    group.SetItems({"a", "b", "c"});
    QCOMPARE(group.ItemIndex(), -1);
    int clicks = 0;
    group.SetOnClick([&](TObject* s) {
      QCOMPARE(s, &group);
      ++clicks;
    });
    group.SetItemIndex(1);
    QCOMPARE(clicks, 0);
    QVERIFY(group.Button(1)->isChecked());
    auto clickOn = [&](int i) {
      QRadioButton* b = group.Button(i);
      QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    };
    clickOn(1);
    QCOMPARE(clicks, 0);
    QCOMPARE(group.ItemIndex(), 1);
    clickOn(2);
    QCOMPARE(clicks, 1);
    QCOMPARE(group.ItemIndex(), 2);
    QVERIFY(!group.Button(1)->isChecked());
    QCOMPARE(group.Button(2)->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    QCOMPARE(group.Button(1)->focusPolicy() & Qt::TabFocus, 0);

    group.SetItemIndex(7);  // out of range: nothing checked
    QCOMPARE(group.ItemIndex(), -1);
    for (int i = 0; i < 3; ++i) QVERIFY(!group.Button(i)->isChecked());
    QCOMPARE(clicks, 1);
    clickOn(0);
    QCOMPARE(clicks, 2);
    QCOMPARE(group.ItemIndex(), 0);
  }

  // The arrow keys move the check like a click: a change, so OnClick fires.
  void radioGroupArrowKeys() {
    TForm form;
    auto* group = new TRadioGroup(&form);
    group->resize(100, 60);
    group->SetItems({"a", "b"});
    group->SetItemIndex(0);
    int clicks = 0;
    group->SetOnClick([&](TObject*) { ++clicks; });
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    group->Button(0)->setFocus();
    QTest::keyClick(group->Button(0), Qt::Key_Down);
    QCOMPARE(group->ItemIndex(), 1);
    QCOMPARE(clicks, 1);
    QCOMPARE(QApplication::focusWidget(), group->Button(1));
  }

  // A read-only spin edit beeps at every attempt to change it and keeps its value;
  // moving and copying stay silent. Without ReadOnly the keys step as usual.
  void spinEditReadOnlyKeys_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("beeps");
    QTest::newRow("up") << QKeySequence(Qt::Key_Up) << 1;
    QTest::newRow("down") << QKeySequence(Qt::Key_Down) << 1;
    QTest::newRow("page up") << QKeySequence(Qt::Key_PageUp) << 1;
    QTest::newRow("digit") << QKeySequence(Qt::Key_7) << 1;
    QTest::newRow("backspace") << QKeySequence(Qt::Key_Backspace) << 1;
    QTest::newRow("delete") << QKeySequence(Qt::Key_Delete) << 1;
    QTest::newRow("cut") << QKeySequence(QKeySequence::Cut) << 1;
    QTest::newRow("paste") << QKeySequence(QKeySequence::Paste) << 1;
    QTest::newRow("left") << QKeySequence(Qt::Key_Left) << 0;
    QTest::newRow("copy") << QKeySequence(QKeySequence::Copy) << 0;
    QTest::newRow("select all") << QKeySequence(QKeySequence::SelectAll) << 0;
  }
  void spinEditReadOnlyKeys() {
    QFETCH(QKeySequence, keys);
    QFETCH(int, beeps);
    CountingSpinEdit spin;
    spin.SetMinValue(1);
    spin.SetMaxValue(5);
    spin.SetValue(3);
    spin.SetReadOnly(true);
    QTest::keySequence(&spin, keys);
    QCOMPARE(spin.Beeps, beeps);
    QCOMPARE(spin.Value(), 3);
    QCOMPARE(spin.text(), QStringLiteral("3"));
  }

  void spinEditArrows() {
    CountingSpinEdit spin;
    spin.resize(60, 22);
    spin.SetMinValue(1);
    spin.SetMaxValue(5);
    spin.SetValue(3);
    QStyleOptionSpinBox option;
    option.initFrom(&spin);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
    option.frame = true;
    const QRect up = spin.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &spin);
    spin.SetReadOnly(true);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, up.center());
    QCOMPARE(spin.Beeps, 1);
    QCOMPARE(spin.Value(), 3);
    spin.SetReadOnly(false);
    QTest::keyClick(&spin, Qt::Key_Up);
    QCOMPARE(spin.Value(), 4);
    QCOMPARE(spin.Beeps, 1);
    spin.SetValue(9);  // held within MinValue ... MaxValue
    QCOMPARE(spin.Value(), 5);
  }

  // The timer runs only while enabled with a handler and a positive interval;
  // writing the interval it holds keeps the running period, a new one restarts it.
  void timerInterval() {
    TTimer timer;
    QVERIFY(timer.Enabled());
    QCOMPARE(timer.Interval(), 1000);
    QVERIFY(!timer.Active());  // no handler yet
    int ticks = 0;
    TObject* sender = nullptr;
    timer.SetOnTimer([&](TObject* s) {
      ++ticks;
      sender = s;
    });
    QVERIFY(timer.Active());
    timer.SetInterval(5000);
    QTest::qWait(200);
    timer.SetInterval(5000);
    QVERIFY(timer.Timer()->remainingTime() < 4900);
    timer.SetInterval(20000);
    QVERIFY(timer.Timer()->remainingTime() > 15000);
    timer.SetEnabled(false);
    QVERIFY(!timer.Active());
    timer.SetInterval(-5);
    QCOMPARE(timer.Interval(), 0);
    timer.SetEnabled(true);
    QVERIFY(!timer.Active());
    timer.SetInterval(10);
    QVERIFY(timer.Active());
    QTRY_VERIFY(ticks > 0);
    QCOMPARE(sender, &timer);
  }

  // Tab follows TabOrder within each parent, depth first, whatever the order of
  // creation; a radio group is one stop, its checked item.
  void tabOrderChain() {
    TForm form;
    auto* late = new TGroupBox(&form);
    late->SetTabOrder(1);
    auto* c = new TCheckBox(late);
    c->SetTabOrder(1);
    auto* b = new TCheckBox(late);
    b->SetTabOrder(0);
    auto* early = new TGroupBox(&form);
    early->SetTabOrder(0);
    auto* a = new TCheckBox(early);
    auto* group = new TRadioGroup(&form);
    group->SetTabOrder(2);
    group->resize(100, 60);
    group->SetItems({"x", "y"});
    group->SetItemIndex(1);
    ApplyTabOrder(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    a->setFocus();
    const std::vector<QWidget*> expected = {b, c, group->Button(1), a};
    for (QWidget* next : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  }

  void labelSizesItself() {
    TLabel label;
    label.SetBounds(30, 40, 5, 5);
    label.SetCaption(QStringLiteral("Время задержки"));
    const QFontMetrics metrics(label.font());
    QCOMPARE(label.geometry(), QRect(30, 40, metrics.horizontalAdvance(label.Caption()), metrics.height()));
    QFont bigger = label.font();
    bigger.setPixelSize(20);
    label.setFont(bigger);
    QCOMPARE(label.Height(), QFontMetrics(bigger).height());
  }
};

QTEST_MAIN(TestStdCtrls)
#include "tst_stdctrls.moc"
