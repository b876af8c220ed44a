// OpenCalphad's STEP table as phase amounts over temperature: the example against
// values worked out by hand, Fortran's ways of writing numbers, the refusals, and the
// recognition of the format among the project's examples.
#include <QFile>
#include <QTest>

#include "dataset/OpenCalphadReader.h"

#include <cmath>

namespace {

// Builds the path from the PHASE_SOURCE_DIR macro; a file that cannot be opened stops the whole
// test run through qFatal instead of failing only one case.
QByteArray ReadExample(const char* path) {
  QFile file(QStringLiteral(PHASE_SOURCE_DIR "/") + QLatin1String(path));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", path);
  return file.readAll();
}

}  // namespace

class TestReaderOpenCalphad : public QObject {
  Q_OBJECT

 private slots:
  // The example steps up from 1700 K to 1850 K and then down from 1700 K to 1600 K; the
  // start (1700 K) and a node (1800 K) are written twice. FCC_A1 has no value at any
  // temperature. Each equilibrium holds 1 mol: at 1600 K 0.7 BCC_A2 and 0.3 SIGMA, at
  // 1750 K 0.4 LIQUID and 0.6 BCC_A2.
  void example() {
    // Temperatures come out in degrees Celsius: 1600 K minus 273.15 is 1326.85. The six distinct
    // values from 1600 K to 1850 K in steps of 50 come out in ascending order, although the file
    // steps up first and then down.
    const TAmountSeriesResult result =
        ParseOpenCalphadAmounts(ReadExample("data/examples/opencalphad/fe-cr-step.csv"), "fe-cr-step.csv");
    QVERIFY2(result.Series, qPrintable(result.Error));
    const TAmountSeries& amounts = *result.Series;
    // FCC_A1 has no value in any row, so it is left out of Phases; the other three keep the order
    // given here.
    QCOMPARE(amounts.Phases, (std::vector<QString>{"LIQUID", "BCC_A2", "SIGMA"}));
    std::vector<double> temperatures;
    for (const TAmountState& state : amounts.States) temperatures.push_back(state.Temperature);
    QCOMPARE(temperatures, (std::vector<double>{1326.85, 1376.85, 1426.85, 1476.85, 1526.85, 1576.85}));
    QCOMPARE(amounts.ReferenceTemperature, 1326.85);
    // Amounts are per cent of the state's total. 0.7 of the 1 mol as BCC_A2 becomes 70, and a
    // phase with no value at a state reads 0.
    QCOMPARE(amounts.States[0].Mol, (std::vector<double>{0, 70, 30}));
    // Index 3 is 1750 K (1600, 1650, 1700, 1750) and index 4 is 1800 K, where only liquid is left.
    QCOMPARE(amounts.States[3].Mol, (std::vector<double>{40, 60, 0}));
    QCOMPARE(amounts.States[4].Mol, (std::vector<double>{100, 0, 0}));

    // As a series: the shares in mol; no mass basis and no make-up to give.
    const TDataSeriesResult series =
        ParseOpenCalphadCsv(ReadExample("data/examples/opencalphad/fe-cr-step.csv"), "fe-cr-step.csv");
    QVERIFY2(series.Series, qPrintable(series.Error));
    // States[3] is again 1750 K. In this form the share sits in the float Mol field, while Mass
    // stays 0 and Components stays empty.
    const TDataState& at1750 = series.Series->States[3];
    QCOMPARE(at1750.Phases[0].Row.Name, QStringLiteral("LIQUID"));
    QCOMPARE(at1750.Phases[0].Row.Mol, 40.0f);
    QCOMPARE(at1750.Phases[1].Row.Mol, 60.0f);
    QCOMPARE(at1750.Phases[1].Row.Mass, 0.0f);
    QVERIFY(at1750.Phases[1].Components.empty());
    QCOMPARE(series.Series->States[0].Phases[2].Row.Mol, 30.0f);
  }

  // Rows are sorted by temperature; of a temperature written twice the first row counts.
  void repeatedTemperatures() {
    // Worked case: the 1100 K row comes first in the file but sorts last. Of the two 1000 K rows
    // only the first, with 1.0 and 3.0, counts and gives 25 and 75 per cent. The later copy is
    // dropped. An empty cell reads as 0, so 1100 K gives 100 and 0. 1000 K is 726.85 °C.
    const TAmountSeriesResult result =
        ParseOpenCalphadAmounts("\"T\",\"NP(A)\",\"NP(B)\"\n1.1E+03,1.0,\n1.0E+03,1.0,3.0\n1.0E+03,1.0,\n", "s.csv");
    QVERIFY2(result.Series, qPrintable(result.Error));
    QCOMPARE(result.Series->States.size(), std::size_t{2});
    QCOMPARE(result.Series->States[0].Temperature, 726.85);
    QCOMPARE(result.Series->States[0].Mol, (std::vector<double>{25, 75}));
    QCOMPARE(result.Series->States[1].Mol, (std::vector<double>{100, 0}));
  }

  // Every way Fortran writes 1273.15 reads as 1000 °C.
  void fortranNumbers_data() {
    // Each row writes 1273.15 K another way, and 1273.15 minus 273.15 is the expected 1000 °C.
    // With no exponent letter a sign starts the exponent, so 127315.0-2 is 127315.0 × 10^-2 and
    // 1273150.0-003 is 1273150.0 × 10^-3.
    QTest::addColumn<QByteArray>("kelvin");
    QTest::newRow("E") << QByteArray("  1.27315E+03");
    QTest::newRow("0.d form") << QByteArray("0.127315E+04");
    QTest::newRow("D") << QByteArray("1.27315D+03");
    QTest::newRow("lower case, no sign") << QByteArray("1.27315d3");
    QTest::newRow("no exponent letter") << QByteArray("127315.0-2");
    QTest::newRow("plain") << QByteArray("1273.15");
    QTest::newRow("plus sign, point last") << QByteArray("+1273.15E0");
    QTest::newRow("three-digit exponent, no letter") << QByteArray("1273150.0-003");
    QTest::newRow("no digit before the point") << QByteArray(".127315D4");
    QTest::newRow("in quotes, blanks around") << QByteArray(" \"1.27315E+03\"\t");
  }
  void fortranNumbers() {
    QFETCH(QByteArray, kelvin);
    // A header and one row with a single phase at 1.0, so only the temperature cell varies.
    // QCOMPARE on doubles is fuzzy, which absorbs the last-bit rounding of each spelling.
    const TAmountSeriesResult result = ParseOpenCalphadAmounts("\"T\",\"NP(FCC_A1)\"\n" + kelvin + ",1.0\n", "s.csv");
    QVERIFY2(result.Series, qPrintable(result.Error));
    QCOMPARE(result.Series->States.front().Temperature, 1000.0);
  }

  void refusals_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("message");
    // Three columns, so a valid row needs three cells. Each message names the file and a line
    // counted from 1, and the column and its header where one is known.
    const QByteArray header = "\"T\",\"NP(LIQUID)\",\"NP(FCC_A1)\"\n";
    // Blank and whitespace-only lines are skipped, so a file made only of them counts as empty.
    QTest::newRow("empty") << QByteArray("\n \n") << "s.csv: the file is empty";
    QTest::newRow("no rows") << header << "s.csv: the table has a header but no row";
    QTest::newRow("not T first")
        << QByteArray("\"X(C)\",\"NP(LIQUID)\"\n")
        << "s.csv: line 1, column 1: the first column is \"X(C)\"; it must be \"T\", the temperature in kelvin, for a "
           "series over temperature";
    QTest::newRow("not an amount") << QByteArray("\"T\",\"NP(LIQUID)\",\"W(FCC_A1,CR)\"\n")
                                   << "s.csv: line 1, column 3: column \"W(FCC_A1,CR)\" is no phase's amount; only "
                                      "NP(phase) columns are read";
    QTest::newRow("a phase twice") << QByteArray("\"T\",\"NP(LIQUID)\",\"NP(LIQUID)\"\n")
                                   << "s.csv: line 1, column 3: column \"NP(LIQUID)\" repeats column 2";
    QTest::newRow("a cell too few") << header + "1.0E+03,0.5\n"
                                    << "s.csv: line 2: the row has 2 cells; the header has 3";
    // Fortran fills a field too narrow for its value with asterisks; such a cell is refused like
    // any other text that is not a number.
    QTest::newRow("an overflowed field")
        << header + "1.0E+03,*************,0.5\n"
        << "s.csv: line 2, column 2 (header \"NP(LIQUID)\"): \"*************\" is not a number";
    QTest::newRow("NaN") << header + "1.0E+03,NaN,0.5\n"
                         << "s.csv: line 2, column 2 (header \"NP(LIQUID)\"): \"NaN\" is not a number";
    // 1.0D+400 and 1.0+309 (10^309) both exceed the largest double, about 1.8 × 10^308, so they
    // are refused rather than read as infinity.
    QTest::newRow("beyond a double, written with D")
        << header + "1.0E+03,1.0D+400,0.5\n"
        << "s.csv: line 2, column 2 (header \"NP(LIQUID)\"): \"1.0D+400\" is not a number";
    QTest::newRow("beyond a double, no letter")
        << header + "1.0E+03,0.5,1.0+309\n"
        << "s.csv: line 2, column 3 (header \"NP(FCC_A1)\"): \"1.0+309\" is not a number";
    QTest::newRow("an exponent without digits")
        << header + "1.0E+03,0.5,1.0E+\n"
        << "s.csv: line 2, column 3 (header \"NP(FCC_A1)\"): \"1.0E+\" is not a number";
    QTest::newRow("text after the exponent")
        << header + "1.0E+03X,0.5,0.5\n"
        << "s.csv: line 2, column 1 (header \"T\"): \"1.0E+03X\" is not a number";
    QTest::newRow("two signs") << header + "1.0E+03,+-0.5,0.5\n"
                               << "s.csv: line 2, column 2 (header \"NP(LIQUID)\"): \"+-0.5\" is not a number";
    // A negative amount is quoted in the message as written, without quotation marks, unlike cells
    // that fail to parse.
    QTest::newRow("a negative amount")
        << header + "1.0E+03,-1.0E-01,0.5\n"
        << "s.csv: line 2, column 2 (header \"NP(LIQUID)\"): -1.0E-01 is out of range; a phase's amount is 0 or more "
           "moles";
    QTest::newRow("an empty temperature") << header + "\n ,0.5,0.5\n"
                                          << "s.csv: line 3, column 1 (header \"T\"): \"\" is not a number";
    QTest::newRow("too hot") << header + "2.0E+04,0.5,0.5\n"
                             << "s.csv: line 2, column 1 (header \"T\"): 20000 K is out of range; a temperature lies "
                                "from 0.15 to 10273.15 K";
    // An empty LIQUID cell and 0.0 for FCC_A1 leave no amount above zero, so the row is refused
    // instead of being kept as an empty state.
    QTest::newRow("no phase") << header + "1.0E+03,,0.0\n" << "s.csv: line 2: no phase has an amount above 0 moles";
  }
  void refusals() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, message);
    // Both entry points must refuse each input with the same message, word for word.
    const TAmountSeriesResult result = ParseOpenCalphadAmounts(csv, "s.csv");
    QVERIFY(!result.Series);
    QCOMPARE(result.Error, message);
    QCOMPARE(ParseOpenCalphadCsv(csv, "s.csv").Error, message);
  }

  void recognition_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("opencalphad");
    // Recognition goes by content only. The other example files belong to other formats and must
    // not be claimed.
    QTest::newRow("the example") << ReadExample("data/examples/opencalphad/fe-cr-step.csv") << true;
    QTest::newRow("the project's table example") << ReadExample("data/examples/slag.csv") << false;
    QTest::newRow("the project's JSON example") << ReadExample("data/examples/slag.json") << false;
    QTest::newRow("Thermochimica's output") << ReadExample("data/examples/thermochimica/cao-sio2.json") << false;
    // A leading CRLF line and a blank after the comma are still accepted. An unquoted header, or a
    // first column other than "T", is not.
    QTest::newRow("one phase: a blank after the comma") << QByteArray("\r\n\"T\", \"NP(LIQUID)\"\r\n") << true;
    QTest::newRow("unquoted") << QByteArray("T,NP(LIQUID)\n") << false;
    QTest::newRow("a table in degrees") << QByteArray("\"T_C\",\"NP(LIQUID)\"\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
  }
  void recognition() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opencalphad);
    QCOMPARE(LooksLikeOpenCalphadCsv(bytes), opencalphad);
  }
};

QTEST_GUILESS_MAIN(TestReaderOpenCalphad)
#include "tst_reader_opencalphad.moc"
