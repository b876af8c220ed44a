// The data file's one entry point and the series model: JSON told from a table by
// content, only regular files read (a named pipe, a socket or a device refused at once,
// never waited on), the limits at their edge, and the one-state series with explicit
// reference values that a "phase-composition/1" set becomes and comes back from.
// Links the data-set library and Qt Core only.
#include "dataset/DataFile.h"
#include "dataset/DataKind.h"
#include "dataset/JsonReader.h"
#include "dataset/JsonWriter.h"
#include "dataset/Palette.h"
#include "dataset/RegularFile.h"
#include "dataset/TableText.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

Q_DECLARE_METATYPE(TDataKind)

namespace {

QByteArray SourceFile(const char* relative) {
  QFile file(QStringLiteral(PHASE_SOURCE_DIR "/") + QLatin1String(relative));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", relative);
  return file.readAll();
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
  return path;
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return file.readAll();
}

// A valid "phase-composition/1" text of n bytes (blanks before the closing brace).
QByteArray JsonOfSize(qsizetype n) {
  QByteArray text = R"({"format": "phase-composition/1", "title": "", "referenceTemperature": 1000, "phases": [
    {"name": "Liquid", "color": "clBlue", "mol": 60, "mass": 40, "molRef": 10, "massRef": 5,
     "components": [{"name": "SiO2", "color": "clRed", "mol": 100, "mass": 100, "molRef": 0, "massRef": 0}]}]})";
  Q_ASSERT(n >= text.size());
  text.insert(text.size() - 1, QByteArray(n - text.size(), ' '));
  return text;
}

// A "phase-composition/2" series of two temperatures: the liquid at both, the spinel
// only at the lower one; mol basis only; colours for the liquid and for SiO2. replace
// pairs (from, to) apply to its text in turn.
QByteArray Series2(std::initializer_list<std::pair<QByteArray, QByteArray>> replace = {}) {
  QByteArray text = R"({
  "format": "phase-composition/2",
  "title": "Slag",
  "referenceTemperature": 1300,
  "colors": {"phases": {"Liquid": "clBlue"}, "components": {"SiO2": "#FF8000"}},
  "states": [
    {"temperature": 1200, "phases": [
      {"name": "Liquid", "mol": 30, "components": [{"name": "SiO2", "mol": 25}, {"name": "CaO", "mol": 75}]},
      {"name": "Spinel", "mol": 70, "components": [{"name": "MgO", "mol": 100}]}]},
    {"temperature": 1300, "phases": [
      {"name": "Liquid", "mol": 100, "components": [{"name": "SiO2", "mol": 25}, {"name": "CaO", "mol": 75}]}]}
  ]
})";
  for (const auto& [from, to] : replace) {
    if (!text.contains(from)) qFatal("no %s in the series text", from.constData());
    text.replace(text.indexOf(from), from.size(), to);
  }
  return text;
}

// A "phase-composition/2" text of `states` states at 1, 2, ... °C, each with one phase
// "L" of the components C<first> ... C<first + count - 1>, where first moves by `shift`
// from state to state.
QByteArray GeneratedSeries2(int states, int count, int shift) {
  QByteArrayList list;
  for (int s = 0; s < states; ++s) {
    QByteArrayList components;
    for (int j = 0; j < count; ++j)
      components << "{\"name\": \"C" + QByteArray::number(1 + s * shift + j) + "\", \"mol\": 1}";
    list << "{\"temperature\": " + QByteArray::number(s + 1) + ", \"phases\": [{\"name\": \"L\", \"mol\": 100, " +
                "\"mass\": 100, \"components\": [" + components.join(", ") + "]}]}";
  }
  return R"({"format": "phase-composition/2", "referenceTemperature": 1, "states": [)" + list.join(",\n") + "]}";
}

QString Fixed(double v) { return QString::number(v, 'f', 2); }

// A series as text: one line per state, "T: phase mol/mass (component mol/mass, ...)"
// with every share to 0.01 %, "phase absent" for an absent phase; the reference last.
QString Dump(const TDataSeries& series) {
  QString out;
  for (const TDataState& state : series.States) {
    QStringList phases;
    for (const TDataPhase& phase : state.Phases) {
      if (IsAbsent(phase)) {
        phases << phase.Row.Name + QStringLiteral(" absent");
        continue;
      }
      QStringList components;
      for (const TDataRow& c : phase.Components)
        components << QStringLiteral("%1 %2/%3").arg(c.Name, Fixed(c.Mol), Fixed(c.Mass));
      phases << QStringLiteral("%1 %2/%3 (%4)")
                    .arg(phase.Row.Name, Fixed(phase.Row.Mol), Fixed(phase.Row.Mass),
                         components.join(QStringLiteral(", ")));
    }
    out += QString::number(state.Temperature) + QStringLiteral(": ") + phases.join(QStringLiteral("; ")) + u'\n';
  }
  return out + QStringLiteral("ref ") + QString::number(series.ReferenceTemperature);
}

}  // namespace

class TestDataFile : public QObject {
  Q_OBJECT

 private slots:
  // The compiled-in set as a series: one state with explicit reference values, and back
  // to exactly the same set; read through the entry point it is the same series.
  void compiledInSeries() {
    const TDataSetResult set = ParseDataSet(SourceFile("data/compiled-in.json"), QStringLiteral("compiled-in.json"));
    QVERIFY2(set.DataSet, qPrintable(set.Error));
    const TDataSeries series = SeriesFromDataSet(*set.DataSet);
    QVERIFY(series.ExplicitReference);
    QCOMPARE(series.States.size(), 1u);
    QCOMPARE(series.ReferenceTemperature, 1000.0);
    QCOMPARE(series.States[0].Temperature, 1000.0);
    QCOMPARE(series.Title, set.DataSet->Title);
    QCOMPARE(StateIndex(series, 1000), 0);
    QCOMPARE(StateIndex(series, 1200), -1);
    QVERIFY(DataSetFromSeries(series) == *set.DataSet);

    const TDataSeriesResult read = ReadDataFile(QStringLiteral(PHASE_SOURCE_DIR "/data/compiled-in.json"));
    QVERIFY2(read.Series, qPrintable(read.Error));
    QVERIFY(*read.Series == series);
  }

  // Only the single explicit case converts back: a series' reference is another state.
  void seriesHasNoSingleDataSet() {
    TDataSeries series = SeriesFromDataSet(*ParseDataSet(JsonOfSize(300), QStringLiteral("a.json")).DataSet);
    series.ExplicitReference = false;
    QVERIFY(!DataSetFromSeries(series));
    series.ExplicitReference = true;
    series.States.push_back(series.States[0]);
    series.States[1].Temperature = 1100;
    QVERIFY(!DataSetFromSeries(series));
  }

  // JSON is told by its first byte that is neither blank nor a byte-order mark, "{" or
  // "["; its kind by the value of its "format", JSON escapes decoded.
  void kindByContent_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TDataKind>("kind");
    QTest::newRow("object") << QByteArray("{}") << TDataKind::OtherJson;
    QTest::newRow("blanks first") << QByteArray(" \r\n\t {") << TDataKind::OtherJson;
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{") << TDataKind::OtherJson;
    QTest::newRow("two byte-order marks and blanks") << QByteArray("\xEF\xBB\xBF\n\xEF\xBB\xBF  {")
                                                     << TDataKind::OtherJson;
    QTest::newRow("array") << QByteArray("[{}]") << TDataKind::OtherJson;
    QTest::newRow("table") << QByteArray("T_C,phase,mol%,x(SiO2)\n") << TDataKind::Table;
    QTest::newRow("table with a byte-order mark") << QByteArray("\xEF\xBB\xBFT_C;phase") << TDataKind::Table;
    QTest::newRow("empty") << QByteArray() << TDataKind::Table;
    QTest::newRow("blanks only") << QByteArray(" \n") << TDataKind::Table;
    QTest::newRow("byte-order mark only") << QByteArray("\xEF\xBB\xBF") << TDataKind::Table;
    QTest::newRow("brace after other text") << QByteArray("x{") << TDataKind::Table;
    QTest::newRow("version 1") << JsonOfSize(400) << TDataKind::DataSet;
    QTest::newRow("version 2") << Series2() << TDataKind::DataSeries;
    QTest::newRow("version 2, \\/ for /") << Series2({{"composition/2", "composition\\/2"}}) << TDataKind::DataSeries;
    QTest::newRow("version 2, \\u escapes")
        << Series2({{"phase-composition/2", "\\u0070hase-composition\\u002F2"}}) << TDataKind::DataSeries;
    QTest::newRow("the format's last value counts")
        << Series2({{"\"format\": \"phase-composition/2\",", "\"format\": \"phase-composition/1\", "
                                                            "\"format\": \"phase-composition/2\","}})
        << TDataKind::DataSeries;
    QTest::newRow("the format inside a value does not count")
        << QByteArray(R"({"title": {"format": "phase-composition/2"}})") << TDataKind::OtherJson;
    QTest::newRow("another version") << Series2({{"composition/2", "composition/3"}}) << TDataKind::OtherJson;
  }
  void kindByContent() {
    QFETCH(QByteArray, bytes);
    QFETCH(TDataKind, kind);
    QCOMPARE(DataKindOf(bytes), kind);
  }

  // A series of 2 MiB loads whether its format writes "/" or "\/" (JSON's escape for
  // the same character), from bytes and from a file.
  void escapedFormatOfALargeSeries_data() {
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("/") << QByteArray("phase-composition/2");
    QTest::newRow("\\/") << QByteArray("phase-composition\\/2");
  }
  void escapedFormatOfALargeSeries() {
    QFETCH(QByteArray, format);
    QByteArray text = Series2({{"phase-composition/2", format}});
    text.append(QByteArray((2 << 20) - text.size(), ' '));
    const TDataSeriesResult parsed = ParseDataBytes(text, QStringLiteral("s.json"));
    QVERIFY2(parsed.Series, qPrintable(parsed.Error));
    QTemporaryDir dir;
    const TDataSeriesResult read = ReadDataFile(WriteFile(dir, QStringLiteral("s.json"), text));
    QVERIFY2(read.Series, qPrintable(read.Error));
    QVERIFY(*read.Series == *parsed.Series);
  }

  // A JSON file whatever its name: the name decides nothing.
  void jsonUnderAnyName_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("json") << QStringLiteral("set.json");
    QTest::newRow("csv") << QStringLiteral("set.csv");
    QTest::newRow("no extension") << QStringLiteral("set");
  }
  void jsonUnderAnyName() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    const TDataSeriesResult read = ReadDataFile(WriteFile(dir, name, "\xEF\xBB\xBF" + JsonOfSize(400)));
    QVERIFY2(read.Series, qPrintable(read.Error));
    QCOMPARE(read.Series->States[0].Phases[0].Row.Name, QStringLiteral("Liquid"));
  }

  // JSON at 1 MiB loads; one byte more is refused with the file's size, through the
  // entry point as through the JSON reader.
  void jsonSizeEdge() {
    QTemporaryDir dir;
    const TDataSeriesResult edge = ReadDataFile(WriteFile(dir, QStringLiteral("edge.json"), JsonOfSize(1 << 20)));
    QVERIFY2(edge.Series, qPrintable(edge.Error));
    const QString over = WriteFile(dir, QStringLiteral("over.json"), JsonOfSize((1 << 20) + 1));
    const QString message = over + QStringLiteral(": the file is larger than 1 MiB (1048577 bytes)");
    QCOMPARE(ReadDataFile(over).Error, message);
    QCOMPARE(ReadDataSetFile(over).Error, message);
  }

  // A table as a series: the basis it leaves out computed from the component formulas
  // (expected values worked by hand from the standard atomic weights: SiO2 60.083,
  // CaO 56.077, MgO 40.304 g/mol), both bases kept as given, absent phases, components
  // that are 0 everywhere left out, the lowest temperature the reference.
  void tables_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("dump");
    QTest::newRow("mass only: mol shares from the formulas")
        << QByteArray("T_C,phase,mass%,mass%(SiO2),mass%(CaO)\n1200,L,100,50,50\n")
        << "1200: L 100.00/100.00 (SiO2 48.28/50.00, CaO 51.72/50.00)\nref 1200";
    QTest::newRow("mass only: phases' mol shares count formula units")
        << QByteArray("T_C,phase,mass%,w(SiO2),w(CaO)\n1200,A,40,1,\n1200,B,60,,1\n")
        << "1200: A 38.36/40.00 (SiO2 100.00/100.00); B 61.64/60.00 (CaO 100.00/100.00)\nref 1200";
    QTest::newRow("mol only: mass shares from the formulas")
        << QByteArray("T_C,phase,mol%,x(SiO2),x(CaO),x(MgO)\n1200,L,30,0.25,0.75,\n1200,Per,70,,,1\n")
        << "1200: L 30.00/37.77 (SiO2 25.00/26.32, CaO 75.00/73.68); Per 70.00/62.23 (MgO 100.00/100.00)\nref 1200";
    QTest::newRow("both bases: as given, not recomputed")
        << QByteArray("T_C,phase,mol%,mass%,mol%(SiO2),mass%(SiO2),mol%(CaO),mass%(CaO)\n1200,L,10,90,30,80,70,20\n")
        << "1200: L 10.00/90.00 (SiO2 30.00/80.00, CaO 70.00/20.00)\nref 1200";
    QTest::newRow("both bases: a name that is no formula passes")
        << QByteArray("T_C,phase,mol%,mass%,\"x((Zr,U)O2 ss)\",\"w((Zr,U)O2 ss)\"\n1200,S,100,100,1,1\n")
        << "1200: S 100.00/100.00 ((Zr,U)O2 ss 100.00/100.00)\nref 1200";
    QTest::newRow("series: absent phase, rising temperatures, lowest the reference")
        << QByteArray(
               "T_K,phase,mol%,mass%,x(SiO2),w(SiO2)\n1573.15,L,100,100,1,1\n"
               "1473.15,L,60,55,1,1\n1473.15,S,40,45,1,1\n")
        << "1200: L 60.00/55.00 (SiO2 100.00/100.00); S 40.00/45.00 (SiO2 100.00/100.00)\n"
           "1300: L 100.00/100.00 (SiO2 100.00/100.00); S absent\nref 1200";
    QTest::newRow("a component 0 everywhere in a phase is left out of it")
        << QByteArray(
               "T_C,phase,mol%,mass%,x(SiO2),w(SiO2),x(CaO),w(CaO)\n"
               "1000,L,50,50,0.5,0.5,0.5,0.5\n1000,Q,50,50,1,1,0,0\n1100,Q,100,100,1,1,,\n")
        << "1000: L 50.00/50.00 (SiO2 50.00/50.00, CaO 50.00/50.00); Q 50.00/50.00 (SiO2 100.00/100.00)\n"
           "1100: L absent; Q 100.00/100.00 (SiO2 100.00/100.00)\nref 1000";
    QTest::newRow("a phase of zeros keeps its components")
        << QByteArray("T_C,phase,mol%,mass%,x(SiO2),w(SiO2),x(CaO),w(CaO)\n1000,Z,0,0,0,0,0,0\n")
        << "1000: Z 0.00/0.00 (SiO2 0.00/0.00, CaO 0.00/0.00)\nref 1000";
  }
  void tables() {
    QFETCH(QByteArray, text);
    QFETCH(QString, dump);
    const TDataSeriesResult result = ParseDataBytes(text, QStringLiteral("t.csv"));
    QVERIFY2(result.Series, qPrintable(result.Error));
    QVERIFY(result.Error.isEmpty());
    QVERIFY(!result.Series->ExplicitReference);
    QCOMPARE(result.Series->Title, QString());
    QCOMPARE(Dump(*result.Series), dump);
    for (const TDataState& state : result.Series->States)
      for (const TDataPhase& phase : state.Phases) QCOMPARE(phase.Row.MolRef + phase.Row.MassRef, 0.0f);
  }

  // A table names no colours: phases and components take the palette in order of first
  // appearance, each counted apart, the same at every temperature.
  void tableColours() {
    const TDataSeriesResult result =
        ParseDataBytes("T_C\tphase\tmass%\tw(CaO)\tw(SiO2)\n1000\tB\t100\t1\t\n1100\tA\t50\t\t1\n1100\tB\t50\t1\t\n",
                       QStringLiteral("paste"));
    QVERIFY2(result.Series, qPrintable(result.Error));
    for (const TDataState& state : result.Series->States) {
      QCOMPARE(state.Phases[0].Row.Name, QStringLiteral("B"));
      QCOMPARE(state.Phases[0].Row.Color, PaletteColor(0));
      QCOMPARE(state.Phases[1].Row.Color, PaletteColor(1));
      QCOMPARE(state.Phases[0].Components[0].Color, PaletteColor(0));  // CaO, the first component
    }
    QCOMPARE(result.Series->States[1].Phases[1].Components[0].Name, QStringLiteral("SiO2"));
    QCOMPARE(result.Series->States[1].Phases[1].Components[0].Color, PaletteColor(1));
  }

  // A name that is no formula stops only a conversion that needs it; the message names
  // the component's column, the component and the basis to give.
  void tableRefusals_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("components in mol only")
        << QByteArray("T_C,phase,mol%,mass%,x(SiO2),\"x((Zr,U)O2 ss)\"\n1200,S,100,100,0.5,0.5\n")
        << "line 1, column 6 (header \"x((Zr,U)O2 ss)\"): component \"(Zr,U)O2 ss\" is not a chemical formula "
           "(\",\" at character 4 is not part of a formula), so the components' mass shares cannot be computed; give "
           "them in "
           "mass%(C) or w(C) columns";
    QTest::newRow("components in mass only") << QByteArray("T_C,phase,mass%,w(Xy2O)\n1200,S,100,1\n")
                                             << "line 1, column 4 (header \"w(Xy2O)\"): component \"Xy2O\" is not a "
                                                "chemical formula (\"Xy\" at character 1 is "
                                                "not an element symbol), so the components' mol shares cannot be "
                                                "computed; give them in mol%(C) or x(C) columns";
    QTest::newRow("phases in mol only")
        << QByteArray("T_C,phase,mol%,x(Tc2O7),w(Tc2O7)\n1200,S,100,1,1\n")
        << "line 1, column 4 (header \"x(Tc2O7)\"): component \"Tc2O7\" is not a chemical formula (Tc has no "
           "standard atomic weight), so the phases' mass shares cannot be computed; give them in a mass%, mass_frac or "
           "mass column";
    QTest::newRow("phases in mass only")
        << QByteArray("T_C,phase,mass,x(SiO2),w(SiO2),x(Slag),w(Slag)\n1200,S,5,0.5,0.5,0.5,0.5\n")
        << "line 1, column 6 (header \"x(Slag)\"): component \"Slag\" is not a chemical formula (\"Sl\" at character 1 "
           "is "
           "not an element symbol), so the phases' mol shares cannot be computed; give them in a mol%, mol_frac or mol "
           "column";
    QTest::newRow("the table's own rule first")
        << QByteArray("T_C,phase,mass%,w(Slag)\n1200,S,,1\n")
        << "line 2, column 3 (header \"mass%\"): the cell is empty; only a component's cell may be empty (it means 0)";
  }
  void tableRefusals() {
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const TDataSeriesResult result = ParseDataBytes(text, QStringLiteral("t.csv"));
    QVERIFY(!result.Series);
    QCOMPARE(result.Error, QStringLiteral("t.csv: ") + message);
  }

  // "phase-composition/2": the basis a file leaves out computed as for tables, the
  // colours it names used and the others from the palette, absent phases.
  void series2() {
    const TDataSeriesResult result = ParseDataBytes(Series2(), QStringLiteral("s.json"));
    QVERIFY2(result.Series, qPrintable(result.Error));
    QCOMPARE(Dump(*result.Series),
             "1200: Liquid 30.00/37.77 (SiO2 25.00/26.32, CaO 75.00/73.68); Spinel 70.00/62.23 (MgO 100.00/100.00)\n"
             "1300: Liquid 100.00/100.00 (SiO2 25.00/26.32, CaO 75.00/73.68); Spinel absent\nref 1300");
    const TDataSeries& series = *result.Series;
    QVERIFY(!series.ExplicitReference);
    QCOMPARE(series.Title, QStringLiteral("Slag"));
    QCOMPARE(series.States[1].Phases[0].Row.Color, 0x00FF0000u);  // clBlue
    QCOMPARE(series.States[0].Phases[1].Row.Color, PaletteColor(1));
    QCOMPARE(series.States[1].Phases[0].Components[0].Color, 0x000080FFu);           // #FF8000
    QCOMPARE(series.States[0].Phases[1].Components[0].Color, PaletteColor(2));  // MgO, the third component
  }

  // One row per rule of "phase-composition/2"; the message after "s.json: ".
  void series2Refusals_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("other version") << Series2({{"composition/2", "composition/3"}})
                                   << "\"format\" is \"phase-composition/3\"; this program reads "
                                      "\"phase-composition/1\" and \"phase-composition/2\"";
    QTest::newRow("unknown key") << Series2({{"\"title\"", "\"tilte\""}}) << "unknown key \"tilte\"";
    QTest::newRow("no states") << Series2({{"\"states\"", "\"stages\""}}) << "unknown key \"stages\"";
    QTest::newRow("no reference") << Series2({{"\"referenceTemperature\": 1300,", ""}})
                                  << "\"referenceTemperature\" is missing";
    QTest::newRow("reference not a state's") << Series2({{"1300,\n", "1250,\n"}})
                                             << "\"referenceTemperature\" is 1250; it is the \"temperature\" of one of "
                                                "the states";
    QTest::newRow("temperatures not rising")
        << Series2({{"\"temperature\": 1300", "\"temperature\": 1200"}})
        << "state 2: \"temperature\" is 1200, not above state 1's 1200; the states "
           "go by rising temperature";
    QTest::newRow("temperature out of range") << Series2({{"\"temperature\": 1200", "\"temperature\": -274"}})
                                              << "state 1: \"temperature\" is -274; a temperature lies from -273 to "
                                                 "10000 °C";
    QTest::newRow("unknown key in a state")
        << Series2({{"{\"temperature\": 1300", "{\"T\": 1, \"temperature\": 1300"}}) << "state 2: unknown key \"T\"";
    QTest::newRow("no basis") << Series2({{"\"Liquid\", \"mol\": 30,", "\"Liquid\","}})
                              << "state 1, phase 1: \"mol\" and \"mass\" are missing; a phase gives its share in "
                                 "either or both";
    QTest::newRow("another basis than the first phase")
        << Series2({{"\"Spinel\", \"mol\": 70", "\"Spinel\", \"mass\": 70"}})
        << "state 1, phase 2: \"mol\" is missing; every phase gives the bases that the first phase of the file gives";
    QTest::newRow("a component with a basis more")
        << Series2({{"{\"name\": \"MgO\", \"mol\": 100}", "{\"name\": \"MgO\", \"mol\": 100, \"mass\": 100}"}})
        << "state 1, phase 2, component 1: \"mass\" is given; every component gives the bases that the first "
           "component of the file gives";
    QTest::newRow("phase twice at a temperature") << Series2({{"\"Spinel\"", "\"Liquid\""}})
                                                  << "state 1, phase 2: \"name\" is \"Liquid\", as of phase 1; a phase "
                                                     "is given once at a temperature";
    QTest::newRow("component twice in a phase") << Series2({{"\"CaO\"", "\"SiO2\""}})
                                                << "state 1, phase 1, component 2: \"name\" is \"SiO2\", as of "
                                                   "component 1; a component is given once in a phase";
    QTest::newRow("share above 100") << Series2({{"\"mol\": 70", "\"mol\": 170"}})
                                     << "state 1, phase 2: \"mol\" is 170; a share lies from 0 to 100";
    QTest::newRow("colour of no phase") << Series2({{"{\"Liquid\": \"clBlue\"}",
                                                     "{\"Liquid\": \"clBlue\", \"Melt\": \"clRed\"}"}})
                                        << "\"colors\", \"phases\": \"Melt\" is no phase of the file";
    QTest::newRow("colour of no component")
        << Series2({{"{\"SiO2\"", "{\"SiO\""}}) << "\"colors\", \"components\": \"SiO\" is no component of the file";
    QTest::newRow("unknown colour") << Series2({{"clBlue", "clPink"}})
                                    << "\"colors\", \"phases\": \"Liquid\" is \"clPink\"; a colour is \"#RRGGBB\" or "
                                       "one of clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, "
                                       "clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite";
    QTest::newRow("unknown key in the colours")
        << Series2({{"{\"phases\"", "{\"phase\""}}) << "\"colors\": unknown key \"phase\"";
    QTest::newRow("a name that is no formula, mass missing")
        << Series2({{"\"MgO\"", "\"Spinel ss\""}})
        << "state 1, phase 2, component 1: component \"Spinel ss\" is not a chemical formula (\"Sp\" at character 1 "
           "is not an element symbol), so the components' mass shares cannot be computed; give \"mass\" for every "
           "component";
    QTest::newRow("17 phases over the states") << [] {
      QByteArray phases;
      for (int p = 1; p <= 16; ++p)
        phases += ", {\"name\": \"P" + QByteArray::number(p) +
                  "\", \"mol\": 1, \"components\": [{\"name\": \"MgO\", \"mol\": 100}]}";
      return Series2(
          {{"{\"name\": \"Spinel\", \"mol\": 70, \"components\": [{\"name\": \"MgO\", \"mol\": 100}]}", phases.mid(2)},
           {"{\"name\": \"Liquid\", \"mol\": 30, \"components\": [{\"name\": \"SiO2\", \"mol\": 25}, "
            "{\"name\": \"CaO\", \"mol\": 75}]},",
            ""}});
    }() << "state 2, phase 1: phase \"Liquid\" is the series' 17th; a series holds at most 16 phases";
    // JSON whatever its top level or its byte-order marks: refused by the JSON rules, a
    // message of JSON, never read as a table; refused before any value is built when one
    // pass over the text shows it. Text a message cannot show is written as its code point.
    QTest::newRow("an array") << QByteArray("[{\"format\": \"phase-composition/2\"}]")
                              << "the top level is not an object";
    QTest::newRow("a broken array") << QByteArray("[1, ") << "line 1, column 5: not JSON: unterminated array";
    QTest::newRow("two byte-order marks")
        << "\xEF\xBB\xBF\xEF\xBB\xBF" + Series2()
        << "line 1, column 2: not JSON: a second byte-order mark (U+FEFF); JSON text starts with at most one";
    QTest::newRow("no format") << QByteArray("{\"title\": \"x\"}")
                               << "\"format\" is missing; this program reads \"phase-composition/1\" and "
                                  "\"phase-composition/2\"";
    QTest::newRow("format an array") << QByteArray("{\"format\": [\"phase-composition/2\"]}")
                                     << "\"format\" is an array; this program reads \"phase-composition/1\" and "
                                        "\"phase-composition/2\"";
    QTest::newRow("a byte-order mark in the format")
        << Series2({{"\"phase-composition/2\"", "\"\\ufeffphase-composition/2\""}})
        << "\"format\" is \"<U+FEFF>phase-composition/2\"; this program reads \"phase-composition/1\" and "
           "\"phase-composition/2\"";
    QTest::newRow("a zero-width space in a key") << Series2({{"\"title\"", "\"title\u200B\""}})
                                                 << "unknown key \"title<U+200B>\"";
    QTest::newRow("an unknown key before a huge array")
        << Series2({{"\"title\": \"Slag\",", "\"titel\": [" + QByteArray(1 << 20, '0').replace("00", "0,") + "0],"}})
        << "unknown key \"titel\"";
    QTest::newRow("more values than the largest series")
        << Series2({{"\"title\": \"Slag\"", "\"title\": \"Slag\", \"colors\": " +
                                                 ("[" + QByteArray(2400000, '0').replace("00", "0,") + "0]")}})
        << "the file holds 1200045 JSON values; a series within the limits holds at most 1107285";
  }
  void series2Refusals() {
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const TDataSeriesResult result = ParseDataBytes(text, QStringLiteral("s.json"));
    QVERIFY(!result.Series);
    QCOMPARE(result.Error, QStringLiteral("s.json: ") + message);
  }

  // A state at each end of the temperatures a series may have loads.
  void series2TemperatureEdges() {
    const TDataSeriesResult result = ParseDataBytes(
        Series2({{"\"temperature\": 1200", "\"temperature\": -273"}, {"1300", "10000"}, {"1300", "10000"}}),
        QStringLiteral("s.json"));
    QVERIFY2(result.Series, qPrintable(result.Error));
    QCOMPARE(result.Series->States.front().Temperature, -273.0);
    QCOMPARE(result.Series->States.back().Temperature, 10000.0);
    QCOMPARE(result.Series->ReferenceTemperature, 10000.0);
  }

  // A series file larger than a table may be loads through the file path, read to its
  // last byte (the blanks come first).
  void series2LargerThanATableFromAFile() {
    QByteArray text = Series2();
    text.prepend(QByteArray((9 << 20) - text.size(), ' '));
    QTemporaryDir dir;
    const TDataSeriesResult read = ReadDataFile(WriteFile(dir, QStringLiteral("large.json"), text));
    QVERIFY2(read.Series, qPrintable(read.Error));
    QCOMPARE(read.Series->States.size(), 2u);
  }

  // A file longer than the first read of a file is refused with the message its whole
  // text gives, whether or not its first bytes decide it: an unknown key in them is
  // refused without reading on (the tail is not even text), a later one or a break of
  // the JSON past them after reading on. The size of a file still comes first.
  void largeFileRefusals_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("size");  // the file is made this long with zero bytes; 0: as it is
    QTest::addColumn<QString>("message");
    const QByteArray head = "{\"format\": \"phase-composition/2\", ";
    const QByteArray noText = QByteArray(2 << 20, '\xFF').replace(1000, 2, "}{");
    // The title's blanks that put the quote opening the next key at the offset.
    const auto titleTo = [&](qsizetype quoteAt) {
      const QByteArray start = head + "\"title\": \"";
      return start + QByteArray(quoteAt - start.size() - 3, 'a') + "\", ";
    };
    const qsizetype first = RegularFilePrefixBytes;
    QTest::newRow("unknown key first, a tail of no text")
        << head + "\"extra\": [" + QByteArray(4000, '0').replace("00", "0,") + noText << qint64(0)
        << "unknown key \"extra\"";
    QTest::newRow("unknown key past a value longer than the first read")
        << titleTo(2 * first) + "\"extra\": 1, " + noText << qint64(0) << "unknown key \"extra\"";
    QTest::newRow("unknown key across the first read's end")
        << titleTo(first - 2) + "\"extra\": 1, " + noText << qint64(0) << "unknown key \"extra\"";
    QTest::newRow("unknown key, its value past the first read")
        << titleTo(first - 9) + "\"extra\": 1, " + noText << qint64(0) << "unknown key \"extra\"";
    QTest::newRow("no unknown key, no text past the first read")
        << titleTo(2 * first) + "\"states\": [" + noText << qint64(0)
        << QStringLiteral("line 1, column %1: not UTF-8 text (byte 0xff)").arg(2 * first + 12);
    QTest::newRow("no unknown key, no JSON past the first read")
        << titleTo(2 * first) + "\"states\": [}" << qint64(0)
        << QStringLiteral("line 1, column %1: not JSON: object is missing after a comma").arg(2 * first + 13);
    const QByteArray version1 = "{\"format\": \"phase-composition/1\", \"extra\": 1, " + noText;
    QTest::newRow("version 1 over its limit, unknown key first")
        << version1 << qint64(0) << QStringLiteral("the file is larger than 1 MiB (%1 bytes)").arg(version1.size());
    QTest::newRow("over the largest limit, unknown key first")
        << head + "\"extra\": [" << DataSetLimits::MaxSeriesFileBytes + 1
        << "the file is larger than 64 MiB (67108865 bytes)";
  }
  void largeFileRefusals() {
    QFETCH(QByteArray, text);
    QFETCH(qint64, size);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("large.json"), text);
    if (size > 0) QVERIFY(QFile::resize(path, size));
    const TDataSeriesResult read = ReadDataFile(path);
    QVERIFY(!read.Series);
    QCOMPARE(read.Error, path + QStringLiteral(": ") + message);
    // The same message as the whole text's.
    QCOMPARE(ParseDataBytes(ReadBytes(path), path).Error, read.Error);
  }

  // A file read asks, past its first bytes, whether they are enough: yes ends the read
  // there, no reads the rest; a file no longer than them is read whole without asking.
  void regularFileReadStopsWhenEnough_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("enough");
    QTest::addColumn<int>("asked");
    QTest::addColumn<qint64>("read");
    const qint64 first = RegularFilePrefixBytes;
    QTest::newRow("longer, enough") << first + 5000 << true << 1 << first;
    QTest::newRow("longer, not enough") << first + 5000 << false << 1 << first + 5000;
    QTest::newRow("no longer than the first read") << first - 1 << true << 0 << first - 1;
  }
  void regularFileReadStopsWhenEnough() {
    QFETCH(qint64, size);
    QFETCH(bool, enough);
    QFETCH(int, asked);
    QFETCH(qint64, read);
    QByteArray text(size, '\0');
    for (qint64 i = 0; i < size; ++i) text[i] = static_cast<char>(i * 7 % 251);
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("f"), text);
    int asks = 0;
    QByteArray bytes;
    qint64 fileSize = 0;
    QString error;
    QVERIFY(ReadRegularFile(path, DataSetLimits::MaxSeriesFileBytes, &bytes, &fileSize, &error,
                            [&](const QByteArray& prefix) {
                              ++asks;
                              if (prefix != text.first(RegularFilePrefixBytes)) qWarning("asked with other bytes");
                              return enough && prefix == text.first(RegularFilePrefixBytes);
                            }));
    QCOMPARE(asks, asked);
    QCOMPARE(fileSize, size);
    QCOMPARE(bytes, text.first(read));
  }

  // The largest series the limits allow, as the writer writes it (every colour named,
  // both bases), is within the bound on the JSON values a series file holds.
  void largestSeriesReadsBack() {
    TDataSeries series;
    for (int t = 0; t < DataSeriesLimits::MaxStates; ++t) {
      TDataState state{double(t), {}};
      for (int p = 0; p < DataSetLimits::MaxPhases; ++p) {
        TDataPhase phase{{QStringLiteral("P%1").arg(p), PaletteColor(p), 6.25f, 6.25f, 0, 0}, {}};
        for (int j = 0; j < DataSetLimits::MaxComponents; ++j)
          phase.Components.push_back({QStringLiteral("C%1-%2").arg(p).arg(j), 0x00102030u, 6.25f, 6.25f, 0, 0});
        state.Phases.push_back(std::move(phase));
      }
      series.States.push_back(std::move(state));
    }
    const TDataSeriesResult back = ParseDataBytes(DataSeriesToJson(series), QStringLiteral("largest.json"));
    QVERIFY2(back.Series, qPrintable(back.Error));
    QVERIFY(*back.Series == series);
  }

  // Sixteen components (and sixteen phases) without colours of their own take sixteen
  // different colours.
  void sixteenDistinctColours() {
    QByteArray header = "T_C,phase,mol%", row;
    for (int j = 1; j <= 16; ++j) header += ",x(C" + QByteArray::number(j) + ")";
    QByteArray text = header + '\n';
    for (int p = 1; p <= 16; ++p) {
      text += "1000,P" + QByteArray::number(p) + ",1";
      for (int j = 1; j <= 16; ++j) text += j == p ? ",1" : ",0";
      text += '\n';
    }
    const TDataSeriesResult result = ParseDataBytes(text + "1100,P1,1,1" + QByteArray(15, ',') + '\n', "t.csv");
    QVERIFY2(result.Series, qPrintable(result.Error));
    QSet<TDataColor> phases, components;
    for (const TDataPhase& phase : result.Series->States[0].Phases) {
      phases.insert(phase.Row.Color);
      for (const TDataRow& c : phase.Components) components.insert(c.Color);
    }
    QCOMPARE(phases.size(), 16);
    QCOMPARE(components.size(), 16);
  }

  // The limits of a series at their edge and one past: states, a phase's components
  // over all states, the file's bytes.
  void series2Limits_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");  // empty: loads
    QTest::newRow("1000 states") << GeneratedSeries2(1000, 1, 0) << "";
    QTest::newRow("1001 states") << GeneratedSeries2(1001, 1, 0) << "\"states\" has 1001 states; it holds 1 to 1000";
    QTest::newRow("16 components over two states") << GeneratedSeries2(2, 8, 8) << "";
    QTest::newRow("17 components over two states")
        << GeneratedSeries2(2, 16, 1)
        << "state 2, phase 1, component 16: component \"C17\" is phase \"L\"'s 17th over the states; a phase holds "
           "at most 16 components";
    QByteArray edge = Series2();
    edge.append(QByteArray(DataSetLimits::MaxSeriesFileBytes - edge.size(), ' '));
    QTest::newRow("64 MiB") << edge << "";
    QTest::newRow("64 MiB and a byte") << edge + ' ' << "the file is larger than 64 MiB (67108865 bytes)";
  }
  void series2Limits() {
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const TDataSeriesResult result = ParseDataBytes(text, QStringLiteral("s.json"));
    if (message.isEmpty()) {
      QVERIFY2(result.Series, qPrintable(result.Error));
    } else {
      QVERIFY(!result.Series);
      QCOMPARE(result.Error, QStringLiteral("s.json: ") + message);
    }
  }

  // What the writer writes reads back as the same series: "phase-composition/1" for
  // the single explicit set (byte for byte what the set's writer writes), "/2" for a
  // table, a "/2" file, and random series with absent phases, fractional temperatures,
  // shares anywhere in 0 ... 100 and names JSON must escape.
  void writerReadsBack() {
    const TDataSetResult set = ParseDataSet(SourceFile("data/compiled-in.json"), QStringLiteral("c.json"));
    QCOMPARE(DataSeriesToJson(SeriesFromDataSet(*set.DataSet)), DataSetToJson(*set.DataSet));

    std::vector<TDataSeries> series;
    series.push_back(*ParseDataBytes("T_K,phase,mass%,w(SiO2),w(CaO)\n1473.15,L,60,0.5,0.5\n1473.15,S,40,1,\n"
                                     "1573.15,L,100,0.6,0.4\n",
                                     QStringLiteral("t.csv"))
                          .Series);
    series.push_back(*ParseDataBytes(Series2(), QStringLiteral("s.json")).Series);
    QRandomGenerator random(20260301);
    const QStringList names = {"Жидкость", "a \"quoted\" \\ name", "U\u00A0O2", "🧪 phase", "Spinel", "SiO2"};
    for (int round = 0; round < 20; ++round) {
      TDataSeries s;
      s.Title = names[round % names.size()];
      const int phases = 1 + random.bounded(16), states = 1 + random.bounded(5);
      double t = random.bounded(-273, 9000) + (round % 2 ? 0.15 : 0.0);
      for (int k = 0; k < states; ++k, t += 1 + random.bounded(300)) {
        TDataState state{t, {}};
        for (int p = 0; p < phases; ++p) {
          auto share = [&] { return static_cast<float>(random.generateDouble() * 100.0); };
          TDataPhase phase{
              {names[p % names.size()] + QString::number(p), 0x00102030u * std::uint32_t(p), share(), share(), 0, 0},
              {}};
          // Present at the first state and then at random.
          if (k == 0 || random.bounded(3)) {
            for (int j = 0; j <= p % 16; ++j)
              phase.Components.push_back(
                  {QStringLiteral("C%1").arg(j), 0x00010203u * std::uint32_t(j), share(), share(), 0, 0});
          } else {
            phase.Row.Mol = phase.Row.Mass = 0;
          }
          state.Phases.push_back(phase);
        }
        s.States.push_back(state);
      }
      s.ReferenceTemperature = s.States[static_cast<std::size_t>(random.bounded(states))].Temperature;
      series.push_back(s);
    }
    for (const TDataSeries& s : series) {
      const QByteArray json = DataSeriesToJson(s);
      QVERIFY(json.contains("\"phase-composition/2\""));
      const TDataSeriesResult back = ParseDataBytes(json, QStringLiteral("round.json"));
      QVERIFY2(back.Series, qPrintable(back.Error));
      QVERIFY2(*back.Series == s, json.left(2000).constData());
    }
  }

  // The committed examples: the slag table (mass basis only) over eight temperatures,
  // its series as the writer writes it, and the series example of the format docs.
  void committedExamples() {
    const TDataSeriesResult table = ReadDataFile(QStringLiteral(PHASE_SOURCE_DIR "/data/examples/slag.csv"));
    QVERIFY2(table.Series, qPrintable(table.Error));
    const TDataSeries& slag = *table.Series;
    QCOMPARE(slag.States.size(), 8u);
    QCOMPARE(slag.States.front().Temperature, 1250.0);
    QCOMPARE(slag.ReferenceTemperature, 1250.0);
    QCOMPARE(slag.States.back().Phases.size(), 5u);
    QCOMPARE(slag.States.back().Phases[0].Row.Mass, 100.0f);  // only the liquid at 1600 °C
    QVERIFY(IsAbsent(slag.States.back().Phases[1]));
    // Ca2SiO4 keeps CaO and SiO2: the components it has nowhere are left out.
    QCOMPARE(slag.States.front().Phases[2].Row.Name, QStringLiteral("Ca2SiO4"));
    QCOMPARE(slag.States.front().Phases[2].Components.size(), 2u);

    const QByteArray written = DataSeriesToJson(slag);
    const QByteArray committed = SourceFile("data/examples/slag.json");
    if (written != committed) {
      QFile expected(QDir::temp().filePath(QStringLiteral("slag.json")));
      QVERIFY(expected.open(QIODevice::WriteOnly) && expected.write(written) == written.size());
      QFAIL(qPrintable(QStringLiteral("data/examples/slag.json is not what the writer writes from slag.csv; that is "
                                      "in %1")
                           .arg(expected.fileName())));
    }
    const TDataSeriesResult json = ReadDataFile(QStringLiteral(PHASE_SOURCE_DIR "/data/examples/slag.json"));
    QVERIFY2(json.Series, qPrintable(json.Error));
    QVERIFY(*json.Series == slag);

    const QByteArray doc = SourceFile("docs/data-format.md");
    const qsizetype start = doc.indexOf("```json\n{\n  \"format\": \"phase-composition/2\"") + 8;
    QVERIFY(start > 8);
    const TDataSeriesResult example = ParseDataBytes(doc.mid(start, doc.indexOf("```", start) - start), "doc");
    QVERIFY2(example.Series, qPrintable(example.Error));
    QCOMPARE(example.Series->States.size(), 2u);
    QVERIFY(IsAbsent(example.Series->States[1].Phases[1]));

    // The README's table: two temperatures of the slag, Ca2SiO4 only at the lower one.
    const QByteArray readme = SourceFile("README.md");
    const qsizetype rows = readme.indexOf("```\nT_C,phase,") + 4;
    QVERIFY(rows > 4);
    const TDataSeriesResult shown = ParseDataBytes(readme.mid(rows, readme.indexOf("```", rows) - rows), "README");
    QVERIFY2(shown.Series, qPrintable(shown.Error));
    QCOMPARE(shown.Series->States.size(), 2u);
    QCOMPARE(shown.Series->States[1].Phases[2].Row.Name, QStringLiteral("Ca2SiO4"));
    QVERIFY(IsAbsent(shown.Series->States[1].Phases[2]));
  }

  // A table file of 8 MiB loads; one byte more is refused with the file's size.
  void tableSizeEdge() {
    QTemporaryDir dir;
    QByteArray text = "T_C,phase,mass%,w(SiO2)\n1200,L,100,1\n";
    text += QByteArray(TableLimits::MaxTableBytes - text.size(), '\n');
    const TDataSeriesResult edge = ReadDataFile(WriteFile(dir, QStringLiteral("edge.csv"), text));
    QVERIFY2(edge.Series, qPrintable(edge.Error));
    const QString over = WriteFile(dir, QStringLiteral("over.csv"), text + '\n');
    QCOMPARE(ReadDataFile(over).Error, over + QStringLiteral(": the table is larger than 8 MiB (8388609 bytes)"));
  }

  // A symbolic link is followed: to a table it reads the table, to a named pipe it is
  // refused as the pipe is, without waiting on it.
  void symbolicLinks() {
    QTemporaryDir dir;
    const QString table = WriteFile(dir, QStringLiteral("t.csv"), "T_C,phase,mass%,w(SiO2)\n1200,L,100,1\n");
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString toTable = dir.filePath(QStringLiteral("table-link")), toFifo = dir.filePath(QStringLiteral("pipe-link"));
    QVERIFY(QFile::link(table, toTable));
    QVERIFY(QFile::link(fifo, toFifo));
    const TDataSeriesResult read = ReadDataFile(toTable);
    QVERIFY2(read.Series, qPrintable(read.Error));
    QCOMPARE(read.Series->States[0].Phases[0].Row.Name, QStringLiteral("L"));
    auto refused = std::async(std::launch::async, [toFifo] { return ReadDataFile(toFifo); });
    if (refused.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
      refused.wait();
      if (writer >= 0) ::close(writer);
      QFAIL("the reader waited on the pipe behind the link");
    }
    QCOMPARE(refused.get().Error, toFifo + QStringLiteral(": cannot read the file: it is a named pipe (FIFO), not a "
                                                          "regular file"));
  }

  // What is not a regular file is refused by both readers with the same message.
  void notRegularFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("folder") << "folder"
                            << "it is a folder";
    QTest::newRow("named pipe") << "fifo"
                                << "it is a named pipe (FIFO), not a regular file";
    QTest::newRow("socket") << "socket"
                            << "it is a socket, not a regular file";
    QTest::newRow("device") << "device"
                            << "it is a device, not a regular file";
    QTest::newRow("missing") << "missing"
                             << "No such file or directory";
  }
  void notRegularFiles() {
    QFETCH(QString, kind);
    QFETCH(QString, why);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("data.json"));
    int socketFd = -1;
    if (kind == QLatin1String("folder")) {
      path = dir.path();
    } else if (kind == QLatin1String("fifo")) {
      QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("socket")) {
      socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      QVERIFY(socketFd >= 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const QByteArray native = QFile::encodeName(path);
      QVERIFY(native.size() < qsizetype(sizeof address.sun_path));
      std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
      QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
      QCOMPARE(::listen(socketFd, 1), 0);
    } else if (kind == QLatin1String("device")) {
      path = QStringLiteral("/dev/null");
    }

    // The read runs on a thread of its own: should it wait on the pipe, the test
    // opens the pipe's other end to release it and fails instead of hanging.
    auto read = std::async(std::launch::async, [path] { return std::pair{ReadDataFile(path), ReadDataSetFile(path)}; });
    if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
      read.wait();
      if (writer >= 0) ::close(writer);
      QFAIL("the reader waited on the file instead of refusing it");
    }
    const auto [series, set] = read.get();
    if (socketFd >= 0) ::close(socketFd);
    const QString message = path + QStringLiteral(": cannot read the file: ") + why;
    QVERIFY(!series.Series);
    QCOMPARE(series.Error, message);
    QVERIFY(!set.DataSet);
    QCOMPARE(set.Error, message);
  }
};

QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
