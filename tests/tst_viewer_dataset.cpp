// The viewer on a data set from a file: a small set of two phases (unit switch,
// selection, legend, marks, animation, the reference temperature), two phases of one
// name in the shown window, the selection across data sets, and the window's file
// handling (open, a refused file, reload when the file is replaced by a rename, F5,
// drop, Ctrl+C and the copied table, Ctrl+S).
#include "dataset/CopiedTable.h"
#include "dataset/DataFile.h"
#include "dataset/JsonReader.h"
#include "platform/DrawTrace.h"
#include "tests/ViewerFixture.h"
#include "tests/WriteFile.h"
#include "viewer/CompositionData.h"
#include "viewer/DataSetController.h"
#include "viewer/DataSetText.h"
#include "viewer/Language.h"
#include "viewer/Unit1.h"
#include "viewer/WindowPicture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QUrl>

#include <cstdio>
#include <memory>

Q_DECLARE_METATYPE(TLanguage)

namespace {

const QByteArray kTwoPhases = R"({
  "format": "phase-composition/1",
  "title": "Phases at T=900C",
  "referenceTemperature": 700,
  "phases": [
    {"name": "Melt", "color": "#D02090", "mol": 70, "mass": 55.5, "molRef": 60, "massRef": 50,
     "components": [
       {"name": "SiO2", "color": "clRed", "mol": 40, "mass": 35, "molRef": 30, "massRef": 25},
       {"name": "Al2O3", "color": "#20B2AA", "mol": 35, "mass": 45, "molRef": 40, "massRef": 50},
       {"name": "CaO", "color": "clYellow", "mol": 25, "mass": 20, "molRef": 30, "massRef": 25}]},
    {"name": "Crystal", "color": "clNavy", "mol": 30, "mass": 44.5, "molRef": 40, "massRef": 50,
     "components": [
       {"name": "MgO", "color": "#FF8C00", "mol": 100, "mass": 100, "molRef": 100, "massRef": 100}]}
  ]
})";

// Two phases of one name with the same number of components, which share names too:
// only colours and values tell them apart.
const QByteArray kSameNames = R"({
  "format": "phase-composition/1",
  "title": "Two samples",
  "referenceTemperature": 700,
  "phases": [
    {"name": "Solid solution", "color": "clGray", "mol": 50, "mass": 50, "molRef": 50, "massRef": 50,
     "components": [
       {"name": "SiO2", "color": "clRed", "mol": 20, "mass": 25, "molRef": 20, "massRef": 25},
       {"name": "CaO", "color": "clBlue", "mol": 80, "mass": 75, "molRef": 80, "massRef": 75}]},
    {"name": "Solid solution", "color": "clOlive", "mol": 50, "mass": 50, "molRef": 50, "massRef": 50,
     "components": [
       {"name": "SiO2", "color": "clLime", "mol": 70, "mass": 65, "molRef": 70, "massRef": 65},
       {"name": "CaO", "color": "clFuchsia", "mol": 30, "mass": 35, "molRef": 30, "massRef": 35}]}
  ]
})";

constexpr QRgb kMelt = 0xFFD02090, kCrystal = 0xFF000080, kSiO2 = 0xFFFF0000, kAl2O3 = 0xFF20B2AA,
               kCaO = 0xFFFFFF00, kMgO = 0xFFFF8C00;

// Writes bytes to a new file beside path and renames it over path, as editors save.
void ReplaceByRename(const QString& path, const QByteArray& bytes) {
  const QString temporary = path + QStringLiteral(".tmp~");
  Write(temporary, bytes);
  QCOMPARE(std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()), 0);
}

bool Shows(const QImage& image, QRgb colour) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x)
      if (line[x] == colour) return true;
  }
  return false;
}

QStringList Texts(const TDrawTrace& trace) {
  QStringList texts;
  for (const TTraceEntry& entry : trace.Of(TTraceOp::TextOut)) texts << entry.Text;
  return texts;
}

// The middle of bar `bar`'s column at `level` per cent of the plot's height, in the
// layout of the last paint.
QPoint BarPoint(const TOstrel* chart, int bar, int level) {
  const double column = double(chart->PlotWidth) / chart->Bars();
  return {chart->PlotLeft + int((bar - 0.5) * column), chart->PlotTop + chart->PlotHeight * (100 - level) / 100};
}

// The data set with every colour 0: a copy carries none.
TDataSet WithoutColors(TDataSet set) {
  for (TDataPhase& phase : set.Phases) {
    phase.Row.Color = 0;
    for (TDataRow& component : phase.Components) component.Color = 0;
  }
  return set;
}

}  // namespace

class TestViewerDataSet : public QObject {
  Q_OBJECT

 private slots:
  // Two phases in the window: counts, names, colours and values in both units, the
  // selection refilling the lower chart, legend and marks on both charts, the
  // animation through two phases, the reference temperature.
  void twoPhaseFile() {
    TFixture f;
    const QString path = f.Path("two.json");
    Write(path, kTwoPhases);
    QVERIFY(f.Open(path));
    QVERIFY(f.Reports.isEmpty());
    TForm1& form = f.Form;

    QCOMPARE(form.Ostrel1->Title(), QStringLiteral("Phases at T=900C"));
    QCOMPARE(form.SpinEdit2->Value(), 700);
    QCOMPARE(form.Ostrel1->Bars(), 2);
    QCOMPARE(form.Ostrel1->CurrentBar(), 1);
    QCOMPARE(Names(form.Ostrel1), (QStringList{"Melt", "Crystal"}));
    QCOMPARE(Values(form.Ostrel1), (QList<float>{70, 30}));
    QCOMPARE(Values(form.Ostrel1, true), (QList<float>{60, 40}));
    QCOMPARE(form.Ostrel2->Title(), QStringLiteral("Composition Of Melt"));
    QCOMPARE(Names(form.Ostrel2), (QStringList{"SiO2", "Al2O3", "CaO"}));
    QCOMPARE(Values(form.Ostrel2), (QList<float>{40, 35, 25}));
    form.Ostrel1->PaintNow();
    form.Ostrel2->PaintNow();
    QVERIFY(Shows(form.Ostrel1->ScreenImage(), kMelt));
    QVERIFY(Shows(form.Ostrel1->ScreenImage(), kCrystal));
    for (QRgb colour : {kSiO2, kAl2O3, kCaO}) QVERIFY(Shows(form.Ostrel2->ScreenImage(), colour));

    // Mass per cent: both charts, the phase stays, the captions say so.
    form.RadioGroup1->Button(1)->click();
    QCOMPARE(form.Ostrel1->CurrentBar(), 1);
    QCOMPARE(Values(form.Ostrel1), (QList<float>{55.5f, 44.5f}));
    QCOMPARE(Values(form.Ostrel1, true), (QList<float>{50, 50}));
    QCOMPARE(Values(form.Ostrel2), (QList<float>{35, 45, 20}));
    QCOMPARE(Values(form.Ostrel2, true), (QList<float>{25, 50, 25}));
    QCOMPARE(form.Ostrel2->Caption(), QStringLiteral("Массовая доля в %"));

    // Selecting phase 2: one component, in its own colour; the stale records of
    // Melt's second and third components are not drawn.
    form.Ostrel1->SetCurrentBar(2);
    QCOMPARE(form.Ostrel2->Title(), QStringLiteral("Composition Of Crystal"));
    QCOMPARE(form.Ostrel2->Bars(), 1);
    QCOMPARE(Names(form.Ostrel2), QStringList{"MgO"});
    form.Ostrel2->PaintNow();
    QVERIFY(Shows(form.Ostrel2->ScreenImage(), kMgO));
    QVERIFY(!Shows(form.Ostrel2->ScreenImage(), kAl2O3));

    // Legend and marks on both charts; the legend lists the file's names.
    form.CheckBox3->click();
    QVERIFY(form.Ostrel1->SecondSerieMarks() && form.Ostrel2->SecondSerieMarks());
    {
      TDrawTrace trace;
      form.Ostrel1->PaintNow();
      QVERIFY(Texts(trace).contains(QStringLiteral("Melt")));
      QVERIFY(Texts(trace).contains(QStringLiteral("Crystal")));
    }
    form.CheckBox1->click();
    QVERIFY(!form.Ostrel1->Legend() && !form.Ostrel2->Legend());
    {
      TDrawTrace trace;
      form.Ostrel1->PaintNow();
      QVERIFY(!Texts(trace).contains(QStringLiteral("Melt")));
    }

    // The animation runs through the two phases: 2, 1, 2.
    for (int expected : {1, 2, 1}) {
      form.Timer1Timer(form.Timer1);
      QCOMPARE(form.Ostrel1->CurrentBar(), expected);
      QCOMPARE(form.Ostrel2->Bars(), expected == 1 ? 3 : 1);
    }
  }

  // Two phases of one name and component count, in the shown window: selecting the
  // other one changes neither the lower chart's title nor its bar count, yet its
  // picture must change to the new components, and a right-press on a bar must report
  // the value that the bar shows. Selected by a click and by an animation step.
  void samePhaseNames_data() {
    QTest::addColumn<bool>("click");
    QTest::newRow("click on the other phase") << true;
    QTest::newRow("animation step") << false;
  }
  void samePhaseNames() {
    QFETCH(bool, click);
    constexpr QRgb kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kLime = 0xFF00FF00, kFuchsia = 0xFFFF00FF;
    TForm1 form;
    form.Data().Open(SeriesFromDataSet(*ParseDataSet(kSameNames, QStringLiteral("same.json")).DataSet), QString());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(form.Ostrel1->Painted && !form.Ostrel1->RepaintPending());
    QTRY_VERIFY(form.Ostrel2->Painted && !form.Ostrel2->RepaintPending());
    const QImage before = form.Ostrel2->ScreenImage();
    QVERIFY(Shows(before, kRed) && Shows(before, kBlue));
    QVERIFY(!Shows(before, kLime) && !Shows(before, kFuchsia));

    if (click)
      QTest::mouseClick(form.Ostrel1, Qt::LeftButton, {}, BarPoint(form.Ostrel1, 2, 45));
    else
      form.Timer1Timer(form.Timer1);
    QCOMPARE(form.Ostrel1->CurrentBar(), 2);
    QCOMPARE(form.Ostrel2->Title(), QStringLiteral("Composition Of Solid solution"));
    QCOMPARE(form.Ostrel2->Bars(), 2);
    QCOMPARE(Values(form.Ostrel2), (QList<float>{70, 30}));

    // What the window shows once the event loop has run: the second phase's
    // components, the same picture as a paint of the records now.
    QTest::qWait(50);
    QTRY_VERIFY(!form.Ostrel2->RepaintPending());
    const QImage shown = form.Ostrel2->ScreenImage();
    QVERIFY(Shows(shown, kLime) && Shows(shown, kFuchsia));
    QVERIFY(!Shows(shown, kRed) && !Shows(shown, kBlue));
    form.Ostrel2->PaintNow();
    QCOMPARE(form.Ostrel2->ScreenImage(), shown);

    // 45 % up the plot (between two grid lines) lies inside SiO2's fill at 70, not
    // at 20: the call-out names the value of the bar under the cursor.
    const QPoint at = BarPoint(form.Ostrel2, 1, 45);
    QCOMPARE(shown.pixel(at), kLime);
    TDrawTrace trace;
    QTest::mousePress(form.Ostrel2, Qt::RightButton, {}, at);
    QCOMPARE(Texts(trace), QStringList{QStringLiteral("SiO2, 70.00")});
    QTest::mouseRelease(form.Ostrel2, Qt::RightButton, {}, at);
  }

  // A set with fewer phases than the selected one selects phase 1 and refills the
  // lower chart with it; a set that has the selected phase keeps it, and the unit.
  void selectionAcrossDataSets() {
    TForm1 form;
    const TDataSet two = *ParseDataSet(kTwoPhases, QStringLiteral("two.json")).DataSet;
    form.RadioGroup1->Button(1)->click();
    form.Ostrel1->SetCurrentBar(5);
    form.Data().Open(SeriesFromDataSet(two), QString());
    QCOMPARE(form.Ostrel1->CurrentBar(), 1);
    QCOMPARE(form.Ostrel2->Title(), QStringLiteral("Composition Of Melt"));
    QCOMPARE(Names(form.Ostrel2), (QStringList{"SiO2", "Al2O3", "CaO"}));
    QCOMPARE(Values(form.Ostrel2), (QList<float>{35, 45, 20}));

    form.Ostrel1->SetCurrentBar(2);
    form.Data().Open(SeriesFromDataSet(CompiledInDataSet()), QString());
    QCOMPARE(form.Ostrel1->CurrentBar(), 2);
    QCOMPARE(form.RadioGroup1->ItemIndex(), 1);
    QCOMPARE(form.Ostrel1->Title(), QStringLiteral("Соотношение фаз при T=1200C"));
    QCOMPARE(form.SpinEdit2->Value(), 1000);
    QCOMPARE(form.Ostrel2->Title(), QStringLiteral("Composition Of (Zr,U,Ca)O2 (тетр.) тв.р-р."));
    QCOMPARE(Values(form.Ostrel2), (QList<float>{10.71f, 89.29f}));
  }

  // A data set beyond the chart's 16 records, built in code (the reader refuses
  // one): the first 16 phases and components show, nothing reaches past the records.
  void oversizedSetInCode() {
    TDataSet big;
    big.Title = QStringLiteral("big");
    for (int p = 1; p <= 20; ++p) {
      TDataPhase phase{{QStringLiteral("P%1").arg(p), 0x00808080, 5, 5, 5, 5}, {}};
      for (int j = 1; j <= 20; ++j) phase.Components.push_back({QStringLiteral("C%1").arg(j), 0x00FF0000, 1, 2, 3, 4});
      big.Phases.push_back(phase);
    }
    TForm1 form;
    form.Data().Open(SeriesFromDataSet(big), QString());
    QCOMPARE(form.Ostrel1->Bars(), 16);
    QCOMPARE(form.Ostrel1->Items[15].Name.Str(), QStringLiteral("P16"));
    QCOMPARE(form.Ostrel2->Bars(), 16);
    QCOMPARE(form.Ostrel2->Items[15].Name.Str(), QStringLiteral("C16"));
    form.Ostrel1->SetCurrentBar(16);
    QCOMPARE(form.Ostrel2->Title(), QStringLiteral("Composition Of P16"));
    form.Timer1Timer(form.Timer1);
    QCOMPARE(form.Ostrel1->CurrentBar(), 1);
  }

  // A refused file: the message reaches the user, the window keeps its data set and
  // title. An accepted one puts the file's name before the stored title.
  void openRefusedThenAccepted() {
    TFixture f;
    const QString bad = f.Path("bad.json");
    Write(bad, QByteArray(kTwoPhases).replace("\"mass\": 45", "\"mass\": 145"));
    QVERIFY(!f.Open(bad));
    QCOMPARE(f.Reports,
             QStringList{bad + ": phase 1, component 2: \"mass\" is 145; a share lies from 0 to 100"});
    QCOMPARE(f.Form.Ostrel1->Bars(), 5);
    QCOMPARE(f.Form.DataSet(), CompiledInDataSet());
    QCOMPARE(f.Form.Caption(), TForm1::StoredCaption());
    QVERIFY(f.Files->Path().isEmpty());

    const QString good = f.Path("two.json");
    Write(good, kTwoPhases);
    f.Files->AskOpenPath = [&] { return good; };
    f.Files->OpenAction()->trigger();
    QVERIFY(f.Files->WaitForReading());
    QCOMPARE(f.Form.Ostrel1->Bars(), 2);
    QCOMPARE(f.Form.Caption(), QStringLiteral("two.json — ") + TForm1::StoredCaption());
    QCOMPARE(f.Reports.size(), 1);
  }

  // The file replaced by a rename (twice: the watch must survive the first), then
  // rewritten badly: the good data stays on screen and the message is reported once.
  // The selected phase and the unit stay where they exist.
  void reloadOnRename() {
    TFixture f;
    const QString path = f.Path("live.json");
    Write(path, kTwoPhases);
    QVERIFY(f.Open(path));
    f.Form.Ostrel1->SetCurrentBar(2);
    f.Form.RadioGroup1->Button(1)->click();

    ReplaceByRename(path, QByteArray(kTwoPhases).replace("Crystal", "Crystal B"));
    QTRY_COMPARE_WITH_TIMEOUT(f.Form.Ostrel1->Items[1].Name.Str(), QStringLiteral("Crystal B"), 10000);
    QCOMPARE(f.Form.Ostrel1->CurrentBar(), 2);
    QCOMPARE(f.Form.Ostrel2->Title(), QStringLiteral("Composition Of Crystal B"));
    QCOMPARE(f.Form.RadioGroup1->ItemIndex(), 1);
    QCOMPARE(f.Form.Ostrel1->Items[1].Value, 44.5f);

    ReplaceByRename(path, QByteArray(kTwoPhases).replace("Crystal", "Crystal C"));
    QTRY_COMPARE_WITH_TIMEOUT(f.Form.Ostrel1->Items[1].Name.Str(), QStringLiteral("Crystal C"), 10000);

    ReplaceByRename(path, QByteArray(kTwoPhases).replace("\"mol\": 30,", "\"mol\": -30,"));
    QTRY_COMPARE_WITH_TIMEOUT(f.Reports.size(), 1, 10000);
    QCOMPARE(f.Reports.first(), path + ": phase 2: \"mol\" is -30; a share lies from 0 to 100");
    QCOMPARE(f.Form.Ostrel1->Items[1].Name.Str(), QStringLiteral("Crystal C"));
    QCOMPARE(f.Form.Ostrel1->Bars(), 2);

    // Mended in place (no rename): the watch is still on, and F5 reads it too.
    Write(path, QByteArray(kTwoPhases).replace("Crystal", "Crystal D"));
    QTRY_COMPARE_WITH_TIMEOUT(f.Form.Ostrel1->Items[1].Name.Str(), QStringLiteral("Crystal D"), 10000);
    Write(path, QByteArray(kTwoPhases).replace("Crystal", "Crystal E"));
    f.Files->ReloadAction()->trigger();
    QVERIFY(f.Files->WaitForReading());
    QCOMPARE(f.Form.Ostrel1->Items[1].Name.Str(), QStringLiteral("Crystal E"));
    QCOMPARE(f.Reports.size(), 1);
  }

  // Other sequences of events on the open file, one step at a time: "good X" writes
  // the file in place with phase 2 named X, which must show; "bad" writes a refused
  // file in place, which must be reported once more (every bad save, not only the
  // first); "remove" deletes the file, which is no refusal and keeps the data shown,
  // and a file written anew after it must load. Once the steps are over, nothing more
  // is read or reported: a second later the reports are still one per bad save.
  void reloadSequences_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("bad, good, bad") << QStringList{"bad", "good B", "bad"};
    QTest::newRow("removed, then written anew") << QStringList{"remove", "good B"};
    QTest::newRow("removed, then written anew badly, then mended")
        << QStringList{"remove", "bad", "good C"};
  }
  void reloadSequences() {
    QFETCH(QStringList, steps);
    TFixture f;
    const QString path = f.Path("live.json");
    Write(path, kTwoPhases);
    QVERIFY(f.Open(path));
    auto shown = [&] { return f.Form.Ostrel1->Items[1].Name.Str(); };
    QString name = QStringLiteral("Crystal");
    int bad = 0;
    for (const QString& step : steps) {
      if (step.startsWith(QLatin1String("good "))) {
        name = step.mid(5);
        Write(path, QByteArray(kTwoPhases).replace("Crystal", name.toUtf8()));
        QTRY_COMPARE_WITH_TIMEOUT(shown(), name, 10000);
      } else if (step == QLatin1String("bad")) {
        Write(path, QByteArray(kTwoPhases).replace("\"mol\": 30,", "\"mol\": -30,"));
        ++bad;
        QTRY_COMPARE_WITH_TIMEOUT(f.Reports.size(), bad, 10000);
        QCOMPARE(f.Reports.last(), path + ": phase 2: \"mol\" is -30; a share lies from 0 to 100");
      } else {
        QVERIFY(QFile::remove(path));
        // Long past the 200 ms in which a change settles: the file written next
        // must be found by the watch, not by a reading already under way.
        QTest::qWait(1000);
      }
      QCOMPARE(shown(), name);
      QCOMPARE(f.Reports.size(), bad);
    }
    QTest::qWait(1000);
    QCOMPARE(f.Reports.size(), bad);
    QCOMPARE(shown(), name);
  }

  // A .json file dropped on the window opens; other drops are not accepted.
  void dropOpens() {
    TFixture f;
    const QString path = f.Path("dropped.json");
    Write(path, kTwoPhases);
    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(f.Path("picture.png"))});
    QDragEnterEvent refused(QPoint(400, 300), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.Form, &refused);
    QVERIFY(!refused.isAccepted());

    QVERIFY(DropFile(f.Form, path));
    QTRY_COMPARE(f.Form.Ostrel1->Bars(), 2);
    QCOMPARE(f.Files->Path(), QFileInfo(path).absoluteFilePath());
  }

  // Ctrl+C on the compiled-in set with phase 3 selected, pressed on the shown
  // window: the phases, then phase 3's components, as a spreadsheet pastes them,
  // with the default locale's decimal point (a Russian spreadsheet reads "53,73").
  void copyCompiledIn_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("point");
    QTest::newRow("C") << QLocale::c() << ".";
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << ",";
  }
  void copyCompiledIn() {
    QFETCH(QLocale, locale);
    QFETCH(QString, point);
    QLocale::setDefault(locale);
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    TFixture f;
    f.Form.Ostrel1->SetCurrentBar(3);
    f.Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Form));
    QApplication::clipboard()->clear();
    QTest::keyClick(&f.Form, Qt::Key_C, Qt::ControlModifier);
    const QString header = "\tмол.%\tмасс.%\tмол.% при 1000 C\tмасс.% при 1000 C\n";
    // The numbers take the row's decimal point; the names keep theirs.
    auto line = [&](const QString& name, QString numbers) {
      return name + "\t" + numbers.replace(QLatin1Char('.'), point) + "\n";
    };
    const QString expected = "Фаза" + header +
                             line("Жидкость", "53.73\t34.97\t7.6\t2.8") +
                             line("(Zr,U,Ca)O2 (тетр.) тв.р-р.", "14.17\t17.33\t0\t0") +
                             line("0.25Na2ZrSiO5", "7.52\t4.31\t8.02\t4.6") +
                             line("0.5(Ca,Fe,Mg)BO2.5 тв.р-р.", "8.47\t4.01\t9.5\t4.46") +
                             line("Уранит (U,Zr,Ca,Fe,Mg)O2 тв.р-р.", "16.11\t39.39\t18.58\t46.91") +
                             "\n"
                             "Компонент (0.25Na2ZrSiO5)" + header +
                             line("NaO0.5", "50\t25.27\t50\t25.27") +
                             line("SiO2", "25\t24.5\t25\t24.5") +
                             line("ZrO2", "25\t50.24\t25\t50.24") + "\n";
    // The title above, the other phases' components below, in their order.
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(f.Files->CopyText(), copied);
    const QString title = CompiledInDataSet().Title + "\n";
    QVERIFY2(copied.startsWith(title + expected), qPrintable(copied));
    QStringList blocks;
    for (const QString& l : copied.mid(title.size() + expected.size()).split('\n'))
      if (l.startsWith("Компонент")) blocks << l.section('\t', 0, 0);
    QCOMPARE(blocks, (QStringList{"Компонент (Жидкость)", "Компонент ((Zr,U,Ca)O2 (тетр.) тв.р-р.)",
                                  "Компонент (0.5(Ca,Fe,Mg)BO2.5 тв.р-р.)",
                                  "Компонент (Уранит (U,Zr,Ca,Fe,Mg)O2 тв.р-р.)"}));
  }

  // The copied table: header rows name the reference temperature; the locale's
  // decimal point; the selected phase's components first, after an empty line.
  void copiedText() {
    TDataSet set{QString(), 1000, {}};
    for (const char* name : {"P1", "P2"})
      set.Phases.push_back({{name, 0x00008000, 5.25f, 6, 7, 8},
                            {{"C1", 0x00FFFF00, 1, 2, 3, 4}, {"C2", 0x00FFFF00, 1, 2, 3, 4}}});
    const QString header = "\tмол.%\tмасс.%\tмол.% при 1000 C\tмасс.% при 1000 C\n";
    const QString components = header + "C1\t1\t2\t3\t4\nC2\t1\t2\t3\t4\n";
    QCOMPARE(DataSetAsText(set, 2, QLocale::c()),
             "Фаза" + header + "P1\t5.25\t6\t7\t8\nP2\t5.25\t6\t7\t8\n\nКомпонент (P2)" + components +
                 "\nКомпонент (P1)" + components);
    // No phase selected: every phase's components in order; a phase without any (absent
    // at the shown temperature) has no block.
    set.Phases[1].Components.clear();
    QCOMPARE(DataSetAsText(set, 0, QLocale(QLocale::Russian)),
             "Фаза" + header + "P1\t5,25\t6\t7\t8\nP2\t5,25\t6\t7\t8\n\nКомпонент (P1)" + components);
  }

  // Ctrl+C, then Ctrl+V: the copy reads back as what was shown, in either language's
  // header words and with either decimal point. The compiled-in set comes back as a
  // single data set (names, shares, reference values, title; colours are the
  // palette's, a copy names none); a series from a table comes back whole, every
  // number the same float, on the states it was copied on.
  void copyPasted_data() {
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("series");
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QTest::newRow("compiled-in, ru, decimal comma") << TLanguage::Russian << russian << false;
    QTest::newRow("compiled-in, en, decimal point") << TLanguage::English << QLocale::c() << false;
    QTest::newRow("series, ru, decimal point") << TLanguage::Russian << QLocale::c() << true;
    QTest::newRow("series, en, decimal comma") << TLanguage::English << russian << true;
  }
  void copyPasted() {
    QFETCH(TLanguage, language);
    QFETCH(QLocale, locale);
    QFETCH(bool, series);
    const std::unique_ptr<QTranslator> translator(InstallLanguage(language));
    QLocale::setDefault(locale);
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    TFixture f;
    // slag.csv gives mass only: the mol shares are computed, far from round numbers.
    const TDataSeriesResult slag = ReadDataFile(QStringLiteral(PHASE_SOURCE_DIR "/data/examples/slag.csv"));
    QVERIFY2(slag.Series, qPrintable(slag.Error));
    if (series) f.Files->Show(*slag.Series, QString(), 5, 2);
    f.Form.Ostrel1->SetCurrentBar(2);
    const QString copied = f.Files->CopyText();
    QVERIFY(IsCopiedTable(copied));
    f.Files->Show(series ? CompiledInDataSet() : *ParseDataSet(kTwoPhases, QStringLiteral("two.json")).DataSet, QString());
    QVERIFY2(f.Paste(copied), qPrintable(f.Reports.join('\n')));
    if (series) {
      QCOMPARE(f.Form.Data().Series(), *slag.Series);
      QCOMPARE(f.Form.Data().Shown(), 5);
      QCOMPARE(f.Form.Data().Reference(), 2);
    } else {
      const std::optional<TDataSet> pasted = DataSetFromSeries(f.Form.Data().Series());
      QVERIFY(pasted);
      QCOMPARE(WithoutColors(*pasted), WithoutColors(CompiledInDataSet()));
    }
    QVERIFY(f.Files->Path().isEmpty());
  }

  // With a comparison shown, Ctrl+C writes both data sets side by side, each column's
  // file named in the header, and nothing of the series; Ctrl+V reads it back as what
  // was shown: the shown values, the comparison's as the reference.
  void copyComparison() {
    QLocale::setDefault(QLocale::c());
    TFixture f;
    const TDataSeriesResult slag = ReadDataFile(QStringLiteral(PHASE_SOURCE_DIR "/data/examples/slag.csv"));
    QVERIFY2(slag.Series, qPrintable(slag.Error));
    TDataSeries other = *slag.Series;
    for (TDataState& state : other.States)
      for (TDataPhase& phase : state.Phases) phase.Row.Mass = phase.Row.Mass / 2;
    f.Files->Show(*slag.Series, f.Path("slag.csv"), 3, 0);
    f.Files->Compare(other, f.Path("other.csv"));
    QVERIFY(f.Form.Data().Comparing());
    const TDataSet shown = f.Form.Data().ShownSet();
    const QString copied = f.Files->CopyText();
    const QString t = QString::number(shown.ReferenceTemperature);
    QVERIFY2(copied.startsWith(shown.Title + "\nФаза\tмол.% (slag.csv)\tмасс.% (slag.csv)\tмол.% при " + t +
                               " C (other.csv)\tмасс.% при " + t + " C (other.csv)\n"),
             qPrintable(copied));
    QVERIFY(!copied.contains("T_C") && !copied.contains("T, C"));
    QVERIFY2(f.Paste(copied), qPrintable(f.Reports.join('\n')));
    const std::optional<TDataSet> pasted = DataSetFromSeries(f.Form.Data().Series());
    QVERIFY(pasted);
    // A reference the comparison lacks is NaN, which equals nothing: compared as text.
    QCOMPARE(pasted->Title + '\n' + DataSetAsText(*pasted, 0, QLocale::c()),
             shown.Title + '\n' + DataSetAsText(shown, 0, QLocale::c()));
  }

  // A copy that does not hold together is refused with one message, and the window
  // keeps what it showed.
  void copyRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString header = "\tмол.%\tмасс.%\tмол.% при 1000 C\tмасс.% при 1000 C\n";
    const QString phases = "Фаза" + header + "A\t60\t50\t1\t2\nB\t40\t50\t\t\n";
    const QString a = "\nКомпонент (A)" + header + "SiO2\t100\t100\t100\t100\n";
    QTest::newRow("a phase without its components")
        << phases + a << "line 3: phase \"B\" has no block of its components";
    QTest::newRow("components of a phase not listed")
        << phases + a + "\nКомпонент (C)" + header + "SiO2\t100\t100\t\t\n"
        << "line 8: components of phase \"C\", which the block of phases does not list (or lists fewer times)";
    QTest::newRow("a share out of range")
        << "Фаза" + header + "A\t160\t50\t1\t2\n"
        << "line 2, column 2: \"160\" is not a share from 0 to 100 (per cent)";
    QTest::newRow("a block of something else")
        << phases + a + "\nphase\tmol%\nB\t1\n"
        << "line 8: \"phase\" starts no block of a copy; a copy holds the phases, their components and, for a "
           "series, its tables";
    QTest::newRow("the series' table refused as a table file is")
        << phases + a + "\nT_C\tphase\tmol%\tmol%(SiO2)\n1000\tA\t100\n"
        << "line 9, column 4 (header \"mol%(SiO2)\"): the row ends before this column";
  }
  void copyRefused() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    QVERIFY(IsCopiedTable(text));
    TFixture f;
    QVERIFY(!f.Paste(text));
    QCOMPARE(f.Reports, QStringList{"clipboard: " + message});
    QCOMPARE(f.Form.DataSet(), CompiledInDataSet());
  }

  // Ctrl+S writes the window's picture, the same pixels as the snapshot routine.
  void savePicture() {
    TFixture f;
    f.Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Form));
    const QString path = f.Path("window.png");
    f.Files->AskSavePath = [&] { return path; };
    f.Files->SaveAction()->trigger();
    const QImage saved(path);
    QCOMPARE(saved.size(), QSize(772, 565));
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             WindowPicture(&f.Form).convertToFormat(QImage::Format_RGB32));

    QVERIFY(!f.Files->SavePicture(f.Path("no-such-folder/window.png")));
    QCOMPARE(f.Reports.size(), 1);
    QVERIFY(f.Reports.first().startsWith(f.Path("no-such-folder/window.png") + ": cannot write the picture: "));
  }
};

QTEST_MAIN(TestViewerDataSet)
#include "tst_viewer_dataset.moc"
