// Where the data came from and whether it balances, as the user meets it: the window's
// mark of a state that does not balance, the program named in the window title, the
// source in a figure's metadata and in a file --write-data writes.
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTest>

#include "RunProgram.h"
#include "ViewerFixture.h"
#include "dataset/DataFile.h"
#include "dataset/JsonWriter.h"
#include "dataset/MageminMetadata.h"
#include "viewer/CompositionData.h"
#include "viewer/FigureExport.h"

namespace {

const QString kExamples = QStringLiteral(PHASE_SOURCE_DIR "/data/examples/");

// Two states, mass basis only. At 1300 °C the phases' shares sum to 200 %; at 1200 °C
// to 100 %.
const QString kTwoHundred = QStringLiteral(
    "T_C,phase,mass%,mass%(SiO2),mass%(CaO)\n"
    "1300,Liquid,100,51.72,48.28\n"
    "1300,Cristobalite,100,100,0\n"
    "1200,Liquid,60,51.72,48.28\n"
    "1200,Cristobalite,40,100,0\n");
const QString kBalanced = QString(kTwoHundred).replace(QStringLiteral("1300,Cristobalite,100"),
                                                       QStringLiteral("1300,Cristobalite,0"));

bool Write(const QString& path, const QString& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

QString Caption(const QString& prefix) { return prefix + QStringLiteral(" — ") + TForm1::StoredCaption(); }

}  // namespace

class TestProvenance : public QObject {
  Q_OBJECT

 private slots:
  // The mark says what is off at the state shown, and only there; the compiled-in set,
  // whatever its sums, shows without one.
  void balanceMark() {
    TFixture f;
    QVERIFY(f.Form.Label4->isHidden());
    // The command line hands the compiled-in set over when it compares it with a file.
    f.Files->Show(SeriesFromDataSet(CompiledInDataSet()), QString());
    QVERIFY(f.Form.Label4->isHidden());
    QCOMPARE(f.Form.BalanceText(), QString());

    QVERIFY(f.Paste(kTwoHundred));
    QCOMPARE(f.Form.Data().ShownTemperature(), 1300.0);
    QVERIFY(!f.Form.Label4->isHidden());
    QCOMPARE(f.Form.Label4->Caption(),
             QStringLiteral("Баланс не сходится при 1300 °C:\n– массовые доли фаз дают в сумме 200 %"));
    // In the option panel's free space, below its last group box.
    QVERIFY(f.Form.Label4->parentWidget() == f.Form.Panel1);
    QVERIFY(f.Form.Label4->y() >= f.Form.GroupBox5->y() + f.Form.GroupBox5->height());
    QVERIFY(f.Form.Label4->y() + f.Form.Label4->height() <= f.Form.Panel1->height());
    QVERIFY(f.Form.Label4->height() > f.Form.Label4->heightForWidth(f.Form.Label4->width()) - 1);

    QVERIFY(f.Form.Data().ShowState(0));  // 1200 °C balances
    QVERIFY(f.Form.Label4->isHidden());
    QVERIFY(f.Form.Data().ShowState(1));
    QVERIFY(!f.Form.Label4->isHidden());

    // A series shown by someone who did not check it is not marked.
    TDataSeries unchecked = f.Form.Data().Series();
    f.Form.Data().Open(unchecked, QString());
    QVERIFY(f.Form.Label4->isHidden());
  }

  // A file read again is checked again.
  void balanceMarkAfterReload() {
    TFixture f;
    const QString path = f.Path("t.csv");
    QVERIFY(Write(path, kTwoHundred));
    QVERIFY(f.Open(path));
    QVERIFY(!f.Form.Label4->isHidden());
    QVERIFY(Write(path, kBalanced));
    QVERIFY(f.Reload());
    QCOMPARE(f.Form.Data().ShownTemperature(), 1300.0);
    QVERIFY(f.Form.Label4->isHidden());
    QVERIFY(Write(path, kTwoHundred));
    QVERIFY(f.Reload());
    QVERIFY(!f.Form.Label4->isHidden());
  }

  // The program that wrote a file is named in the window title; this program's own
  // files and tables name none.
  void windowTitle_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::newRow("MAGEMin, with its note's version and database")
        << "magemin/basalt-cooling.csv" << Caption("basalt-cooling.csv — MAGEMin 1.7.6, Igneous (Green et al., 2025)");
    QTest::newRow("Perple_X, with the file's title")
        << "perplex/basalt-isobar.tab" << Caption("basalt-isobar.tab — Perple_X, basalt_isobar");
    QTest::newRow("Thermochimica") << "thermochimica/cao-sio2.json" << Caption("cao-sio2.json — Thermochimica");
    QTest::newRow("a table") << "slag.csv" << Caption("slag.csv");
    QTest::newRow("a series file") << "slag.json" << Caption("slag.json");
  }
  void windowTitle() {
    QFETCH(QString, file);
    QFETCH(QString, title);
    TFixture f;
    QVERIFY(f.Open(kExamples + file));
    QCOMPARE(f.Form.windowTitle(), title);
    // A paste of another table has no file and no program.
    QVERIFY(f.Paste(kBalanced));
    QCOMPARE(f.Form.windowTitle(), TForm1::StoredCaption());
    QCOMPARE(f.Files->Source().Program, QString());
  }

  // A figure's metadata names the file and the program, in every format.
  void figureSource_data() {
    QTest::addColumn<QString>("suffix");
    QTest::newRow("png") << QStringLiteral("png");
    QTest::newRow("svg") << QStringLiteral("svg");
  }
  void figureSource() {
    QFETCH(QString, suffix);
    TFixture f;
    QCOMPARE(FormFigure(f.Form, f.Files->Source()).Info.Source, QString());
    QVERIFY(f.Open(kExamples + QStringLiteral("magemin/basalt-cooling.csv")));
    const TFigure figure = FormFigure(f.Form, f.Files->Source());
    QCOMPARE(figure.Info.Source, QStringLiteral("basalt-cooling.csv — MAGEMin 1.7.6, Igneous (Green et al., 2025)"));
    const QString path = f.Path("figure.") + suffix;
    QString error;
    QVERIFY2(SaveCharts(figure, path, 1, &error), qPrintable(error));
    QString description;
    if (suffix == QLatin1String("png")) {
      description = QImageReader(path).text(QStringLiteral("Description"));
    } else {
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      description = QString::fromUtf8(file.readAll());
    }
    QVERIFY2(description.contains(QStringLiteral("данные: basalt-cooling.csv — MAGEMin 1.7.6, Igneous (Green et al., 2025)")),
             qPrintable(description));
  }

  // A series file keeps where its data came from, and reads it back; a file without a
  // program has no "source".
  void jsonSource() {
    const TDataSeriesResult read = ReadDataFile(kExamples + QStringLiteral("magemin/basalt-cooling.csv"));
    QVERIFY2(read.Series, qPrintable(read.Error));
    TDataSource source;
    source.Program = QStringLiteral("Perple_X");
    source.Version = QStringLiteral("7.1.6");
    source.Database = QStringLiteral("hp633ver.dat");
    // A title line of 120 characters with a tab: read back as a space, cut at 100.
    source.Title = QStringLiteral("basalt\tisobar ") + QString(106, QLatin1Char('x'));
    const QByteArray json = DataSeriesToJson(*read.Series, source);
    QVERIFY(json.contains("\"source\": {\"program\": \"Perple_X\", \"version\": \"7.1.6\", \"database\": \"hp633ver.dat\""));
    const TDataSeriesResult back = ParseDataBytes(json, QStringLiteral("s.json"));
    QVERIFY2(back.Series, qPrintable(back.Error));
    QCOMPARE(back.Series->States.size(), read.Series->States.size());
    QCOMPARE(back.Source.Program, source.Program);
    QCOMPARE(back.Source.Version, source.Version);
    QCOMPARE(back.Source.Database, source.Database);
    QCOMPARE(back.Source.Title, (QStringLiteral("basalt isobar ") + QString(106, QLatin1Char('x'))).left(100));

    QVERIFY(!DataSeriesToJson(*read.Series).contains("\"source\""));
    const QByteArray bad = QByteArray(json).replace("\"program\": \"Perple_X\", ", "");
    const TDataSeriesResult refused = ParseDataBytes(bad, QStringLiteral("s.json"));
    QVERIFY(!refused.Series);
    QCOMPARE(refused.Error, QStringLiteral("s.json: \"source\": \"program\" is missing"));
  }

  // --write-data of a program's export keeps its source; the window opened on the file
  // written names the program again.
  void writeDataKeepsSource() {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.json"));
    const TRun run = Run(QStringLiteral(PHASE_VIEWER),
                         {QStringLiteral("--write-data"), out, kExamples + QStringLiteral("magemin/basalt-cooling.csv")});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    const TDataSeriesResult back = ReadDataFile(out);
    QVERIFY2(back.Series, qPrintable(back.Error));
    QCOMPARE(back.Source.Program, QStringLiteral("MAGEMin"));
    QCOMPARE(back.Source.Version, QStringLiteral("1.7.6"));
    QCOMPARE(back.Source.Database, QStringLiteral("Igneous (Green et al., 2025)"));
    TFixture f;
    QVERIFY(f.Open(out));
    QCOMPARE(f.Form.windowTitle(), Caption("out.json — MAGEMin 1.7.6, Igneous (Green et al., 2025)"));
  }

  // MAGEMin's note beside its export: the version up to the first ";", the time written,
  // then the database; anything else is no note.
  void mageminNote_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("note");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("database");
    QTest::newRow("as written") << QByteArray("# MAGEMin  1.7.6;2026-11-30, 10:15:42.118; using database Metapelite "
                                              "(White et al., 2014)\n")
                                << true << "1.7.6" << "Metapelite (White et al., 2014)";
    QTest::newRow("CRLF, a byte-order mark, a second line")
        << QByteArray("\xEF\xBB\xBF# MAGEMin 1.6.9;2025-02-01, 08:00:00.5; using database mb\r\nsomething else\n") << true
        << "1.6.9" << "mb";
    QTest::newRow("no database") << QByteArray("# MAGEMin 1.7.6;2026-11-30, 10:15:42.118\n") << true << "1.7.6" << "";
    QTest::newRow("a database of 130 characters, cut")
        << QByteArray("# MAGEMin 1.7.6;t; using database ") + QByteArray(130, 'd') << true << "1.7.6"
        << QString(100, QLatin1Char('d'));
    QTest::newRow("the trace-element export's note") << QByteArray("# MAGEMin_TE  1.7.6;t; using database ig\n")
                                                     << false << "" << "";
    QTest::newRow("no version") << QByteArray("# MAGEMin ;t; using database ig\n") << false << "" << "";
    QTest::newRow("another program") << QByteArray("# Perple_X 7.1.6; using database hp\n") << false << "" << "";
    QTest::newRow("not UTF-8") << QByteArray("# MAGEMin 1.7.6;t; using database \xFF\n") << false << "" << "";
    QTest::newRow("a control character") << QByteArray("# MAGEMin 1.7\x01;t; using database ig\n") << false << ""
                                         << "";
    QTest::newRow("empty") << QByteArray() << false << "" << "";
  }
  void mageminNote() {
    QFETCH(QByteArray, text);
    QFETCH(bool, note);
    QFETCH(QString, version);
    QFETCH(QString, database);
    const std::optional<TMageminMetadata> read = ParseMageminMetadata(text);
    QCOMPARE(read.has_value(), note);
    if (!read) return;
    QCOMPARE(read->Version, version);
    QCOMPARE(read->Database, database);
  }

  // The note is found by the export's name only; a broken or missing note leaves the
  // export as it reads alone, and a note beside another kind of file is not read.
  void mageminNoteBesideTheFile() {
    QTemporaryDir dir;
    QFile example(kExamples + QStringLiteral("magemin/basalt-cooling.csv"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(example.readAll());
    const QString note = QStringLiteral("# MAGEMin  1.7.6;2026-11-30, 10:15:42.118; using database ig\n");
    QVERIFY(Write(dir.filePath(QStringLiteral("run.CSV")), csv));
    QVERIFY(Write(dir.filePath(QStringLiteral("run_metadata.txt")), note));
    QVERIFY(Write(dir.filePath(QStringLiteral("renamed.csv")), csv));
    QVERIFY(Write(dir.filePath(QStringLiteral("broken.csv")), csv));
    QVERIFY(Write(dir.filePath(QStringLiteral("broken_metadata.txt")), QStringLiteral("# MAGEMin\n")));
    QVERIFY(Write(dir.filePath(QStringLiteral("table.csv")), kBalanced));
    QVERIFY(Write(dir.filePath(QStringLiteral("table_metadata.txt")), note));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder_metadata.txt")));
    QVERIFY(Write(dir.filePath(QStringLiteral("folder.csv")), csv));
    struct {
      const char* file;
      const char* version;
      const char* database;
    } const cases[] = {{"run.CSV", "1.7.6", "ig"}, {"renamed.csv", "", ""}, {"broken.csv", "", ""},
                       {"table.csv", "", ""},      {"folder.csv", "", ""}};
    for (const auto& c : cases) {
      const TDataSeriesResult read = ReadDataFile(dir.filePath(QLatin1String(c.file)));
      QVERIFY2(read.Series, qPrintable(read.Error));
      QCOMPARE(read.Source.Version, QLatin1String(c.version));
      QCOMPARE(read.Source.Database, QLatin1String(c.database));
    }
  }
};

QTEST_MAIN(TestProvenance)
#include "tst_provenance.moc"
