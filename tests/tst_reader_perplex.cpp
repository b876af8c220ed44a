// Perple_X's WERAMI tables as a series: the .phm example's numbers in the mass basis it
// gives and the mole basis computed from the oxides' formulas (Perple_X's capitals read
// as the oxides they are), the second feldspar of one node as a phase of its own, the
// .tab of amounts only read in full and refused, pressure, broken files refused with
// one message, recognition by content. Links the data-set library and Qt Core only.
#include "dataset/MageminCsv.h"
#include "dataset/PerplexTable.h"

#include <QFile>
#include <QTest>

#include <cmath>

namespace {

// Builds the path from the PHASE_SOURCE_DIR macro; a file that cannot be opened stops the whole
// run through qFatal.
QByteArray SourceFile(const QString& relative) {
  QFile file(QStringLiteral(PHASE_SOURCE_DIR "/") + relative);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(relative));
  return file.readAll();
}

const QString kPhm = QStringLiteral("data/examples/perplex/basalt-isobar.phm");
const QString kTab = QStringLiteral("data/examples/perplex/basalt-isobar.tab");

// Returns the first phase of the state with exactly that name, or nullptr; the tests check the
// pointer before using it.
const TDataPhase* Phase(const TDataState& state, const QString& name) {
  for (const TDataPhase& phase : state.Phases)
    if (phase.Row.Name == name) return &phase;
  return nullptr;
}

// The same first-match lookup over a phase's components, returning nullptr when none matches.
const TDataRow* Component(const TDataPhase& phase, const QString& name) {
  for (const TDataRow& row : phase.Components)
    if (row.Name == name) return &row;
  return nullptr;
}

// A 1-d table: the eight header lines, the column names, the rows (lines 10 on).
QByteArray Table(const QByteArray& names, const QByteArray& rows) {
  const int count = static_cast<int>(names.simplified().split(' ').size());
  return "|6.6.6\ntest\n1\nT(K)\n1023.15\n50\n2\n" + QByteArray::number(count) + "\n" + names + "\n" + rows;
}

// Amounts normalised to per cent agree to rounding.
bool Near(const std::vector<double>& actual, const std::vector<double>& expected) {
  // Absolute tolerance of 1e-9 per entry; vectors of different length never match.
  if (actual.size() != expected.size()) return false;
  for (std::size_t i = 0; i < actual.size(); ++i)
    if (std::fabs(actual[i] - expected[i]) > 1e-9) return false;
  return true;
}

// Seven columns, so a row built with these names needs seven values: name, node, pressure, kelvin,
// the phase's amount and two oxide shares.
const QByteArray kPhmNames = "Name node# P(bar) T(K) phase,wt% SIO2,wt% MGO,wt%";

}  // namespace

class TestReaderPerplex : public QObject {
  Q_OBJECT

 private slots:
  // Mass shares as written; mole shares computed from the formulas of SiO2 and MgO
  // (silica, not sulphur iodine dioxide).
  void PhmShares_data() {
    // Each case picks a state by its °C temperature. The mass figures are the file's wt% values,
    // and the mol figures are what the oxide formulas must give.
    QTest::addColumn<double>("temperature");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<double>("mass");
    QTest::addColumn<double>("mol");
    QTest::addColumn<QString>("component");
    QTest::addColumn<double>("componentMass");
    QTest::addColumn<double>("componentMol");
    // The second feldspar at 1050 °C is a phase of its own, named with " 2" appended, with its own
    // amount and composition.
    QTest::newRow("melt at 1100") << 1100.0 << "melt(G)" << 70.0 << 66.038988 << "SiO2" << 52.6 << 56.100402;
    QTest::newRow("olivine at 1100") << 1100.0 << "O(HGP)" << 12.0 << 14.715573 << "MgO" << 48.2 << 58.957243;
    QTest::newRow("cpx at 1050") << 1050.0 << "Cpx(HGP)" << 25.0 << 26.879858 << "MgO" << 15.5 << 21.745152;
    QTest::newRow("first feldspar") << 1050.0 << "Fsp(C1)" << 12.0 << 10.746533 << "SiO2" << 53.0 << 59.882921;
    QTest::newRow("second feldspar") << 1050.0 << "Fsp(C1) 2" << 5.0 << 4.439718 << "SiO2" << 65.0 << 74.06997;
  }
  void PhmShares() {
    QFETCH(double, temperature);
    QFETCH(QString, phase);
    QFETCH(double, mass);
    QFETCH(double, mol);
    QFETCH(QString, component);
    QFETCH(double, componentMass);
    QFETCH(double, componentMol);
    const TDataSeriesResult result = ParsePerplexTable(SourceFile(kPhm), kPhm);
    QVERIFY2(result.Series, qPrintable(result.Error));
    // StateIndex must find the state for the given °C; a negative result fails the case before it
    // is used as an index.
    const int s = StateIndex(*result.Series, temperature);
    QVERIFY(s >= 0);
    const TDataPhase* p = Phase(result.Series->States[static_cast<std::size_t>(s)], phase);
    QVERIFY(p);
    // The fields are float, so comparisons allow 2e-4 and print the actual value on failure.
    QVERIFY2(std::fabs(p->Row.Mass - mass) < 2e-4, qPrintable(QString::number(p->Row.Mass)));
    QVERIFY2(std::fabs(p->Row.Mol - mol) < 2e-4, qPrintable(QString::number(p->Row.Mol)));
    const TDataRow* c = Component(*p, component);
    QVERIFY(c);
    QVERIFY2(std::fabs(c->Mass - componentMass) < 2e-4, qPrintable(QString::number(c->Mass)));
    QVERIFY2(std::fabs(c->Mol - componentMol) < 2e-4, qPrintable(QString::number(c->Mol)));
  }

  void PhmSeries() {
    TDataSource source;
    // Passing a TDataSource pointer collects the file's metadata along with the series.
    // std::nullopt chooses no pressure, which is accepted because all four states share 10000 bar.
    const TDataSeriesResult result = ParsePerplexTable(SourceFile(kPhm), kPhm, std::nullopt, &source);
    QVERIFY2(result.Series, qPrintable(result.Error));
    const TDataSeries& series = *result.Series;
    QCOMPARE(series.States.size(), std::size_t(4));
    QCOMPARE(series.States.front().Temperature, 1050.0);  // 1323.15 K
    QCOMPARE(series.States.back().Temperature, 1200.0);
    QStringList names;
    for (const TDataPhase& phase : series.States.front().Phases) names << phase.Row.Name;
    // Here the two feldspars stay separate phases. The .tab reading below sums them into one.
    QCOMPARE(names, QStringList({"melt(G)", "O(HGP)", "Cpx(HGP)", "Fsp(C1)", "Fsp(C1) 2"}));
    QStringList components;
    for (const TDataRow& row : Phase(series.States.back(), "melt(G)")->Components) components << row.Name;
    // Component names come out in oxide notation (SiO2, Al2O3), although the file's columns are in
    // capitals, as in SIO2,wt% of kPhmNames.
    QCOMPARE(components, QStringList({"SiO2", "Al2O3", "CaO", "MgO", "FeO", "Na2O", "K2O"}));
    QCOMPARE(source.Program, QStringLiteral("Perple_X"));
    QCOMPARE(source.FormatRevision, QStringLiteral("6.6.6"));
    // The expected title is spelled differently from the path passed in, so it is not taken from
    // that path.
    QCOMPARE(source.Title, QStringLiteral("basalt_isobar"));
    QCOMPARE(source.AmountBasis, QStringLiteral("wt%"));
    QCOMPARE(source.PressureUnit, QStringLiteral("bar"));
    // One pressure per state: four states, each at 10000 bar.
    QCOMPARE(source.Pressures, std::vector<double>(4, 10000.0));
  }

  // The .tab of modes: read in full (a solution model's columns summed, missing data
  // absent, kelvin as °C) into a series without compositions; its columns name no unit,
  // so the shares stand in both bases and neither is said to be given.
  void TabAmountsOnly() {
    TDataSource source;
    const TDataSeriesResult result =
        ParsePerplexTable(SourceFile(kTab), QStringLiteral("basalt-isobar.tab"), std::nullopt, &source);
    QVERIFY2(result.Series, qPrintable(result.Error));
    const TDataSeries& series = *result.Series;
    // Neither basis flag is set because the .tab columns carry no unit, while Mol and Mass below
    // hold the same number.
    QVERIFY(!series.Compositions);
    QVERIFY(!series.MolShares && !series.MassShares);
    QCOMPARE(series.States.size(), 4u);
    QCOMPARE(series.States.front().Temperature, 1050.0);
    const TDataState& coldest = series.States.front();
    QCOMPARE(coldest.Phases.size(), 4u);
    QCOMPARE(coldest.Phases[3].Row.Name, QStringLiteral("Fsp(C1)"));
    QCOMPARE(coldest.Phases[3].Row.Mol, 17.0f);  // 12 + 5: the two columns summed
    QCOMPARE(coldest.Phases[3].Row.Mass, 17.0f);
    // A summed phase with a nonzero total counts as present; a phase whose columns are all missing
    // or zero reads as absent, as olivine does below.
    QVERIFY(!IsAbsent(coldest.Phases[3]));
    QVERIFY(IsAbsent(series.States.back().Phases[1]));  // olivine gone at 1200 °C
    QCOMPARE(series.States.back().Phases[0].Row.Mol, 100.0f);
    QVERIFY(source.AmountsOnly);
    // AmountsOnly keeps the table itself: one column per solution model after summing,
    // temperatures in °C, amounts as per cent of each row (45 + 13 + 25 + 17 = 100).
    const TAmountTable& table = *source.AmountsOnly;
    QCOMPARE(table.Phases, std::vector<QString>({"melt(G)", "O(HGP)", "Cpx(HGP)", "Fsp(C1)"}));
    QCOMPARE(table.Temperatures, std::vector<double>({1050, 1100, 1150, 1200}));
    QCOMPARE(table.Pressures, std::vector<double>(4, 10000.0));
    QVERIFY(Near(table.Amounts.front(), {45, 13, 25, 17}));
    QVERIFY(Near(table.Amounts.back(), {100, 0, 0, 0}));
    QCOMPARE(source.AmountBasis, QStringLiteral("not stated (Perple_X's proportions option)"));
  }

  // A unit in the column names is the amounts' basis; amounts become per cent of their
  // state's sum. By weight: mass shares only; by volume: refused.
  void TabUnitFromColumns() {
    TDataSource source;
    // Volume amounts 3 and 1 normalise to 75 and 25 per cent of their sum, 4. The series is
    // refused, but source still receives the table and its basis.
    const TDataSeriesResult byVolume = ParsePerplexTable(Table("T(K) melt(G),vo% Gt(W),vo%", "1073.15 3 1\n"),
                                                         QStringLiteral("v.tab"), std::nullopt, &source);
    QVERIFY(!byVolume.Series);
    QVERIFY2(byVolume.Error.contains(QStringLiteral("by volume (vo%)")), qPrintable(byVolume.Error));
    QVERIFY(source.AmountsOnly);
    QCOMPARE(source.AmountBasis, QStringLiteral("vo%"));
    QVERIFY(Near(source.AmountsOnly->Amounts.front(), {75, 25}));
    const TDataSeriesResult byWeight =
        ParsePerplexTable(Table("T(K) melt(G),wt% Gt(W),wt%", "1073.15 3 1\n"), QStringLiteral("w.tab"));
    QVERIFY2(byWeight.Series, qPrintable(byWeight.Error));
    QVERIFY(byWeight.Series->MassShares && !byWeight.Series->MolShares);
    QCOMPARE(byWeight.Series->States.front().Phases[0].Row.Mass, 75.0f);
    QCOMPARE(byWeight.Series->States.front().Phases[0].Row.Mol, 0.0f);
  }

  // The amounts' column says their basis; amounts in kg or mol become per cent of
  // their node's sum, shares by mass or mole per cent are taken as given.
  void PhmAmountUnits_data() {
    QTest::addColumn<QByteArray>("column");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("mol");
    QTest::addColumn<double>("share");  // the first phase's, in that basis
    // Worked cases: 2 and 6 kg give 2/8 = 25 per cent, and 0.5 and 1.5 mol give 0.5/2 = 25 per
    // cent. The mo% and wt% values 40 and 60 already sum to 100 and pass through as given.
    QTest::newRow("kg") << QByteArray("phase,kg") << QByteArray("2") << QByteArray("6") << false << 25.0;
    QTest::newRow("mol") << QByteArray("phase,mol") << QByteArray("0.5") << QByteArray("1.5") << true << 25.0;
    QTest::newRow("mo%") << QByteArray("phase,mo%") << QByteArray("40") << QByteArray("60") << true << 40.0;
    QTest::newRow("wt%") << QByteArray("phase,wt%") << QByteArray("40") << QByteArray("60") << false << 40.0;
  }
  void PhmAmountUnits() {
    QFETCH(QByteArray, column);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, mol);
    QFETCH(double, share);
    TDataSource source;
    // Two phases, a and b, both at node 1 and 800 °C, each with a two-oxide composition.
    const QByteArray bytes = Table("Name node# T(K) " + column + " SIO2,wt% MGO,wt%",
                                   "a 1 1073.15 " + first + " 60 40\nb 1 1073.15 " + second + " 40 60\n");
    const TDataSeriesResult result = ParsePerplexTable(bytes, QStringLiteral("units.phm"), std::nullopt, &source);
    QVERIFY2(result.Series, qPrintable(result.Error));
    const TDataRow& row = result.Series->States[0].Phases[0].Row;
    // Only the share in the basis the unit names is checked.
    QVERIFY(std::fabs((mol ? row.Mol : row.Mass) - share) < 1e-4);
    // mid(6) drops the six characters of "phase,", leaving the unit, which is what the reader
    // records as the basis.
    QCOMPARE(source.AmountBasis, QString::fromLatin1(column.mid(6)));
    // The table has no P(bar) column, so no pressure unit is reported.
    QVERIFY(source.PressureUnit.isEmpty());
  }

  void Pressure() {
    // Nodes 1 and 2 are both at 800 °C (1073.15 K), at 5000 and 10000 bar; node 3 is at 750 °C and
    // 5000 bar.
    const QByteArray bytes = Table(kPhmNames,
                                   "liq 1 5000 1073.15 100 50 50\n"
                                   "liq 2 10000 1073.15 100 60 40\n"
                                   "liq 3 5000 1023.15 100 55 45\n");
    const TDataSeriesResult all = ParsePerplexTable(bytes, QStringLiteral("grid.phm"));
    QCOMPARE(all.Error, QStringLiteral("grid.phm: line 11: the file holds 2 pressures (5000, 10000 bar) at 800 °C "
                                       "(lines 10, 11); a series is by temperature: choose one pressure with "
                                       "--pressure P (in bar)"));
    // Choosing 10000 bar keeps only node 2, whose SiO2 share is 60. Choosing 5000 bar keeps nodes
    // 1 and 3, at two temperatures.
    const TDataSeriesResult high = ParsePerplexTable(bytes, QStringLiteral("grid.phm"), 10000.0);
    QVERIFY2(high.Series, qPrintable(high.Error));
    QCOMPARE(high.Series->States.size(), std::size_t(1));
    QCOMPARE(high.Series->States[0].Phases[0].Components[0].Mass, 60.0f);
    const TDataSeriesResult low = ParsePerplexTable(bytes, QStringLiteral("grid.phm"), 5000.0);
    QVERIFY2(low.Series, qPrintable(low.Error));
    QCOMPARE(low.Series->States.size(), std::size_t(2));
  }

  // Missing data: a row whose amount is missing is no phase at its node; a missing
  // share is 0; a node left without a phase is left out.
  void MissingData() {
    TDataSource source;
    // Node 1 at 800 °C lacks its SiO2 share. Node 2 at 750 °C lacks everything, its amount
    // included, so it yields no phase and no state. Node 3 at 700 °C is complete.
    const QByteArray bytes = Table(kPhmNames,
                                   "liq 1 5000 1073.15 100 NaN 50\n"
                                   "Missing data 2 5000 1023.15 NaN NaN NaN\n"
                                   "liq 3 5000 973.15 100 50 50\n");
    const TDataSeriesResult result = ParsePerplexTable(bytes, QStringLiteral("gaps.phm"), std::nullopt, &source);
    QVERIFY2(result.Series, qPrintable(result.Error));
    // States sort by temperature, so index 1 is 800 °C.
    QCOMPARE(result.Series->States.size(), std::size_t(2));
    // SiO2 is 0 at 800 °C and 50 % at 700 °C: kept, with a share of 0 where missing.
    QCOMPARE(Component(result.Series->States[1].Phases[0], "SiO2")->Mass, 0.0f);
    // This input leaves two entries in Ignored.
    QCOMPARE(source.Ignored.size(), std::size_t(2));
  }

  // Fortran's D exponents (either case) and NaN in any case read as in the file.
  void FortranTokens() {
    // 5.0D+03 bar; 1.07315d3 K is 1073.15 K, or 800 °C. The amount 1.0D+02 is 100, SiO2 is
    // +2.5D+01 = 25 with a leading plus, and MgO is the mixed-case nAn, which must not stop the
    // read.
    const TDataSeriesResult result =
        ParsePerplexTable(Table(kPhmNames, "liq 1 5.0D+03 1.07315d3 1.0D+02 +2.5D+01 nAn\n"), QStringLiteral("d.phm"));
    QVERIFY2(result.Series, qPrintable(result.Error));
    QCOMPARE(result.Series->States.front().Temperature, 800.0);
    QCOMPARE(Component(result.Series->States.front().Phases[0], "SiO2")->Mass, 25.0f);
  }

  void BadInput_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("no revision tag") << QByteArray("6.6.6\ntest\n1\n")
                                     << "bad.phm: line 1: the first line is no revision tag (such as \"|6.6.6\")";
    QTest::newRow("variables not a count") << QByteArray("|6.6.6\ntest\nT(K)\n")
                                           << "bad.phm: line 3: \"T(K)\" is no number of independent variables from 1 "
                                              "to 2";
    QTest::newRow("header cut short") << QByteArray("|6.6.6\ntest\n1\nT(K)\n1023.15\n")
                                      << "bad.phm: line 5: the file ends inside its header (an independent variable)";
    QTest::newRow("no temperature column") << Table("Name node# P(bar) phase,wt% SIO2,wt%", "liq 1 5000 100 100\n")
                                           << "bad.phm: line 9: no column \"T(K)\"";
    QTest::newRow("value not a number") << Table(kPhmNames, "liq 1 5000 1073.15 100 5o 50\n")
                                        << "bad.phm: line 10, column 6 (header \"SIO2,wt%\"): \"5o\" is not a number";
    QTest::newRow("short row") << Table(kPhmNames, "liq 1 5000 1073.15 100 50\n")
                               << "bad.phm: line 10: the row has 6 values; the header names 7 columns";
    // Shares must lie from 0 to 100; 101 is refused and quoted as written.
    QTest::newRow("share out of range") << Table(kPhmNames, "liq 1 5000 1073.15 100 101 50\n")
                                        << "bad.phm: line 10, column 6 (header \"SIO2,wt%\"): \"101\" is out of range; "
                                           "a share lies from 0 to 100 (per cent)";
    // A missing share reads as 0, but a missing temperature refuses the file, since the row cannot
    // be placed in the series.
    QTest::newRow("temperature missing") << Table(kPhmNames, "liq 1 5000 NaN 100 50 50\n")
                                         << "bad.phm: line 10, column 4 (header \"T(K)\"): the temperature is missing";
    QTest::newRow("volume only")
        << Table("Name node# T(K) phase,vo% SIO2,wt%", "liq 1 1073.15 100 100\n")
        << "bad.phm: line 9: the phases' amounts are given by volume only (phase,vo%); the "
           "viewer needs them by mass or moles: set Perple_X's proportions option to wt or mol";
    // A node number ties rows together. The two rows of node 1 differ in temperature, and the
    // fault is reported at the second one.
    QTest::newRow("node at two temperatures") << Table(kPhmNames,
                                                       "liq 1 5000 1073.15 60 50 50\n"
                                                       "ol 1 5000 1023.15 40 50 50\n")
                                              << "bad.phm: line 11, column 2 (header \"node#\"): node 1 is at another "
                                                 "temperature or pressure on line 10; a node has one of each";
    QTest::newRow("node at two temperatures, its rows apart")
        << Table(kPhmNames,
                 "liq 1 5000 1073.15 60 50 50\n"
                 "liq 2 5000 1023.15 60 50 50\n"
                 "ol 1 5000 973.15 40 50 50\n")
        << "bad.phm: line 12, column 2 (header \"node#\"): node 1 is at another temperature or pressure on line 10; a "
           "node has one of each";
    QTest::newRow("beyond a double, written with D")
        << Table(kPhmNames, "liq 1 5000 1073.15 100 1.0D+400 50\n")
        << "bad.phm: line 10, column 6 (header \"SIO2,wt%\"): \"1.0D+400\" is not a number";
  }
  void BadInput() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const TDataSeriesResult result = ParsePerplexTable(bytes, QStringLiteral("bad.phm"));
    QVERIFY(!result.Series);
    QCOMPARE(result.Error, message);
  }

  void Recognition_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("perplex");
    // Both Perple_X outputs are claimed by content. The project's own table and JSON, MAGEMin's
    // CSV, a Markdown table whose first line also starts with "|", and a plain CSV are not
    // claimed.
    QTest::newRow("phm") << SourceFile(kPhm) << true;
    QTest::newRow("tab") << SourceFile(kTab) << true;
    QTest::newRow("own table") << SourceFile(QStringLiteral("data/examples/slag.csv")) << false;
    QTest::newRow("own JSON") << SourceFile(QStringLiteral("data/examples/slag.json")) << false;
    QTest::newRow("MAGEMin CSV") << SourceFile(QStringLiteral("data/examples/magemin/basalt-cooling.csv")) << false;
    QTest::newRow("Markdown table") << QByteArray("| a | b |\n|---|---|\n| 1 | 2 |\n") << false;
    QTest::newRow("plain CSV") << QByteArray("T,phase\n800,liq\n") << false;
  }
  void Recognition() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, perplex);
    QCOMPARE(LooksLikePerplexTable(bytes), perplex);
    // A table claimed as Perple_X must not also pass the MAGEMin check, so the two detectors never
    // both accept these files.
    if (perplex) QVERIFY(!LooksLikeMageminCsv(bytes));
  }
};

QTEST_GUILESS_MAIN(TestReaderPerplex)
#include "tst_reader_perplex.moc"
