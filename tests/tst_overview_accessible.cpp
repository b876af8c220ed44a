// The overview chart as assistive technology sees it: a slider whose value is the shown
// temperature, its limits and step from the series, one child per curve with its share
// at the shown state, the value set from outside, and the value-change events of a move.
#include "OverviewFixture.h"
#include "chart/OverviewAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QSet>
#include <QTest>

namespace {

// Value changes as "<chart or child index> <value>", e.g. "chart 1350", "2 ".
QStringList gEvents;
void Record(QAccessibleEvent* event) {
  if (event->type() != QAccessible::ValueChanged) return;
  const auto* change = static_cast<QAccessibleValueChangeEvent*>(event);
  QAccessibleInterface* iface = event->accessibleInterface();
  const QString who = qobject_cast<TOverview*>(iface->object())
                          ? QStringLiteral("chart")
                          : QString::number(iface->parent()->indexOfChild(iface));
  gEvents << who + QLatin1Char(' ') + change->value().toString();
}

}  // namespace

class TestOverviewAccessible : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    InstallOverviewAccessible();
    SetOverviewAccessibleEventSink(Record);
  }
  void cleanupTestCase() { SetOverviewAccessibleEventSink(nullptr); }

  void sliderValueAndLimits_data() {
    QTest::addColumn<bool>("descending");
    QTest::newRow("ascending") << false;
    QTest::newRow("descending") << true;
  }
  void sliderValueAndLimits() {
    QFETCH(bool, descending);
    auto chart = MakeOverview(640, 320, descending);
    chart->setAccessibleName(QStringLiteral("Phase shares against temperature"));
    chart->SetShownState(descending ? 12 : 7);  // 1350 °C either way
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(chart.get());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Slider);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Phase shares against temperature"));
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Temperature, °C"));
    QAccessibleValueInterface* value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toDouble(), 1350.0);
    QCOMPARE(value->minimumValue().toDouble(), 1000.0);
    QCOMPARE(value->maximumValue().toDouble(), 1950.0);
    QCOMPARE(value->minimumStepSize().toDouble(), 50.0);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("1350 °C"));

    QCOMPARE(iface->childCount(), 4);
    const char* names[] = {"Liquid", "Spinel", "Olivine", "Quartz"};
    const char* texts[] = {"33.00 mol %", "27.00 mol %", "—", "40.00 mol %"};
    for (int c = 0; c < 4; ++c) {
      QAccessibleInterface* curve = iface->child(c);
      QVERIFY(curve);
      QCOMPARE(curve->text(QAccessible::Name), QString::fromLatin1(names[c]));
      QCOMPARE(curve->text(QAccessible::Value), QString::fromUtf8(texts[c]));
      QCOMPARE(iface->indexOfChild(curve), c);
    }
    QCOMPARE(iface->child(0)->valueInterface()->currentValue().toDouble(), 33.0);
    QVERIFY(!iface->child(2)->valueInterface()->currentValue().isValid());

    // Set from outside: the nearest state, as the user would choose it.
    int told = -1;
    chart->OnShownChange = [&](int s) { told = s; };
    value->setCurrentValue(1612.0);
    QCOMPARE(chart->Temperatures()[static_cast<std::size_t>(chart->ShownState())], 1600.0);
    QCOMPARE(told, chart->ShownState());
    QCOMPARE(iface->child(1)->valueInterface()->currentValue().toDouble(), 32.0);
  }

  // Each curve's rectangle is its own legend entry, also where the legend needs more
  // than one column (16 curves at the window's 578 x 180): none empty, none shared.
  void curveRectanglesInEveryColumn() {
    auto chart = std::make_unique<TOverview>();
    chart->resize(578, 180);
    std::vector<TOverviewCurve> curves;
    for (int c = 0; c < 16; ++c)
      curves.push_back({QStringLiteral("Phase %1").arg(c + 1), kCurveColors[c % 4], std::vector<double>(3, 100.0 / 16)});
    chart->SetSeries({1000, 1100, 1200}, curves);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(chart.get());
    QVERIFY(iface);
    QCOMPARE(iface->childCount(), 16);
    QList<QRect> seen;
    QSet<int> lefts;
    for (int c = 0; c < 16; ++c) {
      const QRect box = iface->child(c)->rect();
      QVERIFY2(!box.isEmpty(), qPrintable(QStringLiteral("curve %1").arg(c + 1)));
      for (const QRect& other : seen) QVERIFY(!other.intersects(box));
      seen << box;
      lefts << box.left();
      // Where the rectangle is, the chart finds the same curve.
      const QPoint inside = chart->mapFromGlobal(box.center());
      QCOMPARE(chart->CurveAt(inside.x(), inside.y()), c);
    }
    QVERIFY(lefts.size() >= 2);
  }

  // A move raises a value change of the chart (the new temperature) and of each curve.
  void moveRaisesValueChanges() {
    auto chart = MakeOverview();
    chart->show();
    QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
    chart->setFocus();
    chart->SetShownState(9);
    gEvents.clear();
    QTest::keyClick(chart.get(), Qt::Key_Right);
    QCOMPARE(chart->ShownState(), 10);
    QCOMPARE(gEvents, (QStringList{QStringLiteral("chart 1500"), QStringLiteral("0 30"), QStringLiteral("1 30"),
                                   QStringLiteral("2 10"), QStringLiteral("3 30")}));
    gEvents.clear();
    QTest::keyClick(chart.get(), Qt::Key_Left, Qt::ShiftModifier);  // the reference: no value change
    QCOMPARE(gEvents, QStringList{});
  }
};

QTEST_MAIN(TestOverviewAccessible)
#include "tst_overview_accessible.moc"
