// The programs' command lines, run as the user runs them: a refused data file ends
// phase-viewer with status 2 and its message before any window (even with no display
// at all); --write-data writes the compiled-in set, which reads back as the same
// tables and paints the same pictures, and is the file committed in data/; --help,
// --version; a failed --write-data exits 1; the snapshot tool's --data; the choice of a
// series' temperatures (--temperature, --reference) in both programs; --write-data of a
// file; a named pipe given as the data file.
#include "dataset/DataFile.h"
#include "dataset/JsonReader.h"
#include "dataset/JsonWriter.h"
#include "tests/RunProgram.h"
#include "tests/WriteFile.h"
#include "viewer/CompositionData.h"
#include "viewer/Unit1.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <utility>

#include <sys/stat.h>

namespace {

const QString kViewer = QStringLiteral(PHASE_VIEWER);
const QString kSnapshot = QStringLiteral(PHASE_SNAPSHOT);

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two phases of one component each, in colours the compiled-in set does not use.
const QByteArray kTwoPhases = R"({"format": "phase-composition/1", "title": "T", "referenceTemperature": 20, "phases": [
      {"name": "A", "color": "#C71585", "mol": 60, "mass": 50, "molRef": 0, "massRef": 0,
       "components": [{"name": "X", "color": "#7FFF00", "mol": 100, "mass": 100, "molRef": 0, "massRef": 0}]},
      {"name": "B", "color": "#1E90FF", "mol": 40, "mass": 50, "molRef": 0, "massRef": 0,
       "components": [{"name": "Y", "color": "#FFD700", "mol": 100, "mass": 100, "molRef": 0, "massRef": 0}]}]})";

// The programs as these tests read them, in English: the tests run in the C locale,
// whose language is Russian.
TRun RunEnglish(const QString& program, QStringList arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  arguments.prepend(QStringLiteral("en"));
  arguments.prepend(QStringLiteral("--lang"));
  return Run(program, arguments, environment);
}

// This environment in a locale whose language is lang's: C.UTF-8 for Russian (what a bare
// machine has), en_US.UTF-8 for English.
QProcessEnvironment InLocale(const QString& lang) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& name : environment.keys())
    if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANGUAGE") || name == QLatin1String("LANG"))
      environment.remove(name);
  environment.insert(QStringLiteral("LC_ALL"), lang == QLatin1String("ru") ? QStringLiteral("C.UTF-8")
                                                                           : QStringLiteral("en_US.UTF-8"));
  return environment;
}

// --help's options and their descriptions (continued lines joined), in its order.
QList<QPair<QString, QString>> HelpOptions(const QString& help) {
  QList<QPair<QString, QString>> options;
  for (const QString& line : help.split(QLatin1Char('\n'))) {
    const QString text = line.trimmed();
    if (line.startsWith(QLatin1String("  -"))) {
      // "  -h, --help          Displays this help.": the names, then two spaces or more.
      const qsizetype gap = text.indexOf(QLatin1String("  "));
      options.append({text.left(gap), gap < 0 ? QString() : text.mid(gap).trimmed()});
    } else if (line.startsWith(QLatin1String("    ")) && !options.isEmpty()) {
      options.last().second += QLatin1Char(' ') + text;
    } else if (!line.startsWith(QLatin1String("  "))) {
      if (!options.isEmpty() && !text.isEmpty() && !text.endsWith(QLatin1Char(':'))) break;
    }
  }
  return options;
}

bool HasCyrillic(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// A MAGEMin table of two pressures, 5 and 10 kbar, each at 1100 and 1200 °C: at 1100 °C
// the melt is 60 % at 5 kbar and 30 % at 10 kbar.
const QByteArray kTwoPressures =
    "point[#],X[0.0-1.0],P[kbar],T[°C],phase,mode[mol%],mode[wt%],SiO2[mol%],MgO[mol%],SiO2[wt%],MgO[wt%]\n"
    "1,0.0,5.0,1200.0,system,100.0,100.0,50.0,50.0,59.85,40.15\n"
    "1,0.0,5.0,1200.0,liq,100.0,100.0,50.0,50.0,59.85,40.15\n"
    "2,0.0,5.0,1100.0,system,100.0,100.0,50.0,50.0,59.85,40.15\n"
    "2,0.0,5.0,1100.0,liq,60.0,60.0,50.0,50.0,59.85,40.15\n"
    "2,0.0,5.0,1100.0,ol,40.0,40.0,50.0,50.0,59.85,40.15\n"
    "3,0.0,10.0,1200.0,system,100.0,100.0,50.0,50.0,59.85,40.15\n"
    "3,0.0,10.0,1200.0,liq,100.0,100.0,50.0,50.0,59.85,40.15\n"
    "4,0.0,10.0,1100.0,system,100.0,100.0,50.0,50.0,59.85,40.15\n"
    "4,0.0,10.0,1100.0,liq,30.0,30.0,50.0,50.0,59.85,40.15\n"
    "4,0.0,10.0,1100.0,ol,70.0,70.0,50.0,50.0,59.85,40.15\n";

// A series of two temperatures, one phase of two components.
const QByteArray kSeriesTable = "T_C,phase,mol%,mass%,mol%(SiO2),mass%(SiO2),mol%(CaO),mass%(CaO)\n"
                                "1000,Melt,100,100,50,51.7,50,48.3\n"
                                "1100,Melt,100,100,40,41.7,60,58.3\n";

}  // namespace

class TestCommandLine : public QObject {
  Q_OBJECT

 private slots:
  // Exit status 2, the message on stderr, nothing on stdout; with no display the
  // message is still the file's (the file is read before a window is tried).
  void badFileExitsTwo_data() {
    QTest::addColumn<QByteArray>("bytes");  // empty: no file at all
    QTest::addColumn<bool>("display");
    QTest::addColumn<QString>("message");
    const QByteArray negative = ReadAll(QStringLiteral(PHASE_SOURCE_DIR "/data/compiled-in.json"))
                                    .replace("\"mass\": 24.5,", "\"mass\": -1.5,");
    QTest::newRow("missing file") << QByteArray() << true << "cannot read the file: No such file or directory";
    QTest::newRow("negative share") << negative << true
                                    << "phase 3, component 2: \"mass\" is -1.5; a share lies from 0 to 100";
    QTest::newRow("negative share, no display")
        << negative << false << "phase 3, component 2: \"mass\" is -1.5; a share lies from 0 to 100";
    QTest::newRow("not JSON") << QByteArray("{\n  \"format\": \"phase-composition/1\"\n  \"title\": \"\"\n}") << true
                              << "line 3, column 4: not JSON: unterminated object";
  }
  void badFileExitsTwo() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, display);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.json"));
    if (!bytes.isEmpty()) Write(path, bytes);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!display) {
      environment.remove(QStringLiteral("DISPLAY"));
      environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
      environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    const TRun run = RunEnglish(kViewer, {path}, environment);
    QCOMPARE(run.Err, QStringLiteral("phase-viewer: ") + path + QStringLiteral(": ") + message + QLatin1Char('\n'));
    QCOMPARE(run.Status, 2);
    QCOMPARE(run.Out, QString());
  }

  // A bad option ends with status 2; a --write-data that cannot write with status 1,
  // so that a script tells a failed write from a mistyped command.
  void badOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("status");
    QTest::newRow("unknown option") << QStringList{"--colour"} << "Unknown option 'colour'. (see --help)" << 2;
    QTest::newRow("two files") << QStringList{"a.json", "b.json"} << "one data file at most, not 2" << 2;
    QTest::newRow("write a chosen temperature")
        << QStringList{"--write-data", "out.json", "--temperature", "1000"}
        << "--write-data writes the whole data set: no --temperature or --reference" << 2;
    QTest::newRow("write a file that is not there") << QStringList{"--write-data", "out.json", "none.json"}
                                                    << "none.json: cannot read the file: No such file or directory" << 2;
    const QString single = "a single data set, not a series over temperature: --temperature and --reference choose "
                           "among a series' temperatures";
    QTest::newRow("temperature of the compiled-in set") << QStringList{"--temperature", "1200"}
                                                        << "the compiled-in data set: " + single << 2;
    QTest::newRow("reference of a single set file")
        << QStringList{"--reference", "1000", PHASE_SOURCE_DIR "/data/compiled-in.json"}
        << PHASE_SOURCE_DIR "/data/compiled-in.json: " + single << 2;
    QTest::newRow("write without a path") << QStringList{"--write-data"}
                                          << "Missing value after '--write-data'. (see --help)" << 2;
    // A file inside a file: no folder to write in, whoever runs it.
    QTest::newRow("write that fails") << QStringList{"--write-data", "/dev/null/out.json"}
                                      << "/dev/null/out.json: cannot write the file: Not a directory" << 1;
  }
  void badOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QFETCH(int, status);
    const TRun run = RunEnglish(kViewer, arguments);
    QCOMPARE(run.Err, QStringLiteral("phase-viewer: ") + message + QLatin1Char('\n'));
    QCOMPARE(run.Status, status);
  }

  void helpAndVersion() {
    const TRun help = RunEnglish(kViewer, {QStringLiteral("--help")});
    QCOMPARE(help.Status, 0);
    QVERIFY2(help.Out.startsWith(QStringLiteral("Usage: phase-viewer [options] [FILE]\n")), qPrintable(help.Out));
    for (const char* option : {"--write-data <OUT>", "--temperature <T>", "--reference <T>"})
      QVERIFY2(help.Out.contains(QLatin1String(option)), option);
    QVERIFY(!help.Out.contains(QStringLiteral("platform")));
    const TRun version = RunEnglish(kViewer, {QStringLiteral("--version")});
    QCOMPARE(version.Status, 0);
    QCOMPARE(version.Out, QStringLiteral("phase-viewer 1.7.8.3\n"));
  }

  // The committed data/compiled-in.json is what the program writes today.
  void committedDataIsCurrent() {
    const QByteArray committed = ReadAll(QStringLiteral(PHASE_SOURCE_DIR "/data/compiled-in.json"));
    QVERIFY2(committed == DataSetToJson(CompiledInDataSet()),
             "data/compiled-in.json is stale: run phase-viewer --write-data data/compiled-in.json");
  }

  // --write-data, then the file read back: the same tables, and a window shown on it
  // (after another data set) paints what a fresh window paints, in both units, for
  // every phase, legend and marks on and off.
  void writeDataRoundTrip() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("written.json"));
    const TRun run = RunEnglish(kViewer, {QStringLiteral("--write-data"), path});
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Err, QString());
    QCOMPARE(ReadAll(path), ReadAll(QStringLiteral(PHASE_SOURCE_DIR "/data/compiled-in.json")));
    const TDataSetResult read = ReadDataSetFile(path);
    QVERIFY2(read.DataSet, qPrintable(read.Error));
    QVERIFY(*read.DataSet == CompiledInDataSet());

    TForm1 fresh;
    TForm1 shown;
    TDataSet other = *read.DataSet;
    other.Phases.resize(2);
    shown.Data().Open(SeriesFromDataSet(other), QString());
    shown.Data().Open(SeriesFromDataSet(*read.DataSet), QString());
    int pictures = 0;
    for (int unit = 0; unit < 2; ++unit) {
      for (TForm1* form : {&fresh, &shown}) form->RadioGroup1->Button(unit)->click();
      for (int switches = 0; switches < 4; ++switches) {
        for (TForm1* form : {&fresh, &shown}) {
          form->CheckBox1->SetChecked((switches & 1) != 0);
          form->CheckBox3->SetChecked((switches & 2) != 0);
        }
        for (int phase = 1; phase <= PhaseCount; ++phase) {
          for (TForm1* form : {&fresh, &shown}) {
            form->Ostrel1->SetCurrentBar(static_cast<std::uint8_t>(phase));
            form->Ostrel1->PaintNow();
            form->Ostrel2->PaintNow();
          }
          QCOMPARE(shown.Ostrel1->ScreenImage(), fresh.Ostrel1->ScreenImage());
          QCOMPARE(shown.Ostrel2->ScreenImage(), fresh.Ostrel2->ScreenImage());
          pictures += 2;
        }
      }
    }
    QCOMPARE(pictures, 80);
  }

  // --write-data OUT FILE: the file's data set written as the program writes data sets.
  void writeDataOfFile() {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("two.json"));
    Write(data, kTwoPhases);
    const QString out = dir.filePath(QStringLiteral("out.json"));
    const TRun run = RunEnglish(kViewer, {QStringLiteral("--write-data"), out, data});
    QCOMPARE(run.Err, QString());
    QCOMPARE(run.Status, 0);
    const TDataSetResult set = ParseDataSet(kTwoPhases, data);
    QVERIFY(set.DataSet);
    QCOMPARE(ReadAll(out), DataSetToJson(*set.DataSet));
  }

  // A named pipe given as the data file, with no writer: both programs refuse it at
  // once instead of waiting for one.
  void namedPipe_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    QTest::newRow("viewer") << kViewer << QString();
    QTest::newRow("viewer, --write-data") << kViewer << "--write-data";
    QTest::newRow("snapshot") << kSnapshot << "--data";
  }
  void namedPipe() {
    QFETCH(QString, program);
    QFETCH(QString, option);
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.json"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QStringList arguments;
    if (option == QLatin1String("--write-data")) arguments << option << dir.filePath(QStringLiteral("out.json"));
    else if (!option.isEmpty()) arguments << option;
    arguments << fifo;
    const TRun run = RunEnglish(program, arguments);
    QCOMPARE(run.Status, 2);
    QVERIFY2(run.Err.endsWith(fifo + ": cannot read the file: it is a named pipe (FIFO), not a regular file\n"),
             qPrintable(run.Err));
  }

  // A series' temperatures on the command line: a temperature the file lacks ends
  // both programs with status 2 naming those it has; two pictures at two chosen
  // states differ.
  void seriesTemperatures() {
    const QByteArray table = "T_C,phase,mol%,mass%,mol%(SiO2),mass%(SiO2),mol%(CaO),mass%(CaO)\n"
                             "1000,Melt,100,100,50,51.7,50,48.3\n"
                             "1100,Melt,100,100,40,41.7,60,58.3\n";
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("series.csv"));
    Write(data, table);
    const QString missing = data + QStringLiteral(": no state at 1050 °C; the temperatures are 1000, 1100 °C\n");
    const TRun viewer = RunEnglish(kViewer, {QStringLiteral("--temperature"), QStringLiteral("1050"), data});
    QCOMPARE(viewer.Status, 2);
    QCOMPARE(viewer.Err, QStringLiteral("phase-viewer: ") + missing);
    const TRun reference = RunEnglish(kViewer, {QStringLiteral("--reference"), QStringLiteral("1050"), data});
    QCOMPARE(reference.Err, QStringLiteral("phase-viewer: ") + missing);
    const TRun snapshot = RunEnglish(kSnapshot, {QStringLiteral("--data"), data, QStringLiteral("--reference"),
                                          QStringLiteral("1050")});
    QCOMPARE(snapshot.Status, 2);
    QVERIFY2(snapshot.Err.endsWith(QStringLiteral("phase-viewer-snapshot: ") + missing), qPrintable(snapshot.Err));

    QStringList pngs;
    for (const char* t : {"1000", "1100"}) {
      pngs << dir.filePath(QStringLiteral("at-%1.png").arg(QLatin1String(t)));
      const TRun run = RunEnglish(kSnapshot, {QStringLiteral("--data"), data, QStringLiteral("--temperature"),
                                       QLatin1String(t), QStringLiteral("--reference"), QStringLiteral("1000"),
                                       QStringLiteral("--marks"), QStringLiteral("on"), QStringLiteral("-o"),
                                       pngs.last()});
      QVERIFY2(run.Status == 0, qPrintable(run.Err));
    }
    QVERIFY(QImage(pngs[0]) != QImage(pngs[1]));
  }

  // The snapshot tool on a data file: the picture shows the file's colours; a refused
  // file and a phase the file lacks end with status 2.
  void snapshotData() {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("two.json"));
    Write(data, kTwoPhases);
    const QString png = dir.filePath(QStringLiteral("two.png"));
    const TRun run = RunEnglish(kSnapshot, {QStringLiteral("--data"), data, QStringLiteral("--phase"),
                                            QStringLiteral("2"), QStringLiteral("-o"), png});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    const QImage image = QImage(png).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(772, 565));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    QVERIFY(colours.contains(0xFFC71585));
    QVERIFY(colours.contains(0xFF1E90FF));
    QVERIFY(colours.contains(0xFFFFD700));   // phase 2's component
    QVERIFY(!colours.contains(0xFF7FFF00));  // phase 1's is not shown

    const TRun phase =
        RunEnglish(kSnapshot, {QStringLiteral("--data"), data, QStringLiteral("--phase"), QStringLiteral("3")});
    QCOMPARE(phase.Status, 2);
    // The tool's application object may warn before it (XDG_RUNTIME_DIR): the last line.
    QVERIFY2(phase.Err.section(QLatin1Char('\n'), -2) ==
                 QStringLiteral("phase-viewer-snapshot: --phase must be 1 to 2\n"),
             qPrintable(phase.Err));
    const QString missing = dir.filePath(QStringLiteral("none.json"));
    const TRun bad = RunEnglish(kSnapshot, {QStringLiteral("--data"), missing});
    QCOMPARE(bad.Status, 2);
    QVERIFY2(bad.Err.section(QLatin1Char('\n'), -2) ==
                 QStringLiteral("phase-viewer-snapshot: ") + missing +
                     QStringLiteral(": cannot read the file: No such file or directory\n"),
             qPrintable(bad.Err));
  }

  // The language is chosen before anything is printed: --help (the description and every
  // option's text) and a refusal are Russian in a Russian locale (and in C), English with
  // --lang en or an English locale; --lang overrides the locale either way.
  void helpInLanguage_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("lang");  // --lang's value; empty: none
    QTest::addColumn<bool>("russian");
    for (const auto& [name, program] : {std::pair{"viewer", kViewer}, std::pair{"snapshot", kSnapshot}}) {
      QTest::addRow("%s, C locale", name) << program << "ru" << QString() << true;
      QTest::addRow("%s, English locale", name) << program << "en" << QString() << false;
      QTest::addRow("%s, --lang en in C", name) << program << "ru" << "en" << false;
      QTest::addRow("%s, --lang ru in English", name) << program << "en" << "ru" << true;
    }
  }
  void helpInLanguage() {
    QFETCH(QString, program);
    QFETCH(QString, locale);
    QFETCH(QString, lang);
    QFETCH(bool, russian);
    QStringList arguments{QStringLiteral("--help")};
    if (!lang.isEmpty()) arguments << QStringLiteral("--lang") << lang;
    const TRun run = Run(program, arguments, InLocale(locale));
    QCOMPARE(run.Status, 0);
    const QStringList lines = run.Out.split(QLatin1Char('\n'));
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines[0].startsWith(QStringLiteral("Использование: ")), russian);
    QCOMPARE(lines[0].startsWith(QStringLiteral("Usage: ")), !russian);
    QCOMPARE(HasCyrillic(lines[1]), russian);  // the description
    const QList<QPair<QString, QString>> options = HelpOptions(run.Out);
    QVERIFY2(options.size() >= 9, qPrintable(run.Out));  // the viewer's 9, the snapshot tool's 15
    for (const auto& [names, text] : options) {
      QVERIFY2(!text.isEmpty(), qPrintable(names));
      QVERIFY2(HasCyrillic(text) == russian, qPrintable(names + QStringLiteral(": ") + text));
    }
  }

  // Without a window system the one line that says so is in the command line's language.
  void noDisplay_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("message");
    QTest::newRow("C locale") << "ru" << "phase-viewer: не удаётся открыть окно: DISPLAY не задана.\n";
    QTest::newRow("English locale") << "en" << "phase-viewer: cannot open a window: DISPLAY is not set.\n";
  }
  void noDisplay() {
    QFETCH(QString, locale);
    QFETCH(QString, message);
    QProcessEnvironment environment = InLocale(locale);
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const TRun run = Run(kViewer, {}, environment);
    QCOMPARE(run.Err, message);
    QCOMPARE(run.Status, 1);
  }

  // A refusal of --temperature in Russian, from both programs: the command line's text
  // and the numbers as the English one writes them.
  void refusalInRussian() {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("series.csv"));
    Write(data, kSeriesTable);
    const QString missing = data + QStringLiteral(": нет состояния при 1050 °C; температуры: 1000, 1100 °C\n");
    const TRun viewer = Run(kViewer, {QStringLiteral("--temperature"), QStringLiteral("1050"), data}, InLocale("ru"));
    QCOMPARE(viewer.Status, 2);
    QCOMPARE(viewer.Err, QStringLiteral("phase-viewer: ") + missing);
    const TRun snapshot = Run(kSnapshot, {QStringLiteral("--data"), data, QStringLiteral("--temperature"),
                                          QStringLiteral("1050")},
                              InLocale("ru"));
    QCOMPARE(snapshot.Status, 2);
    QVERIFY2(snapshot.Err.endsWith(QStringLiteral("phase-viewer-snapshot: ") + missing), qPrintable(snapshot.Err));
    const TRun option = Run(kViewer, {QStringLiteral("--temperature"), QStringLiteral("hot"), data}, InLocale("ru"));
    QCOMPARE(option.Err, QStringLiteral("phase-viewer: --temperature должен быть температурой в °C, а не «hot»\n"));
  }

  // An export of two pressures: refused without --pressure (the message suggests it),
  // read at the pressure chosen (the written data set holds that pressure's states), and
  // refused with the pressures listed for one the file does not hold; the same in the
  // snapshot tool, whose pictures at the two pressures differ.
  void pressure() {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("grid.csv"));
    Write(data, kTwoPressures);
    const TRun refused = RunEnglish(kViewer, {data});
    QCOMPARE(refused.Status, 2);
    QVERIFY2(refused.Err.startsWith(QStringLiteral("phase-viewer: ") + data + QStringLiteral(": line ")) &&
                 refused.Err.contains(QStringLiteral("--pressure P (in kbar)")),
             qPrintable(refused.Err));

    for (const auto& [pressure, melt] : {std::pair{"5", 60.0}, std::pair{"10", 30.0}}) {
      const QString out = dir.filePath(QStringLiteral("at-%1.json").arg(QLatin1String(pressure)));
      const TRun run = RunEnglish(kViewer, {QStringLiteral("--pressure"), QLatin1String(pressure),
                                            QStringLiteral("--write-data"), out, data});
      QVERIFY2(run.Status == 0, qPrintable(run.Err));
      const TDataSeriesResult written = ReadDataFile(out);
      QVERIFY2(written.Series, qPrintable(written.Error));
      QCOMPARE(written.Series->States.size(), std::size_t{2});
      QCOMPARE(written.Series->States.front().Temperature, 1100.0);
      QCOMPARE(written.Series->States.front().Phases.front().Row.Name, QStringLiteral("liq"));
      QCOMPARE(written.Series->States.front().Phases.front().Row.Mol, melt);
      QCOMPARE(written.Source.Program, QStringLiteral("MAGEMin"));  // the export's provenance kept
    }

    const TRun absent = RunEnglish(kViewer, {QStringLiteral("--pressure"), QStringLiteral("7"), data});
    QCOMPARE(absent.Status, 2);
    QCOMPARE(absent.Err, QStringLiteral("phase-viewer: %1: no point at 7 kbar; the file holds 5, 10 kbar\n").arg(data));
    const TRun notANumber = RunEnglish(kViewer, {QStringLiteral("--pressure"), QStringLiteral("high"), data});
    QCOMPARE(notANumber.Status, 2);
    QCOMPARE(notANumber.Err,
             QStringLiteral("phase-viewer: --pressure must be a number in the file's pressure unit, not \"high\"\n"));

    QStringList pngs;
    for (const char* pressure : {"5", "10"}) {
      pngs << dir.filePath(QStringLiteral("at-%1.png").arg(QLatin1String(pressure)));
      const TRun run = RunEnglish(kSnapshot, {QStringLiteral("--data"), data, QStringLiteral("--pressure"),
                                              QLatin1String(pressure), QStringLiteral("--temperature"),
                                              QStringLiteral("1100"), QStringLiteral("-o"), pngs.last()});
      QVERIFY2(run.Status == 0, qPrintable(run.Err));
    }
    QVERIFY(QImage(pngs[0]) != QImage(pngs[1]));
    const TRun snapshotAbsent =
        RunEnglish(kSnapshot, {QStringLiteral("--data"), data, QStringLiteral("--pressure"), QStringLiteral("7")});
    QCOMPARE(snapshotAbsent.Status, 2);
    QVERIFY2(snapshotAbsent.Err.endsWith(QStringLiteral("no point at 7 kbar; the file holds 5, 10 kbar\n")),
             qPrintable(snapshotAbsent.Err));
  }

  // --check: the compiled-in set's two faults (the tetragonal solid solution's mole
  // shares sum to 90, the borate's masses 12 percentage points off its formulas) exit 1;
  // a balanced table 0; a table whose phases sum to 200 % exits 1 naming the state and the
  // sum; a file that cannot be read 2.
  void check_data() {
    QTest::addColumn<QByteArray>("table");  // "": the compiled-in set; "-": no file at the path
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("lines");  // lines of standard output (or error, for status 2)
    QTest::newRow("compiled-in set")
        << QByteArray() << 1
        << QStringList{"DATA: faults beyond 0.5 percentage points (2):",
                       "  at 1000 °C the mol shares of the components of phase \"(Zr,U,Ca)O2 (тетр.) тв.р-р.\" sum "
                       "to 90 %",
                       "  at 1000 °C the mass share of \"BO0.5\" in phase \"0.5(Ca,Fe,Mg)BO2.5 тв.р-р.\" differs by "
                       "12.31 points from the one the formulas give from the mol shares"};
    QTest::newRow("balanced") << kSeriesTable << 0
                              << QStringList{"at 1000 °C: the phases' shares sum to 100 mol%, 100 mass%",
                                             "  Melt: the components' shares sum to 100 mol%, 100 mass%; their mass "
                                             "shares lie up to 0.02 percentage points from the formulas' (SiO2)",
                                             "DATA: balanced within 0.5 percentage points"};
    QTest::newRow("phases at 200 %")
        << QByteArray("T_C,phase,mol%,mass%,mol%(SiO2),mass%(SiO2)\n"
                      "1000,Melt,100,100,100,100\n"
                      "1000,Quartz,100,100,100,100\n")
        << 1
        << QStringList{"DATA: faults beyond 0.5 percentage points (2):",
                       "  at 1000 °C the phases' mol shares sum to 200 %",
                       "  at 1000 °C the phases' mass shares sum to 200 %"};
    QTest::newRow("unreadable") << QByteArray("-") << 2
                                << QStringList{"phase-viewer: DATA: cannot read the file: No such file or directory"};
  }
  void check() {
    QFETCH(QByteArray, table);
    QFETCH(int, status);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data.csv"));
    QStringList arguments{QStringLiteral("--check")};
    if (!table.isEmpty()) arguments << data;
    if (!table.isEmpty() && table != "-") Write(data, table);
    const TRun run = RunEnglish(kViewer, arguments);
    QCOMPARE(run.Status, status);
    const QString name = table.isEmpty() ? QStringLiteral("the compiled-in data set") : data;
    const QStringList got = (status == 2 ? run.Err : run.Out).split(QLatin1Char('\n'));
    for (QString line : lines) {
      line.replace(QStringLiteral("DATA"), name);
      QVERIFY2(got.contains(line), qPrintable(line + QStringLiteral("\n--- in ---\n") + run.Out + run.Err));
    }
    if (status == 2) QCOMPARE(run.Out, QString());
  }

  // --compare with a file that is not there or is no data set: both programs exit 2
  // naming the file, before any window.
  void compareRefused_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("bytes");  // empty: no file
    QTest::addColumn<QString>("message");  // the end of the message; "" for any
    for (const auto& [name, program] : {std::pair{"viewer", kViewer}, std::pair{"snapshot", kSnapshot}}) {
      QTest::addRow("%s, missing", name) << program << QByteArray()
                                         << "cannot read the file: No such file or directory";
      QTest::addRow("%s, not a data set", name) << program << QByteArray("{\"format\": \"phase-composition/9\"}")
                                                << "";
    }
  }
  void compareRefused() {
    QFETCH(QString, program);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("other.json"));
    if (!bytes.isEmpty()) Write(other, bytes);
    const TRun run = RunEnglish(program, {QStringLiteral("--compare"), other});
    QCOMPARE(run.Status, 2);
    const QString last = run.Err.section(QLatin1Char('\n'), -2);
    const QString prefix = QFileInfo(program).fileName() + QStringLiteral(": ") + other + QStringLiteral(": ");
    QVERIFY2(last.startsWith(prefix) && last.endsWith(message + QLatin1Char('\n')), qPrintable(run.Err));
  }

  // The snapshot tool's --compare: the marks show the other file's values, so the picture
  // with marks differs from the one without a comparison.
  void snapshotCompare() {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("series.csv"));
    Write(data, kSeriesTable);
    QByteArray otherTable = kSeriesTable;
    otherTable.replace("1100,Melt,100,100,40,41.7,60,58.3", "1100,Melt,100,100,70,71.4,30,28.6");
    const QString other = dir.filePath(QStringLiteral("other.csv"));
    Write(other, otherTable);
    QStringList pngs;
    for (const bool compare : {false, true}) {
      pngs << dir.filePath(compare ? QStringLiteral("compared.png") : QStringLiteral("alone.png"));
      QStringList arguments{QStringLiteral("--data"), data, QStringLiteral("--marks"), QStringLiteral("on"),
                            QStringLiteral("-o"), pngs.last()};
      // The same temperature's values as reference marks: the file's own, or the other file's.
      if (compare) arguments << QStringLiteral("--compare") << other;
      else arguments << QStringLiteral("--reference") << QStringLiteral("1100");
      const TRun run = RunEnglish(kSnapshot, arguments);
      QVERIFY2(run.Status == 0, qPrintable(run.Err));
    }
    QVERIFY(QImage(pngs[0]) != QImage(pngs[1]));
    const TRun both = RunEnglish(kSnapshot, {QStringLiteral("--data"), data, QStringLiteral("--compare"), other,
                                             QStringLiteral("--reference"), QStringLiteral("1000")});
    QCOMPARE(both.Status, 2);
    QVERIFY2(both.Err.endsWith(QStringLiteral("--compare takes the reference from FILE2: no --reference\n")),
             qPrintable(both.Err));
  }

  // A series' snapshot shows its overview: the window and the charts' figure are the
  // overview's 180 pixels taller than a single data set's (the bar charts keep their
  // size), and that strip at the bottom of the figure is drawn, not background.
  void snapshotOverview() {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("series.csv"));
    Write(data, kSeriesTable);
    auto snapshot = [&](bool series, bool charts) {
      const QString png = dir.filePath(QStringLiteral("%1-%2.png").arg(series).arg(charts));
      QStringList arguments{QStringLiteral("-o"), png};
      if (series) arguments << QStringLiteral("--data") << data;
      if (charts) arguments << QStringLiteral("--charts");
      const TRun run = RunEnglish(kSnapshot, arguments);
      return run.Status == 0 ? QImage(png).convertToFormat(QImage::Format_RGB32) : QImage();
    };
    const QImage singleWindow = snapshot(false, false), seriesWindow = snapshot(true, false);
    const QImage singleCharts = snapshot(false, true), seriesCharts = snapshot(true, true);
    QCOMPARE(singleWindow.size(), QSize(772, 565));
    QCOMPARE(seriesWindow.size(), QSize(772, 565 + 180));
    QCOMPARE(seriesCharts.width(), singleCharts.width());
    QCOMPARE(seriesCharts.height(), singleCharts.height() + 180);
    // The strip's background is its corner's colour; the overview's areas, axes and texts
    // cover much of it.
    const QRect strip(0, seriesCharts.height() - 180, seriesCharts.width(), 180);
    const QRgb background = seriesCharts.pixel(strip.topLeft());
    int drawn = 0;
    for (int y = strip.top(); y <= strip.bottom(); ++y)
      for (int x = strip.left(); x <= strip.right(); ++x) drawn += seriesCharts.pixel(x, y) != background;
    QVERIFY2(drawn > strip.width() * strip.height() / 4, qPrintable(QString::number(drawn)));
    // An explicit size is kept as given.
    const QString png = dir.filePath(QStringLiteral("sized.png"));
    const TRun sized = RunEnglish(kSnapshot, {QStringLiteral("--data"), data, QStringLiteral("--size"),
                                              QStringLiteral("772x565"), QStringLiteral("-o"), png});
    QVERIFY2(sized.Status == 0, qPrintable(sized.Err));
    QCOMPARE(QImage(png).size(), QSize(772, 565));
  }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
