// Thermochimica's JSON output as a series: the example against values worked out by
// hand, the refusals, broken JSON refused where and as QJsonDocument refuses it, and the
// recognition of the format among the project's examples.
#include <QFile>
#include <QJsonDocument>
#include <QTest>

#include "dataset/JsonReader.h"
#include "dataset/ThermochimicaReader.h"

#include <cmath>

namespace {

// Reads an example file from the folder named by PHASE_SOURCE_DIR. qFatal stops the whole run when
// the file cannot be opened, so a missing example is never parsed as empty bytes and mistaken for
// a refusal.
QByteArray ReadExample(const char* path) {
  QFile file(QStringLiteral(PHASE_SOURCE_DIR "/") + QLatin1String(path));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", path);
  return file.readAll();
}

// One element's entry of a phase.
QByteArray Element(const char* name, double fraction, double moles) {
  // Builds one member of a phase's "elements" object. "mole fraction of element by phase" is
  // always 1.0, since no test here reads it. QByteArray::number writes -1 as "-1" and 1.5 as
  // "1.5", the very texts the refusal messages quote.
  return QByteArray("\"") + name + "\": {\"moles of element in phase\": " + QByteArray::number(moles) +
         ", \"mole fraction of phase by element\": " + QByteArray::number(fraction) +
         ", \"mole fraction of element by phase\": 1.0}";
}

// A calculation at kelvin with one pure condensed phase "Fe(s)" of moles.
QByteArray Calculation(double kelvin, double moles = 1, const QByteArray& elements = Element("Fe", 1, 1)) {
  // Builds one calculation object with no solution phases, so "Fe(s)" is the only phase. The
  // defaults give a calculation the reader accepts. The temperature is written in kelvin and comes
  // back in degrees Celsius: 1273.15 gives 1000.
  return "{\"solution phases\": {}, \"pure condensed phases\": {\"Fe(s)\": {\"moles\": " +
         QByteArray::number(moles) + ", \"elements\": {" + elements + "}}}, \"temperature\": " +
         QByteArray::number(kelvin) + ", \"pressure\": 1.0}";
}

// Shares are percentages compared within 1e-4 absolute. The failure text carries the row's name
// and the value read, so a wrong row is named in the output.
void ExpectShares(const TDataRow& row, double mol, double mass) {
  QVERIFY2(std::abs(row.Mol - mol) < 1e-4, qPrintable(row.Name + QStringLiteral(" mol %1").arg(row.Mol)));
  QVERIFY2(std::abs(row.Mass - mass) < 1e-4, qPrintable(row.Name + QStringLiteral(" mass %1").arg(row.Mass)));
}

}  // namespace

// Qt Test runs each private slot as a test. A slot named x_data supplies the rows that its slot x
// runs once each, reading them with QFETCH.
class TestReaderThermochimica : public QObject {
  Q_OBJECT

 private slots:
  // CaO-SiO2: 1 mol CaO and 1.5 mol SiO2. At 1750 K a liquid of 0.4 CaO + 0.4 SiO2
  // (0.8 mol), 0.6 mol CaSiO3 and 0.5 mol SiO2; at 1900 K a liquid of 1.0 CaO + 1.2 SiO2
  // (2.2 mol) and 0.3 mol SiO2. Masses from the elements' moles with Ca 40.078,
  // Si 28.085, O 15.999: at 1750 K the liquid weighs 46.464 g, CaSiO3 69.696 g, SiO2
  // 30.0415 g (146.2015 g); at 1900 K the liquid 128.1766 g, SiO2 18.0249 g (146.2015 g).
  void example() {
    // The reader fills the source passed in, here with the program's name.
    TDataSource source;
    const TDataSeriesResult result =
        ParseThermochimicaJson(ReadExample("data/examples/thermochimica/cao-sio2.json"), "cao-sio2.json", &source);
    QVERIFY2(result.Series, qPrintable(result.Error));
    const TDataSeries& series = *result.Series;
    QCOMPARE(source.Program, QStringLiteral("Thermochimica"));
    // The file has four calculations, at 1600, 1750, 1900 and 2000 K. 1600 K minus 273.15 gives
    // 1326.85 °C, and 2000 K gives 1726.85 °C.
    QCOMPARE(series.States.size(), std::size_t{4});
    QCOMPARE(series.States[0].Temperature, 1326.85);
    QCOMPARE(series.States[3].Temperature, 1726.85);
    // The reference temperature is the first state's, the lowest.
    QCOMPARE(series.ReferenceTemperature, 1326.85);
    // Every state lists every phase, in the same order, whether or not the phase is present there.
    const QStringList phases{"CaSiO3_wollastonite(s)", "SiO2_cristobalite(s)", "LIQUID"};
    for (const TDataState& state : series.States) {
      QCOMPARE(state.Phases.size(), std::size_t{3});
      for (int p = 0; p < 3; ++p) QCOMPARE(state.Phases[std::size_t(p)].Row.Name, phases[p]);
    }
    // The liquid appears at 1750 K, CaSiO3 vanishes at 1900 K, SiO2 at 2000 K (written
    // there with 0 moles).
    QVERIFY(IsAbsent(series.States[0].Phases[2]));
    QVERIFY(!IsAbsent(series.States[1].Phases[2]));
    QVERIFY(IsAbsent(series.States[2].Phases[0]));
    QVERIFY(IsAbsent(series.States[3].Phases[1]));
    // At 2000 K SiO2 has 0 moles, so the liquid holds all the moles: 100 %. Mol is compared as a
    // float.
    QCOMPARE(series.States[3].Phases[2].Row.Mol, 100.0f);

    const TDataState& at1750 = series.States[1];
    // At 1750 K the moles total 0.8 + 0.6 + 0.5 = 1.9. CaSiO3 has 0.6 / 1.9 = 31.58 mol %. Mass
    // shares divide by the 146.2015 g total.
    ExpectShares(at1750.Phases[0].Row, 100 * 0.6 / 1.9, 100 * 69.696 / 146.2015);
    ExpectShares(at1750.Phases[1].Row, 100 * 0.5 / 1.9, 100 * 30.0415 / 146.2015);
    ExpectShares(at1750.Phases[2].Row, 100 * 0.8 / 1.9, 100 * 46.464 / 146.2015);
    // The liquid by element: Ca 0.4, O 1.2, Si 0.4 mol, in the file's (alphabetical) order.
    const std::vector<TDataRow>& liquid = at1750.Phases[2].Components;
    QCOMPARE(liquid.size(), std::size_t{3});
    QCOMPARE(liquid[0].Name, QStringLiteral("Ca"));
    QCOMPARE(liquid[1].Name, QStringLiteral("O"));
    QCOMPARE(liquid[2].Name, QStringLiteral("Si"));
    // The liquid's 0.4 + 1.2 + 0.4 = 2.0 mol of elements give Ca 20 % and O 60 %. Ca weighs 0.4 ×
    // 40.078 = 16.0312 g and O weighs 1.2 × 15.999 = 19.1988 g, out of 46.464 g.
    ExpectShares(liquid[0], 20, 100 * 16.0312 / 46.464);
    ExpectShares(liquid[1], 60, 100 * 19.1988 / 46.464);
    // SiO2 never holds Ca: its components are O and Si only.
    QCOMPARE(at1750.Phases[1].Components.size(), std::size_t{2});
    // Component 1 of SiO2 is Si, 1 of its 3 element moles. By mass it is 28.085 of 28.085 + 2 ×
    // 15.999 = 60.083.
    ExpectShares(at1750.Phases[1].Components[1], 100.0 / 3, 100 * 28.085 / 60.083);

    const TDataState& at1900 = series.States[2];
    // At 1900 K the phases total 2.2 + 0.3 = 2.5 mol, so SiO2 has 0.3 / 2.5 = 12 % and the liquid
    // 88 %.
    ExpectShares(at1900.Phases[1].Row, 12, 100 * 18.0249 / 146.2015);
    ExpectShares(at1900.Phases[2].Row, 88, 100 * 128.1766 / 146.2015);
    // The liquid holds Ca 1.0, O 1.0 + 2.4 = 3.4 and Si 1.2 mol, 5.6 in all. Ca is 100 / 5.6 =
    // 17.86 %. The mass is 40.078 + 33.702 + 54.3966 = 128.1766 g.
    ExpectShares(at1900.Phases[2].Components[0], 100 / 5.6, 100 * 40.078 / 128.1766);
    ExpectShares(at1900.Phases[2].Components[2], 100 * 1.2 / 5.6, 100 * 1.2 * 28.085 / 128.1766);
  }

  // Failed calculations (empty objects) are left out; calculations are ordered by
  // temperature, whatever their numbers.
  void failedAndUnordered() {
    // Calculation "10" is empty, so it is dropped. "2" is at 1273.15 K and "1" at 1373.15 K. The
    // states must come out as 1000 then 1100 °C, the reverse of the keys' numeric order.
    const QByteArray json = "{\"10\": {}, \"2\": " + Calculation(1273.15) + ", \"1\": " + Calculation(1373.15) + "}";
    const TDataSeriesResult result = ParseThermochimicaJson(json, "t.json");
    QVERIFY2(result.Series, qPrintable(result.Error));
    QCOMPARE(result.Series->States.size(), std::size_t{2});
    QCOMPARE(result.Series->States[0].Temperature, 1000.0);
    QCOMPARE(result.Series->States[1].Temperature, 1100.0);
  }

  // A message is either the whole expected error or, when it ends in ": ", only its start. The
  // rest of such a message is QJsonDocument's own wording, which brokenJson checks.
  void refusals_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");
    const QByteArray good = Calculation(1000);
    QTest::newRow("broken JSON") << QByteArray("{\"1\": {\n  \"temperature\": 1000,,") << "t.json: line 2, column 24: broken JSON: ";
    QTest::newRow("not an object") << QByteArray("[1]") << "t.json: the file holds no JSON object of calculations";
    // A top-level "format" key marks the project's own JSON, which is refused here with a pointer
    // to that format.
    QTest::newRow("the project's own file")
        << QByteArray("{\"format\": \"phase-composition/2\"}")
        << "t.json: \"format\": a file with \"format\" is a phase-composition file, not Thermochimica's output";
    // One good calculation does not save the file: the non-numeric key "x" refuses it all.
    QTest::newRow("a key that is no number")
        << "{\"1\": " + good + ", \"x\": {}}" << "t.json: \"x\": a key at the top is a calculation's number (1, 2, 3 ...)";
    // Dropping failed calculations can leave none, and that is refused.
    QTest::newRow("only failed calculations") << QByteArray("{\"1\": {}}")
                                              << "t.json: the file holds no calculation that succeeded";
    QTest::newRow("no temperature") << QByteArray("{\"1\": {\"solution phases\": {}}}")
                                    << "t.json: \"1\": \"temperature\" is missing";
    QTest::newRow("a temperature as text") << QByteArray("{\"1\": {\"temperature\": \"1000\"}}")
                                           << "t.json: \"1\" / \"temperature\": the value is not a number";
    // 20000 K lies outside the accepted range. The bounds, 0.15 K and 10273.15 K, are −273 °C and
    // 10000 °C.
    QTest::newRow("too hot") << "{\"1\": " + Calculation(20000) + "}"
                             << "t.json: \"1\" / \"temperature\": 20000 is out of range; a temperature lies from "
                                "0.15 to 10273.15 K";
    // Errors give the path of keys down to the offending value, joined by " / ".
    QTest::newRow("negative moles")
        << "{\"1\": " + Calculation(1000, -1) + "}"
        << "t.json: \"1\" / \"pure condensed phases\" / \"Fe(s)\" / \"moles\": -1 is out of range; a phase's amount "
           "is 0 or more moles";
    // The only phase has 0 moles, so the calculation has no phase at all.
    QTest::newRow("no phase") << "{\"1\": " + Calculation(1000, 0) + "}"
                              << "t.json: \"1\": no phase has an amount above 0 moles";
    // A phase that has moles must give its elements, since its shares are computed from them.
    QTest::newRow("no elements")
        << QByteArray("{\"1\": {\"temperature\": 1000, \"solution phases\": {\"LIQUID\": {\"moles\": 1}}}}")
        << "t.json: \"1\" / \"solution phases\" / \"LIQUID\": \"elements\" is missing; a phase with moles gives its "
           "make-up by element";
    QTest::newRow("a fraction above 1")
        << "{\"1\": " + Calculation(1000, 1, Element("Fe", 1.5, 1)) + "}"
        << "t.json: \"1\" / \"pure condensed phases\" / \"Fe(s)\" / \"elements\" / \"Fe\" / \"mole fraction of phase "
           "by element\": 1.5 is out of range; a mole fraction lies from 0 to 1";
    // Every element's fraction is 0, so the phase has moles but nothing to divide them among.
    QTest::newRow("every fraction 0")
        << "{\"1\": " + Calculation(1000, 1, Element("Fe", 0, 0)) + "}"
        << "t.json: \"1\" / \"pure condensed phases\" / \"Fe(s)\": the phase has moles but no element with a mole "
           "fraction above 0";
    // Element names are read as chemical formulas to get their masses, and "Xx" is no element
    // symbol.
    QTest::newRow("an element that is no formula")
        << "{\"1\": " + Calculation(1000, 1, Element("Xx", 1, 1)) + "}"
        << "t.json: \"1\" / \"pure condensed phases\" / \"Fe(s)\" / \"elements\" / \"Xx\": element \"Xx\" is no "
           "chemical formula (\"Xx\" at character 1 is not an element symbol), so the mass shares cannot be computed";
    // The all-capital "CO" reads both as carbon with oxygen and as cobalt, so it is refused rather
    // than guessed.
    QTest::newRow("an element of two readings")
        << "{\"1\": " + Calculation(1000, 1, Element("CO", 1, 1)) + "}"
        << "t.json: \"1\" / \"pure condensed phases\" / \"Fe(s)\" / \"elements\" / \"CO\": element \"CO\" is no "
           "chemical formula (the capitals read as CO or as Co; spell the formula in mixed case (CO or Co)), so the "
           "mass shares cannot be computed";
    QTest::newRow("a lone surrogate in a name")
        << QByteArray("{\"1\": {\"temperature\": 1000, \"solution phases\": {\"L\\ud800\": {\"moles\": 1}}}}")
        << "t.json: \"1\" / \"solution phases\" / \"L<U+D800>\": the name holds a lone surrogate (\\ud800), which is "
           "no character";
    // The later calculation is named, and the earlier one is cited.
    QTest::newRow("one temperature twice")
        << "{\"1\": " + good + ", \"2\": " + good + "}"
        << "t.json: \"2\" / \"temperature\": 1000 K is the temperature of calculation \"1\" too; a series holds one "
           "state per temperature";
    // An integral zero is +0, whatever its sign, as QJsonDocument gives it.
    QTest::newRow("a temperature of minus zero")
        << QByteArray("{\"1\": {\"temperature\": -0.0}}")
        << "t.json: \"1\" / \"temperature\": 0 is out of range; a temperature lies from 0.15 to 10273.15 K";
    // The text is checked for UTF-8 as a whole first: a bad byte after a fault of the JSON
    // is named, not the fault.
    QTest::newRow("a bad byte after broken JSON")
        << QByteArray("{\"1\": x, \"a\": \"\xff\"}") << "t.json: line 1, column 16: the byte 0xff is not UTF-8";
    // The same name in both groups of one calculation is refused at the second group.
    QTest::newRow("a phase in both groups")
        << QByteArray("{\"1\": {\"temperature\": 1000, \"solution phases\": {\"Fe(s)\": {\"moles\": 1, \"elements\": {") +
               Element("Fe", 1, 1) + "}}}, \"pure condensed phases\": {\"Fe(s)\": {\"moles\": 1, \"elements\": {" +
               Element("Fe", 1, 1) + "}}}}}"
        << "t.json: \"1\" / \"pure condensed phases\" / \"Fe(s)\": phase \"Fe(s)\" is also a solution phase of this "
           "calculation";
  }
  // Every row must be refused with no series.
  void refusals() {
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    const TDataSeriesResult result = ParseThermochimicaJson(json, "t.json");
    QVERIFY(!result.Series);
    QVERIFY2(result.Error.startsWith(message), qPrintable(result.Error));
    // An exact message must match in full, not only as a prefix.
    if (!message.endsWith(QLatin1String(": "))) QCOMPARE(result.Error, message);
  }

  // Broken JSON is refused at the byte and with the rule QJsonDocument names (one line of
  // ASCII each, so that the column is the offset + 1).
  void brokenJson_data() {
    // Each text is one ASCII line, so a byte's column is its offset + 1.
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a number at the top") << QByteArray("5");
    QTest::newRow("a key that is no string") << QByteArray("{1: {}}");
    QTest::newRow("no colon") << QByteArray("{\"1\" {}}");
    QTest::newRow("no comma between members") << QByteArray("{\"1\": {} \"2\": {}}");
    QTest::newRow("a comma before the brace") << QByteArray("{\"1\": {},}");
    QTest::newRow("a comma before the bracket") << QByteArray("{\"1\": [1,]}");
    QTest::newRow("a comma for a value") << QByteArray("{\"1\": [,1]}");
    QTest::newRow("no comma in an array") << QByteArray("{\"1\": [1 x  2]}");
    QTest::newRow("an array closed by a brace") << QByteArray("[1}");
    QTest::newRow("an array cut after a value") << QByteArray("[1 2  ");
    QTest::newRow("a value cut off") << QByteArray("{\"1\":");
    QTest::newRow("an object cut off") << QByteArray("{\"1\": {} ");
    QTest::newRow("a string cut off") << QByteArray("{\"1\": {\"temperature");
    QTest::newRow("a string ending the text") << QByteArray("{\"1\": {}, \"2\"");
    QTest::newRow("a backslash ending the text") << QByteArray("{\"1\": \"a\\");
    QTest::newRow("a backslash ending the text after an escape") << QByteArray("{\"1\": \"\\\\\\");
    QTest::newRow("a short \\u escape") << QByteArray("{\"1\": \"\\u12\"}");
    QTest::newRow("a \\u escape cut off") << QByteArray("{\"1\": \"\\u1");
    QTest::newRow("true cut off") << QByteArray("[true");
    QTest::newRow("null misspelt") << QByteArray("{\"1\": nulx}");
    QTest::newRow("a literal misspelt at its second byte") << QByteArray("[fx   ]");
    QTest::newRow("a minus alone") << QByteArray("{\"1\": -}");
    QTest::newRow("an exponent without digits") << QByteArray("{\"1\": 1e+}");
    QTest::newRow("a leading zero") << QByteArray("{\"1\": 012}");
    QTest::newRow("a number ending the text") << QByteArray("{\"1\": 12");
    // 1e400 exceeds the largest double.
    QTest::newRow("a number beyond double") << QByteArray("{\"1\": {\"temperature\": 1e400}}");
    // 2e-324 lies below the least positive subnormal double, about 4.9e-324.
    QTest::newRow("a number below the least double") << QByteArray("{\"1\": {\"temperature\": 2e-324}}");
    // A key the reader does not use is still refused when its number is out of range.
    QTest::newRow("a number too small in a value passed over") << QByteArray("{\"1\": {\"entropy\": 1e-400}}");
    QTest::newRow("NaN") << QByteArray("{\"1\": NaN}");
    QTest::newRow("bytes after the object") << QByteArray("{\"1\": {}}  x");
    QTest::newRow("a form feed for a blank") << QByteArray("{\f\"1\": {}}");
    // 1025 levels, one more than the 1024 that lenientJson shows are taken.
    QTest::newRow("nested too deep") << QByteArray(1025, '[') + QByteArray(1025, ']');
    // The two objects and 1023 arrays make 1025 levels.
    QTest::newRow("nested too deep in a calculation")
        << "{\"1\": {\"x\": " + QByteArray(1023, '[') + QByteArray(1023, ']') + "}}";
  }
  // QJsonDocument's own error on the same bytes is the reference for both the rule and the place.
  void brokenJson() {
    QFETCH(QByteArray, json);
    QJsonParseError error{};
    QJsonDocument::fromJson(json, &error);
    QVERIFY(error.error != QJsonParseError::NoError);
    // The reported offset is clamped to the text's length, so the column is at most one past the
    // last byte.
    const qsizetype column = std::min<qsizetype>(error.offset, json.size()) + 1;
    const TDataSeriesResult result = ParseThermochimicaJson(json, "t.json");
    QVERIFY(!result.Series);
    // JsonErrorText turns the QJsonParseError into the wording expected after "broken JSON: ".
    QCOMPARE(result.Error,
             QStringLiteral("t.json: line 1, column %1: broken JSON: %2").arg(column).arg(JsonErrorText(error)));
  }

  // What QJsonDocument takes beyond the letter of JSON is taken alike: a key spelt with
  // escapes, a key given twice (the last one counts), numbers such as 1E+3 and .5, an
  // escape of any character, two byte-order marks, nesting up to 1024 deep.
  void lenientJson_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<double>("celsius");
    // ".5" has no digit before the point, and it is accepted as 0.5 moles.
    const QByteArray phases = "\"pure condensed phases\": {\"Fe(s)\": {\"moles\": .5, \"elements\": {" +
                              Element("Fe", 1, 1) + "}}}";
    // 1.27315E+3 is 1273.15 K, which is 1000 °C.
    QTest::newRow("an exponent with a sign") << "{\"1\": {" + phases + ", \"temperature\": 1.27315E+3}}" << 1000.0;
    QTest::newRow("a key with escapes") << "{\"1\": {" + phases + ", \"\\u0074emperature\": 1273.15}}" << 1000.0;
    // The later "temperature" replaces the text "hot", so the text is never read as a temperature.
    QTest::newRow("a key given twice")
        << "{\"1\": {\"temperature\": \"hot\", " + phases + ", \"temperature\": 1273.15}}" << 1000.0;
    // The second "1" replaces the first, leaving the calculation at 1373.15 K, which is 1100 °C.
    QTest::newRow("a calculation given twice")
        << "{\"1\": {\"temperature\": \"hot\"}, \"1\": {" + phases + ", \"temperature\": 1373.15}}" << 1100.0;
    QTest::newRow("any escape") << "{\"1\": {\"note\": \"\\q\\/\", " + phases + ", \"temperature\": 1273.15}}"
                                << 1000.0;
    QTest::newRow("control characters in a string")
        << "{\"1\": {\"note\": \"\x01\t\", " + phases + ", \"temperature\": 1273.15}}" << 1000.0;
    QTest::newRow("two byte-order marks")
        << "\xEF\xBB\xBF\xEF\xBB\xBF{\"1\": {" + phases + ", \"temperature\": 1273.15}}" << 1000.0;
    // The two objects and 1022 arrays make exactly 1024 levels.
    QTest::newRow("nested 1024 deep")
        << "{\"1\": {\"x\": " + QByteArray(1022, '[') + QByteArray(1022, ']') + ", " + phases +
               ", \"temperature\": 1273.15}}"
        << 1000.0;
  }
  // Each lenient text yields one state with Fe(s) as its first phase.
  void lenientJson() {
    QFETCH(QByteArray, json);
    QFETCH(double, celsius);
    const TDataSeriesResult result = ParseThermochimicaJson(json, "t.json");
    QVERIFY2(result.Series, qPrintable(result.Error));
    QCOMPARE(result.Series->States.size(), std::size_t{1});
    QCOMPARE(result.Series->States[0].Temperature, celsius);
    QCOMPARE(result.Series->States[0].Phases[0].Row.Name, QStringLiteral("Fe(s)"));
  }

  void recognition_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("thermochimica");
    QTest::newRow("the example") << ReadExample("data/examples/thermochimica/cao-sio2.json") << true;
    QTest::newRow("the project's JSON example") << ReadExample("data/examples/slag.json") << false;
    QTest::newRow("the project's table example") << ReadExample("data/examples/slag.csv") << false;
    QTest::newRow("OpenCalphad's table") << ReadExample("data/examples/opencalphad/fe-cr-step.csv") << false;
    // Recognition passes over a byte-order mark and blanks. A calculation that failed, written as
    // an empty object, still marks the format.
    QTest::newRow("a failed calculation, a mark and blanks") << QByteArray("\xEF\xBB\xBF {\n \"12\" :\t{}}") << true;
    // "1a" is a key that is no number.
    QTest::newRow("a key that is no number") << QByteArray("{\"1a\": {}}") << false;
    // The value under a numeric key must be an object.
    QTest::newRow("a number that is no object") << QByteArray("{\"1\": 5}") << false;
    QTest::newRow("empty") << QByteArray() << false;
  }
  // Only recognition is checked here: the bytes are not parsed into a series.
  void recognition() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, thermochimica);
    QCOMPARE(LooksLikeThermochimicaJson(bytes), thermochimica);
  }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestReaderThermochimica)
#include "tst_reader_thermochimica.moc"
