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
    QTest::newRow("MAGEMin") << "magemin/basalt-cooling.csv" << Caption("basalt-cooling.csv — MAGEMin");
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
    QCOMPARE(figure.Info.Source, QStringLiteral("basalt-cooling.csv — MAGEMin"));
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
    QVERIFY2(description.contains(QStringLiteral("данные: basalt-cooling.csv — MAGEMin")), qPrintable(description));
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
    TFixture f;
    QVERIFY(f.Open(out));
    QCOMPARE(f.Form.windowTitle(), Caption("out.json — MAGEMin"));
  }
};

QTEST_MAIN(TestProvenance)
#include "tst_provenance.moc"
