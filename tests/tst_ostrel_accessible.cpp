// The chart as assistive technology sees it through Qt's accessibility interfaces: the
// chart object, one child per bar with name, value text, number, states and box on
// screen, and the events sent when selection, marker or data change.
#include "chart/Ostrel.h"
#include "chart/OstrelAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QLocale>
#include <QtTest>

#include <memory>

namespace {

// One bar's row: its name, its value and the second value that marks compare it with; with marks
// on, the expected value text adds Value minus SecondValue in brackets, e.g. 21.5 - 20.25 gives
// "21.50 [+1.25]" and 0.125 - 3.0 gives "0.13 [-2.88]".
struct TRow {
  const char* Name;
  float Value;
  float SecondValue;
};
// Values chosen for their texts: exact halves, a value below its reference, a zero.
constexpr TRow kRows[] = {{"Liquid", 21.5f, 20.25f}, {"Quartz", 0.125f, 3.0f}, {"Spinel", 50.0f, 50.0f},
                          {"Olivine", 100.0f, 0.0f}, {"Mullite", 0.0f, 12.5f}};
// The number of rows in kRows; loops index kRows up to it, so it must not exceed that array's
// length.
constexpr int kBars = 5;

// Builds a shown 560 x 330 chart with the five rows filled in; DownBar is what the bars test
// expects to make bars selectable, and Marks turns on the bracketed differences in the value
// texts. It paints once and drains the event queue so each test starts from a drawn, idle chart.
std::unique_ptr<TOstrel> MakeChart(bool DownBar, bool Marks) {
  auto chart = std::make_unique<TOstrel>();
  chart->resize(560, 330);
  chart->SetTitle(QStringLiteral("Phases at T=1200C"));
  chart->SetCaption(QStringLiteral("Mole fraction"));
  chart->SetBars(kBars);
  chart->SetDownBar(DownBar);
  chart->SetSecondSerieMarks(Marks);
  for (int k = 0; k < kBars; ++k) {
    chart->Items[k].Name = QString::fromUtf8(kRows[k].Name);
    chart->Items[k].Value = kRows[k].Value;
    chart->Items[k].SecondValue = kRows[k].SecondValue;
  }
  chart->show();
  if (!QTest::qWaitForWindowExposed(chart.get())) qWarning("chart not exposed");
  chart->clearFocus();  // the window gave it to its only widget
  chart->PaintNow();
  QCoreApplication::processEvents();
  return chart;
}

// Drains queued events and then paints if a repaint is still pending, so whatever the chart does
// when painting has happened before a test reads states or events.
void Settle(TOstrel& chart) {
  QCoreApplication::processEvents();
  if (chart.RepaintPending()) chart.PaintNow();
}

// Qt's accessible interface for the chart; the tests compare its children by pointer, so they rely
// on getting the same interface each time.
QAccessibleInterface* Of(TOstrel& chart) { return QAccessible::queryAccessibleInterface(&chart); }

// Events as "<type> <child index or chart>", e.g. "NameChanged 2", "ObjectReorder chart".
QStringList gEvents;
// Records one event as "<type> <who>": who is "chart" when the interface's object is a TOstrel,
// otherwise the 1-based place of the child under its parent, which is the bar number, else "?".
void Record(QAccessibleEvent* event) {
  const QString type = QString::fromLatin1(QMetaEnum::fromType<QAccessible::Event>().valueToKey(event->type()));
  QAccessibleInterface* iface = event->accessibleInterface();
  QString who = QStringLiteral("?");
  if (iface && iface->object() && qobject_cast<TOstrel*>(iface->object()))
    who = QStringLiteral("chart");
  else if (iface && iface->parent())
    who = QString::number(iface->parent()->indexOfChild(iface) + 1);
  // StateChanged events are kept only when the selected flag changed, as "Selected <n> on|off".
  if (event->type() == QAccessible::StateChanged) {
    const auto* change = static_cast<QAccessibleStateChangeEvent*>(event);
    if (!change->changedStates().selected) return;  // only the selection matters here
    // On or off is read from the bar's state when the event arrives, not from the event itself.
    gEvents << QStringLiteral("Selected %1 %2").arg(who).arg(iface->state().selected ? "on" : "off");
    return;
  }
  gEvents << type + QLatin1Char(' ') + who;
}

}  // namespace

class TestOstrelAccessible : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The C locale makes value texts use a point, "21.50", whatever the machine's locale.
    QLocale::setDefault(QLocale::c());
    // The offscreen platform has no accessibility bridge, so Qt drops every event here:
    // the chart's events are read where they leave the chart.
    SetOstrelAccessibleEventSink(Record);
  }

  // The chart takes its name from the title and its description from the caption, and its child
  // count follows SetBars, including zero bars (child(0) is then null) and sixteen.
  void chart() {
    auto chart = MakeChart(true, false);
    QAccessibleInterface* iface = Of(*chart);
    QVERIFY(iface && iface->isValid());
    QCOMPARE(iface->role(), QAccessible::Chart);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Phases at T=1200C"));
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Mole fraction"));
    QCOMPARE(iface->childCount(), kBars);
    QVERIFY(iface->state().focusable);
    chart->SetBars(0);
    QCOMPARE(iface->childCount(), 0);
    QVERIFY(!iface->child(0));
    chart->SetBars(16);
    QCOMPARE(iface->childCount(), 16);
  }

  // Name, value text (as the call-out writes it), number and the selection states.
  void bars_data() {
    QTest::addColumn<bool>("downBar");
    QTest::addColumn<bool>("marks");
    // Current is a 1-based bar number; 0 selects no bar, so no bar's selected state is expected
    // on.
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("upper chart") << true << false << 2
                                 << QStringList{"21.50", "0.13", "50.00", "100.00", "0.00"};
    QTest::newRow("upper chart, marks on") << true << true << 5
                                           << QStringList{"21.50 [+1.25]", "0.13 [-2.88]", "50.00 [0.00]",
                                                          "100.00 [+100.00]", "0.00 [-12.50]"};
    QTest::newRow("lower chart") << false << false << 0
                                 << QStringList{"21.50", "0.13", "50.00", "100.00", "0.00"};
  }
  // For each bar: a stable interface, the value text given both as Value and as Description, the
  // raw float through the value interface, and selectability only on the chart made with DownBar.
  void bars() {
    QFETCH(bool, downBar);
    QFETCH(bool, marks);
    QFETCH(int, current);
    QFETCH(QStringList, values);
    auto chart = MakeChart(downBar, marks);
    chart->SetCurrentBar(static_cast<std::uint8_t>(current));
    Settle(*chart);
    QAccessibleInterface* iface = Of(*chart);
    for (int i = 1; i <= kBars; ++i) {
      QAccessibleInterface* bar = iface->child(i - 1);
      QVERIFY(bar && bar->isValid());
      QCOMPARE(bar->parent(), iface);
      QCOMPARE(iface->indexOfChild(bar), i - 1);
      QCOMPARE(iface->child(i - 1), bar);  // one interface per bar
      QCOMPARE(bar->role(), QAccessible::ListItem);
      QCOMPARE(bar->text(QAccessible::Name), QString::fromUtf8(kRows[i - 1].Name));
      QCOMPARE(bar->text(QAccessible::Value), values.at(i - 1));
      QCOMPARE(bar->text(QAccessible::Description), values.at(i - 1));
      QVERIFY(bar->valueInterface());
      QCOMPARE(bar->valueInterface()->currentValue().toDouble(), double(kRows[i - 1].Value));
      const QAccessible::State s = bar->state();
      QCOMPARE(bool(s.selectable), downBar);
      QCOMPARE(bool(s.selected), i == current);
      QVERIFY(!s.focused);
      QVERIFY(!s.invisible);
    }
  }

  // Each bar's rectangle is where the bar is: a click at its centre selects that bar,
  // and the chart's child at that point is the bar. Left to right, inside the chart.
  void rects() {
    auto chart = MakeChart(true, false);
    QAccessibleInterface* iface = Of(*chart);
    // The chart's rectangle is in global coordinates, so each bar's rectangle is compared and
    // clicked in the same coordinates.
    const QRect whole = iface->rect();
    QCOMPARE(whole, QRect(chart->mapToGlobal(QPoint(0, 0)), chart->size()));
    int right = whole.left();
    for (int i = 1; i <= kBars; ++i) {
      QAccessibleInterface* bar = iface->child(i - 1);
      const QRect r = bar->rect();
      QVERIFY(r.width() > 4 && r.height() > 4);
      QVERIFY(whole.contains(r));
      // Bars must go strictly left to right with no overlap: each left edge lies past the previous
      // bar's right edge.
      QVERIFY(r.left() > right);
      right = r.right();
      QCOMPARE(iface->childAt(r.center().x(), r.center().y()), bar);
      // The global centre is mapped back into the widget for the click; CurrentBar is 1-based, so
      // it should equal i.
      QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier, chart->mapFromGlobal(r.center()));
      QCOMPARE(int(chart->CurrentBar()), i);
      QVERIFY(bar->state().selected);
    }
    // A point one pixel inside the top-left corner lies on no bar, so childAt finds nothing.
    QVERIFY(!iface->childAt(whole.left() + 1, whole.top() + 1));
  }

  // The keyboard's bar is the focused child while the chart has the focus.
  void focusedBar() {
    auto chart = MakeChart(true, false);
    chart->SetCurrentBar(3);
    // Activating the window can hand the focus back to its only widget, so it is cleared and given
    // again through setFocus.
    QApplication::setActiveWindow(chart.get());
    chart->clearFocus();
    chart->setFocus(Qt::TabFocusReason);
    Settle(*chart);
    QAccessibleInterface* iface = Of(*chart);
    QVERIFY(iface->state().focused);
    // Bar 3 is current, and children are numbered from 0, so the focused child is child(2); Right
    // moves it to bar 4, child(3).
    QCOMPARE(iface->focusChild(), iface->child(2));
    QTest::keyClick(chart.get(), Qt::Key_Right);
    QCOMPARE(iface->focusChild(), iface->child(3));
    for (int i = 1; i <= kBars; ++i) QCOMPARE(bool(iface->child(i - 1)->state().focused), i == 4);
    chart->clearFocus();
    QVERIFY(!iface->focusChild());
    QVERIFY(!iface->child(3)->state().focused);
  }

  // What each change announces.
  void events_data() {
    // The change code picks a case in events(); every case starts from bar 2 selected and the
    // chart focused.
    QTest::addColumn<int>("change");
    QTest::addColumn<QStringList>("expected");
    // A click on bar 4 deselects bar 2 and selects bar 4, in that order, and then reports the
    // selection on bar 4.
    QTest::newRow("selection by click") << 0 << QStringList{"Selected 2 off", "Selected 4 on", "Selection 4"};
    QTest::newRow("marker key") << 1 << QStringList{"Focus 3"};
    QTest::newRow("record refilled") << 2 << QStringList{"NameChanged 3", "DescriptionChanged 3", "ValueChanged 3"};
    QTest::newRow("fewer bars") << 3 << QStringList{"ObjectReorder chart"};
    QTest::newRow("title and caption") << 4 << QStringList{"NameChanged chart", "DescriptionChanged chart"};
    QTest::newRow("marks on") << 5
                              << QStringList{"DescriptionChanged 1", "ValueChanged 1", "DescriptionChanged 2",
                                             "ValueChanged 2", "DescriptionChanged 3", "ValueChanged 3",
                                             "DescriptionChanged 4", "ValueChanged 4", "DescriptionChanged 5",
                                             "ValueChanged 5"};
    QTest::newRow("repaint alone") << 6 << QStringList{};
  }
  void events() {
    QFETCH(int, change);
    QFETCH(QStringList, expected);
    auto chart = MakeChart(true, false);
    chart->SetCurrentBar(2);
    QApplication::setActiveWindow(chart.get());
    chart->setFocus(Qt::TabFocusReason);
    Settle(*chart);
    // The interface is asked for once so that it exists before the change; gEvents is then cleared
    // so that only the change's events are counted.
    Of(*chart);
    gEvents.clear();
    switch (change) {
      case 0: {
        // BarCentre gives bar 4's centre in the widget's coordinates, which is the point the click
        // needs.
        const TPoint at = chart->BarCentre(4);
        QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier, QPoint(at.X, at.Y));
        break;
      }
      case 1:
        QTest::keyClick(chart.get(), Qt::Key_Right);
        break;
      case 2:
        // Bar 3's record is rewritten directly and then invalidated; the expected events are for
        // bar 3 alone.
        chart->Items[2].Name = QStringLiteral("Wollastonite");
        chart->Items[2].Value = 7.0f;
        chart->Invalidate();
        break;
      case 3:
        chart->SetBars(3);
        break;
      case 4:
        chart->SetTitle(QStringLiteral("Phases at T=900C"));
        chart->SetCaption(QStringLiteral("Mass fraction"));
        break;
      case 5:
        chart->SetSecondSerieMarks(true);
        break;
      default:
        chart->Invalidate();
        break;
    }
    // Settling runs the pending repaint before the recorded events are read.
    Settle(*chart);
    QStringList seen;
    for (const QString& e : gEvents)
      if (!e.startsWith("Focus chart") && !e.startsWith("StateChanged")) seen << e;
    QCOMPARE(seen, expected);
  }
};

QTEST_MAIN(TestOstrelAccessible)
#include "tst_ostrel_accessible.moc"
