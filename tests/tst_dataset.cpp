// The data-set file: every rule a file can break with the exact message it gives,
// the limits that still load, the writer read back, colour names.
// Links the data-set library and Qt Core only.
#include "dataset/JsonReader.h"
#include "dataset/JsonWriter.h"
#include "tests/WriteFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A valid file with one phase of one component, with `replace` applied to its text.
QByteArray Minimal(const QByteArray& from = {}, const QByteArray& to = {}) {
  QByteArray text = R"({
  "format": "phase-composition/1",
  "title": "T=1200C",
  "referenceTemperature": 1000,
  "phases": [
    {"name": "Liquid", "color": "clBlue", "mol": 60, "mass": 40, "molRef": 10, "massRef": 5,
     "components": [{"name": "SiO2", "color": "#FF8000", "mol": 100, "mass": 100, "molRef": 0, "massRef": 0}]}
  ]
})";
  // The assert makes a mistyped `from` stop the test instead of leaving the file valid; replace
  // changes every occurrence, so each `from` used below occurs only where it is meant to.
  if (!from.isEmpty()) {
    Q_ASSERT(text.contains(from));
    text.replace(from, to);
  }
  return text;
}

// Every component gets the same shares 1, 2, 3 and 4 and differs only by its name C<j>, so a
// component's text is the same in every phase, which NegativeMass relies on.
QByteArray Component(int j) {
  return QStringLiteral(R"({"name": "C%1", "color": "clAqua", "mol": 1, "mass": 2, "molRef": 3, "massRef": 4})")
      .arg(j)
      .toUtf8();
}

// With components 0 this gives "components": [], which the "no component" row needs.
QByteArray Phase(int p, int components) {
  QByteArrayList list;
  for (int j = 1; j <= components; ++j) list << Component(j);
  return QStringLiteral(R"({"name": "P%1", "color": "clGreen", "mol": 5, "mass": 6, "molRef": 7, "massRef": 8, )")
             .arg(p)
             .toUtf8() +
         "\"components\": [" + list.join(", ") + "]}";
}

// A file of `phases` phases with `components` components each.
QByteArray Sized(int phases, int components) {
  // With phases 0 this gives "phases": [], which the "no phase" row needs.
  QByteArrayList list;
  for (int p = 1; p <= phases; ++p) list << Phase(p, components);
  return R"({"format": "phase-composition/1", "title": "", "referenceTemperature": 1000, "phases": [)" +
         list.join(",\n") + "]}";
}

// Phase 3 of the issue's example: component 2 has a negative mass share.
QByteArray NegativeMass() {
  // Component 2's text occurs in all three phases, so it is changed inside phase 3's text only and
  // that phase is then swapped into the file; phases 1 and 2 stay valid, and the expected message
  // names phase 3.
  QByteArray text = Sized(3, 2);
  const QByteArray third = Phase(3, 2);
  QByteArray broken = third;
  const QByteArray second = Component(2);
  QByteArray secondBroken = second;
  secondBroken.replace("\"mass\": 2", "\"mass\": -1.5");
  broken.replace(second, secondBroken);
  text.replace(third, broken);
  return text;
}

}  // namespace

// Each slot with a _data twin runs once for each row the twin adds, and QFETCH reads that row's
// columns by name.
class TestDataSet : public QObject {
  Q_OBJECT

 private slots:
  // One row per rule; the message is the one the user reads, after "PATH: ".
  void badFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // The names, in the order the reader lists them, match the table in colourNames_data.
    const QString colours =
        "clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed, clLime, clYellow, "
        "clBlue, clFuchsia, clAqua, clWhite";
    QTest::newRow("empty") << QByteArray() << "the file is empty";
    // White space alone counts as empty, not as bad JSON.
    QTest::newRow("white space only") << QByteArray(" \n\t\r\n") << "the file is empty";
    // One byte over the limit, 1048577 = 1048576 + 1. The bytes are only spaces, so the size check
    // runs before the empty check.
    QTest::newRow("over 1 MiB") << QByteArray((1 << 20) + 1, ' ') << "the file is larger than 1 MiB (1048577 bytes)";
    QTest::newRow("not UTF-8") << Minimal("\"Liquid\"", "\"Liqu\xE9\"")
                               << "line 6, column 19: not UTF-8 text (byte 0xe9)";
    QTest::newRow("overlong UTF-8") << Minimal("\"T=1200C\"", "\"T=\xC0\xB1\"")
                                    << "line 3, column 15: not UTF-8 text (byte 0xc0)";
    QTest::newRow("UTF-16 surrogate in UTF-8") << Minimal("\"SiO2\"", "\"\xED\xA0\x80\"")
                                               << "line 7, column 31: not UTF-8 text (byte 0xed)";
    QTest::newRow("code point above U+10FFFF") << Minimal("\"Liquid\"", "\"Liqu\xF4\x90\x80\x80\"")
                                               << "line 6, column 19: not UTF-8 text (byte 0xf4)";
    QTest::newRow("not JSON") << Minimal("\"mass\": 40,", "\"mass\": 40,,")
                              << "line 6, column 66: not JSON: unterminated object";
    QTest::newRow("text after the object") << Minimal() + "x"
                                           << "line 9, column 2: not JSON: garbage at the end of the document";
    // The value overflows a double, so it is reported as bad JSON, not as a share out of range.
    QTest::newRow("number out of double range") << Minimal("\"mol\": 60", "\"mol\": 1e999")
                                                 << "line 6, column 55: not JSON: illegal number";
    QTest::newRow("top level array") << QByteArray("[1, 2]") << "the top level is not an object";
    // A missing format, another version and a format of another type each get their own wording,
    // all naming the format this program reads.
    QTest::newRow("no format") << Minimal("\"format\": \"phase-composition/1\",", "")
                               << "\"format\" is missing; this program reads \"phase-composition/1\"";
    QTest::newRow("other version") << Minimal("composition/1", "composition/2")
                                    << "\"format\" is \"phase-composition/2\"; this program reads \"phase-composition/1\"";
    QTest::newRow("format a number") << Minimal("\"phase-composition/1\"", "1")
                                     << "\"format\" is a number; this program reads \"phase-composition/1\"";
    QTest::newRow("unknown key") << Minimal("\"title\"", "\"tilte\"") << "unknown key \"tilte\"";
    // The key holds an escaped newline, escaped quotes, a lone surrogate and 40 k's: 13 characters
    // before the k's. The echo writes control characters and lone surrogates as <U+XXXX>, keeps
    // the quotes escaped and cuts after 40 characters of the key, 13 + 27 k's, then adds "…".
    QTest::newRow("unknown key, echoed escaped and cut")
        << Minimal("\"title\"", "\"ti\\ntle \\\"x\\\" \\ud800 " + QByteArray(40, 'k') + "\"")
        << QString::fromUtf8("unknown key \"ti<U+000A>tle \\\"x\\\" <U+D800> " + QByteArray(27, 'k') + "…\"");
    QTest::newRow("missing key") << Minimal("\"referenceTemperature\": 1000,", "")
                                 << "\"referenceTemperature\" is missing";
    // 101 characters, one over the limit of 100.
    QTest::newRow("title too long") << Minimal("T=1200C", QByteArray(101, 'T'))
                                    << "\"title\" has 101 characters; it holds at most 100";
    // A whole number, the range -273 to 10000 and the type all fail with the same sentence, which
    // names the value or its type.
    QTest::newRow("temperature not whole") << Minimal("1000,", "1000.5,")
                                           << "\"referenceTemperature\" is 1000.5; it is a whole number of °C from "
                                              "-273 to 10000";
    QTest::newRow("temperature below absolute zero")
        << Minimal("1000,", "-274,")
        << "\"referenceTemperature\" is -274; it is a whole number of °C from -273 to 10000";
    QTest::newRow("temperature a string")
        << Minimal("1000,", "\"1000\",")
        << "\"referenceTemperature\" is a string; it is a whole number of °C from -273 to 10000";
    // The phase becomes the value of key "a" and the array's closing line becomes "}", so the file
    // stays valid JSON and only the type check fails.
    QTest::newRow("phases not an array") << Minimal("\"phases\": [", "\"phases\": {\"a\": ").replace("\n  ]", "}")
                                         << "\"phases\" is an object, not an array";
    QTest::newRow("no phase") << Sized(0, 1) << "\"phases\" has 0 phases; it holds 1 to 16";
    QTest::newRow("17 phases") << Sized(17, 1) << "\"phases\" has 17 phases; it holds 1 to 16";
    // Phases are numbered from 1 in messages, and a wrong type is named in the message.
    QTest::newRow("phase not an object") << Sized(2, 1).replace(Phase(2, 1), "42")
                                         << "phase 2: is a number, not an object";
    QTest::newRow("unknown key in a phase") << Minimal("\"molRef\": 10", "\"molRef\": 10, \"note\": 1")
                                            << "phase 1: unknown key \"note\"";
    QTest::newRow("no component") << Sized(2, 1).replace(Phase(2, 1), Phase(2, 0))
                                  << "phase 2: \"components\" has 0 components; it holds 1 to 16";
    QTest::newRow("17 components") << Sized(1, 17) << "phase 1: \"components\" has 17 components; it holds 1 to 16";
    // The null comes first, so component 1 fails; the valid one moved to position 2 is not
    // reached.
    QTest::newRow("component not an object") << Minimal("[{\"name\": \"SiO2\"", "[null, {\"name\": \"SiO2\"")
                                              << "phase 1, component 1: is null, not an object";
    // Only the component holds "massRef": 0 (the phase holds 5), so only the component loses the
    // key.
    QTest::newRow("missing key in a component") << Minimal(", \"massRef\": 0}", "}")
                                                << "phase 1, component 1: \"massRef\" is missing";
    // The limit counts characters, not UTF-8 bytes.
    QTest::newRow("name of 51 characters") << Minimal("\"Liquid\"", "\"" + QString(51, QChar(0x0416)).toUtf8() + "\"")
                                           << "phase 1: \"name\" has 51 characters; it holds at most 50";
    QTest::newRow("name a number") << Minimal("\"SiO2\"", "7")
                                   << "phase 1, component 1: \"name\" is a number, not a string";
    // The JSON escape \t yields a tab, which the reader rejects, naming its code point.
    QTest::newRow("tab in a name") << Minimal("\"Liquid\"", "\"Liq\\tuid\"")
                                   << "phase 1: \"name\" holds a control character (U+0009)";
    // A lone surrogate escape is well-formed JSON but no character, so the reader rejects it as
    // the name's content.
    QTest::newRow("lone surrogate") << Minimal("\"SiO2\"", "\"Si\\udc00\"")
                                    << "phase 1, component 1: \"name\" holds a lone surrogate (\\udc00), which is no "
                                       "character";
    // Colour names are case-sensitive, as badColourNames checks, and an unknown one gets the full
    // list.
    QTest::newRow("unknown colour name") << Minimal("clBlue", "clPink")
                                         << "phase 1: \"color\" is \"clPink\"; a colour is \"#RRGGBB\" or one of " +
                                                colours;
    QTest::newRow("short hex colour") << Minimal("#FF8000", "#F80")
                                      << "phase 1, component 1: \"color\" is \"#F80\"; a colour is \"#RRGGBB\" or "
                                         "one of " + colours;
    QTest::newRow("negative share") << NegativeMass()
                                    << "phase 3, component 2: \"mass\" is -1.5; a share lies from 0 to 100";
    // Just above the upper bound; 100 itself loads (limitsLoad).
    QTest::newRow("share above 100") << Minimal("\"molRef\": 10", "\"molRef\": 100.0001")
                                     << "phase 1: \"molRef\" is 100.0001; a share lies from 0 to 100";
    QTest::newRow("share a string") << Minimal("\"mol\": 60", "\"mol\": \"60\"")
                                    << "phase 1: \"mol\" is a string, not a number";
    QTest::newRow("share null") << Minimal("\"mol\": 100", "\"mol\": null")
                                << "phase 1, component 1: \"mol\" is null, not a number";
  }
  // The file is written into a temporary folder, removed with it, and read through the same path
  // as the program; every error starts with that path and ": ".
  void badFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.json"));
    Write(path, bytes);
    const TDataSetResult result = ReadDataSetFile(path);
    QVERIFY(!result.DataSet);
    QCOMPARE(result.Error, path + QStringLiteral(": ") + message);
  }

  // A file that cannot be read at all.
  void unreadableFiles() {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.json"));
    QCOMPARE(ReadDataSetFile(missing).Error, missing + ": cannot read the file: No such file or directory");
    // A folder gets its own wording, not the system's message.
    QCOMPARE(ReadDataSetFile(dir.path()).Error, dir.path() + ": cannot read the file: it is a folder");
    const QString locked = dir.filePath(QStringLiteral("locked.json"));
    Write(locked, Minimal());
    // Clearing every permission makes the file unreadable, unless the process can read it anyway,
    // which the next line checks.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
    if (QFile(locked).open(QIODevice::ReadOnly)) QSKIP("running as root: a file without permissions is readable");
    QCOMPARE(ReadDataSetFile(locked).Error, locked + ": cannot read the file: Permission denied");
  }

  // The edges that still load: 16 x 16, names of 50 characters (a character outside
  // the 16-bit plane counts once), shares 0 and 100, lower-case hex, a byte-order mark.
  void limitsLoad() {
    // 16 x 16 is the most that loads; index 15 is the last, and components are named from C1, so
    // the last is C16.
    const TDataSetResult big = ParseDataSet(Sized(16, 16), QStringLiteral("big.json"));
    QVERIFY2(big.DataSet, qPrintable(big.Error));
    QCOMPARE(big.DataSet->Phases.size(), 16u);
    QCOMPARE(big.DataSet->Phases[15].Components.size(), 16u);
    QCOMPARE(big.DataSet->Phases[15].Components[15].Name, QStringLiteral("C16"));

    // 49 characters plus one outside the 16-bit plane: 51 UTF-16 units but 50 code points, so the
    // limit of 50 counts code points.
    const QString name = QString(49, QChar(0x0416)) + QString::fromUcs4(U"\U0001F9EA");
    QCOMPARE(name.toUcs4().size(), 50);
    // A UTF-8 byte-order mark leads the file; it must be skipped before the JSON.
    QByteArray text = "\xEF\xBB\xBF" + Minimal("\"Liquid\"", "\"" + name.toUtf8() + "\"");
    // The phase's mol becomes 0 while the component keeps 100, so both ends of the share range
    // load; the hex colour turns lower-case.
    text.replace("\"mol\": 60", "\"mol\": 0").replace("#FF8000", "#ff8000").replace("-273", "");
    // The lowest accepted temperature; the highest is in edgesLoad_data.
    text.replace("1000,", "-273,");
    const TDataSetResult edge = ParseDataSet(text, QStringLiteral("edge.json"));
    QVERIFY2(edge.DataSet, qPrintable(edge.Error));
    const TDataPhase& phase = edge.DataSet->Phases[0];
    QCOMPARE(phase.Row.Name, name);
    QCOMPARE(phase.Row.Mol, 0.0f);
    QCOMPARE(phase.Components[0].Mol, 100.0f);
    QCOMPARE(phase.Components[0].Color, 0x000080FFu);  // #FF8000 as 0x00BBGGRR
    QCOMPARE(edge.DataSet->ReferenceTemperature, -273);
  }

  // Files exactly at a limit load, read from disk as the window reads them: the
  // largest file, the highest reference temperature (the lowest is in limitsLoad),
  // the last code point.
  void edgesLoad_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("temperature");
    QTest::addColumn<QString>("name");  // of phase 1
    const QByteArray minimal = Minimal();
    // Spaces after the object pad the file to exactly 1048576 bytes, the largest that loads.
    QTest::newRow("exactly 1 MiB") << minimal + QByteArray((1 << 20) - minimal.size(), ' ') << 1000 << "Liquid";
    QTest::newRow("temperature 10000") << Minimal("1000,", "10000,") << 10000 << "Liquid";
    QTest::newRow("U+10FFFF") << Minimal("\"Liquid\"", "\"Liquid\xF4\x8F\xBF\xBF\"") << 1000
                              << QString::fromUcs4(U"Liquid\U0010FFFF");
  }
  void edgesLoad() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, temperature);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("edge.json"));
    Write(path, bytes);
    // Checks the file on disk has exactly the row's size, so the size limit is really met.
    QCOMPARE(QFileInfo(path).size(), bytes.size());
    const TDataSetResult result = ReadDataSetFile(path);
    QVERIFY2(result.DataSet, qPrintable(result.Error));
    QCOMPARE(result.DataSet->ReferenceTemperature, temperature);
    QCOMPARE(result.DataSet->Phases[0].Row.Name, name);
  }

  // The examples of the documentation load as what they say.
  void documentedExamplesLoad_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("components");  // of phase 1
    QTest::newRow("docs/data-format.md") << "docs/data-format.md" << 3;
    QTest::newRow("README.md") << "README.md" << 2;
  }
  void documentedExamplesLoad() {
    QFETCH(QString, file);
    QFETCH(int, components);
    // PHASE_SOURCE_DIR names the source tree, where the documents are read from.
    QFile doc(QStringLiteral(PHASE_SOURCE_DIR "/") + file);
    QVERIFY(doc.open(QIODevice::ReadOnly));
    const QByteArray text = doc.readAll();
    // indexOf gives -1 when the fence is missing, so start is then 7; start > 8 fails both then
    // and when the fence opens the file.
    const qsizetype start = text.indexOf("```json\n") + 8;
    QVERIFY(start > 8);
    // Only the first json block is read, up to the next fence.
    const TDataSetResult result = ParseDataSet(text.mid(start, text.indexOf("```", start) - start), file);
    QVERIFY2(result.DataSet, qPrintable(result.Error));
    // Both documented examples share these values; only phase 1's component count differs.
    QCOMPARE(result.DataSet->ReferenceTemperature, 700);
    QCOMPARE(result.DataSet->Phases.size(), 2u);
    QCOMPARE(result.DataSet->Phases[0].Components.size(), std::size_t(components));
    QCOMPARE(result.DataSet->Phases[1].Row.Mass, 44.5f);
  }

  // What the writer writes reads back as the same data set, for shares anywhere in
  // 0 ... 100 (the shortest decimal of a float, read through a double), every named
  // colour and others, and names that JSON must escape.
  void writerReadsBack() {
    // A fixed seed makes each round, and any failure, repeat run after run.
    QRandomGenerator random(20261215);
    const QStringList names = {"Жидкость", "a \"quoted\" \\ name", "U\u00A0O2", "🧪 phase", ""};
    for (int round = 0; round < 20; ++round) {
      TDataSet set;
      set.Title = names[round % names.size()];
      // The upper bound is exclusive, so the temperature spans -273 to 10000, the range the reader
      // accepts.
      set.ReferenceTemperature = random.bounded(-273, 10001);
      const int phases = 1 + random.bounded(16);
      for (int p = 0; p < phases; ++p) {
        // A quarter of the shares are whole numbers 0 to 100, a quarter lie below 0.001, and half
        // anywhere below 100, so tiny and long decimals are both written and read back.
        auto share = [&] {
          const int kind = random.bounded(4);
          if (kind == 0) return static_cast<float>(random.bounded(101));
          if (kind == 1) return static_cast<float>(random.generateDouble() * 1e-3);
          return static_cast<float>(random.generateDouble() * 100.0);
        };
        // Colours are masked to 24 bits, the 0x00BBGGRR range the reader produces.
        TDataPhase phase{{names[p % names.size()], random.generate() & 0xFFFFFF, share(), share(), share(), share()}, {}};
        const int components = 1 + random.bounded(16);
        for (int j = 0; j < components; ++j)
          phase.Components.push_back(
              {QStringLiteral("C%1").arg(j), random.generate() & 0xFFFFFF, share(), share(), share(), share()});
        set.Phases.push_back(phase);
      }
      const TDataSetResult back = ParseDataSet(DataSetToJson(set), QStringLiteral("round.json"));
      QVERIFY2(back.DataSet, qPrintable(back.Error));
      // The read-back set must equal the one written in every field, floats included.
      QVERIFY(*back.DataSet == set);
    }
  }

  void colourNames_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("color");
    QTest::addColumn<QString>("written");
    // Every named colour both ways, as the chart's colours 0x00BBGGRR: two names of
    // one value would draw one as the other and write it back under the wrong name.
    const std::vector<std::pair<const char*, uint>> named = {
        {"clBlack", 0x00000000}, {"clMaroon", 0x00000080}, {"clGreen", 0x00008000}, {"clOlive", 0x00008080},
        {"clNavy", 0x00800000},  {"clPurple", 0x00800080}, {"clTeal", 0x00808000},  {"clGray", 0x00808080},
        {"clSilver", 0x00C0C0C0}, {"clRed", 0x000000FF},   {"clLime", 0x0000FF00},  {"clYellow", 0x0000FFFF},
        {"clBlue", 0x00FF0000},  {"clFuchsia", 0x00FF00FF}, {"clAqua", 0x00FFFF00}, {"clWhite", 0x00FFFFFF},
    };
    // Each name reads to its value and that value writes back under the same name.
    for (const auto& [name, color] : named) QTest::newRow(name) << name << color << name;
    // Hex equal to a named colour writes back as the name: #0000FF has RR 00, GG 00, BB FF, so
    // 0x00FF0000, clBlue.
    QTest::newRow("named colour as hex") << "#0000FF" << 0x00FF0000u << "clBlue";
    // Bytes swap order: #123456 reads as 0x00563412.
    QTest::newRow("hex") << "#123456" << 0x00563412u << "#123456";
    // Lower-case hex reads, but the writer writes upper case.
    QTest::newRow("lower-case hex") << "#abcdef" << 0x00EFCDABu << "#ABCDEF";
  }
  void colourNames() {
    QFETCH(QString, text);
    QFETCH(uint, color);
    QFETCH(QString, written);
    QCOMPARE(ParseDataColor(text), std::optional<TDataColor>(color));
    QCOMPARE(DataColorName(color), written);
  }

  // The first byte that is not well-formed UTF-8, wherever it stands against the runs of
  // eight ASCII bytes the check passes over at once: in a run, right after one, split
  // across one's end.
  void firstBadUtf8_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("bad");
    const QByteArray eight = "abcdefgh", seven = "abcdefg";
    // -1 means no bad byte.
    QTest::newRow("empty") << QByteArray() << qsizetype{-1};
    QTest::newRow("ASCII of odd length") << eight + eight + "abc" << qsizetype{-1};
    // The two-byte character takes indices 7 and 8, across the end of the first run of eight, and
    // the four-byte one ends the text; all of it is well-formed.
    QTest::newRow("two bytes across a run's end") << seven + "\xC3\xA9" + eight + "\xF0\x9F\x9C\x81" << qsizetype{-1};
    QTest::newRow("a continuation byte first") << "\x80" + eight << qsizetype{0};
    QTest::newRow("a bad byte inside a run") << "abc\xFF" + eight << qsizetype{3};
    QTest::newRow("a bad byte after a run") << eight + "\xFF" << qsizetype{8};
    // The overlong pair starts at index 7, the last byte of the first run.
    QTest::newRow("overlong, at a run's last byte") << seven + "\xC0\xAF" + eight << qsizetype{7};
    QTest::newRow("cut short at the end") << eight + eight + "\xE2\x82" << qsizetype{16};
    // 8 ASCII, 3 bytes of one character and 8 ASCII put the surrogate's first byte at 19.
    QTest::newRow("a surrogate after a good character") << eight + "\xE2\x82\xAC" + eight + "\xED\xA0\x80"
                                                        << qsizetype{19};
    QTest::newRow("above U+10FFFF") << eight + "\xF4\x90\x80\x80" << qsizetype{8};
    // The lead byte at 8 is followed by ASCII, not a continuation, so the index is the lead's.
    QTest::newRow("a lead byte without its continuation") << eight + "\xC3" + eight << qsizetype{8};
  }
  void firstBadUtf8() {
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, bad);
    QCOMPARE(FirstBadUtf8(bytes), bad);
  }

  void badColourNames() {
    // Rejected: empty, wrong case, a name outside the list, 5 or 7 digits, a non-hex digit, no
    // "#", a space, and digits that are not ASCII.
    for (const char* text : {"", "clblue", "clBtnFace", "#12345", "#1234567", "#12345G", "123456", "# 12345",
                                "#１２３４５６"})
      QVERIFY2(!ParseDataColor(QString::fromUtf8(text)), text);
  }
};

// Runs the tests under a core application, without a GUI.
QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
