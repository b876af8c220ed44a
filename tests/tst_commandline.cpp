// The programs' command lines, run as the user runs them: a refused data file ends
// phase-viewer with status 2 and its message before any window (even with no display
// at all); --write-data writes the compiled-in set, which reads back as the same
// tables and paints the same pictures, and is the file committed in data/; --help,
// --version; the snapshot tool's --data.
#include "dataset/JsonReader.h"
#include "dataset/JsonWriter.h"
#include "tests/WriteFile.h"
#include "viewer/CompositionData.h"
#include "viewer/Unit1.h"

#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct TRun {
  int Status = -1;
  QString Out, Err;
};

TRun Run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment =
                                                                     QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  TRun run;
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    run.Err = QStringLiteral("did not end: ") + program;
    return run;
  }
  run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.Out = QString::fromUtf8(process.readAllStandardOutput());
  run.Err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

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

  void badOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown option") << QStringList{"--colour"} << "Unknown option 'colour'. (see --help)";
    QTest::newRow("two files") << QStringList{"a.json", "b.json"} << "one data file at most, not 2";
    QTest::newRow("write and show") << QStringList{"--write-data", "out.json", "a.json"}
                                    << "--write-data takes no data file to show";
    QTest::newRow("write without a path") << QStringList{"--write-data"} << "Missing value after '--write-data'. (see --help)";
  }
  void badOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const TRun run = Run(kViewer, arguments);
    QCOMPARE(run.Err, QStringLiteral("phase-viewer: ") + message + QLatin1Char('\n'));
    QCOMPARE(run.Status, 2);
  }

  void helpAndVersion() {
    const TRun help = Run(kViewer, {QStringLiteral("--help")});
    QCOMPARE(help.Status, 0);
    QVERIFY2(help.Out.startsWith(QStringLiteral("Usage: phase-viewer [options] [FILE]\n")), qPrintable(help.Out));
    QVERIFY(help.Out.contains(QStringLiteral("--write-data <FILE>")));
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
    shown.ShowDataSet(other);
    shown.ShowDataSet(*read.DataSet);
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
    const TRun bad = Run(kSnapshot, {QStringLiteral("--data"), missing});
    QCOMPARE(bad.Status, 2);
    QVERIFY2(bad.Err.section(QLatin1Char('\n'), -2) ==
                 QStringLiteral("phase-viewer-snapshot: ") + missing +
                     QStringLiteral(": cannot read the file: No such file or directory\n"),
             qPrintable(bad.Err));
  }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
