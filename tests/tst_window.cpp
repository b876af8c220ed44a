// The main window as built: geometry of every component when FormCreate has run,
// the split of the chart area (through FormResize, show and resize), fonts, caption and icon, tab order,
// read-only spin edits and the unit radio group under real clicks.
#include "viewer/CompositionData.h"
#include "viewer/Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

namespace {

QWidget* Component(TForm1& form, const QString& name) {
  const std::vector<std::pair<QString, QWidget*>> all = {
      {"Panel1", form.Panel1},       {"RadioGroup1", form.RadioGroup1}, {"GroupBox1", form.GroupBox1},
      {"GroupBox2", form.GroupBox2}, {"GroupBox3", form.GroupBox3},     {"CheckBox1", form.CheckBox1},
      {"CheckBox2", form.CheckBox2}, {"CheckBox3", form.CheckBox3},     {"SpinEdit1", form.SpinEdit1},
      {"SpinEdit2", form.SpinEdit2}, {"Label1", form.Label1},           {"Label2", form.Label2},
      {"Panel2", form.Panel2},       {"Bar1Panel", form.Bar1Panel},     {"Bar2Panel", form.Bar2Panel},
      {"Ostrel1", form.Ostrel1},     {"Ostrel2", form.Ostrel2},         {"SpinEdit3", form.SpinEdit3},
      {"CheckBox4", form.CheckBox4}, {"CheckBox5", form.CheckBox5},     {"Overview1", form.Overview1},
  };
  for (const auto& [n, w] : all)
    if (n == name) return w;
  return nullptr;
}

// The component that holds the focus widget (a spin edit's line edit counts as the spin edit).
QString FocusOwner(TForm1& form) {
  QWidget* focus = QApplication::focusWidget();
  for (const QString name : {"RadioGroup1", "CheckBox1", "CheckBox2", "CheckBox3", "SpinEdit1", "SpinEdit2",
                             "SpinEdit3", "CheckBox4", "CheckBox5", "Ostrel1", "Ostrel2", "Overview1"}) {
    QWidget* c = Component(form, name);
    if (focus == c || (focus && c->isAncestorOf(focus))) return name;
  }
  return focus ? QString::fromLatin1(focus->metaObject()->className()) : QStringLiteral("none");
}

}  // namespace

class TestWindow : public QObject {
  Q_OBJECT

 private slots:
  // Bounds relative to the parent's client area as FormCreate finds them (nothing
  // between FormCreate and the end of construction moves a component). The four
  // groups are stacked by their stored Top, not in their order of creation.
  void geometryAtCreate_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("Panel1") << "Panel1" << QRect(0, 0, 180, 565);
    QTest::newRow("RadioGroup1") << "RadioGroup1" << QRect(5, 5, 166, 52);
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(5, 57, 166, 44);
    QTest::newRow("GroupBox2") << "GroupBox2" << QRect(5, 101, 166, 76);
    QTest::newRow("GroupBox3") << "GroupBox3" << QRect(5, 177, 166, 88);
    QTest::newRow("CheckBox2") << "CheckBox2" << QRect(11, 16, 140, 20);
    QTest::newRow("SpinEdit1") << "SpinEdit1" << QRect(11, 47, 36, 22);
    QTest::newRow("CheckBox1") << "CheckBox1" << QRect(11, 16, 140, 20);
    QTest::newRow("CheckBox3") << "CheckBox3" << QRect(11, 16, 97, 17);
    QTest::newRow("SpinEdit2") << "SpinEdit2" << QRect(100, 55, 56, 22);
    QTest::newRow("Panel2") << "Panel2" << QRect(180, 0, 592, 565);
    QTest::newRow("Bar1Panel") << "Bar1Panel" << QRect(5, 5, 578, 279);
    QTest::newRow("Bar2Panel") << "Bar2Panel" << QRect(5, 284, 578, 272);
    QTest::newRow("Ostrel1") << "Ostrel1" << QRect(0, 0, 578, 279);
    QTest::newRow("Ostrel2") << "Ostrel2" << QRect(0, 0, 578, 272);
  }
  void geometryAtCreate() {
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    TForm1 form;
    QCOMPARE(ControlBounds(Component(form, name)), bounds);
  }

  void windowAtCreate() {
    TForm1 form;
    QCOMPARE(form.geometry().size(), QSize(772, 565));
    QCOMPARE(form.pos(), QPoint(222, 119));
    // Panel2's 2-pixel edge lies outside its client area: the chart panels start 7
    // pixels into the widget.
    QCOMPARE(form.Bar1Panel->geometry().topLeft(), QPoint(7, 7));
    QCOMPARE(form.Panel1->FrameInset(), 5);
    // Labels keep their place and size themselves to their captions.
    for (TLabel* label : {form.Label1, form.Label2}) {
      const QFontMetrics metrics(label->font());
      QCOMPARE(label->Width(), metrics.horizontalAdvance(label->Caption()));
      QCOMPARE(label->Height(), metrics.height());
    }
    QCOMPARE(ControlBounds(form.Label1).topLeft(), QPoint(52, 53));
    QCOMPARE(ControlBounds(form.Label2).topLeft(), QPoint(35, 37));

    QVERIFY(form.windowTitle().endsWith(QStringLiteral("1.7.8.3")));
    QVERIFY(!form.windowTitle().contains(QLatin1Char('\n')));
    QCOMPARE(form.windowIcon().pixmap(32, 32).size(), QSize(32, 32));

    QCOMPARE(form.font().pixelSize(), 9);
    QCOMPARE(form.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(form.CheckBox1->font().pixelSize(), 11);
    QCOMPARE(form.CheckBox2->font().pixelSize(), 11);
    for (QWidget* w : std::initializer_list<QWidget*>{form.CheckBox3, form.Label1, form.GroupBox2, form.RadioGroup1,
                                                      form.SpinEdit1})
      QCOMPARE(w->font().pixelSize(), 9);

    QCOMPARE(form.RadioGroup1->Caption(), QStringLiteral("Концентрация"));
    QCOMPARE(form.RadioGroup1->Items(), (QStringList{"мол.%", "масс.%"}));
    QCOMPARE(form.GroupBox1->Caption(), QStringLiteral("Представление"));
    QCOMPARE(form.GroupBox2->Caption(), QStringLiteral("Сценарий анимации"));
    QCOMPARE(form.GroupBox3->Caption(), QStringLiteral("Влияния"));
    QCOMPARE(form.CheckBox1->Caption(), QStringLiteral("Легенда"));
    QCOMPARE(form.CheckBox2->Caption(), QStringLiteral("Химическая структура"));
    QCOMPARE(form.CheckBox3->Caption(), QStringLiteral("Температура"));
    QCOMPARE(form.Label1->Caption(), QStringLiteral("Время задержки"));
    QCOMPARE(form.Label2->Caption(), QStringLiteral("относительно T, C"));
  }

  // The chart panels share Panel2's height less its 14-pixel frame; the lower one
  // takes the odd pixel, and a Panel2 lower than its frame leaves the upper panel 0
  // high. The split runs through FormResize on a form that is not shown, through
  // show (OnResize / OnActivate), and again when the shown window is resized.
  void panelSplit_data() {
    QTest::addColumn<QString>("through");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("lower");
    QTest::newRow("565 through FormResize") << "FormResize" << 772 << 565 << 275 << 276;
    QTest::newRow("566 through FormResize") << "FormResize" << 772 << 566 << 276 << 276;
    QTest::newRow("567 through FormResize") << "FormResize" << 772 << 567 << 276 << 277;
    QTest::newRow("15 through FormResize") << "FormResize" << 772 << 15 << 0 << 1;
    QTest::newRow("14 through FormResize") << "FormResize" << 772 << 14 << 0 << 0;
    QTest::newRow("5 through FormResize") << "FormResize" << 772 << 5 << 0 << 0;
    QTest::newRow("565 through show") << "show" << 772 << 565 << 275 << 276;
    QTest::newRow("566 through show") << "show" << 772 << 566 << 276 << 276;
    // Panel2: 401 - 14 = 387 inside.
    QTest::newRow("900 x 401 through a resize after show") << "resize after show" << 900 << 401 << 193 << 194;
  }
  void panelSplit() {
    QFETCH(QString, through);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, upper);
    QFETCH(int, lower);
    TForm1 form;
    if (through == "FormResize") {
      form.resize(width, height);
      form.AlignControls();
      QCOMPARE(form.Panel2->Height(), height);
      form.FormResize(&form);
    } else if (through == "show") {
      form.resize(width, height);
      form.show();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
    } else {
      form.show();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      form.resize(width, height);
      QTRY_COMPARE(form.Panel2->Height(), height);
    }
    QCOMPARE(form.Panel2->Height(), height);
    QCOMPARE(form.Panel1->Width(), 180);
    QCOMPARE(form.Panel2->Width(), width - 180);
    QCOMPARE(form.Bar1Panel->Height(), upper);
    QCOMPARE(form.Bar2Panel->Height(), lower);
    QCOMPARE(form.Ostrel1->Height(), upper);
    QCOMPARE(form.Ostrel2->Height(), lower);
    QCOMPARE(form.Ostrel2->Width(), width - 180 - 14);
  }

  // Tab goes by TabOrder within each parent, not by position on screen; the charts
  // come after the option controls, the upper one first. With a series the shown
  // temperature, below the other groups, comes after them and before the charts.
  void tabOrder_data() {
    QTest::addColumn<bool>("series");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("single data set") << false
                                     << QStringList{"CheckBox2", "SpinEdit1", "CheckBox1", "CheckBox3", "SpinEdit2",
                                                    "Ostrel1",   "Ostrel2",   "RadioGroup1"};
    QTest::newRow("series") << true
                            << QStringList{"CheckBox2", "SpinEdit1", "CheckBox1", "CheckBox3", "SpinEdit2",
                                           "SpinEdit3", "CheckBox4", "CheckBox5", "Ostrel1",   "Ostrel2",
                                           "Overview1", "RadioGroup1"};
  }
  void tabOrder() {
    QFETCH(bool, series);
    QFETCH(QStringList, expected);
    TForm1 form;
    if (series) {
      TDataSeries two = SeriesFromDataSet(CompiledInDataSet());
      two.ExplicitReference = false;
      two.States.push_back(two.States.front());
      two.States.back().Temperature += 100;
      form.Data().Open(two, QString());
    }
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.RadioGroup1->Button(0)->setFocus();
    QCOMPARE(FocusOwner(form), QStringLiteral("RadioGroup1"));
    QStringList seen;
    for (int i = 0; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen << FocusOwner(form);
    }
    QCOMPARE(seen, expected);
  }

  // Nothing the user does changes a read-only spin edit.
  void readOnlySpinEdits_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("value");
    QTest::newRow("SpinEdit1") << 1 << 1;
    QTest::newRow("SpinEdit2") << 2 << 1000;
  }
  void readOnlySpinEdits() {
    QFETCH(int, which);
    QFETCH(int, value);
    TForm1 form;
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TSpinEdit* spin = which == 1 ? form.SpinEdit1 : form.SpinEdit2;
    QVERIFY(spin->ReadOnly());
    spin->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("3"));
    QWidget* edit = spin->findChild<QLineEdit*>();
    QVERIFY(edit);
    const QString text = spin->text();
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Up), QKeySequence(Qt::Key_Down),
                                     QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::Key_PageDown),
                                     QKeySequence(Qt::Key_2), QKeySequence(Qt::Key_Backspace),
                                     QKeySequence(Qt::Key_Delete), QKeySequence(QKeySequence::SelectAll),
                                     QKeySequence(QKeySequence::Cut), QKeySequence(QKeySequence::Paste)}) {
      QTest::keySequence(edit, keys);
      QCOMPARE(spin->Value(), value);
      QCOMPARE(spin->text(), text);
    }
    // The arrow buttons, at the places the style reports for them.
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
    option.frame = true;
    for (QStyle::SubControl arrow : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
      const QRect r = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, spin);
      QVERIFY(!r.isEmpty());
      QTest::mouseClick(spin, Qt::LeftButton, {}, r.center());
      QCOMPARE(spin->Value(), value);
    }
  }

  // A left click on a bar of the upper chart selects its phase and refills the lower
  // chart; a click on the current bar again, or on the lower chart, changes nothing.
  // The click lands in the middle of the bar's column of the last paint's plot area.
  void clicksOnCharts() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(form.Ostrel1->Painted && form.Ostrel2->Painted);
    auto barCentre = [](TOstrel* chart, int bar) {
      const double column = double(chart->PlotWidth) / chart->Bars();
      return QPoint(chart->PlotLeft + int((bar - 0.5) * column), chart->PlotTop + chart->PlotHeight / 2);
    };
    QTest::mouseClick(form.Ostrel1, Qt::LeftButton, {}, barCentre(form.Ostrel1, 3));
    QCOMPARE(form.Ostrel1->CurrentBar(), 3);
    QCOMPARE(form.Ostrel2->Title(), QStringLiteral("Composition Of 0.25Na2ZrSiO5"));
    QCOMPARE(form.Ostrel2->Bars(), 3);

    QTRY_VERIFY(form.Ostrel1->Painted && form.Ostrel2->Painted);
    form.Ostrel2->Items[0].Value = -1.0f;  // a sentinel that only a refill overwrites
    QTest::mouseClick(form.Ostrel1, Qt::LeftButton, {}, barCentre(form.Ostrel1, 3));
    QCOMPARE(form.Ostrel2->Items[0].Value, -1.0f);

    QTest::mouseClick(form.Ostrel2, Qt::LeftButton, {}, barCentre(form.Ostrel2, 2));
    QCOMPARE(form.Ostrel2->CurrentBar(), 0);
    QCOMPARE(form.Ostrel1->CurrentBar(), 3);
    QCOMPARE(form.Ostrel2->Items[0].Value, -1.0f);
  }

  // The unit group under real clicks: only a change of item runs FormCreate.
  void unitClicks() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QRadioButton* mol = form.RadioGroup1->Button(0);
    QRadioButton* mass = form.RadioGroup1->Button(1);
    auto clickOn = [](QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };

    form.Ostrel1->Items[0].Value = -1.0f;  // a sentinel that only a refill overwrites
    clickOn(mol);
    QCOMPARE(form.RadioGroup1->ItemIndex(), 0);
    QCOMPARE(form.Ostrel1->Items[0].Value, -1.0f);

    clickOn(mass);
    QCOMPARE(form.RadioGroup1->ItemIndex(), 1);
    QVERIFY(mass->isChecked());
    QVERIFY(!mol->isChecked());
    QCOMPARE(form.Ostrel1->Items[0].Value, 34.97f);

    form.Ostrel1->Items[0].Value = -1.0f;
    clickOn(mass);
    QCOMPARE(form.RadioGroup1->ItemIndex(), 1);
    QVERIFY(mass->isChecked());
    QCOMPARE(form.Ostrel1->Items[0].Value, -1.0f);

    clickOn(mol);
    QCOMPARE(form.RadioGroup1->ItemIndex(), 0);
    QCOMPARE(form.Ostrel1->Items[0].Value, 53.73f);
  }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
