// The chart's data model: construction, property setters, the OnBarDown event,
// destruction, and the bar records.
#include "chart/Ostrel.h"

#include <QtTest>
#include <cmath>
#include <memory>

namespace {

// Equal by value whatever the variant types (the properties read back as uchar, uint,
// int, float, bool, QString); floats with NaN equal to NaN.
bool SameValue(const QVariant& a, const QVariant& b) {
  // Float is checked first so that a float read back still compares as a float against any stored
  // variant. Two NaNs count as equal here, because NaN == NaN is false in C++.
  if (a.typeId() == QMetaType::Float || b.typeId() == QMetaType::Float) {
    const float x = a.toFloat(), y = b.toFloat();
    return (std::isnan(x) && std::isnan(y)) || x == y;
  }
  // Text is compared before falling through to integers. toLongLong turns non-numeric text into 0,
  // so "Phases" and "PHASES" would otherwise both read 0 and compare equal. Comparing the strings
  // keeps case differences visible.
  if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) return a.toString() == b.toString();
  // Everything left (uchar, uint, int, bool) compares as a 64-bit integer. A stored uint 12
  // matches a uchar 12 read back, and true matches 1.
  return a.toLongLong() == b.toLongLong();
}

}  // namespace

class TestOstrelModel : public QObject {
  Q_OBJECT

 private slots:
  void construction();
  void publishedProperties();
  void setters_data();
  void setters();
  void barsShrinkResetsCurrentBar_data();
  void barsShrinkResetsCurrentBar();
  void currentBarIgnoredWhileDownBarOff();
  void currentBarEventFollowsRepaintRequest();
  void destructionFiresNoEvent();
  void recordsStayInPlace();
};

// Pins the defaults of a fresh chart: 16 records that all share one name pattern, colour and pair
// of values, a 385 x 260 control showing 12 bars with no current bar, and the layout fields as
// they stand before any paint.
void TestOstrelModel::construction() {
  TOstrel chart;
  QCOMPARE(chart.Items.size(), std::size_t(16));
  for (int k = 0; k < 16; ++k) {
    const TBarRecord& record = chart.Items[k];
    QCOMPARE(record.Name.Str(), QStringLiteral("Identifier for Bar%1").arg(k + 1));
    QCOMPARE(record.Color, clWhite);
    QCOMPARE(record.Value, 50.0f);
    QCOMPARE(record.SecondValue, 75.0f);
  }
  QCOMPARE(chart.Width(), 385);
  QCOMPARE(chart.Height(), 260);
  QCOMPARE(int(chart.Bars()), 12);
  QCOMPARE(int(chart.CurrentBar()), 0);
  QCOMPARE(chart.Caption(), QStringLiteral("Mole Fraction in %"));
  QVERIFY(!chart.Title().isEmpty());
  QVERIFY(!chart.Title().contains('\n'));
  QVERIFY(chart.Border());
  QVERIFY(!chart.SecondSerieMarks());
  QCOMPARE(chart.PaperColor(), clBtnFace);
  QCOMPARE(chart.EmptyBarColor(), clBtnFace);
  // Also fixes the raw numeric value of clBtnFace, so a change to that colour constant fails here
  // as well as in the line above.
  QCOMPARE(chart.PaperColor(), TColor(0x8000000F));
  QCOMPARE(chart.UpperLimit(), 100.0f);
  QVERIFY(chart.Legend());
  QVERIFY(chart.DownBar());
  QCOMPARE(chart.ValueMask(), 2);
  // No OnBarDown handler is set by default; the empty handler tests false.
  QVERIFY(!chart.OnBarDown());
  QVERIFY(!chart.Painted);
  QCOMPARE(chart.PlotWidth, 260);
  QCOMPARE(chart.PlotHeight, 220);
  QCOMPARE(chart.LegendWidth, 157);
  QCOMPARE(chart.PlotLeft, 0);
  QCOMPARE(chart.PlotTop, 0);
}

// Qt's property system knows the published properties, in their published order, each
// readable and writable (setProperty goes through the setters: see setters()).
void TestOstrelModel::publishedProperties() {
  const QMetaObject& meta = TOstrel::staticMetaObject;
  QStringList names;
  // propertyOffset skips the properties QObject declares itself, so only TOstrel's own properties
  // are listed.
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    const QMetaProperty property = meta.property(i);
    QVERIFY(property.isReadable());
    QVERIFY(property.isWritable());
    names << QString::fromLatin1(property.name());
  }
  // Compared as an ordered list, so reordering the property declarations fails the test just as
  // adding or dropping one does.
  QCOMPARE(names, (QStringList{"Title", "Caption", "Border", "SecondSerieMarks", "PaperColor", "EmptyBarColor", "Bars",
                               "CurrentBar", "ValueMask", "UpperLimit", "Legend", "DownBar"}));
}

// The setter rules for values within the limits, through Qt's property system. Values
// outside them (Bars above 16, ValueMask outside 0 ... 8, UpperLimit 0, negative, NaN,
// infinite, CurrentBar above Bars) are tst_badvalues' table.
void TestOstrelModel::setters_data() {
  QTest::addColumn<QString>("property");
  QTest::addColumn<QVariant>("before");  // written first when valid
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<QVariant>("stored");
  QTest::addColumn<bool>("repaint");

  // An invalid QVariant marks rows with no prior write; setters() skips the before step for them.
  const QVariant none;
  // Read from a fresh chart, so the "Title unchanged" row writes the default back and expects no
  // repaint.
  const QString title = TOstrel().Title();

  QTest::newRow("Title unchanged") << "Title" << none << QVariant(title) << QVariant(title) << false;
  // "Phases" is written first and "PHASES" then expects a repaint, so the setter must compare
  // case-sensitively.
  QTest::newRow("Title differing in case") << "Title" << QVariant("Phases") << QVariant("PHASES")
                                           << QVariant("PHASES") << true;
  QTest::newRow("Caption new") << "Caption" << none << QVariant("Mass Fraction in %")
                               << QVariant("Mass Fraction in %") << true;
  QTest::newRow("Caption unchanged") << "Caption" << none << QVariant("Mole Fraction in %")
                                     << QVariant("Mole Fraction in %") << false;
  QTest::newRow("Border unchanged") << "Border" << none << QVariant(true) << QVariant(true) << false;
  QTest::newRow("Border off") << "Border" << none << QVariant(false) << QVariant(false) << true;
  QTest::newRow("SecondSerieMarks on") << "SecondSerieMarks" << none << QVariant(true) << QVariant(true) << true;
  QTest::newRow("PaperColor unchanged") << "PaperColor" << none << QVariant(uint(clBtnFace))
                                        << QVariant(uint(clBtnFace)) << false;
  QTest::newRow("PaperColor new") << "PaperColor" << none << QVariant(uint(clAqua)) << QVariant(uint(clAqua))
                                  << true;
  QTest::newRow("EmptyBarColor new") << "EmptyBarColor" << none << QVariant(uint(clSilver))
                                     << QVariant(uint(clSilver)) << true;
  QTest::newRow("Bars unchanged") << "Bars" << none << QVariant(12u) << QVariant(12u) << false;
  QTest::newRow("Bars new") << "Bars" << none << QVariant(5u) << QVariant(5u) << true;
  // Zero bars is within the limits: it is stored and requests a repaint.
  QTest::newRow("Bars 0") << "Bars" << none << QVariant(0u) << QVariant(0u) << true;
  QTest::newRow("ValueMask unchanged") << "ValueMask" << none << QVariant(2) << QVariant(2) << false;
  QTest::newRow("ValueMask 8") << "ValueMask" << none << QVariant(8) << QVariant(8) << true;
  QTest::newRow("UpperLimit unchanged") << "UpperLimit" << none << QVariant(100.0f) << QVariant(100.0f) << false;
  QTest::newRow("UpperLimit 100.5") << "UpperLimit" << none << QVariant(100.5f) << QVariant(100.5f) << true;
  QTest::newRow("Legend off") << "Legend" << none << QVariant(false) << QVariant(false) << true;
  QTest::newRow("DownBar off") << "DownBar" << none << QVariant(false) << QVariant(false) << true;
  QTest::newRow("CurrentBar new") << "CurrentBar" << none << QVariant(3u) << QVariant(3u) << true;
  // 0 is the default current bar, so writing it changes nothing and requests nothing.
  QTest::newRow("CurrentBar unchanged") << "CurrentBar" << none << QVariant(0u) << QVariant(0u) << false;
}

void TestOstrelModel::setters() {
  QFETCH(QString, property);
  QFETCH(QVariant, before);
  QFETCH(QVariant, value);
  QFETCH(QVariant, stored);
  QFETCH(bool, repaint);

  auto chart = std::make_unique<TOstrel>();
  // A failed write of the prior value fails the row, rather than leaving the setter tested from
  // the wrong state.
  if (before.isValid()) QVERIFY(chart->setProperty(qPrintable(property), before));
  // Painting clears any pending repaint, so the check after the tested write sees only that
  // write's request.
  chart->PaintNow();
  QVERIFY(!chart->RepaintPending());

  QVERIFY(chart->setProperty(qPrintable(property), value));
  const QVariant read = chart->property(qPrintable(property));
  QVERIFY2(SameValue(read, stored), qPrintable(read.toString()));
  QCOMPARE(chart->RepaintPending(), repaint);
}

void TestOstrelModel::barsShrinkResetsCurrentBar_data() {
  QTest::addColumn<bool>("downBar");
  QTest::addColumn<int>("bars");
  QTest::addColumn<int>("current");

  // Current bar is 5 in every row. It survives only while Bars is at least 5 (5 keeps it, 4 resets
  // it to 0). The reset also happens with DownBar off, and it never fires OnBarDown.
  QTest::newRow("below current") << true << 3 << 0;
  QTest::newRow("equal to current") << true << 5 << 5;
  QTest::newRow("one below current") << true << 4 << 0;
  QTest::newRow("above current") << true << 9 << 5;
  QTest::newRow("below current, DownBar off") << false << 3 << 0;
}

void TestOstrelModel::barsShrinkResetsCurrentBar() {
  QFETCH(bool, downBar);
  QFETCH(int, bars);
  QFETCH(int, current);

  TOstrel chart;
  // Current bar is set before DownBar is switched off, because while DownBar is off SetCurrentBar
  // leaves the value alone.
  chart.SetCurrentBar(5);
  chart.SetDownBar(downBar);
  int fired = 0;
  // The counter is captured by reference and checked after the shrink, to prove the reset is
  // silent.
  chart.SetOnBarDown([&](TObject*) { ++fired; });
  chart.PaintNow();

  chart.SetBars(static_cast<std::uint8_t>(bars));
  QCOMPARE(int(chart.CurrentBar()), current);
  QCOMPARE(int(chart.Bars()), bars);
  QCOMPARE(fired, 0);
  QVERIFY(chart.RepaintPending());
}

void TestOstrelModel::currentBarIgnoredWhileDownBarOff() {
  TOstrel chart;
  // Same order as above: select while DownBar is on, then switch it off.
  chart.SetCurrentBar(1);
  chart.SetDownBar(false);
  int fired = 0;
  chart.SetOnBarDown([&](TObject*) { ++fired; });
  chart.PaintNow();

  chart.SetCurrentBar(2);
  // With DownBar off the write is dropped entirely: the value stays 1, no event fires and no
  // repaint is requested.
  QCOMPARE(int(chart.CurrentBar()), 1);
  QCOMPARE(fired, 0);
  QVERIFY(!chart.RepaintPending());
}

void TestOstrelModel::currentBarEventFollowsRepaintRequest() {
  auto chart = std::make_unique<TOstrel>();
  chart->SetCurrentBar(1);
  chart->PaintNow();

  int fired = 0;
  int seenBar = -1;
  bool seenPending = false;
  TObject* seenSender = nullptr;
  // The handler records what it sees during the event: the sender, the bar and whether a repaint
  // is pending.
  chart->SetOnBarDown([&](TObject* sender) {
    ++fired;
    seenSender = sender;
    seenBar = static_cast<TOstrel*>(sender)->CurrentBar();
    // Seeing true here shows the new bar is stored and the repaint requested before OnBarDown
    // runs.
    seenPending = static_cast<TOstrel*>(sender)->RepaintPending();
  });

  chart->SetCurrentBar(3);
  QCOMPARE(fired, 1);
  QCOMPARE(seenSender, static_cast<TObject*>(chart.get()));
  QCOMPARE(seenBar, 3);
  QVERIFY(seenPending);

  // Repainting first, then writing the same bar again, must fire nothing and request nothing.
  chart->PaintNow();
  chart->SetCurrentBar(3);
  QCOMPARE(fired, 1);
  QVERIFY(!chart->RepaintPending());
}

// The chart dies holding a current bar and a handler. The destructor must not call the handler,
// whose captured counter outlives the chart.
void TestOstrelModel::destructionFiresNoEvent() {
  int fired = 0;
  {
    TOstrel chart;
    chart.SetCurrentBar(4);
    chart.SetOnBarDown([&](TObject*) { ++fired; });
  }
  QCOMPARE(fired, 0);
}

void TestOstrelModel::recordsStayInPlace() {
  TOstrel chart;
  // Addresses are taken before Bars shrinks to 3 and grows back to 16. The records must stay where
  // they are and keep values beyond the bar count.
  TBarRecord* first = &chart.Items[0];
  TBarRecord* last = &chart.Items[15];
  chart.Items[3].Value = 12.5f;
  chart.SetBars(3);
  chart.SetBars(16);
  chart.PaintNow();
  QCOMPARE(&chart.Items[0], first);
  QCOMPARE(&chart.Items[15], last);
  QCOMPARE(chart.Items[3].Value, 12.5f);
  QCOMPARE(chart.Items.size(), std::size_t(16));
  // Items keeps a fixed size of 16, and at() checks bounds, so index 16 throws std::out_of_range.
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, chart.Items.at(16));
}

// QTEST_MAIN builds the application object and runs the private slots in their declared order,
// each _data slot feeding its test.
QTEST_MAIN(TestOstrelModel)
#include "tst_ostrel_model.moc"
