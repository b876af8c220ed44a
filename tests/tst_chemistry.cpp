// Formulas, atomic weights and the mol ↔ mass conversions of shares, checked against
// published weights and against the compiled-in tables, whose mass shares were
// computed elsewhere from their mole shares. Links the viewer for those tables.
#include <QTest>
#include <cmath>
#include <numeric>

#include "dataset/Chemistry.h"
#include "viewer/CompositionData.h"

namespace {

// Published abridged standard atomic weights, g/mol, for the expected values below.
constexpr double O = 15.999, Si = 28.085, Al = 26.982, Ca = 40.078, Fe = 55.845, Na = 22.990, P = 30.974, K = 39.098,
                 C = 12.011, N = 14.007;

// Returns NaN when the formula is refused, so any arithmetic built on it fails every tolerance
// check below instead of silently using a wrong mass.
double MolarMassOf(const QString& name) {
  const TFormulaResult result = ParseFormula(name);
  return result.Formula ? result.Formula->MolarMass : std::nan("");
}

// The initial value 0.0 makes std::accumulate sum in double; an int 0 would truncate every partial
// sum.
double Sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

}  // namespace

// QtTest runs each private slot as a test, and a slot named x_data supplies rows that the slot x
// reads with QFETCH, once per row.
class TestChemistry : public QObject {
  Q_OBJECT

 private slots:
  void atomicWeights_data() {
    QTest::addColumn<QString>("symbol");
    // QCOMPARE on doubles is fuzzy, so each weight must match the table value to double precision,
    // not just to the shown decimals.
    QTest::addColumn<double>("weight");  // 0: the element has none
    QTest::newRow("O") << "O" << 15.999;
    QTest::newRow("Si") << "Si" << 28.085;
    QTest::newRow("Al") << "Al" << 26.982;
    QTest::newRow("Ca") << "Ca" << 40.078;
    QTest::newRow("Fe") << "Fe" << 55.845;
    QTest::newRow("Zr") << "Zr" << 91.224;
    QTest::newRow("U") << "U" << 238.03;
    QTest::newRow("Na") << "Na" << 22.990;
    QTest::newRow("H, an interval's conventional value") << "H" << 1.0080;
    // Tc, Pu and Og are still valid symbols; only their weight is absent, which atomicWeights
    // tells apart by checking IsElementSymbol first.
    QTest::newRow("Tc, no stable nuclide") << "Tc" << 0.0;
    QTest::newRow("Pu") << "Pu" << 0.0;
    QTest::newRow("Og, the last element") << "Og" << 0.0;
  }
  void atomicWeights() {
    QFETCH(QString, symbol);
    QFETCH(double, weight);
    // Checked before the weight lookup so that an unrecognised symbol fails here rather than
    // passing as a weightless element.
    QVERIFY(IsElementSymbol(symbol));
    const std::optional<double> found = StandardAtomicWeight(symbol);
    if (weight == 0) {
      QVERIFY(!found);
    } else {
      QVERIFY(found);
      QCOMPARE(*found, weight);
    }
  }

  void notElements() {
    // Symbols are case-sensitive ("o", "SI"), and J and Q appear in no element symbol; the message
    // names the failing text.
    for (const char* text : {"", "Xx", "o", "SI", "J", "Q"}) {
      QVERIFY2(!IsElementSymbol(QString::fromLatin1(text)), text);
      QVERIFY2(!StandardAtomicWeight(QString::fromLatin1(text)), text);
    }
  }

  // Molar masses from the published weights, written out by hand.
  void formulaMasses_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<double>("molarMass");
    // Expected masses come from the constants above, so the parser's weight table must agree with
    // them to 1e-9.
    QTest::newRow("SiO2") << "SiO2" << Si + 2 * O;
    QTest::newRow("AlO1.5") << "AlO1.5" << Al + 1.5 * O;
    QTest::newRow("NaO0.5") << "NaO0.5" << Na + 0.5 * O;
    QTest::newRow("Fe2O3") << "Fe2O3" << 2 * Fe + 3 * O;
    QTest::newRow("Ca3(PO4)2") << "Ca3(PO4)2" << 3 * Ca + 2 * (P + 4 * O);
    QTest::newRow("nested groups") << "K4(Fe(CN)6)" << 4 * K + Fe + 6 * (C + N);
    QTest::newRow("a decimal group subscript") << "(SiO2)0.5" << 0.5 * (Si + 2 * O);
    QTest::newRow("an element twice") << "OSiO" << Si + 2 * O;
    // A two-letter symbol needs a lower-case second letter, so upper-case O after C starts a new
    // element.
    QTest::newRow("Co is cobalt, CO two elements") << "CO" << C + O;
  }
  void formulaMasses() {
    QFETCH(QString, formula);
    QFETCH(double, molarMass);
    const TFormulaResult result = ParseFormula(formula);
    // On success Formula is set and Reason stays empty; the message shows the reason if parsing
    // unexpectedly fails.
    QVERIFY2(result.Formula, qPrintable(result.Reason));
    QVERIFY(result.Reason.isEmpty());
    // Absolute tolerance 1e-9; on failure the computed mass is printed with 17 significant digits
    // to show the exact drift.
    QVERIFY2(std::abs(result.Formula->MolarMass - molarMass) < 1e-9,
             qPrintable(QString::number(result.Formula->MolarMass, 'g', 17)));
  }

  // Atoms are merged across groups and kept in the order of first appearance.
  void formulaAtoms() {
    const TFormulaResult result = ParseFormula(QStringLiteral("Ca3(PO4)2(OH)0.5"));
    QVERIFY(result.Formula);
    // Subscripts multiply through groups: P is 1·2 = 2, and O is 4·2 from the phosphate plus 1·0.5
    // from the hydroxide, giving 8.5.
    const std::vector<TFormulaAtom> expected = {{"Ca", 3}, {"P", 2}, {"O", 8.5}, {"H", 0.5}};
    QCOMPARE(result.Formula->Atoms, expected);
  }

  // Positions are 1-based: in "(Zr,U,Ca)O2" the comma follows "(", "Z" and "r", so it is character
  // 4.
  void refusals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a solid solution's name") << "(Zr,U,Ca)O2 тв.р-р."
                                             << "\",\" at character 4 is not part of a formula";
    QTest::newRow("a word") << "Жидкость"
                            << "\"Ж\" at character 1; a formula starts with an element symbol or \"(\"";
    QTest::newRow("a leading coefficient") << "0.25Na2ZrSiO5"
                                           << "\"0\" at character 1; a formula starts with an element symbol or \"(\"";
    QTest::newRow("lower case") << "sio2"
                                << "\"s\" at character 1; a formula starts with an element symbol or \"(\"";
    QTest::newRow("empty") << ""
                           << "the name is empty";
    QTest::newRow("unknown symbol") << "XeQq"
                                    << "\"Qq\" at character 3 is not an element symbol";
    QTest::newRow("no standard atomic weight") << "TcO2"
                                               << "Tc has no standard atomic weight";
    QTest::newRow("empty group") << "Ca()2"
                                 << "an empty group at character 3";
    QTest::newRow("empty inner group") << "(Si())"
                                       << "an empty group at character 4";
    // In "SiO0" the 0 is character 4; a zero subscript is reported with the digits as written, as
    // "0.0" shows next.
    QTest::newRow("zero subscript") << "SiO0"
                                    << "a subscript of 0 at character 4";
    QTest::newRow("zero decimal subscript") << "SiO0.0"
                                            << "a subscript of 0.0 at character 4";
    QTest::newRow("zero group subscript") << "Ca(OH)0"
                                          << "a subscript of 0 at character 7";
    QTest::newRow("point without digits after") << "AlO1."
                                                << "a malformed subscript \"1.\" at character 4";
    QTest::newRow("point without digits before") << "Al.5O"
                                                 << "a malformed subscript \".5\" at character 3";
    // "1.2" is read as O's subscript, so the "." at character 5 starts a number with nothing left
    // to attach to, unlike "Al.5O".
    QTest::newRow("two points") << "O1.2.3"
                                << "a number at character 5 follows no element or group";
    QTest::newRow("unclosed group") << "Ca3(PO4"
                                    << "\"(\" at character 4 is not closed";
    QTest::newRow("closing nothing") << "CaO)"
                                     << "\")\" at character 4 closes no group";
    // A space is reported by its code point rather than quoted.
    QTest::newRow("a space") << "Si O2"
                             << "U+0020 at character 3 is not part of a formula";
    QTest::newRow("a hydrate dot") << "Na2O·SiO2"
                                   << "\"·\" at character 5 is not part of a formula";
    QTest::newRow("a charge") << "SO4-2"
                              << "\"-\" at character 4 is not part of a formula";
    // The character is two UTF-16 units in a QString but counts as one position, so in the next
    // row ")" would be character 3.
    QTest::newRow("a character outside 16 bits counts once") << "\U0001F9EAO"
                                                             << "\"\U0001F9EA\" at character 1; a "
                                                                "formula starts with an element symbol "
                                                                "or \"(\"";
    QTest::newRow("after such a character") << "(\U0001F9EA)"
                                            << "\"\U0001F9EA\" at character 2 is not part of a "
                                               "formula";
  }
  void refusals() {
    QFETCH(QString, text);
    QFETCH(QString, reason);
    const TFormulaResult result = ParseFormula(text);
    // A refusal leaves Formula empty and must give exactly this reason text.
    QVERIFY(!result.Formula);
    QCOMPARE(result.Reason, reason);
  }

  // Component names as calculation programs spell them: capitals read case-insensitively
  // where only one reading exists (or "SI", always silicon), refused where there are two.
  void componentNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("formula");  // the mixed-case formula it reads as; empty: refused
    QTest::addColumn<QString>("reason");   // the refusal's reason
    // An empty QString, used as the expected reason of every row that should be read.
    const QString read;
    for (const char* oxide : {"SiO2", "Al2O3", "FeO", "Fe2O3", "MgO", "CaO", "Na2O", "K2O", "TiO2", "MnO", "Cr2O3",
                              "H2O", "ZrO2", "P2O5", "Al", "Zn", "Ca", "MgSiO3", "CaAl2Si2O8"}) {
      const QString formula = QString::fromLatin1(oxide);
      // Each row is the all-caps spelling, for example "AL2O3", expected to read as the mixed-case
      // "Al2O3".
      QTest::newRow(qPrintable(formula.toUpper())) << formula.toUpper() << formula << read;
    }
    QTest::newRow("mixed case as written") << "CaCO3" << "CaCO3" << read;
    QTest::newRow("Co in mixed case is cobalt") << "Co" << "Co" << read;
    // Each row holds the name and its two possible readings; "CACO3" can be C·Ac·O3 or Ca·C·O3, so
    // it is refused.
    const char* twoReadings[][3] = {
        {"CO", "CO", "Co"}, {"CO2", "CO2", "Co2"}, {"NO", "NO", "No"}, {"SN", "SN", "Sn"},  {"CS", "CS", "Cs"},
        {"HF", "HF", "Hf"}, {"NB", "NB", "Nb"},    {"NI", "NI", "Ni"}, {"CACO3", "CAcO3", "CaCO3"},
        {"CA3(PO4)2", "Ca3(PO4)2", "Ca3(Po4)2"},
    };
    for (const auto& row : twoReadings)
      QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString()
                            << QStringLiteral("the capitals read as %1 or as %2; spell the formula in mixed case "
                                              "(%1 or %2)")
                                   .arg(QLatin1String(row[1]), QLatin1String(row[2]));
    QTest::newRow("no symbols") << "XQ2" << QString() << "\"XQ\" at character 1 spells no element symbols";
    QTest::newRow("lower case stays refused") << "sio2" << QString()
                                              << "\"s\" at character 1; a formula starts with an element symbol or \"(\"";
    // T alone is no symbol, so the only reading starts with Tc, and the refusal comes from its
    // missing weight.
    QTest::newRow("no standard atomic weight") << "TCO2" << QString() << "Tc has no standard atomic weight";
  }
  void componentNames() {
    QFETCH(QString, name);
    QFETCH(QString, formula);
    QFETCH(QString, reason);
    const TFormulaResult result = ParseComponentName(name);
    // An empty expected formula marks a row that must be refused with the given reason.
    if (formula.isEmpty()) {
      QVERIFY(!result.Formula);
      QCOMPARE(result.Reason, reason);
      return;
    }
    QVERIFY2(result.Formula, qPrintable(result.Reason));
    // The expected result is the strict parser's reading of the mixed-case spelling, so both
    // readers must agree on atoms, order and mass.
    const TFormulaResult expected = ParseFormula(formula);
    QVERIFY(expected.Formula);
    QCOMPARE(result.Formula->Atoms, expected.Formula->Atoms);
    QCOMPARE(result.Formula->MolarMass, expected.Formula->MolarMass);
  }

  // Mole shares to mass shares and back, by hand for one case and as round trips.
  void componentShares_data() {
    QTest::addColumn<QStringList>("formulas");
    QTest::addColumn<std::vector<double>>("mol");
    QTest::newRow("equimolar") << QStringList{"SiO2", "CaO"} << std::vector<double>{50, 50};
    QTest::newRow("not summing to 100") << QStringList{"AlO1.5", "NaO0.5", "Fe2O3"} << std::vector<double>{10, 5, 30};
    QTest::newRow("fractions") << QStringList{"UO2", "ZrO2"} << std::vector<double>{0.0519, 0.8481};
    QTest::newRow("a zero share") << QStringList{"SiO2", "Ca3(PO4)2", "MgO"} << std::vector<double>{70, 0, 30};
    QTest::newRow("one component") << QStringList{"Fe2O3"} << std::vector<double>{42};
  }
  void componentShares() {
    QFETCH(QStringList, formulas);
    QFETCH(std::vector<double>, mol);
    std::vector<double> molarMass;
    for (const QString& f : formulas) molarMass.push_back(MolarMassOf(f));
    // Total grams of a mixture holding mol[i] moles of each component, Σ mol_i·M_i; for equimolar
    // SiO2/CaO it is 50·60.083 + 50·56.077 = 5808.0.
    const double grams = std::inner_product(mol.begin(), mol.end(), molarMass.begin(), 0.0);
    const std::vector<double> mass = MassSharesFromMol(mol, molarMass);
    const std::vector<double> back = MolSharesFromMass(mass, molarMass);
    QCOMPARE(mass.size(), mol.size());
    QCOMPARE(back.size(), mol.size());
    for (std::size_t i = 0; i < mol.size(); ++i) {
      // Expected mass % is 100·n_i·M_i/grams, e.g. SiO2 at 100·3004.15/5808.0 ≈ 51.72.
      QVERIFY(std::abs(mass[i] - 100 * mol[i] * molarMass[i] / grams) < 1e-9);
      // The round trip returns mol normalised to 100, so 10, 5, 30 come back as about 22.22,
      // 11.11, 66.67.
      QVERIFY(std::abs(back[i] - 100 * mol[i] / Sum(mol)) < 1e-9);
    }
    // Mass shares always sum to 100, even when the mol input does not and when one share is 0.
    QVERIFY(std::abs(Sum(mass) - 100) < 1e-9);
  }

  // Shares that sum to 0 give zeros, never NaN; so does an empty phase.
  void zeroShares() {
    const std::vector<double> zeros{0, 0};
    // The molar masses of SiO2 and CaO from the constants above.
    const std::vector<double> masses{60.083, 56.077};
    QCOMPARE(MassSharesFromMol(zeros, masses), zeros);
    QCOMPARE(MolSharesFromMass(zeros, masses), zeros);
    QCOMPARE(MassSharesFromMol({}, {}), std::vector<double>{});
    // Each phase pairs its component mol shares with their molar masses; the first has all shares
    // 0.
    const std::vector<TPhaseMakeUp> phases{{{0, 0}, masses}, {{50, 50}, masses}};
    QCOMPARE(PhaseMolarMass(phases[0]), 0.0);
    QCOMPARE(PhaseMassSharesFromMol(zeros, phases), zeros);
    QCOMPARE(PhaseMolSharesFromMass(zeros, phases), zeros);
    // A phase whose components sum to 0 weighs nothing and, from mass, has no moles.
    QCOMPARE(PhaseMassSharesFromMol({30, 70}, phases), (std::vector<double>{0, 100}));
    // Phase 0's 30 mass units convert to no moles, leaving phase 1 with all the moles.
    QCOMPARE(PhaseMolSharesFromMass({30, 70}, phases), (std::vector<double>{0, 100}));
  }

  // A phase's mole counts formula units of its components: n moles weigh n·Σ x_j·M_j.
  void phaseShares() {
    const double silica = Si + 2 * O, lime = Ca + O;
    const std::vector<TPhaseMakeUp> phases{
        {{100}, {silica}},             // pure SiO2
        {{25, 75}, {silica, lime}},    // in per cent
        {{0.1, 0.3}, {silica, lime}},  // the same make-up as fractions not summing to 1
    };
    // PhaseMolarMass divides by the share sum, so {25, 75} and {0.1, 0.3} both give 0.25·60.083 +
    // 0.75·56.077 = 57.0785.
    const double mean = 0.25 * silica + 0.75 * lime;
    QVERIFY(std::abs(PhaseMolarMass(phases[1]) - mean) < 1e-12);
    QVERIFY(std::abs(PhaseMolarMass(phases[2]) - mean) < 1e-12);
    const std::vector<double> mol{20, 30, 50};
    const std::vector<double> mass = PhaseMassSharesFromMol(mol, phases);
    // 20·60.083 + 80·57.0785 = 5767.94, so pure silica takes 100·1201.66/5767.94 ≈ 20.83 %.
    const double grams = 20 * silica + 30 * mean + 50 * mean;
    QVERIFY(std::abs(mass[0] - 100 * 20 * silica / grams) < 1e-9);
    QVERIFY(std::abs(mass[1] - 100 * 30 * mean / grams) < 1e-9);
    QVERIFY(std::abs(mass[2] - 100 * 50 * mean / grams) < 1e-9);
    const std::vector<double> back = PhaseMolSharesFromMass(mass, phases);
    // The mol input already sums to 100, so the normalised round trip must reproduce it directly.
    for (std::size_t i = 0; i < mol.size(); ++i) QVERIFY(std::abs(back[i] - mol[i]) < 1e-9);
  }

  // The compiled-in tables at 1200 °C: these phases' components convert from their
  // stored mol % to their stored mass % (two decimals) within 0.01.
  void compiledInBalances_data() {
    // Converted to a 0-based index below; at() throws if the compiled-in set has fewer phases.
    QTest::addColumn<int>("phase");  // 1-based
    QTest::newRow("liquid") << 1;
    QTest::newRow("Na2ZrSiO5") << 3;
    QTest::newRow("uranite") << 5;
  }
  void compiledInBalances() {
    QFETCH(int, phase);
    const TDataSet set = CompiledInDataSet();
    const TDataPhase& p = set.Phases.at(static_cast<std::size_t>(phase - 1));
    std::vector<double> mol, molarMass;
    for (const TDataRow& c : p.Components) {
      // Table names must pass the strict parser, not the component-name reader, so they have to be
      // written in mixed case.
      const TFormulaResult formula = ParseFormula(c.Name);
      QVERIFY2(formula.Formula, qPrintable(c.Name + ": " + formula.Reason));
      mol.push_back(c.Mol);
      molarMass.push_back(formula.Formula->MolarMass);
    }
    const std::vector<double> mass = MassSharesFromMol(mol, molarMass);
    for (std::size_t j = 0; j < p.Components.size(); ++j)
      QVERIFY2(std::abs(mass[j] - p.Components[j].Mass) <= 0.01, qPrintable(QStringLiteral("%1: %2 computed, %3 stored")
                                                                                .arg(p.Components[j].Name)
                                                                                .arg(mass[j], 0, 'f', 4)
                                                                                .arg(p.Components[j].Mass)));
  }
};

// Runs the tests under a QCoreApplication with no GUI; the .moc include that follows is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestChemistry)
#include "tst_chemistry.moc"
