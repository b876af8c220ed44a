// The open file's path watched whatever it names (a symbolic link re-pointed, replaced
// by a file and back, a link to something refused and then repaired), files read
// beside the window with only the newest read shown, and the message box that follows
// later reads of the file.
#include "ViewerFixture.h"
#include "WriteFile.h"

#include <QFile>
#include <QMessageBox>
#include <QTest>

#include <unistd.h>

namespace {

// A small table whose one phase is called name.
QByteArray Table(const char* name) {
  return QByteArray("T_C\tphase\tmol%\tmol%(SiO2)\tmol%(CaO)\n1000\t") + name + "\t100\t50\t50\n1100\t" + name +
         "\t100\t40\t60\n";
}

// Makes (or replaces, at once, by a rename) a symbolic link at link pointing to target.
void Link(const QString& target, const QString& link) {
  const QString fresh = link + QStringLiteral(".new");
  QFile::remove(fresh);
  QCOMPARE(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(fresh).constData()), 0);
  QCOMPARE(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(link).constData()), 0);
}

// Replaces whatever is at path by a regular file with bytes, at once, by a rename.
void Replace(const QString& path, const QByteArray& bytes) {
  const QString fresh = path + QStringLiteral(".new");
  Write(fresh, bytes);
  QCOMPARE(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()), 0);
}

QString Shown(TFixture& f) { return f.Form.Ostrel1->Items[0].Name.Str(); }

}  // namespace

class TestFileWatch : public QObject {
  Q_OBJECT

 private slots:
  // Each step changes what the watched path names; the window follows every one.
  void symbolicLinks() {
    TFixture f;
    const QString a = f.Path("a.csv"), b = f.Path("b.csv"), watched = f.Path("watched.csv");
    Write(a, Table("Alpha"));
    Write(b, Table("Beta"));
    Link(a, watched);
    QVERIFY(f.Open(watched));
    QCOMPARE(Shown(f), QStringLiteral("Alpha"));

    // The link re-pointed.
    Link(b, watched);
    QTRY_COMPARE_WITH_TIMEOUT(Shown(f), QStringLiteral("Beta"), 10000);
    // The file it names now, written in place.
    Write(b, Table("Beta2"));
    QTRY_COMPARE_WITH_TIMEOUT(Shown(f), QStringLiteral("Beta2"), 10000);
    // The link replaced by a regular file.
    Replace(watched, Table("Gamma"));
    QTRY_COMPARE_WITH_TIMEOUT(Shown(f), QStringLiteral("Gamma"), 10000);
    // The file replaced by a link again.
    Link(a, watched);
    QTRY_COMPARE_WITH_TIMEOUT(Shown(f), QStringLiteral("Alpha"), 10000);
    QCOMPARE(f.Reports, QStringList());
  }

  // A link to something that is not a file is refused once; repaired, it reloads.
  void linkRefusedThenRepaired() {
    TFixture f;
    const QString a = f.Path("a.csv"), watched = f.Path("watched.csv");
    Write(a, Table("Alpha"));
    Link(a, watched);
    QVERIFY(f.Open(watched));
    Link(QStringLiteral("/dev/zero"), watched);
    QTRY_COMPARE_WITH_TIMEOUT(f.Reports.size(), 1, 10000);
    QVERIFY2(f.Reports.first().contains(QStringLiteral("device")), qPrintable(f.Reports.first()));
    QCOMPARE(Shown(f), QStringLiteral("Alpha"));
    Replace(watched, Table("Delta"));
    QTRY_COMPARE_WITH_TIMEOUT(Shown(f), QStringLiteral("Delta"), 10000);
    QCOMPARE(f.Reports.size(), 1);
  }

  // Reads run beside the window: Open returns before anything is shown, and of two
  // reads started one after the other only the second is shown, whichever ends first.
  void newestReadWins() {
    TFixture f;
    const QString a = f.Path("a.csv"), b = f.Path("b.csv");
    Write(a, Table("Alpha"));
    Write(b, Table("Beta"));
    f.Files->Open(a);
    QVERIFY(f.Files->Reading());
    QCOMPARE(Shown(f), f.Form.DataSet().Phases.front().Row.Name);  // still the compiled-in set
    f.Files->Open(b);
    QVERIFY(f.Files->WaitForReading());
    QCOMPARE(Shown(f), QStringLiteral("Beta"));
    QCOMPARE(f.Files->Path(), b);
    // A bad paste after a good open: refused, and what is shown stays.
    f.Files->PasteText(QStringLiteral("no table"));
    f.Files->Open(a);
    QVERIFY(f.Files->WaitForReading());
    QCOMPARE(Shown(f), QStringLiteral("Alpha"));
    QCOMPARE(f.Reports, QStringList());
  }

  // The default message box: a later bad rewrite updates it (one box), a later good
  // rewrite of the file closes it.
  void messageBoxFollowsTheFile() {
    TForm1 form;
    auto* files = new TDataSetController(&form);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("live.csv"));
    Write(path, Table("Alpha"));
    files->Open(path);
    QVERIFY(files->WaitForReading());
    Replace(path, "T_C\tphase\n");
    QTRY_VERIFY_WITH_TIMEOUT(files->MessageBox() != nullptr, 10000);
    QPointer<QMessageBox> box = files->MessageBox();
    const QString first = box->text();
    Replace(path, "T_C\tphase\tmol%\tmol%(SiO2)\n1000\tAlpha\t200\t100\n");
    QTRY_VERIFY_WITH_TIMEOUT(box && box->text() != first, 10000);
    QCOMPARE(files->MessageBox(), box.data());
    QCOMPARE(form.findChildren<QMessageBox*>().size(), 1);
    Replace(path, Table("Beta"));
    QTRY_COMPARE_WITH_TIMEOUT(form.Ostrel1->Items[0].Name.Str(), QStringLiteral("Beta"), 10000);
    QTRY_VERIFY(box.isNull());
    QCOMPARE(files->MessageBox(), nullptr);
  }
};

QTEST_MAIN(TestFileWatch)
#include "tst_filewatch.moc"
