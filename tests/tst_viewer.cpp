// The viewer's behaviour on the window's components, without showing the window:
// start-up state, unit switch, phase selection, the legend and marks switches,
// animation steps and the split of the chart area.
#include "platform/DrawTrace.h"
#include "viewer/Unit1.h"

#include <QRadioButton>
#include <QTest>

namespace {

struct Expected {
  QString Name;
  TColor Color;
  float Value;
  float SecondValue;
};

void CheckRecords(const TOstrel* chart, const std::vector<Expected>& expected) {
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const TBarRecord& r = chart->Items[static_cast<int>(k)];
    QCOMPARE(r.Name.Str(), expected[k].Name);
    QCOMPARE(r.Color, expected[k].Color);
    QCOMPARE(r.Value, expected[k].Value);
    QCOMPARE(r.SecondValue, expected[k].SecondValue);
  }
}

// Everything a refill of a chart could change.
QStringList Snapshot(const TOstrel* chart) {
  QStringList s{chart->Title(), QString::number(chart->Bars())};
  for (int k = 0; k < kBarRecords; ++k) {
    const TBarRecord& r = chart->Items[k];
    s << QStringLiteral("%1|%2|%3|%4").arg(r.Name.Str()).arg(r.Color).arg(r.Value).arg(r.SecondValue);
  }
  return s;
}

// Phase 1's nine components in mol %.
const std::vector<Expected> kLiquidMol = {
    {"AlO1.5", 0x00FFFF00, 2.88f, 15.0f}, {"BO1.5", 0x0000FF00, 6.29f, 0.0f},  {"CaO", 0x0000FFFF, 14.14f, 0.0f},
    {"FeO", 0x00FF0000, 34.78f, 0.0f},    {"MgO", 0x00008000, 1.95f, 0.0f},    {"NaO0.5", 0x00008080, 5.96f, 33.55f},
    {"SiO2", 0x00808000, 28.49f, 13.68f}, {"UO2", 0x00800000, 4.45f, 0.0f},    {"ZrO2", 0x00000080, 1.06f, 0.0f},
};

const QString kLiquidTitle = QStringLiteral("Composition Of Жидкость");

}  // namespace

class TestViewer : public QObject {
  Q_OBJECT

 private slots:
  void startUp() {
    TForm1 form;
    QCOMPARE(form.Ostrel1->Bars(), 5);
    QCOMPARE(form.Ostrel1->CurrentBar(), 1);
    CheckRecords(form.Ostrel1, {
                                   {"Жидкость", 0x00FF0000, 53.73f, 7.6f},
                                   {"(Zr,U,Ca)O2 (тетр.) тв.р-р.", 0x00008000, 14.17f, 0.0f},
                                   {"0.25Na2ZrSiO5", 0x00008000, 7.52f, 8.02f},
                                   {"0.5(Ca,Fe,Mg)BO2.5 тв.р-р.", 0x00008000, 8.47f, 9.5f},
                                   {"Уранит (U,Zr,Ca,Fe,Mg)O2 тв.р-р.", 0x00008000, 16.11f, 18.58f},
                               });
    // Records past the five phases keep what the chart was created with.
    QCOMPARE(form.Ostrel1->Items[5].Name.Str(), QStringLiteral("Identifier for Bar6"));
    QCOMPARE(form.Ostrel1->Items[15].Value, 50.0f);

    QCOMPARE(form.Ostrel2->Title(), kLiquidTitle);
    QCOMPARE(form.Ostrel2->Bars(), 9);
    CheckRecords(form.Ostrel2, kLiquidMol);
    QCOMPARE(form.Ostrel2->Items[9].Name.Str(), QStringLiteral("Identifier for Bar10"));

    for (TOstrel* chart : {form.Ostrel1, form.Ostrel2}) {
      QCOMPARE(chart->Caption(), QStringLiteral("Мольная доля в %"));
      QVERIFY(chart->Legend());
      QVERIFY(!chart->SecondSerieMarks());
      QVERIFY(!chart->Border());
      QCOMPARE(chart->PaperColor(), 0x00C0C0C0u);
      QCOMPARE(chart->EmptyBarColor(), clBtnFace);
      QCOMPARE(chart->ValueMask(), 2);
      QCOMPARE(chart->UpperLimit(), 100.0f);
      QVERIFY(chart->RepaintPending());
    }
    QCOMPARE(form.Ostrel1->Title(), QStringLiteral("Соотношение фаз при T=1200C"));
    QVERIFY(form.Ostrel1->DownBar());
    QVERIFY(!form.Ostrel2->DownBar());
    QCOMPARE(form.Ostrel2->CurrentBar(), 0);

    QCOMPARE(form.RadioGroup1->ItemIndex(), 0);
    QVERIFY(form.CheckBox1->Checked());
    QVERIFY(!form.CheckBox2->Checked());
    QVERIFY(!form.CheckBox3->Checked());
    QVERIFY(!form.Timer1->Enabled());
    QVERIFY(!form.Timer1->Active());
    QCOMPARE(form.Timer1->Interval(), 1000);
    QCOMPARE(form.SpinEdit1->Value(), 1);
    QCOMPARE(form.SpinEdit2->Value(), 1000);
  }

  // The unit switch refills both charts in place, keeps the phase, titles and
  // captions, and repaints both; choosing the unit already chosen does nothing.
  void unitSwitch() {
    TForm1 form;
    form.Ostrel1->SetCurrentBar(3);
    const QString title = form.Ostrel2->Title();
    QCOMPARE(title, QStringLiteral("Composition Of 0.25Na2ZrSiO5"));
    form.Ostrel1->PaintNow();
    form.Ostrel2->PaintNow();

    form.RadioGroup1->Button(1)->click();
    QCOMPARE(form.RadioGroup1->ItemIndex(), 1);
    QCOMPARE(form.Ostrel1->Bars(), 5);
    QCOMPARE(form.Ostrel1->CurrentBar(), 3);
    QCOMPARE(form.Ostrel1->Items[2].Value, 4.31f);
    QCOMPARE(form.Ostrel1->Items[2].SecondValue, 4.6f);
    QCOMPARE(form.Ostrel1->Items[0].Value, 34.97f);
    CheckRecords(form.Ostrel2, {{"NaO0.5", 0x00FFFF00, 25.27f, 25.27f},
                                {"SiO2", 0x0000FF00, 24.5f, 24.5f},
                                {"ZrO2", 0x0000FFFF, 50.24f, 50.24f}});
    QCOMPARE(form.Ostrel2->Title(), title);
    QVERIFY(form.Ostrel1->RepaintPending());
    QVERIFY(form.Ostrel2->RepaintPending());

    // The same unit again: nothing is refilled or repainted.
    form.Ostrel1->PaintNow();
    form.Ostrel2->PaintNow();
    form.Ostrel1->Items[0].Value = -1.0f;
    form.RadioGroup1->Button(1)->click();
    QCOMPARE(form.Ostrel1->Items[0].Value, -1.0f);
    QVERIFY(!form.Ostrel1->RepaintPending());
    QVERIFY(!form.Ostrel2->RepaintPending());

    form.RadioGroup1->Button(0)->click();
    QCOMPARE(form.Ostrel1->Items[0].Value, 53.73f);
    QCOMPARE(form.Ostrel1->Items[2].Value, 7.52f);
    CheckRecords(form.Ostrel2, {{"NaO0.5", 0x00FFFF00, 50.0f, 50.0f},
                                {"SiO2", 0x0000FF00, 25.0f, 25.0f},
                                {"ZrO2", 0x0000FFFF, 25.0f, 25.0f}});
  }

  // The captions name the unit: mass fractions in mass per cent, the stored mole
  // fractions in mole per cent, through the Caption setter (a repaint only where the
  // text changes), both directions; the titles stay.
  void unitCaptions() {
    TForm1 form;
    form.Ostrel1->SetCurrentBar(4);
    const QString upperTitle = form.Ostrel1->Title();
    const QString lowerTitle = form.Ostrel2->Title();
    const QString mol = QStringLiteral("Мольная доля в %");
    const QString mass = QStringLiteral("Массовая доля в %");
    for (int unit : {1, 0, 1}) {
      form.Ostrel1->PaintNow();
      form.Ostrel2->PaintNow();
      form.RadioGroup1->Button(unit)->click();
      for (TOstrel* chart : {form.Ostrel1, form.Ostrel2}) QCOMPARE(chart->Caption(), unit == 1 ? mass : mol);
      QCOMPARE(form.Ostrel1->Title(), upperTitle);
      QCOMPARE(form.Ostrel2->Title(), lowerTitle);
    }
    // Selecting a phase or a step of the animation leaves the captions as they are.
    form.Ostrel1->SetCurrentBar(2);
    form.Timer1Timer(form.Timer1);
    QCOMPARE(form.Ostrel1->Caption(), mass);
    QCOMPARE(form.Ostrel2->Caption(), mass);

    // The caption is what the chart draws below the plot.
    TDrawTrace trace;
    form.Ostrel2->PaintNow();
    QStringList texts;
    for (const TTraceEntry& entry : trace.Of(TTraceOp::TextOut)) texts << entry.Text;
    QVERIFY2(texts.contains(mass), qPrintable(texts.join(QLatin1Char('|'))));
  }

  // Selecting the phase that is already current fires nothing and refills nothing.
  void samePhaseAgain() {
    TForm1 form;
    int fired = 0;
    const TNotifyEvent bound = form.Ostrel1->OnBarDown();
    form.Ostrel1->SetOnBarDown([&](TObject* sender) {
      ++fired;
      bound(sender);
    });
    form.Ostrel2->Items[0].Value = -1.0f;
    form.Ostrel2->PaintNow();
    form.Ostrel1->SetCurrentBar(1);
    QCOMPARE(fired, 0);
    QCOMPARE(form.Ostrel2->Items[0].Value, -1.0f);
    QVERIFY(!form.Ostrel2->RepaintPending());
    form.Ostrel1->SetCurrentBar(2);
    QCOMPARE(fired, 1);
  }

  // Two phases of two components each: the bar count stays, the title changes (to
  // the longest one) and the lower chart repaints.
  void phaseTwoToFive() {
    TForm1 form;
    form.Ostrel1->SetCurrentBar(2);
    QCOMPARE(form.Ostrel2->Bars(), 2);
    form.Ostrel2->PaintNow();
    form.Ostrel1->SetCurrentBar(5);
    QCOMPARE(form.Ostrel2->Bars(), 2);
    const QString title = QStringLiteral("Composition Of Уранит (U,Zr,Ca,Fe,Mg)O2 тв.р-р.");
    QCOMPARE(form.Ostrel2->Title(), title);
    QCOMPARE(title.size(), 47);
    QVERIFY(form.Ostrel2->RepaintPending());
    // The components differ from phase 2's, the colours do not.
    CheckRecords(form.Ostrel2, {{"CaO", 0x00FFFF00, 3.92f, 0.0f}, {"UO2", 0x0000FF00, 96.08f, 100.0f}});
  }

  // Phase 2 after start-up overwrites two records; bars 3 to 9 keep phase 1's.
  void phaseTwoLeavesStaleRecords() {
    TForm1 form;
    form.Ostrel1->SetCurrentBar(2);
    QCOMPARE(form.Ostrel2->Bars(), 2);
    CheckRecords(form.Ostrel2, {{"UO2", 0x00FFFF00, 5.19f, 0.0f}, {"ZrO2", 0x0000FF00, 84.81f, 0.0f}});
    for (std::size_t k = 2; k < kLiquidMol.size(); ++k) {
      const TBarRecord& r = form.Ostrel2->Items[static_cast<int>(k)];
      QCOMPARE(r.Name.Str(), kLiquidMol[k].Name);
      QCOMPARE(r.Value, kLiquidMol[k].Value);
    }
  }

  // Both charts follow the switch, whether the user toggles it or code sets it.
  void legendAndMarksSwitches_data() {
    QTest::addColumn<int>("box");
    QTest::newRow("legend") << 1;
    QTest::newRow("second-series marks") << 3;
  }
  void legendAndMarksSwitches() {
    QFETCH(int, box);
    TForm1 form;
    TCheckBox* check = box == 1 ? form.CheckBox1 : form.CheckBox3;
    auto state = [&](TOstrel* chart) { return box == 1 ? chart->Legend() : chart->SecondSerieMarks(); };
    for (int step = 0; step < 4; ++step) {
      if (step % 2 == 0)
        check->click();  // the user's toggle
      else
        check->SetChecked(!check->Checked());
      QCOMPARE(state(form.Ostrel1), check->Checked());
      QCOMPARE(state(form.Ostrel2), check->Checked());
    }
  }

  // The animation switch drives the timer; each tick selects the next phase and
  // refills the lower chart before it returns: 1, 2, 3, 4, 5, 1.
  void animationSteps() {
    TForm1 form;
    form.CheckBox2->click();
    QVERIFY(form.Timer1->Enabled());
    QVERIFY(form.Timer1->Active());

    const std::vector<int> phases = {2, 3, 4, 5, 1};
    const std::vector<int> bars = {2, 3, 4, 2, 9};
    const QStringList names = {"(Zr,U,Ca)O2 (тетр.) тв.р-р.", "0.25Na2ZrSiO5", "0.5(Ca,Fe,Mg)BO2.5 тв.р-р.",
                               "Уранит (U,Zr,Ca,Fe,Mg)O2 тв.р-р.", "Жидкость"};
    for (std::size_t i = 0; i < phases.size(); ++i) {
      form.Timer1Timer(form.Timer1);
      QCOMPARE(int(form.Ostrel1->CurrentBar()), phases[i]);
      QCOMPARE(int(form.Ostrel2->Bars()), bars[i]);
      QCOMPARE(form.Ostrel2->Title(), QStringLiteral("Composition Of ") + names[int(i)]);
      QCOMPARE(form.Timer1->Interval(), 1000);
    }
    // From phase 5 back to 1: all nine records rewritten.
    CheckRecords(form.Ostrel2, kLiquidMol);

    form.CheckBox2->click();
    QVERIFY(!form.Timer1->Enabled());
    QVERIFY(!form.Timer1->Active());
    QCOMPARE(form.Ostrel1->CurrentBar(), 1);
  }

  // With no current bar the lower chart is left alone; the next step selects bar 1.
  void noCurrentBarStepsToOne() {
    TForm1 form;
    form.Ostrel1->SetCurrentBar(3);
    form.Ostrel1->SetCurrentBar(0);
    QCOMPARE(form.Ostrel2->Bars(), 3);
    QCOMPARE(form.Ostrel2->Title(), QStringLiteral("Composition Of 0.25Na2ZrSiO5"));
    form.Timer1Timer(form.Timer1);
    QCOMPARE(form.Ostrel1->CurrentBar(), 1);
    QCOMPARE(form.Ostrel2->Title(), kLiquidTitle);
    CheckRecords(form.Ostrel2, kLiquidMol);
  }

  void unknownPhaseChangesNothing_data() {
    QTest::addColumn<int>("phase");
    QTest::newRow("0") << 0;
    QTest::newRow("6") << 6;
    QTest::newRow("-1") << -1;
    QTest::newRow("255") << 255;
  }
  void unknownPhaseChangesNothing() {
    QFETCH(int, phase);
    TForm1 form;
    const QStringList before = Snapshot(form.Ostrel2);
    form.MakeBar2(phase);
    QCOMPARE(Snapshot(form.Ostrel2), before);
  }
};

QTEST_MAIN(TestViewer)
#include "tst_viewer.moc"
