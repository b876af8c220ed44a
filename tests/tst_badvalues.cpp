// Values outside a chart property's limits, in one table: each is stored as the chart
// documents it (clamped or kept), asks for a repaint as its setter's rule says, every
// paint with it completes and keeps the layout invariants, its bars, marks, arrows and
// grid labels are drawn as documented, and the call-out still works. Reads past the 16
// bar records would fail the paint (the chart reads them with .at(), which throws) or,
// in the sanitizer build, stop the test.
#include "chart/Ostrel.h"
#include "platform/DrawTrace.h"
#include "tests/ChartInvariants.h"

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
// (legend width capped, every text drawn; drawing is checked here) and one that shows
// only the notice.
const QList<QSize> kSizes = {{385, 260}, {1000, 700}, {60, 40}};
const QSize kChecked(1000, 700);

}  // namespace

// One case. A property is a published property's name, written with setProperty (so
// through its setter), or "Items.Value", "Items.SecondValue", "Items.Name": that field
// of every record.
struct TBadValue {
  QString Property{};
  QVariant Value{};
  QVariant Stored{};      // what the property reads afterwards (records: record 0)
  bool Repaint = true;    // whether the write asks for a repaint
  QVariantMap Before{};   // written first, before the paint that precedes the write
  QVariant PaintsAs{};    // a value whose paint must look exactly the same; invalid: none
  QStringList Labels{};   // the nine grid labels, top to bottom; empty: not checked
  QString Fill{};         // every bar's fill height: "min" (4), "max" (H - 3); empty: not checked
  QString Mark{};         // every mark's height, likewise
  int Arrows = -1;        // arrow heads drawn; -1: not checked
  QString Callout{};      // bar 1's call-out after its name; empty: not checked
};
Q_DECLARE_METATYPE(TBadValue)

namespace {

// A chart as a caller leaves it before the bad write: default records (value 50,
// second value 75, 12 bars, none current), legend and second-series marks on (so
// arrows and the difference in the call-out run too).
std::unique_ptr<TOstrel> MakeChart() {
  auto chart = std::make_unique<TOstrel>();
  chart->SetSecondSerieMarks(true);
  return chart;
}

void Write(TOstrel& chart, const QString& property, const QVariant& value) {
  if (property == "Items.Value") {
    for (TBarRecord& r : chart.Items) r.Value = value.toFloat();
  } else if (property == "Items.SecondValue") {
    for (TBarRecord& r : chart.Items) r.SecondValue = value.toFloat();
  } else if (property == "Items.Name") {
    for (TBarRecord& r : chart.Items) r.Name = value.toString();
  } else if (!chart.setProperty(qPrintable(property), value)) {
    qFatal("cannot write %s", qPrintable(property));
  }
}

QVariant Read(const TOstrel& chart, const QString& property) {
  if (property == "Items.Value") return chart.Items.at(0).Value;
  if (property == "Items.SecondValue") return chart.Items.at(0).SecondValue;
  if (property == "Items.Name") return chart.Items.at(0).Name.Str();
  return chart.property(qPrintable(property));
}

// Equal by value whatever the variant types (the properties read back as uchar, uint,
// int, float); floats with NaN equal to NaN (a stored NaN is what the chart promises to
// keep) and with the sign of zero.
bool Same(const QVariant& a, const QVariant& b) {
  auto isReal = [](const QVariant& v) { return v.typeId() == QMetaType::Float || v.typeId() == QMetaType::Double; };
  if (isReal(a) || isReal(b)) {
    const float x = a.toFloat();
    const float y = b.toFloat();
    return (std::isnan(x) && std::isnan(y)) || (x == y && std::signbit(x) == std::signbit(y));
  }
  if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) return a.toString() == b.toString();
  return a.toLongLong() == b.toLongLong();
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

void Add(const char* name, const TBadValue& row) { QTest::newRow(name) << row; }

}  // namespace

class TstBadValues : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The call-out's decimal separator follows the default locale.
    QLocale::setDefault(QLocale::c());
  }

  void outOfRangeValues_data();
  void outOfRangeValues();
};

void TstBadValues::outOfRangeValues_data() {
  QTest::addColumn<TBadValue>("row");

  const QString ascii50 = QString(50, QLatin1Char('x'));
  const QString ascii60 = QString(50, QLatin1Char('x')) + QString(10, QLatin1Char('y'));
  // 60 characters outside the Basic Multilingual Plane: 120 UTF-16 units, cut to 50
  // whole characters (100 units), no half of a pair left over.
  QString emoji60;
  for (int i = 0; i < 60; ++i) emoji60 += QString::fromUcs4(U"\U0001F600", 1);
  const QString emoji50 = emoji60.left(100);
  // One character outside the basic plane at the cut stays whole.
  const QString wide = QString::fromUtf8("\xF0\x9F\x9C\x81");

  // Bars is clamped to the 16 records that exist before the comparison, and then draws
  // like 16.
  Add("Bars 17", {.Property = "Bars", .Value = 17, .Stored = 16, .PaintsAs = 16});
  Add("Bars 200", {.Property = "Bars", .Value = 200, .Stored = 16, .PaintsAs = 16});
  Add("Bars 255", {.Property = "Bars", .Value = 255, .Stored = 16, .PaintsAs = 16});
  Add("Bars 255 when 16: no change",
      {.Property = "Bars", .Value = 255, .Stored = 16, .Repaint = false, .Before = {{"Bars", 16}}});
  // CurrentBar above Bars is kept, and no bar is drawn sunken, no legend line lit.
  Add("CurrentBar 13 of 12", {.Property = "CurrentBar", .Value = 13, .Stored = 13, .PaintsAs = 0});
  Add("CurrentBar 255 of 12", {.Property = "CurrentBar", .Value = 255, .Stored = 255, .PaintsAs = 0});
  Add("CurrentBar 9 of 3",
      {.Property = "CurrentBar", .Value = 9, .Stored = 9, .Before = {{"Bars", 3}}, .PaintsAs = 0, .Arrows = 3});
  // UpperLimit is kept as given. Heights divide by it: a NaN quotient draws the minimum
  // fill, an infinite or huge one the maximum. Labels: U - i * (U / 10), NaN reading 0,
  // huge values saturating at the 64-bit limit; inf - inf is NaN.
  Add("UpperLimit 0",
      {.Property = "UpperLimit", .Value = 0.0f, .Stored = 0.0f, .Labels = Repeat("0", 9), .Fill = "max",
       .Mark = "max", .Arrows = 12});
  Add("UpperLimit 0, values 0",
      {.Property = "UpperLimit", .Value = 0.0f, .Stored = 0.0f,
       .Before = {{"Items.Value", 0.0f}, {"Items.SecondValue", 0.0f}}, .Fill = "min", .Mark = "min", .Arrows = 0});
  Add("UpperLimit -1", {.Property = "UpperLimit", .Value = -1.0f, .Stored = -1.0f, .Fill = "min", .Mark = "min",
                        .Arrows = 0});
  Add("UpperLimit -100",
      {.Property = "UpperLimit", .Value = -100.0f, .Stored = -100.0f,
       .Labels = {"-90", "-80", "-70", "-60", "-50", "-40", "-30", "-20", "-10"}, .Fill = "min", .Mark = "min",
       .Arrows = 0});
  Add("UpperLimit NaN", {.Property = "UpperLimit", .Value = kNaN, .Stored = kNaN, .Labels = Repeat("0", 9),
                         .Fill = "min", .Mark = "min", .Arrows = 0});
  // A NaN never equals the stored NaN: each write is a change.
  Add("UpperLimit NaN again",
      {.Property = "UpperLimit", .Value = kNaN, .Stored = kNaN, .Before = {{"UpperLimit", kNaN}}});
  Add("UpperLimit +inf", {.Property = "UpperLimit", .Value = kInf, .Stored = kInf, .Labels = Repeat("0", 9),
                          .Fill = "min", .Mark = "min", .Arrows = 0});
  Add("UpperLimit -inf", {.Property = "UpperLimit", .Value = -kInf, .Stored = -kInf, .Labels = Repeat("0", 9),
                          .Fill = "min", .Mark = "min", .Arrows = 0});
  Add("UpperLimit 1e-30", {.Property = "UpperLimit", .Value = 1e-30f, .Stored = 1e-30f, .Labels = Repeat("0", 9),
                           .Fill = "max", .Mark = "max", .Arrows = 12});
  Add("UpperLimit 3e38",
      {.Property = "UpperLimit", .Value = 3e38f, .Stored = 3e38f, .Labels = Repeat("9223372036854775807", 9),
       .Fill = "min", .Mark = "min", .Arrows = 0});
  Add("UpperLimit -3e38", {.Property = "UpperLimit", .Value = -3e38f, .Stored = -3e38f,
                           .Labels = Repeat("-9223372036854775808", 9)});
  // ValueMask is clamped to 0 ... 8 decimals; the comparison uses the unclamped value.
  // Bar 1 holds 50 and 75.
  Add("ValueMask -3", {.Property = "ValueMask", .Value = -3, .Stored = 0, .Callout = ", 50 [-25]"});
  Add("ValueMask 12", {.Property = "ValueMask", .Value = 12, .Stored = 8, .Callout = ", 50.00000000 [-25.00000000]"});
  Add("ValueMask 12 when 8: a change",
      {.Property = "ValueMask", .Value = 12, .Stored = 8, .Before = {{"ValueMask", 8}}});
  Add("ValueMask INT_MIN", {.Property = "ValueMask", .Value = kIntMin, .Stored = 0, .Callout = ", 50 [-25]"});
  Add("ValueMask INT_MAX",
      {.Property = "ValueMask", .Value = kIntMax, .Stored = 8, .Callout = ", 50.00000000 [-25.00000000]"});
  // Record values are kept as given; writing a record asks for no repaint.
  Add("Value NaN", {.Property = "Items.Value", .Value = kNaN, .Stored = kNaN, .Repaint = false, .Fill = "min",
                    .Arrows = 0});
  Add("Value +inf", {.Property = "Items.Value", .Value = kInf, .Stored = kInf, .Repaint = false, .Fill = "max",
                     .Arrows = 12});
  Add("Value +inf, bar 2 sunken",
      {.Property = "Items.Value", .Value = kInf, .Stored = kInf, .Repaint = false, .Before = {{"CurrentBar", 2}},
       .Fill = "max", .Arrows = 13});
  Add("Value -inf", {.Property = "Items.Value", .Value = -kInf, .Stored = -kInf, .Repaint = false, .Fill = "min",
                     .Arrows = 12});
  Add("Value and SecondValue +inf",
      {.Property = "Items.Value", .Value = kInf, .Stored = kInf, .Repaint = false,
       .Before = {{"Items.SecondValue", kInf}}, .Fill = "max", .Mark = "max", .Arrows = 0});
  Add("Value max float, SecondValue -max, UpperLimit 1e-3",
      {.Property = "Items.Value", .Value = 3.4e38f, .Stored = 3.4e38f, .Repaint = false,
       .Before = {{"Items.SecondValue", -3.4e38f}, {"UpperLimit", 1e-3f}}, .Fill = "max", .Mark = "min",
       .Arrows = 12});
  Add("SecondValue NaN", {.Property = "Items.SecondValue", .Value = kNaN, .Stored = kNaN, .Repaint = false,
                          .Mark = "min", .Arrows = 0});
  Add("SecondValue +inf", {.Property = "Items.SecondValue", .Value = kInf, .Stored = kInf, .Repaint = false,
                           .Mark = "max", .Arrows = 12});
  Add("SecondValue -inf", {.Property = "Items.SecondValue", .Value = -kInf, .Stored = -kInf, .Repaint = false,
                           .Mark = "min", .Arrows = 12});
  // Names keep at most 50 characters (code points, never half of one).
  Add("Name empty", {.Property = "Items.Name", .Value = QString(), .Stored = QString(), .Repaint = false});
  Add("Name 50", {.Property = "Items.Name", .Value = ascii50, .Stored = ascii50, .Repaint = false});
  Add("Name 60", {.Property = "Items.Name", .Value = ascii60, .Stored = ascii50, .Repaint = false});
  Add("Name 60 emoji", {.Property = "Items.Name", .Value = emoji60, .Stored = emoji50, .Repaint = false});
  Add("Name with a wide character at the cut",
      {.Property = "Items.Name", .Value = QString(49, 'a') + wide + "bc", .Stored = QString(49, 'a') + wide,
       .Repaint = false});
  Add("Name Cyrillic", {.Property = "Items.Name", .Value = QString::fromUtf8("Жидкость"),
                        .Stored = QString::fromUtf8("Жидкость"), .Repaint = false});
}

void TstBadValues::outOfRangeValues() {
  QFETCH(TBadValue, row);

  auto make = [&row](const QVariant& value) {
    auto chart = MakeChart();
    for (auto it = row.Before.cbegin(); it != row.Before.cend(); ++it) Write(*chart, it.key(), it.value());
    chart->PaintNow();
    Write(*chart, row.Property, value);
    return chart;
  };
  auto chart = make(row.Value);
  QCOMPARE(chart->RepaintPending(), row.Repaint);
  const QVariant read = Read(*chart, row.Property);
  QVERIFY2(Same(read, row.Stored),
           qPrintable(QStringLiteral("stored %1, expected %2").arg(read.toString(), row.Stored.toString())));
  if (row.Property == "Items.Name") QVERIFY(chart->Items.at(0).Name.Length() <= 50);

  std::unique_ptr<TOstrel> reference;
  if (row.PaintsAs.isValid()) reference = make(row.PaintsAs);

  for (const QSize& size : kSizes) {
    const QByteArray where = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
    if (reference) {
      reference->resize(size);
      reference->PaintNow();
    }
    chart->resize(size);
    TDrawTrace trace;
    chart->PaintNow();
    const std::string broken = ChartInvariantError(*chart);
    QVERIFY2(broken.empty(), (broken + " at " + where.toStdString()).c_str());
    if (reference) QVERIFY2(chart->ScreenImage() == reference->ScreenImage(), "picture differs at " + where);
    if (size == kChecked) {
      if (!row.Labels.isEmpty()) QCOMPARE(GridLabels(trace, *chart), row.Labels);
      if (row.Property == "Items.Name" && !row.Stored.toString().isEmpty()) {
        // The legend writes the name as stored.
        bool found = false;
        for (const TTraceEntry& e : trace.Of(TTraceOp::TextOut)) found = found || e.Text == row.Stored.toString();
        QVERIFY2(found, "the legend does not show the stored name");
      }
      // Fills are the records' colour (white), marks in the ink of what they stand on;
      // both 4-point polygons with a 1-pixel pen (the plot outline has a 2-pixel one).
      const int h = chart->PlotHeight;
      const int bottom = chart->PlotTop + h;
      auto heightOf = [h](const QString& which) { return which == "min" ? 4 : h - 3; };
      int arrows = 0;
      for (const TTraceEntry& e : trace.Of(TTraceOp::Polygon)) {
        if (e.Points.size() == 3) ++arrows;
        if (e.Points.size() != 4 || e.Pen.Width != 1) continue;
        if (e.Brush.Color == clWhite && !row.Fill.isEmpty()) QCOMPARE(bottom - e.Points[1].Y, heightOf(row.Fill));
        if (e.Brush.Color != clWhite && !row.Mark.isEmpty()) QCOMPARE(bottom + 1 - e.Points[1].Y, heightOf(row.Mark));
      }
      if (row.Arrows >= 0) QCOMPARE(arrows, row.Arrows);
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
  const QString name = chart->Items.at(0).Name.Str();
  QVERIFY2(text.startsWith(name + QStringLiteral(", ")), qPrintable(text));
  if (!row.Callout.isEmpty()) QCOMPARE(text.mid(name.size()), row.Callout);
}

QTEST_MAIN(TstBadValues)
#include "tst_badvalues.moc"
