// Values outside a chart property's limits: each is stored as the chart documents
// it (clamped or kept), every paint with it completes and keeps the layout rules,
// and the call-out still works. Reads past the 16 bar records would fail the paint
// (the record list throws) or, in the sanitizer build, stop the test.
#include "chart/Ostrel.h"
#include "platform/DrawTrace.h"

#include <QLocale>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// Sizes the paints run at: the default size (content just drawn), a large one
// (legend width capped, every text drawn) and one that shows only the notice.
const QList<QSize> kSizes = {{385, 260}, {1000, 700}, {60, 40}};

// A chart as a caller leaves it before the bad write: default records, legend and
// second-series marks on (so arrows and the difference in the call-out run too).
std::unique_ptr<TOstrel> MakeChart() {
  auto chart = std::make_unique<TOstrel>();
  chart->SetSecondSerieMarks(true);
  return chart;
}

// One write of property `property` with `value`.
void Write(TOstrel& chart, const QString& property, const QVariant& value) {
  if (property == "Bars") chart.SetBars(static_cast<std::uint8_t>(value.toInt()));
  else if (property == "CurrentBar") chart.SetCurrentBar(static_cast<std::uint8_t>(value.toInt()));
  else if (property == "UpperLimit") chart.SetUpperLimit(value.toFloat());
  else if (property == "ValueMask") chart.SetValueMask(value.toInt());
  else if (property == "Value") chart.Items[0].Value = value.toFloat();
  else if (property == "SecondValue") chart.Items[0].SecondValue = value.toFloat();
  else if (property == "Name") chart.Items[0].Name = value.toString();
  else qFatal("unknown property %s", qPrintable(property));
}

QVariant Read(const TOstrel& chart, const QString& property) {
  if (property == "Bars") return int(chart.Bars());
  if (property == "CurrentBar") return int(chart.CurrentBar());
  if (property == "UpperLimit") return chart.UpperLimit();
  if (property == "ValueMask") return chart.ValueMask();
  if (property == "Value") return chart.Items[0].Value;
  if (property == "SecondValue") return chart.Items[0].SecondValue;
  if (property == "Name") return chart.Items[0].Name.Str();
  return {};
}

// Equal, with NaN equal to NaN (a stored NaN is what the chart promises to keep).
bool Same(const QVariant& a, const QVariant& b) {
  if (a.typeId() == QMetaType::Float && b.typeId() == QMetaType::Float) {
    const float x = a.toFloat();
    const float y = b.toFloat();
    return (std::isnan(x) && std::isnan(y)) || (x == y && std::signbit(x) == std::signbit(y));
  }
  return a == b;
}

void CheckLayout(const TOstrel& chart) {
  QVERIFY2(chart.Painted, "the paint did not complete");
  QVERIFY(chart.PlotLeft >= 50);
  QVERIFY(chart.PlotTop >= 50);
  QVERIFY(std::fabs(chart.PlotHeight - chart.PlotWidth * std::sqrt(3.0L) / 2) <= 0.5L);
  QVERIFY(chart.LegendWidth >= 0 && chart.LegendWidth <= 250);
}

// The grid labels of the last paint: the texts left of the plot, at the plot's height.
QStringList GridLabels(const TDrawTrace& trace, const TOstrel& chart) {
  QStringList labels;
  for (const TTraceEntry& e : trace.Of(TTraceOp::TextOut)) {
    const TPoint p = e.Points.at(0);
    if (p.X < chart.PlotLeft && p.Y >= chart.PlotTop && p.Y < chart.PlotTop + chart.PlotHeight) labels << e.Text;
  }
  return labels;
}

QStringList Repeat(const QString& text, int n) {
  QStringList list;
  for (int i = 0; i < n; ++i) list << text;
  return list;
}

void PressAndRelease(TOstrel& chart, Qt::MouseButton button, QPoint at) {
  QTest::mousePress(&chart, button, {}, at);
  QTest::mouseRelease(&chart, button, {}, at);
}

}  // namespace

class TstBadValues : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The call-out's decimal separator follows the default locale.
    QLocale::setDefault(QLocale::c());
  }

  void outOfLimits_data();
  void outOfLimits();
};

void TstBadValues::outOfLimits_data() {
  QTest::addColumn<QString>("property");
  QTest::addColumn<QVariant>("value");
  // What the property reads afterwards.
  QTest::addColumn<QVariant>("stored");
  // A value of the same property whose paint must look exactly the same; invalid: none.
  QTest::addColumn<QVariant>("paintsAs");
  // The nine grid labels, top to bottom, at 1000 x 700; empty: not checked.
  QTest::addColumn<QStringList>("labels");
  // The call-out text of bar 1 after the bar's name; empty: not checked.
  QTest::addColumn<QString>("callout");

  const QString ascii50 = QString(50, QLatin1Char('x'));
  const QString ascii60 = QString(50, QLatin1Char('x')) + QString(10, QLatin1Char('y'));
  // 60 characters outside the Basic Multilingual Plane: 120 UTF-16 units, cut to 50
  // whole characters (100 units), no half of a pair left over.
  QString emoji60;
  for (int i = 0; i < 60; ++i) emoji60 += QString::fromUcs4(U"\U0001F600", 1);
  const QString emoji50 = emoji60.left(100);

  const QStringList none;
  const QString anyCallout;

  // Bars is clamped to the 16 records that exist, and then draws like 16.
  QTest::newRow("Bars 17") << "Bars" << QVariant(17) << QVariant(16) << QVariant(16) << none << anyCallout;
  QTest::newRow("Bars 255") << "Bars" << QVariant(255) << QVariant(16) << QVariant(16) << none << anyCallout;
  // CurrentBar above Bars is kept, and no bar is drawn sunken, no legend line lit.
  QTest::newRow("CurrentBar 13 of 12") << "CurrentBar" << QVariant(13) << QVariant(13) << QVariant(0) << none
                                       << anyCallout;
  QTest::newRow("CurrentBar 255 of 12") << "CurrentBar" << QVariant(255) << QVariant(255) << QVariant(0) << none
                                        << anyCallout;
  // UpperLimit is kept as given. Labels: U - i * (U / 10), NaN reading 0, huge
  // values saturating at the 64-bit limit; inf - inf is NaN.
  QTest::newRow("UpperLimit 0") << "UpperLimit" << QVariant(0.0f) << QVariant(0.0f) << QVariant()
                                << Repeat("0", 9) << anyCallout;
  QTest::newRow("UpperLimit -1") << "UpperLimit" << QVariant(-1.0f) << QVariant(-1.0f) << QVariant() << none
                                 << anyCallout;
  QTest::newRow("UpperLimit NaN") << "UpperLimit" << QVariant(kNaN) << QVariant(kNaN) << QVariant()
                                  << Repeat("0", 9) << anyCallout;
  QTest::newRow("UpperLimit +inf") << "UpperLimit" << QVariant(kInf) << QVariant(kInf) << QVariant()
                                   << Repeat("0", 9) << anyCallout;
  QTest::newRow("UpperLimit -inf") << "UpperLimit" << QVariant(-kInf) << QVariant(-kInf) << QVariant()
                                   << Repeat("0", 9) << anyCallout;
  QTest::newRow("UpperLimit 1e-30") << "UpperLimit" << QVariant(1e-30f) << QVariant(1e-30f) << QVariant()
                                    << Repeat("0", 9) << anyCallout;
  QTest::newRow("UpperLimit 3e38") << "UpperLimit" << QVariant(3e38f) << QVariant(3e38f) << QVariant()
                                   << Repeat("9223372036854775807", 9) << anyCallout;
  // ValueMask is clamped to 0 ... 8 decimals. Bar 1 holds 50 and 75.
  QTest::newRow("ValueMask -3") << "ValueMask" << QVariant(-3) << QVariant(0) << QVariant() << none
                                << ", 50 [-25]";
  QTest::newRow("ValueMask 12") << "ValueMask" << QVariant(12) << QVariant(8) << QVariant() << none
                                << ", 50.00000000 [-25.00000000]";
  QTest::newRow("ValueMask INT_MIN") << "ValueMask" << QVariant(kIntMin) << QVariant(0) << QVariant() << none
                                     << ", 50 [-25]";
  QTest::newRow("ValueMask INT_MAX") << "ValueMask" << QVariant(kIntMax) << QVariant(8) << QVariant() << none
                                     << ", 50.00000000 [-25.00000000]";
  // Record values are kept as given.
  QTest::newRow("Value NaN") << "Value" << QVariant(kNaN) << QVariant(kNaN) << QVariant() << none << anyCallout;
  QTest::newRow("Value +inf") << "Value" << QVariant(kInf) << QVariant(kInf) << QVariant() << none << anyCallout;
  QTest::newRow("Value -inf") << "Value" << QVariant(-kInf) << QVariant(-kInf) << QVariant() << none
                              << anyCallout;
  QTest::newRow("SecondValue NaN") << "SecondValue" << QVariant(kNaN) << QVariant(kNaN) << QVariant() << none
                                   << anyCallout;
  QTest::newRow("SecondValue +inf") << "SecondValue" << QVariant(kInf) << QVariant(kInf) << QVariant() << none
                                    << anyCallout;
  QTest::newRow("SecondValue -inf") << "SecondValue" << QVariant(-kInf) << QVariant(-kInf) << QVariant()
                                    << none << anyCallout;
  // Names keep at most 50 characters.
  QTest::newRow("Name empty") << "Name" << QVariant(QString()) << QVariant(QString()) << QVariant() << none
                              << anyCallout;
  QTest::newRow("Name 50") << "Name" << QVariant(ascii50) << QVariant(ascii50) << QVariant() << none
                           << anyCallout;
  QTest::newRow("Name 60") << "Name" << QVariant(ascii60) << QVariant(ascii50) << QVariant() << none
                           << anyCallout;
  QTest::newRow("Name 60 emoji") << "Name" << QVariant(emoji60) << QVariant(emoji50) << QVariant() << none
                                 << anyCallout;
}

void TstBadValues::outOfLimits() {
  QFETCH(QString, property);
  QFETCH(QVariant, value);
  QFETCH(QVariant, stored);
  QFETCH(QVariant, paintsAs);
  QFETCH(QStringList, labels);
  QFETCH(QString, callout);

  auto chart = MakeChart();
  Write(*chart, property, value);
  const QVariant read = Read(*chart, property);
  QVERIFY2(Same(read, stored), qPrintable(QStringLiteral("stored %1, expected %2").arg(read.toString(),
                                                                                         stored.toString())));

  std::unique_ptr<TOstrel> reference;
  if (paintsAs.isValid()) {
    reference = MakeChart();
    Write(*reference, property, paintsAs);
  }

  for (const QSize& size : kSizes) {
    const QByteArray where = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
    chart->resize(size);
    TDrawTrace trace;
    chart->PaintNow();
    CheckLayout(*chart);
    if (QTest::currentTestFailed()) QFAIL("at " + where);

    if (reference) {
      reference->resize(size);
      reference->PaintNow();
      QVERIFY2(chart->ScreenImage() == reference->ScreenImage(), "picture differs at " + where);
    }
    if (size == QSize(1000, 700)) {
      if (!labels.isEmpty()) QCOMPARE(GridLabels(trace, *chart), labels);
      if (property == "Name") {
        // The legend writes the name as stored.
        bool found = false;
        for (const TTraceEntry& e : trace.Of(TTraceOp::TextOut)) found = found || e.Text == stored.toString();
        QVERIFY2(found || stored.toString().isEmpty(), "the legend does not show the stored name");
      }
    }

    // The call-out of bar 1 and of the last bar shown, drawn on the screen, then
    // removed by the repaint the release asks for.
    const int bars = chart->Bars();
    const int y = chart->PlotTop + chart->PlotHeight / 2;
    for (int bar : {1, bars}) {
      const int x = chart->PlotLeft + (2 * bar - 1) * chart->PlotWidth / (2 * bars);
      PressAndRelease(*chart, Qt::RightButton, QPoint(x, y));
      QVERIFY(chart->RepaintPending());
      chart->PaintNow();
      QVERIFY(chart->Painted);
    }
  }

  const QString text = chart->CalloutText(1);
  const QString name = chart->Items[0].Name.Str();
  QVERIFY2(text.startsWith(name + QStringLiteral(", ")), qPrintable(text));
  if (!callout.isEmpty()) QCOMPARE(text.mid(name.size()), callout);
}

QTEST_MAIN(TstBadValues)
#include "tst_badvalues.moc"
