// The series builder that every reader ends in: phases and components found in order of
// first appearance, values matched by name whatever order a state lists them in, every
// phase at every state, components 0 everywhere left out, colours by first appearance.
#include <QTest>

#include "dataset/Palette.h"
#include "dataset/SeriesBuilder.h"

namespace {

// "T name mol/mass: component mol/mass ..." per phase and state; "-" for an absent phase.
QString Dump(const TDataSeries& series) {
  QString out;
  for (const TDataState& state : series.States) {
    for (const TDataPhase& phase : state.Phases) {
      out += QStringLiteral("%1 %2").arg(state.Temperature).arg(phase.Row.Name);
      if (IsAbsent(phase)) {
        out += QStringLiteral(" -\n");
        continue;
      }
      out += QStringLiteral(" %1/%2:").arg(phase.Row.Mol).arg(phase.Row.Mass);
      for (const TDataRow& c : phase.Components) out += QStringLiteral(" %1 %2/%3").arg(c.Name).arg(c.Mol).arg(c.Mass);
      out += QLatin1Char('\n');
    }
  }
  return out;
}

TRawPhase Phase(const char* name, double mol, double mass, std::vector<TRawComponent> components) {
  return {QString::fromLatin1(name), mol, mass, std::move(components)};
}
TRawComponent Component(const char* name, double mol, double mass) { return {QString::fromLatin1(name), mol, mass}; }

}  // namespace

class TestSeriesBuilder : public QObject {
  Q_OBJECT

 private slots:
  // Phase A lists SiO2, CaO and NiO at 1200 °C, as many others in another order at
  // 1300 °C, FeO alone at 1400 °C; phase B, present at 1200 and 1300 °C only, lists one
  // component each time, another one at 1300 °C. NiO is 0 wherever it is given.
  void componentsByName() {
    TRawSeries raw;
    raw.PhaseMol = raw.PhaseMass = raw.ComponentMol = raw.ComponentMass = true;
    raw.DropZeroComponents = true;
    raw.ReferenceTemperature = 1200;
    raw.States = {
        {1200, {Phase("A", 70, 60, {Component("SiO2", 60, 50), Component("CaO", 40, 50), Component("NiO", 0, 0)}),
                Phase("B", 30, 40, {Component("MgO", 100, 100)})}},
        {1300, {Phase("B", 20, 25, {Component("ZnO", 100, 100)}),
                Phase("A", 80, 75,
                      {Component("CaO", 30, 35), Component("SiO2", 70, 65), Component("FeO", 0, 0),
                       Component("NiO", 0, 0)})}},
        {1400, {Phase("A", 100, 100, {Component("FeO", 100, 100)})}},
    };
    const auto built = BuildSeries(raw);
    QVERIFY(std::holds_alternative<TDataSeries>(built));
    const TDataSeries& series = std::get<TDataSeries>(built);
    QCOMPARE(Dump(series),
             QStringLiteral("1200 A 70/60: SiO2 60/50 CaO 40/50 FeO 0/0\n"
                            "1200 B 30/40: MgO 100/100 ZnO 0/0\n"
                            "1300 A 80/75: SiO2 70/65 CaO 30/35 FeO 0/0\n"
                            "1300 B 20/25: MgO 0/0 ZnO 100/100\n"
                            "1400 A 100/100: SiO2 0/0 CaO 0/0 FeO 100/100\n"
                            "1400 B -\n"));
    // Colours by first appearance among phases and among all components (NiO included):
    // SiO2, CaO, NiO, MgO, ZnO, FeO.
    for (const TDataState& state : series.States) {
      QCOMPARE(state.Phases[0].Row.Color, PaletteColor(0));
      QCOMPARE(state.Phases[1].Row.Color, PaletteColor(1));
      const std::vector<TDataRow>& a = state.Phases[0].Components;
      QCOMPARE(a[0].Color, PaletteColor(0));
      QCOMPARE(a[1].Color, PaletteColor(1));
      QCOMPARE(a[2].Color, PaletteColor(5));
    }
    QCOMPARE(series.States[0].Phases[1].Components[0].Color, PaletteColor(3));
    QCOMPARE(series.States[0].Phases[1].Components[1].Color, PaletteColor(4));
  }
};

QTEST_GUILESS_MAIN(TestSeriesBuilder)
#include "tst_seriesbuilder.moc"
