// Whether a series balances: the phases' and the components' sums and the mass shares
// against the formulas, on the compiled-in set (whose flaws are known), on small tables
// read through the one entry point of data files, and on the shipped examples, which
// must balance.
#include <QDir>
#include <QTest>

#include "dataset/BalanceCheck.h"
#include "dataset/DataFile.h"
#include "viewer/CompositionData.h"

Q_DECLARE_METATYPE(TBalanceWhat)
Q_DECLARE_METATYPE(TBalanceBasis)

namespace {

TDataSeries Read(const QByteArray& table) {
  const TDataSeriesResult result = ParseDataBytes(table, QStringLiteral("table"));
  if (!result.Series) qWarning() << result.Error;
  return result.Series.value_or(TDataSeries{});
}

}  // namespace

class TestBalance : public QObject {
  Q_OBJECT

 private slots:
  // The compiled-in tables as stored: the tetragonal solid solution's mole shares sum
  // to 5.19 + 84.81 = 90; the borate's boron oxide has 34.36 mass % where its formula
  // gives 50·18.81 / (50·18.81 + 16.74·56.077 + 33.15·71.844 + 0.11·40.304) = 22.05 %.
  // Everything else balances within half a point.
  void compiledIn() {
    const TBalanceResult result = CheckBalance(SeriesFromDataSet(CompiledInDataSet()));
    QVERIFY(!result.Balanced());
    QCOMPARE(result.Faults.size(), std::size_t{2});

    const TBalanceFault& tetragonal = result.Faults[0];
    QCOMPARE(tetragonal.State, 0);
    QCOMPARE(tetragonal.Phase, 1);
    QCOMPARE(tetragonal.PhaseName, QStringLiteral("(Zr,U,Ca)O2 (тетр.) тв.р-р."));
    QCOMPARE(tetragonal.What, TBalanceWhat::ComponentSum);
    QCOMPARE(tetragonal.Basis, TBalanceBasis::Mol);
    QVERIFY(qAbs(tetragonal.Value - 90) < 1e-4);

    const TBalanceFault& borate = result.Faults[1];
    QCOMPARE(borate.Phase, 3);
    QCOMPARE(borate.PhaseName, QStringLiteral("0.5(Ca,Fe,Mg)BO2.5 тв.р-р."));
    QCOMPARE(borate.What, TBalanceWhat::MassFromFormulas);
    QCOMPARE(borate.Basis, TBalanceBasis::Mass);
    QCOMPARE(borate.Name, QStringLiteral("BO0.5"));
    QVERIFY2(qAbs(borate.Value - 12.31) < 0.01, qPrintable(QString::number(borate.Value)));
    QCOMPARE(result.AtState(0).size(), std::size_t{2});
    QVERIFY(result.AtState(1).empty());
  }

  // Tables of two states, 1200 and 1300 °C (state 0 and 1). Liquid: SiO2 50, CaO 50
  // mol %, which the formulas make 51.72 and 48.28 mass %; cristobalite: SiO2 alone. At
  // 60 : 40 mol % (moles of components) the phases weigh 60·58.08 : 40·60.08, 59.18 :
  // 40.82 mass %.
  void tables_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<int>("faults");
    // The first fault's state, phase (-1 for the phases' sum), kind, basis, value and text.
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("phase");
    QTest::addColumn<TBalanceWhat>("what");
    QTest::addColumn<TBalanceBasis>("basis");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    const QByteArray both = "T_C,phase,mol%,mass%,mol%(SiO2),mol%(CaO),mass%(SiO2),mass%(CaO)\n";
    QTest::newRow("balanced in both bases")
        << both + "1300,Liquid,100,100,50,50,51.72,48.28\n"
                  "1200,Liquid,60,59.18,50,50,51.72,48.28\n"
                  "1200,Cristobalite,40,40.82,100,0,100,0\n"
        << 0 << 0 << 0 << TBalanceWhat::PhaseSum << TBalanceBasis::Mol << 0.0 << QString();
    QTest::newRow("balanced within half a point")
        << both + "1300,Liquid,100,100,50.2,49.7,51.9,48.4\n"
                  "1200,Liquid,60.3,59.4,50,50,51.72,48.28\n"
                  "1200,Cristobalite,40,40.82,100,0,100,0\n"
        << 0 << 0 << 0 << TBalanceWhat::PhaseSum << TBalanceBasis::Mol << 0.0 << QString();
    // Mass alone: the mole shares are computed and sum to 100; the fault is the one of
    // the basis given, and the state at 1200 balances.
    QTest::newRow("phases summing to 200 %")
        << QByteArray("T_C,phase,mass%,mass%(SiO2),mass%(CaO)\n"
                      "1300,Liquid,100,51.72,48.28\n"
                      "1300,Cristobalite,100,100,0\n"
                      "1200,Liquid,60,51.72,48.28\n"
                      "1200,Cristobalite,40,100,0\n")
        << 1 << 1 << -1 << TBalanceWhat::PhaseSum << TBalanceBasis::Mass << 200.0
        << QStringLiteral("at 1300 °C the phases' mass shares sum to 200 %");
    QTest::newRow("components summing to 90 %")
        << QByteArray("T_C,phase,mol%,mol%(SiO2),mol%(CaO)\n"
                      "1300,Liquid,100,50,40\n"
                      "1200,Liquid,100,50,50\n")
        << 1 << 1 << 0 << TBalanceWhat::ComponentSum << TBalanceBasis::Mol << 90.0
        << QStringLiteral("at 1300 °C the mol shares of the components of phase \"Liquid\" sum to 90 %");
    QTest::newRow("mass shares off the formulas")
        << both + "1300,Liquid,100,100,50,50,60,40\n"
                  "1200,Liquid,100,100,50,50,51.72,48.28\n"
        << 1 << 1 << 0 << TBalanceWhat::MassFromFormulas << TBalanceBasis::Mass << 60 - 51.7243
        << QStringLiteral("at 1300 °C the mass share of \"SiO2\" in phase \"Liquid\" differs by 8.28 points from the "
                          "one the formulas give from the mol shares");
    // A name that is no formula: nothing says what its mass should be, so only the sums
    // are checked.
    QTest::newRow("no formula, no comparison")
        << QByteArray("T_C,phase,mol%,mass%,mol%(SiO2),mol%(slag),mass%(SiO2),mass%(slag)\n"
                      "1300,Liquid,100,100,50,50,80,20\n"
                      "1200,Liquid,100,100,50,50,10,90\n")
        << 0 << 0 << 0 << TBalanceWhat::PhaseSum << TBalanceBasis::Mol << 0.0 << QString();
  }
  void tables() {
    QFETCH(QByteArray, table);
    QFETCH(int, faults);
    const TDataSeries series = Read(table);
    QCOMPARE(series.States.size(), std::size_t{2});
    const TBalanceResult result = CheckBalance(series);
    QCOMPARE(static_cast<int>(result.Faults.size()), faults);
    QCOMPARE(result.Balanced(), faults == 0);
    if (faults == 0) return;
    QFETCH(int, state);
    QFETCH(int, phase);
    QFETCH(TBalanceWhat, what);
    QFETCH(TBalanceBasis, basis);
    QFETCH(double, value);
    QFETCH(QString, text);
    const TBalanceFault& fault = result.Faults.front();
    QCOMPARE(fault.State, state);
    QCOMPARE(fault.Temperature, series.States[static_cast<std::size_t>(state)].Temperature);
    QCOMPARE(fault.Phase, phase);
    QCOMPARE(fault.What, what);
    QCOMPARE(fault.Basis, basis);
    QVERIFY2(qAbs(fault.Value - value) < 0.01, qPrintable(QString::number(fault.Value)));
    QCOMPARE(BalanceFaultText(fault), text);
    QVERIFY(result.AtState(1 - state).empty());
  }

  // Each state's mass shares are checked against its own components' formulas, also in
  // a series that (against its rules) gives one phase other components at another
  // state. Liquid: SiO2 and CaO 50 : 50 mol % weigh 51.72 : 48.28 mass %; MgO and FeO
  // 50 : 50 weigh 35.94 : 64.06.
  void formulasOfEveryState() {
    const auto state = [](double t, std::vector<std::tuple<const char*, float, float>> components) {
      TDataPhase liquid;
      liquid.Row = {QStringLiteral("Liquid"), 0, 100, 100, 0, 0};
      for (const auto& [name, mol, mass] : components)
        liquid.Components.push_back({QString::fromLatin1(name), 0, mol, mass, 0, 0});
      return TDataState{t, {liquid}};
    };
    TDataSeries series;
    series.States = {state(1200, {{"SiO2", 50, 51.72f}, {"CaO", 50, 48.28f}}),
                     state(1300, {{"MgO", 50, 35.94f}, {"FeO", 50, 64.06f}}),
                     state(1400, {{"MgO", 50, 35.94f}, {"FeO", 50, 64.06f}}),
                     state(1500, {{"SiO2", 50, 35.94f}, {"CaO", 50, 64.06f}})};
    series.ReferenceTemperature = 1200;
    const TBalanceResult result = CheckBalance(series);
    QCOMPARE(result.Faults.size(), std::size_t{1});
    const TBalanceFault& fault = result.Faults.front();
    QCOMPARE(fault.State, 3);
    QCOMPARE(fault.What, TBalanceWhat::MassFromFormulas);
    QCOMPARE(fault.Name, QStringLiteral("SiO2"));
    QVERIFY2(qAbs(fault.Value - (35.94 - 51.7243)) < 0.01, qPrintable(QString::number(fault.Value)));
  }

  // The calculation programs' files and the tables shipped as examples balance: the
  // window marks none of them.
  void examplesBalance_data() {
    QTest::addColumn<QString>("path");
    const QDir examples(QStringLiteral(PHASE_SOURCE_DIR "/data/examples"));
    for (const char* file : {"slag.csv", "slag.json", "slag-cooling.csv", "slag-cooling-db2.csv",
                             "magemin/basalt-cooling.csv", "perplex/basalt-isobar.phm", "perplex/basalt-isobar.tab",
                             "thermochimica/cao-sio2.json", "opencalphad/fe-cr-step.csv"})
      QTest::newRow(file) << examples.filePath(QLatin1String(file));
  }
  void examplesBalance() {
    QFETCH(QString, path);
    const TDataSeriesResult read = ReadDataFile(path);
    QVERIFY2(read.Series, qPrintable(read.Error));
    const TBalanceResult result = CheckBalance(*read.Series);
    QStringList texts;
    for (const TBalanceFault& fault : result.Faults) texts << BalanceFaultText(fault);
    QVERIFY2(result.Balanced(), qPrintable(texts.join(QLatin1Char('\n'))));
  }
};

QTEST_GUILESS_MAIN(TestBalance)
#include "tst_balance.moc"
