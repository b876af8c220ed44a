// The window on a series over temperature, built in code: the data set composed for a
// shown and a reference state, the choice of a state from a spin edit's value, the
// shown-temperature group and the live reference spin edit, a phase absent at the
// shown temperature, the stepping keys from every focused control, selection and unit
// kept, the animation, the copied table; and the controller's data paths that a
// series brings: paste, the drop of a table file, a named pipe in place of a file.
#include "app/ToolOptions.h"
#include "chart/Overview.h"
#include "dataset/DataFile.h"
#include "platform/Bitmap.h"
#include "platform/DrawTrace.h"
#include "tests/ViewerFixture.h"
#include "tests/WriteFile.h"
#include "viewer/CompositionData.h"
#include "viewer/DataSetController.h"
#include "viewer/SeriesView.h"
#include "viewer/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QRadioButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

namespace {

TDataRow Row(const char* name, TDataColor color, float mol, float mass) { return {name, color, mol, mass, 0, 0}; }

// Three states of a slag: the melt at every temperature, a crystal that has melted by
// 1200 °C, a spinel that appears only at 1100 °C. Every state lists all three phases
// in one order (an absent phase: share 0, no components).
TDataSeries Slag() {
  TDataSeries series;
  series.Title = QStringLiteral("Slag");
  series.ReferenceTemperature = 1000;
  const TDataColor melt = 0x000000FF, crystal = 0x00008000, spinel = 0x00FF0000;
  const TDataColor si = 0x0000FFFF, ca = 0x00FFFF00, mg = 0x00FF00FF;
  series.States.push_back({1000,
                           {{Row("Melt", melt, 60, 55), {Row("SiO2", si, 50, 52), Row("CaO", ca, 50, 48)}},
                            {Row("Crystal", crystal, 40, 45), {Row("MgO", mg, 100, 100)}},
                            {Row("Spinel", spinel, 0, 0), {}}}});
  series.States.push_back({1100,
                           {{Row("Melt", melt, 70, 66), {Row("SiO2", si, 45, 47), Row("CaO", ca, 55, 53)}},
                            {Row("Crystal", crystal, 20, 24), {Row("MgO", mg, 100, 100)}},
                            {Row("Spinel", spinel, 10, 10), {Row("MgO", mg, 50, 30), Row("AlO1.5", ca, 50, 70)}}}});
  series.States.push_back({1250,
                           {{Row("Melt", melt, 100, 100), {Row("CaO", ca, 60, 58), Row("SiO2", si, 40, 42)}},
                            {Row("Crystal", crystal, 0, 0), {}},
                            {Row("Spinel", spinel, 0, 0), {}}}});
  return series;
}

// A table of two temperatures in both bases, as a spreadsheet copies it.
const QByteArray kTable =
    "T_C\tphase\tmol%\tmass%\tmol%(SiO2)\tmass%(SiO2)\tmol%(CaO)\tmass%(CaO)\n"
    "1000\tMelt\t100\t100\t50\t51.7\t50\t48.3\n"
    "1100\tMelt\t100\t100\t40\t41.7\t60\t58.3\n";

// Makes a named pipe at path; a test of one fails where the system has none.
void MakeFifo(const QString& path) { QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }

}  // namespace

class TestViewerSeries : public QObject {
  Q_OBJECT

 private slots:
  // The data set the form is given: the shown state's values, the reference state's
  // same-named phase and component as Ref (NoReference where it has none, or the
  // phase is absent there: absent, never 0), the title naming the shown temperature.
  void shownDataSet_data() {
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("reference");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<float>>("phaseRef");       // MolRef of Melt, Crystal, Spinel
    QTest::addColumn<QList<float>>("meltComponents");  // Mol, MassRef of the melt's first component
    QTest::newRow("1100 against 1000") << 1 << 0 << "Slag, T=1100 °C" << QList<float>{60, 40, NoReference}
                                       << QList<float>{45, 52};
    QTest::newRow("1000 against 1100") << 0 << 1 << "Slag, T=1000 °C" << QList<float>{70, 20, 10}
                                       << QList<float>{50, 47};
    // The components in another order at 1250 °C: matched by name.
    QTest::newRow("1250 against 1000") << 2 << 0 << "Slag, T=1250 °C" << QList<float>{60, 40, NoReference}
                                       << QList<float>{60, 48};
    QTest::newRow("same state") << 1 << 1 << "Slag, T=1100 °C" << QList<float>{70, 20, 10} << QList<float>{45, 47};
    QTest::newRow("indices clamped") << 7 << -3 << "Slag, T=1250 °C" << QList<float>{60, 40, NoReference}
                                     << QList<float>{60, 48};
  }
  void shownDataSet() {
    QFETCH(int, shown);
    QFETCH(int, reference);
    QFETCH(QString, title);
    QFETCH(QList<float>, phaseRef);
    QFETCH(QList<float>, meltComponents);
    const TDataSeries series = Slag();
    const TDataSet set = ShownDataSet(series, shown, reference);
    QCOMPARE(set.Title, title);
    QCOMPARE(set.Phases.size(), 3u);
    const TDataState& state = series.States[static_cast<std::size_t>(std::clamp(shown, 0, 2))];
    for (std::size_t p = 0; p < 3; ++p) {
      QCOMPARE(set.Phases[p].Row.Name, state.Phases[p].Row.Name);
      QCOMPARE(set.Phases[p].Row.Mol, state.Phases[p].Row.Mol);
      QCOMPARE(set.Phases[p].Row.MolRef, phaseRef[static_cast<qsizetype>(p)]);
      QCOMPARE(set.Phases[p].Components.size(), state.Phases[p].Components.size());
    }
    QCOMPARE(set.Phases[0].Components[0].Mol, meltComponents[0]);
    QCOMPARE(set.Phases[0].Components[0].MassRef, meltComponents[1]);
    QCOMPARE(set.ReferenceTemperature, int(series.States[static_cast<std::size_t>(std::clamp(reference, 0, 2))].Temperature));
  }

  // A single set with explicit reference values comes back as it was; a series with
  // no title gets the compiled-in title's words; a fractional temperature keeps its
  // decimals.
  void shownTitles() {
    QVERIFY(ShownDataSet(SeriesFromDataSet(CompiledInDataSet()), 3, 3) == CompiledInDataSet());
    TDataSeries series = Slag();
    series.Title.clear();
    series.States[1].Temperature = 1050.5;
    QCOMPARE(ShownDataSet(series, 0, 0).Title, QStringLiteral("Соотношение фаз при T=1000C"));
    QCOMPARE(ShownDataSet(series, 1, 0).Title, QStringLiteral("Соотношение фаз при T=1050.5C"));
    QCOMPARE(ShownDataSet(series, 0, 1).ReferenceTemperature, 1051);  // rounded half away
  }

  // A spin edit's value to a state: a step (one increment off the current state's
  // whole degrees) goes to the neighbour however far; a typed value snaps to the
  // nearest state.
  void chooseState_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("increment");
    QTest::addColumn<int>("expected");
    // Temperatures 1000, 1050, 1200, 1600.
    QTest::newRow("step up, far neighbour") << 1 << 1100 << 50 << 2;
    QTest::newRow("step down") << 2 << 1150 << 50 << 1;
    QTest::newRow("step down at the first") << 0 << 950 << 50 << 0;
    QTest::newRow("step up at the last") << 3 << 1650 << 50 << 3;
    QTest::newRow("typed between, nearer the lower") << 0 << 1120 << 50 << 1;
    QTest::newRow("typed between, nearer the upper") << 0 << 1130 << 50 << 2;
    QTest::newRow("typed halfway: the lower") << 3 << 1400 << 50 << 2;
    QTest::newRow("typed below all") << 2 << -273 << 50 << 0;
    QTest::newRow("typed on a state") << 0 << 1600 << 50 << 3;
    QTest::newRow("no current state") << -1 << 1060 << 50 << 1;
  }
  void chooseState() {
    QFETCH(int, current);
    QFETCH(int, value);
    QFETCH(int, increment);
    QFETCH(int, expected);
    QCOMPARE(ChooseState({1000, 1050, 1200, 1600}, current, value, increment), expected);
  }

  void increments() {
    QCOMPARE(TemperatureIncrement({1000, 1050, 1200, 1600}), 50);
    QCOMPARE(TemperatureIncrement({1000}), 1);
    QCOMPARE(TemperatureIncrement({1000, 1000.25}), 1);
    QCOMPARE(ChooseState({}, 0, 1000, 1), -1);
  }

  // The series in the window: the group appears, both spin edits span the series,
  // the title names the shown temperature; choosing another shown temperature keeps
  // the selected phase and the unit; a reference moved through SpinEdit2 changes the
  // marks' values; a single data set afterwards puts everything back as built.
  void seriesInWindow() {
    TFixture f;
    QVERIFY(f.Form.GroupBox4->isHidden());
    f.Files->Show(Slag(), QString());
    QVERIFY(!f.Form.GroupBox4->isHidden());
    QCOMPARE(f.Form.Data().Shown(), 2);  // the highest temperature
    QCOMPARE(f.Form.Data().Reference(), 0);
    QCOMPARE(f.Form.Ostrel1->Title(), QStringLiteral("Slag, T=1250 °C"));
    for (TSpinEdit* edit : {f.Form.SpinEdit2, f.Form.SpinEdit3}) {
      QVERIFY(!edit->ReadOnly());
      QCOMPARE(edit->MinValue(), 1000);
      QCOMPARE(edit->MaxValue(), 1250);
      QCOMPARE(edit->Increment(), 100);
    }
    QCOMPARE(f.Form.SpinEdit3->Value(), 1250);
    QCOMPARE(f.Form.SpinEdit2->Value(), 1000);

    f.Form.RadioGroup1->Button(1)->click();
    f.Form.Ostrel1->SetCurrentBar(3);
    f.Form.SpinEdit3->stepBy(-1);  // the arrow: 1150, a step to 1100
    QCOMPARE(f.Form.Data().Shown(), 1);
    QCOMPARE(f.Form.SpinEdit3->Value(), 1100);
    QCOMPARE(f.Form.Ostrel1->Title(), QStringLiteral("Slag, T=1100 °C"));
    QCOMPARE(f.Form.Ostrel1->CurrentBar(), 3);
    QCOMPARE(f.Form.RadioGroup1->ItemIndex(), 1);
    QCOMPARE(Values(f.Form.Ostrel1), (QList<float>{66, 24, 10}));
    // Spinel does not exist at the reference temperature: no reference value.
    QCOMPARE(Values(f.Form.Ostrel1, true).mid(0, 2), (QList<float>{55, 45}));
    QVERIFY(!HasReference(f.Form.Ostrel1->Items[2].SecondValue));
    QCOMPARE(Names(f.Form.Ostrel2), (QStringList{"MgO", "AlO1.5"}));
    QCOMPARE(Values(f.Form.Ostrel2), (QList<float>{30, 70}));

    // Typed between 1000 and 1100, nearer 1100: snaps there.
    f.Form.SpinEdit2->setValue(1070);
    QCOMPARE(f.Form.Data().Reference(), 1);
    QCOMPARE(f.Form.SpinEdit2->Value(), 1100);
    QCOMPARE(Values(f.Form.Ostrel1, true), (QList<float>{66, 24, 10}));
    QCOMPARE(Values(f.Form.Ostrel2, true), (QList<float>{30, 70}));
    // Typed near the reference it already has: back on it.
    f.Form.SpinEdit2->setValue(1090);
    QCOMPARE(f.Form.SpinEdit2->Value(), 1100);
    QCOMPARE(f.Form.Data().Reference(), 1);

    f.Files->Show(CompiledInDataSet(), QString());
    QVERIFY(f.Form.GroupBox4->isHidden());
    QVERIFY(f.Form.SpinEdit2->ReadOnly());
    QCOMPARE(f.Form.SpinEdit2->Increment(), 100);
    QCOMPARE(f.Form.SpinEdit2->Value(), 1000);
    QCOMPARE(f.Form.Ostrel1->Title(), CompiledInTitle);
    QCOMPARE(f.Form.Ostrel2->Caption(), QStringLiteral("Массовая доля в %"));
  }

  // A phase the user selects where it is absent: no bars and a caption that says
  // so; at a temperature where it exists, its bars and the unit's caption return.
  // When the shown temperature moves to where the selected phase is absent, the
  // phase with the largest share there is selected instead.
  void absentPhase() {
    TFixture f;
    f.Files->Show(Slag(), QString(), 1, 0);
    f.Form.Ostrel1->SetCurrentBar(2);  // Crystal
    QCOMPARE(f.Form.Ostrel2->Bars(), 1);
    f.Choose(2, 0);  // 1250: only Melt
    QCOMPARE(f.Form.Ostrel1->CurrentBar(), 1);
    QCOMPARE(f.Form.Ostrel2->Title(), QStringLiteral("Composition Of Melt"));
    QCOMPARE(Names(f.Form.Ostrel2), (QStringList{"CaO", "SiO2"}));
    f.Form.Ostrel1->SetCurrentBar(2);
    QCOMPARE(f.Form.Ostrel2->Bars(), 0);
    QCOMPARE(f.Form.Ostrel2->Title(), QStringLiteral("Composition Of Crystal"));
    QCOMPARE(f.Form.Ostrel2->Caption(), QStringLiteral("Фазы нет при T=1250C"));
    f.Form.Ostrel1->SetCurrentBar(1);
    QCOMPARE(f.Form.Ostrel2->Bars(), 2);
    QCOMPARE(f.Form.Ostrel2->Caption(), QStringLiteral("Мольная доля в %"));
    f.Form.Ostrel1->SetCurrentBar(3);
    QCOMPARE(f.Form.Ostrel2->Bars(), 0);
    f.Choose(1, 0);  // 1100: Spinel exists, and stays selected
    QCOMPARE(f.Form.Ostrel1->CurrentBar(), 3);
    QCOMPARE(f.Form.Ostrel2->Caption(), QStringLiteral("Мольная доля в %"));
    QCOMPARE(Names(f.Form.Ostrel2), (QStringList{"MgO", "AlO1.5"}));

    // The animation steps through every phase, the absent ones too, and paints. At
    // 1000 °C Spinel is gone: Melt, the largest, is selected first.
    f.Choose(0, 2);
    QCOMPARE(f.Form.Ostrel1->CurrentBar(), 1);
    f.Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Form));
    QList<int> bars;
    for (int step = 0; step < 3; ++step) {
      f.Form.Timer1Timer(nullptr);
      f.Form.Ostrel2->PaintNow();
      bars << f.Form.Ostrel2->Bars();
    }
    QCOMPARE(bars, (QList<int>{1, 0, 2}));
  }

  // A cooling path whose first phase (by first appearance from the coldest state) is
  // gone at the top, where the window opens: the phase that is there is selected and
  // the lower chart shows its make-up; in mass % the larger share by mass wins.
  void opensOnPresentPhase_data() {
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QList<float>>("values");
    QTest::newRow("mol %") << 0 << 3 << QList<float>{35, 65};
    QTest::newRow("mass %") << 1 << 2 << QList<float>{100};
  }
  void opensOnPresentPhase() {
    QFETCH(int, unit);
    QFETCH(int, selected);
    QFETCH(QList<float>, values);
    TFixture f;
    if (unit) f.Form.RadioGroup1->Button(1)->click();
    // At 1300 °C: Melt 60 mol % but 45 mass %, Periclase 40 mol % but 55 mass %.
    const QByteArray cooling = "T_C\tphase\tmol%\tmass%\tmol%(SiO2)\tmol%(CaO)\tmol%(MgO)\n"
                               "1000\tWollastonite\t100\t100\t50\t50\t0\n"
                               "1300\tPericlase\t40\t55\t0\t0\t100\n"
                               "1300\tMelt\t60\t45\t35\t65\t0\n";
    QVERIFY2(f.Paste(QString::fromUtf8(cooling)), qPrintable(f.Reports.join('\n')));
    QCOMPARE(Names(f.Form.Ostrel1), (QStringList{"Wollastonite", "Periclase", "Melt"}));
    QCOMPARE(f.Form.Ostrel1->CurrentBar(), selected);
    QCOMPARE(Values(f.Form.Ostrel2), values);
    // The overview reads its values out in the unit shown, short ("32.50 мол.%").
    QCOMPARE(f.Form.Overview1->UnitText(), QString::fromUtf8(unit ? "масс.%" : "мол.%"));
    // The user's choice stays while its phase exists: Wollastonite selected at
    // 1000 °C, then back at 1300 °C, where it is gone.
    f.Form.Data().ShowState(0);
    QCOMPARE(f.Form.Ostrel1->CurrentBar(), 1);
    f.Form.Data().ShowState(1);
    QCOMPARE(f.Form.Ostrel1->CurrentBar(), selected);
    f.Form.Ostrel1->SetCurrentBar(1);
    f.Form.Data().ShowState(0);
    QCOMPARE(f.Form.Ostrel1->CurrentBar(), 1);
    QCOMPARE(Names(f.Form.Ostrel2), (QStringList{"SiO2", "CaO"}));
  }

  // A path of pressure and temperature (every temperature once): the upper chart's
  // title names each state's pressure, in the file's unit, as the state is shown.
  void pressureInTitle() {
    TFixture f;
    const QString path = f.Path("path.csv");
    Write(path, "point[#],X[0.0-1.0],P[kbar],T[\xC2\xB0" "C],phase,mode[mol%],mode[wt%],SiO2[mol%],SiO2[wt%]\n"
                "1,0.0,5.0,1200.0,liq,100.0,100.0,100.0,100.0\n"
                "2,0.0,8.5,1100.0,liq,100.0,100.0,100.0,100.0\n");
    QVERIFY2(f.Open(path), qPrintable(f.Reports.join('\n')));
    f.Form.Data().ShowState(1);
    QVERIFY2(f.Form.Ostrel1->Title().endsWith(QStringLiteral("T=1200C, P=5 kbar")), qPrintable(f.Form.Ostrel1->Title()));
    f.Form.Data().ShowState(0);
    QVERIFY2(f.Form.Ostrel1->Title().endsWith(QStringLiteral("T=1100C, P=8.5 kbar")), qPrintable(f.Form.Ostrel1->Title()));
    // A table names no pressure: the title is the data set's own.
    QVERIFY(f.Paste(QString::fromUtf8(kTable)));
    QCOMPARE(f.Form.Ostrel1->Title(), f.Form.DataSet().Title);
  }

  // A file's phase name of the 50 characters allowed: the lower chart's title is drawn
  // within the plot's width, ending in an ellipsis, and so never under the legend; the
  // title itself (the accessible name reads it) and the call-out keep the whole name.
  // A short name is drawn whole, and the compiled-in set's titles are never shortened.
  void longPhaseName() {
    TFixture f;
    const QString name = QStringLiteral("Clinopyroxene solid solution, calcium-rich branch");  // 49
    const QString longName = name + QLatin1Char('X');
    QCOMPARE(longName.size(), 50);
    QVERIFY(!f.Form.Ostrel2->FitTitle());
    QVERIFY2(f.Paste(QStringLiteral("T_C\tphase\tmol%\tmol%(SiO2)\n1000\t%1\t100\t100\n"
                                    "1100\tMelt\t100\t100\n").arg(longName)),
             qPrintable(f.Reports.join('\n')));
    f.Form.Data().ShowState(0);
    f.Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Form));
    QCOMPARE(f.Form.Ostrel2->Title(), QStringLiteral("Composition Of ") + longName);
    QVERIFY(f.Form.Ostrel2->FitTitle());

    TOstrel* chart = f.Form.Ostrel2;
    const auto titleDrawn = [chart] {
      TDrawTrace trace;
      chart->PaintNow();
      for (const TTraceEntry& entry : trace.Of(TTraceOp::TextOut))
        if (entry.Text.startsWith(QStringLiteral("Composition Of"))) return entry;
      return TTraceEntry{};
    };
    TDrawTrace trace;
    chart->PaintNow();
    TTraceEntry drawn;
    for (const TTraceEntry& entry : trace.Of(TTraceOp::TextOut))
      if (entry.Text.startsWith(QStringLiteral("Composition Of"))) drawn = entry;
    QVERIFY(drawn.Text.endsWith(QChar(0x2026)));
    QVERIFY(longName.startsWith(drawn.Text.mid(15).chopped(1)));
    // Its width in its own font: it ends left of the legend's frame (the first rectangle
    // right of the plot), and starts within the chart.
    TBitmap measure;
    *measure.Canvas->Font = drawn.Font;
    const int width = measure.Canvas->TextWidth(drawn.Text);
    int frameLeft = -1;
    for (const TTraceEntry& entry : trace.Of(TTraceOp::Rectangle))
      if (frameLeft < 0 && entry.Points.at(0).X >= chart->PlotLeft + chart->PlotWidth) frameLeft = entry.Points.at(0).X;
    QVERIFY(frameLeft > 0);
    QVERIFY(drawn.Points.at(0).X >= 0);
    QVERIFY2(drawn.Points.at(0).X + width < frameLeft,
             qPrintable(QStringLiteral("%1 + %2, frame at %3").arg(drawn.Points.at(0).X).arg(width).arg(frameLeft)));

    // The call-out on the upper chart's bar names the whole phase.
    QCOMPARE(f.Form.Ostrel1->Items[0].Name.Str(), longName);

    // A short name fits: drawn whole.
    f.Form.Ostrel1->SetCurrentBar(2);
    QCOMPARE(titleDrawn().Text, QStringLiteral("Composition Of Melt"));
  }

  // Two calculations of one system: the reference values come from the other data
  // set's state at the shown temperature (else the nearest), phases and components
  // matched by name (exactly, else without regard to case); what the other lacks has
  // no reference value. The group and the window title name the other file; it is
  // watched, and a bad rewrite keeps the last good comparison.
  void compareTwoFiles() {
    TFixture f;
    const QString a = f.Path("a.csv"), b = f.Path("b.csv");
    Write(a, "T_C\tphase\tmol%\tmol%(SiO2)\tmol%(CaO)\n"
             "1000\tMelt\t70\t50\t50\n1000\tWollastonite\t30\t50\t50\n"
             "1100\tMelt\t100\t45\t55\n");
    // Another database: "melt" in lower case, no wollastonite, a pseudowollastonite
    // instead, MgO in the melt, and states at 1010 and 1090 °C.
    const QByteArray other = "T_C\tphase\tmol%\tmol%(SiO2)\tmol%(CaO)\tmol%(MgO)\n"
                             "1010\tmelt\t60\t40\t50\t10\n1010\tPseudowollastonite\t40\t50\t50\t0\n"
                             "1090\tmelt\t100\t42\t58\t0\n";
    Write(b, other);
    QVERIFY(f.Open(a));
    f.Form.CheckBox3->SetChecked(true);
    f.Files->OpenComparison(b);
    QVERIFY(f.Files->WaitForReading());
    QVERIFY(f.Form.Data().Comparing());
    QCOMPARE(f.Form.Caption(), QStringLiteral("a.csv ↔ b.csv — ") + TForm1::StoredCaption());
    QCOMPARE(f.Form.GroupBox3->toolTip(), QStringLiteral("Влияния: b.csv"));
    // Shown 1100 °C: compared with the other's 1090 °C state.
    QCOMPARE(f.Form.SpinEdit2->Value(), 1090);
    QVERIFY(f.Form.SpinEdit2->ReadOnly());
    QCOMPARE(Values(f.Form.Ostrel1, true).mid(0, 1), (QList<float>{100}));
    QVERIFY(!HasReference(f.Form.Ostrel1->Items[1].SecondValue));  // no wollastonite there
    QCOMPARE(Names(f.Form.Ostrel2), (QStringList{"SiO2", "CaO"}));
    QCOMPARE(Values(f.Form.Ostrel2, true), (QList<float>{42, 58}));
    // 1000 °C: compared with 1010 °C; the melt's make-up matched by name.
    f.Form.Data().ShowState(0);
    QCOMPARE(f.Form.SpinEdit2->Value(), 1010);
    QCOMPARE(Values(f.Form.Ostrel1, true).mid(0, 1), (QList<float>{60}));
    QCOMPARE(Values(f.Form.Ostrel2, true), (QList<float>{40, 50}));
    // The other file rewritten badly: reported, the comparison stays; mended: reloaded.
    Write(b, "T_C\tphase\n");
    QTRY_COMPARE_WITH_TIMEOUT(f.Reports.size(), 1, 10000);
    QCOMPARE(Values(f.Form.Ostrel2, true), (QList<float>{40, 50}));
    Write(b, QByteArray(other).replace("1010\tmelt\t60\t40", "1010\tmelt\t60\t44"));
    QTRY_COMPARE_WITH_TIMEOUT(Values(f.Form.Ostrel2, true), (QList<float>{44, 50}), 10000);
    // Back to the file's own reference state.
    f.Files->StopCompareAction()->trigger();
    QVERIFY(!f.Form.Data().Comparing());
    QCOMPARE(f.Form.GroupBox3->Caption(), QStringLiteral("Влияния"));
    QCOMPARE(f.Form.Caption(), QStringLiteral("a.csv — ") + TForm1::StoredCaption());
    QVERIFY(!f.Form.SpinEdit2->ReadOnly());
    QCOMPARE(f.Reports.size(), 1);
  }

  // Kelvin that are not whole degrees Celsius: the title, both spin edits and the
  // command line's choice write and read the same hundredths.
  void fractionalTemperatures() {
    TFixture f;
    const QByteArray kelvin = "T_K\tphase\tmol%\tmol%(SiO2)\tmol%(CaO)\n"
                              "1500\tMelt\t100\t50\t50\n1600\tMelt\t100\t40\t60\n1700\tMelt\t100\t30\t70\n";
    QVERIFY2(f.Paste(QString::fromUtf8(kelvin)), qPrintable(f.Reports.join('\n')));
    QCOMPARE(f.Form.Ostrel1->Title(), QStringLiteral("Соотношение фаз при T=1426.85C"));
    QCOMPARE(f.Form.SpinEdit3->text(), QStringLiteral("1426.85"));
    QCOMPARE(f.Form.SpinEdit2->text(), QStringLiteral("1226.85"));
    // The arrow steps to the next state; a typed temperature chooses its state.
    f.Form.SpinEdit3->stepBy(-1);
    QCOMPARE(f.Form.Data().Shown(), 1);
    QCOMPARE(f.Form.SpinEdit3->text(), QStringLiteral("1326.85"));
    QLineEdit* typed = f.Form.SpinEdit2->findChild<QLineEdit*>();
    QVERIFY(typed);
    typed->selectAll();
    QTest::keyClicks(typed, QStringLiteral("1426.85"));
    QTest::keyClick(typed, Qt::Key_Return);
    QCOMPARE(f.Form.Data().Reference(), 2);
    int shown = -1, reference = -1;
    const TDataSeries& series = f.Form.Data().Series();
    QCOMPARE(ChooseStatesByTemperature(series, "k.tsv", "1326.85", "1226.854", &shown, &reference), QString());
    QCOMPARE(shown, 1);
    QCOMPARE(reference, 0);
    QCOMPARE(ChooseStatesByTemperature(series, "k.tsv", "1327", QString(), &shown, &reference),
             QStringLiteral("k.tsv: no state at 1327 °C; the temperatures are 1226.85, 1326.85, 1426.85 °C"));
  }

  // Ctrl+Up / Ctrl+Down step the shown temperature whichever control has the focus,
  // and leave that control's own value alone; at the ends nothing happens.
  void steppingKeys_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("shown spin edit") << "SpinEdit3";
    QTest::newRow("reference spin edit") << "SpinEdit2";
    QTest::newRow("delay spin edit") << "SpinEdit1";
    QTest::newRow("unit") << "RadioGroup1";
    QTest::newRow("check box") << "CheckBox3";
  }
  void steppingKeys() {
    QFETCH(QString, focus);
    TFixture f;
    f.Files->Show(Slag(), QString(), 0, 0);
    f.Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Form));
    const QHash<QString, QWidget*> widgets{{"SpinEdit1", f.Form.SpinEdit1},
                                           {"SpinEdit2", f.Form.SpinEdit2},
                                           {"SpinEdit3", f.Form.SpinEdit3},
                                           {"RadioGroup1", f.Form.RadioGroup1->Button(0)},
                                           {"CheckBox3", f.Form.CheckBox3}};
    QWidget* target = widgets.value(focus);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    QList<int> shown;
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}) {
      QTest::keyClick(target, key, Qt::ControlModifier);
      shown << f.Form.Data().Shown();
    }
    QCOMPARE(shown, (QList<int>{1, 2, 2, 1}));
    QCOMPARE(f.Form.SpinEdit3->Value(), 1100);
    QCOMPARE(f.Form.Data().Reference(), 0);
    QCOMPARE(f.Form.SpinEdit2->Value(), 1000);
    QCOMPARE(f.Form.SpinEdit1->Value(), 1);
    QCOMPARE(f.Form.RadioGroup1->ItemIndex(), 0);
    QVERIFY(!f.Form.CheckBox3->Checked());
  }

  // A single data set has no temperatures to step: the keys do nothing.
  void steppingKeysSingleSet() {
    TFixture f;
    f.Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Form));
    QTest::keyClick(&f.Form, Qt::Key_Up, Qt::ControlModifier);
    QVERIFY(!f.Files->HotterAction()->isEnabled());
    QCOMPARE(f.Form.DataSet(), CompiledInDataSet());
    QCOMPARE(f.Form.Data().Shown(), 0);
  }

  // Ctrl+C with a series: the series' title, the shown state as for a single set (the
  // selected phase's components first), the phase shares against temperature, then
  // the whole series in the own table layout (absent phases have no row).
  void copySeries() {
    QLocale::setDefault(QLocale::c());
    TFixture f;
    f.Files->Show(Slag(), QString(), 1, 0);
    f.Form.Ostrel1->SetCurrentBar(2);
    const QString header = "\tмол.%\tмасс.%\tмол.% при 1000 C\tмасс.% при 1000 C\n";
    QCOMPARE(f.Files->CopyText(),
             "Slag\nФаза" + header + "Melt\t70\t66\t60\t55\nCrystal\t20\t24\t40\t45\nSpinel\t10\t10\t\t\n\n"
             "Компонент (Crystal)" + header + "MgO\t100\t100\t100\t100\n\n"
             "Компонент (Melt)" + header + "SiO2\t45\t47\t50\t52\nCaO\t55\t53\t50\t48\n\n"
             "Компонент (Spinel)" + header + "MgO\t50\t30\t\t\nAlO1.5\t50\t70\t\t\n\n"
             "T, C\tMelt, мол.%\tCrystal, мол.%\tSpinel, мол.%\tMelt, масс.%\tCrystal, масс.%\tSpinel, масс.%\n"
             "1000\t60\t40\t0\t55\t45\t0\n1100\t70\t20\t10\t66\t24\t10\n1250\t100\t0\t0\t100\t0\t0\n\n"
             "T_C\tphase\tmol%\tmass%\tmol%(SiO2)\tmol%(CaO)\tmol%(MgO)\tmol%(AlO1.5)\tmass%(SiO2)\tmass%(CaO)\t"
             "mass%(MgO)\tmass%(AlO1.5)\n"
             "1000\tMelt\t60\t55\t50\t50\t\t\t52\t48\t\t\n1000\tCrystal\t40\t45\t\t\t100\t\t\t\t100\t\n"
             "1100\tMelt\t70\t66\t45\t55\t\t\t47\t53\t\t\n1100\tCrystal\t20\t24\t\t\t100\t\t\t\t100\t\n"
             "1100\tSpinel\t10\t10\t\t\t50\t50\t\t\t30\t70\n1250\tMelt\t100\t100\t40\t60\t\t\t42\t58\t\t\n");
    // The locale's decimal point in the temperatures too.
    TDataSeries series = Slag();
    series.States[1].Temperature = 1050.5;
    QVERIFY(SeriesSharesText(series, QLocale(QLocale::Russian)).contains(QStringLiteral("\n1050,5\t70\t")));
    // Ctrl+C writes both blocks in the default locale, the series block too.
    QLocale::setDefault(QLocale(QLocale::Russian));
    f.Files->Show(series, QString(), 1, 0);
    const QString russian = f.Files->CopyText();
    QLocale::setDefault(QLocale::c());
    QVERIFY2(russian.contains(QStringLiteral("\n1050,5\t70\t")), qPrintable(russian));
    // Without a series, exactly the two blocks.
    f.Files->Show(CompiledInDataSet(), QString());
    QVERIFY(!f.Files->CopyText().contains(QStringLiteral("T, C")));
  }

  // Ctrl+V: a good paste shows the new data set with no file behind it; a bad one is
  // reported and what was shown stays.
  void paste() {
    TFixture f;
    f.Files->Show(Slag(), QString(), 1, 0);
    QApplication::clipboard()->setText(QStringLiteral("{\"format\": \"phase-composition/1\""));
    f.Files->PasteAction()->trigger();
    QVERIFY(!f.Files->WaitForReading());
    QCOMPARE(f.Reports.size(), 1);
    QVERIFY2(f.Reports.first().startsWith(QStringLiteral("clipboard: ")), qPrintable(f.Reports.first()));
    QCOMPARE(f.Form.Ostrel1->Title(), QStringLiteral("Slag, T=1100 °C"));
    QCOMPARE(f.Form.Data().Shown(), 1);

    QFile compiled(QStringLiteral(PHASE_SOURCE_DIR "/data/compiled-in.json"));
    QVERIFY(compiled.open(QIODevice::ReadOnly));
    QApplication::clipboard()->setText(QString::fromUtf8(compiled.readAll()));
    f.Files->PasteAction()->trigger();
    QVERIFY(f.Files->WaitForReading());
    QCOMPARE(f.Reports.size(), 1);
    QCOMPARE(f.Form.DataSet(), CompiledInDataSet());
    QVERIFY(f.Form.GroupBox4->isHidden());
    QCOMPARE(f.Form.Caption(), TForm1::StoredCaption());
    QVERIFY(f.Files->Path().isEmpty());
    QVERIFY(!f.Reload());
  }

  // A table copied from a spreadsheet, pasted: a series of its temperatures.
  void pasteTable() {
    TFixture f;
    QVERIFY2(f.Paste(QString::fromUtf8(kTable)), qPrintable(f.Reports.join('\n')));
    QCOMPARE(f.Form.Data().Series().States.size(), 2u);
    QVERIFY(!f.Form.GroupBox4->isHidden());
    QCOMPARE(f.Form.SpinEdit3->Value(), 1100);
  }

  // Which dropped files the window takes.
  void droppedFile_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("json") << QStringList{"a.json"} << true;
    QTest::newRow("csv") << QStringList{"a.csv"} << true;
    QTest::newRow("tsv, upper case") << QStringList{"A.TSV"} << true;
    QTest::newRow("Perple_X table") << QStringList{"a.phm"} << true;
    QTest::newRow("png") << QStringList{"a.png"} << false;
    QTest::newRow("csv without its dot") << QStringList{"acsv"} << false;
    QTest::newRow("two files") << QStringList{"a.csv", "b.csv"} << false;
  }
  void droppedFile() {
    QFETCH(QStringList, names);
    QFETCH(bool, accepted);
    QList<QUrl> urls;
    for (const QString& name : names) urls << QUrl::fromLocalFile(QStringLiteral("/tmp/") + name);
    QCOMPARE(!DroppedDataFile(urls).isEmpty(), accepted);
  }

  // A dropped .csv opens like Ctrl+O: read by its content (here JSON), watched.
  void dropCsv() {
    TFixture f;
    const QString path = f.Path("dropped.csv");
    QFile compiled(QStringLiteral(PHASE_SOURCE_DIR "/data/compiled-in.json"));
    QVERIFY(compiled.open(QIODevice::ReadOnly));
    Write(path, compiled.readAll().replace("Жидкость", "Расплав"));
    QVERIFY(DropFile(f.Form, path));
    QTRY_COMPARE(f.Form.Ostrel1->Items[0].Name.Str(), QStringLiteral("Расплав"));
    QCOMPARE(f.Files->Path(), QFileInfo(path).absoluteFilePath());
  }

  // A named pipe opened, dropped, or put in place of the watched file: refused at
  // once with the reader's message (no writer ever comes: a read would wait for
  // ever), and what is shown stays.
  void namedPipe() {
    TFixture f;
    const QString fifo = f.Path("pipe.csv");
    MakeFifo(fifo);
    QVERIFY(!f.Open(fifo));
    const QString refusal = fifo + ": cannot read the file: it is a named pipe (FIFO), not a regular file";
    QCOMPARE(f.Reports, QStringList{refusal});

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fifo)});
    QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.Form, &enter);
    QDropEvent drop(QPointF(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.Form, &drop);
    QTRY_COMPARE(f.Reports.size(), 2);
    QCOMPARE(f.Reports.last(), refusal);

    // The watched file deleted and a pipe made in its place; then a regular file again.
    const QString path = f.Path("live.json");
    QFile compiled(QStringLiteral(PHASE_SOURCE_DIR "/data/compiled-in.json"));
    QVERIFY(compiled.open(QIODevice::ReadOnly));
    const QByteArray bytes = compiled.readAll();
    Write(path, bytes);
    QVERIFY(f.Open(path));
    QVERIFY(QFile::remove(path));
    MakeFifo(path);
    QTRY_COMPARE_WITH_TIMEOUT(f.Reports.size(), 3, 10000);
    QCOMPARE(f.Reports.last(), path + ": cannot read the file: it is a named pipe (FIFO), not a regular file");
    QCOMPARE(f.Form.DataSet(), CompiledInDataSet());
    f.Files->ReloadAction()->trigger();
    QVERIFY(!f.Files->WaitForReading());
    QCOMPARE(f.Reports.size(), 4);
    QVERIFY(QFile::remove(path));
    Write(path, QByteArray(bytes).replace("Жидкость", "Расплав"));
    QTRY_COMPARE_WITH_TIMEOUT(f.Form.Ostrel1->Items[0].Name.Str(), QStringLiteral("Расплав"), 10000);
    QCOMPARE(f.Reports.size(), 4);
  }

  // A table file, reloaded after it changed on disk: the shown and reference
  // temperatures stay where the new file still has them, else the nearest states.
  void reloadKeepsTemperatures() {
    TFixture f;
    const QString path = f.Path("series.tsv");
    Write(path, kTable + "1200\tMelt\t100\t100\t30\t31.6\t70\t68.4\n");
    QVERIFY2(f.Open(path), qPrintable(f.Reports.join('\n')));
    f.Choose(1, 2);
    // 1200 is gone: the reference moves to the nearest state, 1250 (1100 lies farther).
    Write(path, kTable + "1250\tMelt\t100\t100\t30\t31.6\t70\t68.4\n");
    QVERIFY(f.Reload());
    QCOMPARE(f.Form.SpinEdit3->Value(), 1100);
    QCOMPARE(f.Form.SpinEdit2->Value(), 1250);

    // Temperatures a whole degree cannot tell apart: an unchanged file reloaded keeps
    // the very states shown, not the first near their rounded temperature.
    const QByteArray close = "T_C\tphase\tmol%\tmol%(SiO2)\tmol%(CaO)\n"
                             "1000.1\tMelt\t100\t50\t50\n1000.4\tMelt\t100\t40\t60\n1100\tMelt\t100\t30\t70\n";
    Write(path, close);
    QVERIFY(f.Reload());
    f.Choose(1, 0);
    QVERIFY(f.Reload());
    QCOMPARE(f.Form.Data().Shown(), 1);
    QCOMPARE(f.Form.Data().Reference(), 0);
    QCOMPARE(Values(f.Form.Ostrel2), (QList<float>{40, 60}));
  }
};

QTEST_MAIN(TestViewerSeries)
#include "tst_viewer_series.moc"
