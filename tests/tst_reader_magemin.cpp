// MAGEMin's CSV export as a series: the example's numbers in both bases, the second
// feldspar of one point as a phase of its own, the system rows and property columns
// left out, pressure (one series per pressure), broken files refused with one message,
// and recognition by content. Links the data-set library and Qt Core only.
#include "dataset/MageminCsv.h"
#include "dataset/PerplexTable.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// Reads a file under PHASE_SOURCE_DIR as raw bytes; if it cannot be opened, qFatal aborts the
// whole test binary rather than failing only the current case.
QByteArray SourceFile(const QString& relative) {
  QFile file(QStringLiteral(PHASE_SOURCE_DIR "/") + relative);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(relative));
  return file.readAll();
}

// The path is used twice: relative to the source tree for reading, and as the file name the parser
// puts into its messages.
const QString kExample = QStringLiteral("data/examples/magemin/basalt-cooling.csv");

// Returns the first phase whose name matches exactly, or nullptr. Several tests dereference the
// result without a check, so they depend on the phase being present.
const TDataPhase* Phase(const TDataState& state, const QString& name) {
  for (const TDataPhase& phase : state.Phases)
    if (phase.Row.Name == name) return &phase;
  return nullptr;
}

// Returns the first component row with this exact name, or nullptr. The search covers one phase
// only.
const TDataRow* Component(const TDataPhase& phase, const QString& name) {
  for (const TDataRow& row : phase.Components)
    if (row.Name == name) return &row;
  return nullptr;
}

// A small export: header, then rows "point,P,T,phase,mol,wt,SiO2 mol,MgO mol,SiO2 wt,MgO wt".
QByteArray Export(const QByteArray& rows) {
  // The header has twelve columns, so column numbers in messages count from 1 in this order: 6 is
  // mode[mol%], 8 is the density property, and 9 is SiO2[mol%]. The degree sign is written as the
  // UTF-8 bytes C2 B0. The literal is split after "\xB0" because otherwise the following "C" would
  // be read as another hex digit of the escape.
  return QByteArray(
             "point[#],X[0.0-1.0],P[kbar],T[\xC2\xB0"
             "C],phase,mode[mol%],mode[wt%],density[kg/m3],"
             "SiO2[mol%],MgO[mol%],SiO2[wt%],MgO[wt%]\n") +
         rows;
}

}  // namespace

// Built as a GUI-less test (see the main macro at the end), so every case works on parse results
// and bytes alone.
class TestReaderMagemin : public QObject {
  Q_OBJECT

 private slots:
  // The example's shares as written, at two temperatures, both bases.
  void ExampleShares_data() {
    // The state is chosen by its temperature, then the phase is chosen by name within that state.
    QTest::addColumn<double>("temperature");
    QTest::addColumn<QString>("phase");
    // These are the phase's own shares, in mol% and wt%.
    QTest::addColumn<double>("mol");
    QTest::addColumn<double>("mass");
    QTest::addColumn<QString>("component");
    // These are the chosen oxide's share inside the phase, in both bases.
    QTest::addColumn<double>("componentMol");
    QTest::addColumn<double>("componentMass");
    QTest::newRow("liquid at 1100") << 1100.0 << "liq" << 75.0 << 78.121374 << "SiO2" << 54.888889 << 50.675165;
    QTest::newRow("cpx at 1100") << 1100.0 << "cpx" << 15.0 << 13.834087 << "Al2O3" << 3.0 << 5.308403;
    QTest::newRow("liquid at 1000") << 1000.0 << "liq" << 30.0 << 31.8407 << "Al2O3" << 10.866667 << 16.708475;
    QTest::newRow("olivine at 1000") << 1000.0 << "ol" << 12.0 << 9.653447 << "SiO2" << 33.333333 << 39.847119;
    QTest::newRow("first feldspar") << 1000.0 << "fsp" << 22.0 << 23.927419 << "SiO2" << 60.0 << 53.05147;
    // The second feldspar row of the same point is its own phase, named with " 2" appended.
    QTest::newRow("second feldspar") << 1000.0 << "fsp 2" << 8.0 << 8.754805 << "Al2O3" << 12.5 << 18.640405;
  }
  void ExampleShares() {
    QFETCH(double, temperature);
    QFETCH(QString, phase);
    QFETCH(double, mol);
    QFETCH(double, mass);
    QFETCH(QString, component);
    QFETCH(double, componentMol);
    QFETCH(double, componentMass);
    const TDataSeriesResult result = ParseMageminCsv(SourceFile(kExample), kExample);
    QVERIFY2(result.Series, qPrintable(result.Error));
    // StateIndex gives a negative value when no state has this temperature; the check stops the
    // case before the index is used.
    const int s = StateIndex(*result.Series, temperature);
    QVERIFY(s >= 0);
    const TDataPhase* p = Phase(result.Series->States[static_cast<std::size_t>(s)], phase);
    QVERIFY(p);
    // Comparisons use an absolute tolerance of 1e-4, because the expected values are written to
    // six decimals.
    QVERIFY(std::fabs(p->Row.Mol - mol) < 1e-4);
    QVERIFY(std::fabs(p->Row.Mass - mass) < 1e-4);
    const TDataRow* c = Component(*p, component);
    QVERIFY(c);
    QVERIFY(std::fabs(c->Mol - componentMol) < 1e-4);
    QVERIFY(std::fabs(c->Mass - componentMass) < 1e-4);
  }

  // The whole series: five temperatures rising, the phases in order of appearance, the
  // second feldspar absent where the point has one, no system phase, no property as a
  // component, the pressure of every state kept beside it.
  void ExampleSeries() {
    TDataSource source;
    // std::nullopt means no pressure is chosen. The last argument receives the source details:
    // program, pressure unit, per-state pressures, and notes on what was ignored.
    const TDataSeriesResult result = ParseMageminCsv(SourceFile(kExample), kExample, std::nullopt, &source);
    QVERIFY2(result.Series, qPrintable(result.Error));
    const TDataSeries& series = *result.Series;
    // Five states, stored with temperature rising from 1000 to 1200.
    QCOMPARE(series.States.size(), std::size_t(5));
    QCOMPARE(series.States.front().Temperature, 1000.0);
    QCOMPARE(series.States.back().Temperature, 1200.0);
    QStringList names;
    for (const TDataPhase& phase : series.States.front().Phases) names << phase.Row.Name;
    QCOMPARE(names, QStringList({"liq", "ol", "cpx", "fsp", "fsp 2"}));
    const TDataState& at1050 = series.States[1];
    // The "fsp 2" phase is dereferenced here, so it exists in this state; where the point has a
    // single feldspar it is present but marked absent.
    QVERIFY(!IsAbsent(*Phase(at1050, "fsp")));
    QVERIFY(IsAbsent(*Phase(at1050, "fsp 2")));
    // Olivine holds no Al2O3, CaO, Na2O or K2O at any temperature: only its own oxides.
    QStringList olivine;
    // Only three components are listed, so oxides with no share in olivine do not appear as zero
    // rows.
    for (const TDataRow& row : Phase(series.States.front(), "ol")->Components) olivine << row.Name;
    QCOMPARE(olivine, QStringList({"SiO2", "MgO", "FeO"}));
    QCOMPARE(source.Program, QStringLiteral("MAGEMin"));
    QCOMPARE(source.PressureUnit, QStringLiteral("kbar"));
    // One pressure is kept per state, so the five states give five entries of 5 kbar.
    QCOMPARE(source.Pressures, std::vector<double>(5, 5.0));
    // The system rows are not read as a phase; they appear only as a note in Ignored that counts
    // them.
    QVERIFY(std::any_of(source.Ignored.begin(), source.Ignored.end(),
                        [](const QString& note) { return note.startsWith(QStringLiteral("5 system row")); }));
  }

  // Two coexisting compositions of one solution model are two phases at every point
  // where both stand, numbered in the order of their rows; a third is "3".
  void SolutionTwiceAtAPoint() {
    // Point 1 at 900 °C holds three fsp rows (60, 30, 10 mol%). Point 2 at 850 °C holds two.
    const QByteArray bytes = Export(
        "1,0,5,900,fsp,60,60,2600,60,40,60,40\n"
        "1,0,5,900,fsp,30,30,2600,80,20,80,20\n"
        "1,0,5,900,fsp,10,10,2600,90,10,90,10\n"
        "2,0,5,850,fsp,70,70,2600,55,45,55,45\n"
        "2,0,5,850,fsp,30,30,2600,85,15,85,15\n");
    const TDataSeriesResult result = ParseMageminCsv(bytes, QStringLiteral("gap.csv"));
    QVERIFY2(result.Series, qPrintable(result.Error));
    // States are ordered by temperature, not by file order, so 850 °C is index 0 even though its
    // rows come last.
    const TDataState& at850 = result.Series->States[0];
    const TDataState& at900 = result.Series->States[1];
    QCOMPARE(at900.Phases.size(), std::size_t(3));
    // Shares compare exactly against floats: 30 is the second fsp row's mode.
    QCOMPARE(Phase(at900, "fsp 2")->Row.Mol, 30.0f);
    QCOMPARE(Component(*Phase(at900, "fsp 3"), "SiO2")->Mol, 90.0f);
    QCOMPARE(Component(*Phase(at850, "fsp 2"), "SiO2")->Mass, 85.0f);
    // At 850 °C only two fsp rows stand, yet "fsp 3" still exists there, marked absent.
    QVERIFY(IsAbsent(*Phase(at850, "fsp 3")));
  }

  // Points at several pressures: refused without a choice, naming the pressures; with
  // one chosen, the points at that pressure only.
  void Pressure() {
    // 800 °C appears at 1, 5 and 10 kbar; 750 °C appears only at 5 kbar.
    const QByteArray bytes = Export(
        "1,0,1,800,liq,100,100,-,50,50,50,50\n"
        "2,0,5,800,liq,100,100,-,50,50,50,50\n"
        "3,0,10,800,liq,100,100,-,50,50,50,50\n"
        "4,0,5,750,liq,100,100,-,50,50,50,50\n");
    const TDataSeriesResult all = ParseMageminCsv(bytes, QStringLiteral("grid.csv"));
    QCOMPARE(all.Error, QStringLiteral("grid.csv: line 3: the file holds 3 pressures (1, 5, 10 kbar) at 800 °C (lines "
                                       "2, 3, 4); a series is by temperature: choose one pressure with --pressure P "
                                       "(in kbar)"));
    TDataSource source;
    // Choosing 5 kbar keeps points 2 and 4 and drops the others, giving two states, each recorded
    // at 5.0.
    const TDataSeriesResult five = ParseMageminCsv(bytes, QStringLiteral("grid.csv"), 5.0, &source);
    QVERIFY2(five.Series, qPrintable(five.Error));
    QCOMPARE(five.Series->States.size(), std::size_t(2));
    QCOMPARE(source.Pressures, std::vector<double>({5.0, 5.0}));
    // Asking for a pressure that no point has is an error, and the message lists the pressures the
    // file does hold.
    const TDataSeriesResult none = ParseMageminCsv(bytes, QStringLiteral("grid.csv"), 7.0);
    QCOMPARE(none.Error, QStringLiteral("grid.csv: no point at 7 kbar; the file holds 1, 5, 10 kbar"));
  }

  // The ways a cell may be written read as the same row: blanks around a cell, plus
  // signs, quotes ("" for a quote), CRLF, a CR inside a cell, cells longer than a few
  // bytes, the missing-value marks.
  void CellSyntax_data() {
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<float>("mol");
    QTest::addColumn<float>("silica");
    // The expected name, the phase's mol share, and its SiO2 mol share (column 9).
    QTest::newRow("plain") << QByteArray("1,0,5,800,liq,100,100,-,40,60,50,50\n") << "liq" << 100.0f << 40.0f;
    QTest::newRow("blanks and plus signs")
        << QByteArray("1, 0 ,5,\t800 , liq ,+1.0e+02,100,-, +4.0E+01\t,60,50,50\n") << "liq" << 100.0f << 40.0f;
    QTest::newRow("quoted, a quote inside")
        << QByteArray("\"1\",0,5,800,\"l\"\"iq\" ,\"100\",100,-,40,60,50,50\n") << "l\"iq" << 100.0f << 40.0f;
    // The empty line between the CRLF rows is skipped, and the last row needs no line end.
    QTest::newRow("CRLF, no line end at the end")
        << QByteArray("1,0,5,800,liq,100,100,-,40,60,50,50\r\n\r\n1,0,5,800,ol,0,0,-,40,60,50,50")
        << "liq" << 100.0f << 40.0f;
    // The CR and the quoted line break both sit in the density column, which is a property. It is
    // not read as a share, so its odd contents do not break the row.
    QTest::newRow("a CR inside a property cell")
        << QByteArray("1,0,5,800,liq,100,100,2\r3,40,60,50,50\n") << "liq" << 100.0f << 40.0f;
    QTest::newRow("a quoted line break in a property cell")
        << QByteArray("1,0,5,800,liq,100,100,\"2\n3\",40,60,50,50\n") << "liq" << 100.0f << 40.0f;
    QTest::newRow("long cells")
        << QByteArray("0000000000001,0.000000000000000,5.0000000000000000,800.00000000000000000,"
                      "liquid-of-a-long-name,99.999999999999999999,100.00000000000000,-1234.5678901234567,"
                      "39.99999999999999999999,60.000000000000000,50.000000000000000,50.000000000000000\n")
        << "liquid-of-a-long-name" << 100.0f << 40.0f;
    // NaN, nan, "-" and an empty cell are accepted in the property and share cells without
    // refusing the row.
    QTest::newRow("missing shares") << QByteArray("1,0,5,800,liq,100,100,NaN,40,nan,-,\n") << "liq" << 100.0f << 40.0f;
  }
  void CellSyntax() {
    QFETCH(QByteArray, row);
    QFETCH(QString, name);
    QFETCH(float, mol);
    QFETCH(float, silica);
    // Export prepends the header, so each case yields a single state at 800 °C.
    const TDataSeriesResult result = ParseMageminCsv(Export(row), QStringLiteral("cells.csv"));
    QVERIFY2(result.Series, qPrintable(result.Error));
    QCOMPARE(result.Series->States.size(), std::size_t(1));
    const TDataPhase* phase = Phase(result.Series->States[0], name);
    QVERIFY(phase);
    QCOMPARE(phase->Row.Mol, mol);
    QCOMPARE(Component(*phase, "SiO2")->Mol, silica);
  }

  // Broken files: one message naming the file, the line (and cell) and the rule.
  void BadInput_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("no phase column") << QByteArray(
                                            "point[#],T[\xC2\xB0"
                                            "C],mode[wt%],SiO2[wt%]\n1,800,100,100\n")
                                     << "bad.csv: line 1: no column \"phase\"";
    // Column 6 under the header is mode[mol%]; the message quotes both the cell and its header.
    QTest::newRow("amount not a number")
        << Export("1,0,5,800,liq,abc,100,-,50,50,50,50\n")
        << "bad.csv: line 2, column 6 (header \"mode[mol%]\"): \"abc\" is not a number";
    // Shares must lie from 0 to 100, so 150 in SiO2[mol%] (column 9) is refused.
    QTest::newRow("share out of range")
        << Export("1,0,5,800,liq,100,100,-,150,50,50,50\n")
        << "bad.csv: line 2, column 9 (header \"SiO2[mol%]\"): \"150\" is out of range; a share lies from 0 to 100 "
           "(per cent)";
    QTest::newRow("short row") << Export("1,0,5,800,liq,100\n")
                               << "bad.csv: line 2: the row has 6 cells; the header names 12 columns";
    // Two points at one temperature and pressure are refused, and the error points at the second
    // one's line.
    QTest::newRow("temperature twice at one pressure")
        << Export("1,0,5,800,liq,100,100,-,50,50,50,50\n2,0,5,800,liq,100,100,-,50,50,50,50\n")
        << "bad.csv: line 3: 800 °C occurs at 2 points (lines 2, 3) at the same pressure (5 kbar); a series holds "
           "each temperature once";
    // Rows sharing a point number must share its temperature; the error names the line where the
    // point's first temperature was met.
    QTest::newRow("point of two temperatures")
        << Export("1,0,5,800,liq,90,90,-,50,50,50,50\n1,0,5,810,ol,10,10,-,50,50,50,50\n")
        << "bad.csv: line 3, column 4 (header \"T[°C]\"): point 1 is at 800 °C on line 2 and at 810 °C here; a point "
           "has one temperature";
    QTest::newRow("point of two temperatures, its rows apart")
        << Export("1,0,5,800,liq,90,90,-,50,50,50,50\n2,0,5,700,liq,90,90,-,50,50,50,50\n"
                  "1,0,5,810,ol,10,10,-,50,50,50,50\n")
        << "bad.csv: line 4, column 4 (header \"T[°C]\"): point 1 is at 800 °C on line 2 and at 810 °C here; a point "
           "has one temperature";
    QTest::newRow("point of two temperatures, a stray CR before its number (LF CR line ends)")
        << Export("1,0,5,800,liq,90,90,-,50,50,50,50\n\r1,0,5,810,ol,10,10,-,50,50,50,50\n"
                  "\r1,0,5,820,ol,10,10,-,50,50,50,50\n")
        << "bad.csv: line 4, column 4 (header \"T[°C]\"): point \"<U+000D>1\" is at 810 °C on line 3 and at 820 °C "
           "here; a point has one temperature";
    QTest::newRow("a quote inside a long unquoted cell")
        << Export("1,0,5,800,liquid-of-a\"-long-name,100,100,-,50,50,50,50\n")
        << "bad.csv: line 2, column 5: a quote inside a cell that does not start with one";
    QTest::newRow("text after a closing quote")
        << Export("1,0,5,800,\"liq\"x,100,100,-,50,50,50,50\n")
        << "bad.csv: line 2, column 5: text after the closing quote of the cell";
    QTest::newRow("a quoted cell not closed")
        << Export("1,0,5,800,\"liq,100,100,-,50,50,50,50\n")
        << "bad.csv: line 2, column 5: the quoted cell is not closed";
    QTest::newRow("a line break counted inside quotes")
        << Export("1,0,5,800,liq,100,100,\"a\nb\",50,50,50,50\n2,0,5,700,liq,abc,100,-,50,50,50,50\n")
        << "bad.csv: line 4, column 6 (header \"mode[mol%]\"): \"abc\" is not a number";
    QTest::newRow("a control character in a name met before")
        << Export("1,0,5,800,liq,100,100,-,50,50,50,50\n2,0,5,700,li\x01q,100,100,-,50,50,50,50\n")
        << "bad.csv: line 3, column 5 (header \"phase\"): the name holds a control character (U+0001)";
    // Written without Export: SiO2 is given only in wt% and MgO only in mol%, which is refused at
    // the header.
    QTest::newRow("oxide in one basis only")
        << QByteArray(
               "point[#],T[\xC2\xB0"
               "C],phase,mode[wt%],SiO2[wt%],MgO[mol%]\n1,800,liq,100,50,50\n")
        << "bad.csv: line 1: oxide \"SiO2\" is given in wt% but not in mol%; every oxide is given in the same bases";
    QTest::newRow("numbering meets a given name")
        << Export(
               "1,0,5,800,fsp,50,50,-,50,50,50,50\n1,0,5,800,fsp,40,40,-,50,50,50,50\n"
               "2,0,5,700,fsp 2,100,100,-,50,50,50,50\n")
        << "bad.csv: line 3: \"fsp\" is found 2 times at this point and its second would be named \"fsp 2\", which "
           "the file gives to another phase";
    QTest::newRow("not UTF-8") << Export("1,0,5,800,l\xFFq,100,100,-,50,50,50,50\n")
                               << "bad.csv: line 2: not UTF-8 text (byte 0xff)";
    QTest::newRow("header only") << Export("") << "bad.csv: line 1: no rows below the header";
  }
  void BadInput() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const TDataSeriesResult result = ParseMageminCsv(bytes, QStringLiteral("bad.csv"));
    QVERIFY(!result.Series);
    QCOMPARE(result.Error, message);
  }

  // Seventeen phases are one too many, counting a numbered second feldspar.
  void PhaseLimit() {
    QByteArray rows;
    // Sixteen distinct phases, ph0 to ph15, at one point; the next row repeats ph0, so its
    // numbered name "ph0 2" is a seventeenth phase.
    for (int p = 0; p < 16; ++p) rows += "1,0,5,800,ph" + QByteArray::number(p) + ",5,5,-,50,50,50,50\n";
    rows += "1,0,5,800,ph0,20,20,-,50,50,50,50\n";
    const TDataSeriesResult result = ParseMageminCsv(Export(rows), QStringLiteral("many.csv"));
    QCOMPARE(result.Error,
             QStringLiteral("many.csv: line 18: a 17th phase \"ph0 2\"; a series holds at most 16 phases"));
  }

  // Recognised by its header, whatever the name: not the viewer's own table or JSON,
  // not Perple_X's tables, not another program's CSV.
  void Recognition_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("magemin");
    QTest::newRow("example") << SourceFile(kExample) << true;
    // A header alone is recognised, even behind a byte-order mark and with CRLF line ends; rows
    // are not needed.
    QTest::newRow("with BOM and CRLF") << QByteArray("\xEF\xBB\xBF") + Export("").replace("\n", "\r\n") << true;
    QTest::newRow("own table") << SourceFile(QStringLiteral("data/examples/slag.csv")) << false;
    QTest::newRow("own JSON") << SourceFile(QStringLiteral("data/examples/slag.json")) << false;
    QTest::newRow("Perple_X phm") << SourceFile(QStringLiteral("data/examples/perplex/basalt-isobar.phm")) << false;
    QTest::newRow("plain CSV") << QByteArray("point,T,phase\n1,800,liq\n") << false;
  }
  void Recognition() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, magemin);
    QCOMPARE(LooksLikeMageminCsv(bytes), magemin);
    // An input recognised as MAGEMin must not also pass the Perple_X check, so these inputs are
    // claimed by one reader only.
    if (magemin) QVERIFY(!LooksLikePerplexTable(bytes));
  }
};

// Runs without a GUI application object, matching a test that links Qt Core only.
QTEST_GUILESS_MAIN(TestReaderMagemin)
#include "tst_reader_magemin.moc"
