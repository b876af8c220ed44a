// The programs' command lines, run as the user runs them: a refused data file ends
// phase-viewer with status 2 and its message before any window (even with no display
// at all); --write-data writes the compiled-in set, which reads back as the same
// tables and paints the same pictures, and is the file committed in data/; --help,
// --version; a failed --write-data exits 1; the snapshot tool's --data; the choice of a
// series' temperatures (--temperature, --reference) in both programs; --write-data of a
// file; a named pipe given as the data file.
#include "dataset/JsonReader.h"
#include "dataset/JsonWriter.h"
#include "tests/RunProgram.h"
#include "tests/WriteFile.h"
#include "viewer/CompositionData.h"
#include "viewer/Unit1.h"

#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

const QString kViewer = QStringLiteral(PHASE_VIEWER);
const QString kSnapshot = QStringLiteral(PHASE_SNAPSHOT);

// This environment under an English locale: the programs' messages about data then
// read as written (under the C locale, as in the tests, they read Russian).
QProcessEnvironment English() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& name : environment.keys())
    if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANGUAGE")) environment.remove(name);
  environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
  return environment;
}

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
    const TRun run = Run(kViewer, {path}, environment);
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
    const TRun run = Run(kViewer, arguments);
    QCOMPARE(run.Err, QStringLiteral("phase-viewer: ") + message + QLatin1Char('\n'));
    QCOMPARE(run.Status, status);
  }

  void helpAndVersion() {
    const TRun help = Run(kViewer, {QStringLiteral("--help")});
    QCOMPARE(help.Status, 0);
    QVERIFY2(help.Out.startsWith(QStringLiteral("Usage: phase-viewer [options] [FILE]\n")), qPrintable(help.Out));
    for (const char* option : {"--write-data <OUT>", "--temperature <T>", "--reference <T>"})
      QVERIFY2(help.Out.contains(QLatin1String(option)), option);
    QVERIFY(!help.Out.contains(QStringLiteral("platform")));
    const TRun version = Run(kViewer, {QStringLiteral("--version")});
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
    const TRun run = Run(kViewer, {QStringLiteral("--write-data"), path});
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
    const TRun run = Run(kViewer, {QStringLiteral("--write-data"), out, data});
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
    const TRun run = Run(program, arguments, English());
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
    const TRun viewer = Run(kViewer, {QStringLiteral("--temperature"), QStringLiteral("1050"), data});
    QCOMPARE(viewer.Status, 2);
    QCOMPARE(viewer.Err, QStringLiteral("phase-viewer: ") + missing);
    const TRun reference = Run(kViewer, {QStringLiteral("--reference"), QStringLiteral("1050"), data});
    QCOMPARE(reference.Err, QStringLiteral("phase-viewer: ") + missing);
    const TRun snapshot = Run(kSnapshot, {QStringLiteral("--data"), data, QStringLiteral("--reference"),
                                          QStringLiteral("1050")});
    QCOMPARE(snapshot.Status, 2);
    QVERIFY2(snapshot.Err.endsWith(QStringLiteral("phase-viewer-snapshot: ") + missing), qPrintable(snapshot.Err));

    QStringList pngs;
    for (const char* t : {"1000", "1100"}) {
      pngs << dir.filePath(QStringLiteral("at-%1.png").arg(QLatin1String(t)));
      const TRun run = Run(kSnapshot, {QStringLiteral("--data"), data, QStringLiteral("--temperature"),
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
    const TRun run = Run(kSnapshot, {QStringLiteral("--data"), data, QStringLiteral("--phase"), QStringLiteral("2"),
                                     QStringLiteral("-o"), png});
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

    const TRun phase = Run(kSnapshot, {QStringLiteral("--data"), data, QStringLiteral("--phase"), QStringLiteral("3")});
    QCOMPARE(phase.Status, 2);
    // The tool's application object may warn before it (XDG_RUNTIME_DIR): the last line.
    QVERIFY2(phase.Err.section(QLatin1Char('\n'), -2) == QStringLiteral("phase-viewer-snapshot: --phase must be 1 to 2\n"),
             qPrintable(phase.Err));
    const QString missing = dir.filePath(QStringLiteral("none.json"));
    const TRun bad = Run(kSnapshot, {QStringLiteral("--data"), missing}, English());
    QCOMPARE(bad.Status, 2);
    QVERIFY2(bad.Err.section(QLatin1Char('\n'), -2) ==
                 QStringLiteral("phase-viewer-snapshot: ") + missing +
                     QStringLiteral(": cannot read the file: No such file or directory\n"),
             qPrintable(bad.Err));
  }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
