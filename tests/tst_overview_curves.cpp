// The overview's curves from a series and from a data set compared with it: shares per
// state with absences, components by name, and the comparison's curves matched by name
// (exactly, else without regard to case) to the shown ones, its own curves named with
// the other data set's name in a colour no other curve has.
#include "viewer/OverviewCurves.h"

#include <QtTest>

#include <cmath>

namespace {

// A phase present with Mol, Mass = 2 Mol and components (name, mol share; mass = mol + 1).
TDataPhase Phase(const QString& name, TDataColor color, float mol,
                 std::vector<std::pair<QString, float>> components = {{QStringLiteral("SiO2"), 100}}) {
  TDataPhase phase{{name, color, mol, 2 * mol, 0, 0}, {}};
  for (const auto& [component, share] : components)
    phase.Components.push_back({component, 0x0000FF, share, share + 1, 0, 0});
  return phase;
}

// The same phase absent at a state.
TDataPhase Absent(const QString& name, TDataColor color) { return {{name, color, 0, 0, 0, 0}, {}}; }

TDataSeries Series(std::vector<TDataState> states) {
  TDataSeries series;
  series.States = std::move(states);
  return series;
}

QStringList Names(const std::vector<TOverviewCurve>& curves) {
  QStringList names;
  for (const TOverviewCurve& curve : curves) names << curve.Name;
  return names;
}

constexpr TDataColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

}  // namespace

class TestOverviewCurves : public QObject {
  Q_OBJECT

 private slots:
  // The series' phases, mol or mass, NaN where absent; a phase's components by name.
  void seriesCurves() {
    const TDataSeries series = Series({
        {1000, {Phase(QStringLiteral("Liquid"), kRed, 60), Absent(QStringLiteral("Olivine"), kGreen)}},
        {1100, {Phase(QStringLiteral("Liquid"), kRed, 70, {{QStringLiteral("SiO2"), 40}, {QStringLiteral("MgO"), 60}}),
                Phase(QStringLiteral("Olivine"), kGreen, 30)}},
    });
    const std::vector<TOverviewCurve> mol = OverviewCurves(series, false, -1);
    QCOMPARE(Names(mol), (QStringList{QStringLiteral("Liquid"), QStringLiteral("Olivine")}));
    QCOMPARE(mol[0].Values, (std::vector<double>{60, 70}));
    QVERIFY(std::isnan(mol[1].Values[0]));
    QCOMPARE(mol[1].Values[1], 30.0);
    QCOMPARE(mol[1].Color, static_cast<TColor>(kGreen));
    QCOMPARE(OverviewCurves(series, true, -1)[0].Values, (std::vector<double>{120, 140}));
    // Liquid's components: the first state's names, then MgO absent where Liquid lacks it.
    const std::vector<TOverviewCurve> components = OverviewCurves(series, false, 0);
    QCOMPARE(Names(components), QStringList{QStringLiteral("SiO2")});
    QCOMPARE(components[0].Values, (std::vector<double>{100, 40}));
    QVERIFY(OverviewCurves(series, false, 5).empty());
  }

  // Counterparts by the exact name first, then without regard to case, in the shown
  // curves' names and colours with the other's values at its own states; the other's
  // own curves after them, named with its name, in a colour of their own.
  void comparisonMatchesByName() {
    const TDataSeries series = Series({
        {1000, {Phase(QStringLiteral("Liquid"), kRed, 50), Phase(QStringLiteral("Olivine"), kGreen, 30),
                Phase(QStringLiteral("Spinel"), kBlue, 20)}},
        {1100, {Phase(QStringLiteral("Liquid"), kRed, 60), Phase(QStringLiteral("Olivine"), kGreen, 20),
                Phase(QStringLiteral("Spinel"), kBlue, 20)}},
    });
    // Three states of its own; "LIQUID" and "olivine" differ in case only, "Liquid" is exact;
    // Garnet's colour is Olivine's.
    const TDataSeries other = Series({
        {950, {Phase(QStringLiteral("LIQUID"), kGreen, 1), Phase(QStringLiteral("olivine"), kBlue, 10),
               Phase(QStringLiteral("Liquid"), kBlue, 55), Absent(QStringLiteral("Garnet"), kGreen)}},
        {1050, {Phase(QStringLiteral("LIQUID"), kGreen, 2), Phase(QStringLiteral("olivine"), kBlue, 11),
                Phase(QStringLiteral("Liquid"), kBlue, 65), Phase(QStringLiteral("Garnet"), kGreen, 5)}},
        {1150, {Phase(QStringLiteral("LIQUID"), kGreen, 3), Phase(QStringLiteral("olivine"), kBlue, 12),
                Phase(QStringLiteral("Liquid"), kBlue, 75), Phase(QStringLiteral("Garnet"), kGreen, 6)}},
    });
    const std::vector<TOverviewCurve> shown = OverviewCurves(series, false, -1);
    const std::vector<TOverviewCurve> curves =
        OverviewComparisonCurves(series, shown, other, false, -1, QStringLiteral("b.csv"));
    QCOMPARE(Names(curves), (QStringList{QStringLiteral("Liquid"), QStringLiteral("Olivine"),
                                         QStringLiteral("LIQUID (b.csv)"), QStringLiteral("Garnet (b.csv)")}));
    QCOMPARE(curves[0].Values, (std::vector<double>{55, 65, 75}));  // the exact name
    QCOMPARE(curves[0].Color, static_cast<TColor>(kRed));
    QCOMPARE(curves[1].Values, (std::vector<double>{10, 11, 12}));  // the name in another case
    QCOMPARE(curves[1].Color, static_cast<TColor>(kGreen));
    QVERIFY(std::isnan(curves[3].Values[0]));
    QCOMPARE(curves[3].Values[2], 6.0);
    // The own curves' colours: none a shown curve's, nor each other's.
    const std::vector<TColor> taken{kRed, kGreen, kBlue};
    for (const std::size_t k : {2u, 3u}) QVERIFY(std::find(taken.begin(), taken.end(), curves[k].Color) == taken.end());
    QVERIFY(curves[2].Color != curves[3].Color);
  }

  // The components of the other's phase of the shown phase's name (in any case), matched
  // by name as the phases are; none where the other lacks the phase.
  void comparisonComponents() {
    const TDataSeries series = Series({
        {1000, {Phase(QStringLiteral("Liquid"), kRed, 50, {{QStringLiteral("SiO2"), 40}, {QStringLiteral("MgO"), 60}}),
                Phase(QStringLiteral("Spinel"), kBlue, 50)}},
        {1100, {Phase(QStringLiteral("Liquid"), kRed, 50, {{QStringLiteral("SiO2"), 45}, {QStringLiteral("MgO"), 55}}),
                Phase(QStringLiteral("Spinel"), kBlue, 50)}},
    });
    const TDataSeries other = Series({
        {1000, {Phase(QStringLiteral("liquid"), kGreen, 50,
                      {{QStringLiteral("sio2"), 30}, {QStringLiteral("FeO"), 10}, {QStringLiteral("MgO"), 60}})}},
    });
    const std::vector<TOverviewCurve> shown = OverviewCurves(series, true, 0);
    const std::vector<TOverviewCurve> curves =
        OverviewComparisonCurves(series, shown, other, true, 0, QStringLiteral("b.csv"));
    QCOMPARE(Names(curves), (QStringList{QStringLiteral("SiO2"), QStringLiteral("MgO"), QStringLiteral("FeO (b.csv)")}));
    QCOMPARE(curves[0].Values, std::vector<double>{31});  // mass shares
    QCOMPARE(curves[1].Values, std::vector<double>{61});
    QVERIFY(OverviewComparisonCurves(series, OverviewCurves(series, true, 1), other, true, 1, QStringLiteral("b.csv"))
                .empty());
  }
};

QTEST_MAIN(TestOverviewCurves)
#include "tst_overview_curves.moc"
