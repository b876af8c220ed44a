// The data file's one entry point and the series model: JSON told from a table by
// content, only regular files read (a named pipe, a socket or a device refused at once,
// never waited on), the limits at their edge, and the one-state series with explicit
// reference values that a "phase-composition/1" set becomes and comes back from.
// Links the data-set library and Qt Core only.
#include "dataset/DataFile.h"
#include "dataset/JsonReader.h"

#include <QFile>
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

namespace {

QByteArray SourceFile(const char* relative) {
  QFile file(QStringLiteral(PHASE_SOURCE_DIR "/") + QLatin1String(relative));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", relative);
  return file.readAll();
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
  return path;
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

    const TDataSeriesResult read =
        ReadDataFile(QStringLiteral(PHASE_SOURCE_DIR "/data/compiled-in.json"));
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

  // JSON is told by its first non-blank byte, after an optional byte-order mark.
  void jsonByContent_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("json");
    QTest::newRow("object") << QByteArray("{}") << true;
    QTest::newRow("blanks first") << QByteArray(" \r\n\t {") << true;
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{") << true;
    QTest::newRow("byte-order mark and blanks") << QByteArray("\xEF\xBB\xBF\n  {") << true;
    QTest::newRow("table") << QByteArray("T_C,phase,mol%,x(SiO2)\n") << false;
    QTest::newRow("table with a byte-order mark") << QByteArray("\xEF\xBB\xBFT_C;phase") << false;
    QTest::newRow("array") << QByteArray("[{}]") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("blanks only") << QByteArray(" \n") << false;
    QTest::newRow("byte-order mark only") << QByteArray("\xEF\xBB\xBF") << false;
    QTest::newRow("brace after other text") << QByteArray("x{") << false;
  }
  void jsonByContent() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, json);
    QCOMPARE(LooksLikeJson(bytes), json);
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

  // What is not a regular file is refused by both readers with the same message.
  void notRegularFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("folder") << "folder" << "it is a folder";
    QTest::newRow("named pipe") << "fifo" << "it is a named pipe (FIFO), not a regular file";
    QTest::newRow("socket") << "socket" << "it is a socket, not a regular file";
    QTest::newRow("device") << "device" << "it is a device, not a regular file";
    QTest::newRow("missing") << "missing" << "No such file or directory";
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
