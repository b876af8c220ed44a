// A long session with the real main window: thousands of user actions in a fixed
// pseudo-random order (unit switches, clicks on the bars of both charts, legend and
// mark switches, animation steps, window sizes from tiny to large, repaints). After
// every action the two charts must show exactly the selected phase in the selected
// unit: the upper chart the five phases, the lower chart the selected phase's title,
// bar count and components.
#include "viewer/CompositionData.h"
#include "viewer/Unit1.h"

#include <QRadioButton>
#include <QtTest>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>

namespace {

constexpr int kSteps = 4000;

// What the user has chosen so far, kept apart from the window.
struct TModel {
  int Phase = 1;  // 1 ... 5
  int Unit = 0;   // 0 mol %, 1 mass %
  bool Legend = true;
  bool Marks = false;
};

// Exact equality of stored floats: the records hold the table values as they are.
bool SameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Empty when the window shows the model; otherwise what differs.
QString Mismatch(const TForm1& form, const TModel& m) {
  const TOstrel& up = *form.Ostrel1;
  const TOstrel& down = *form.Ostrel2;
  const bool mass = m.Unit != 0;
  if (form.RadioGroup1->ItemIndex() != m.Unit) return QStringLiteral("unit %1").arg(form.RadioGroup1->ItemIndex());
  if (up.CurrentBar() != m.Phase) return QStringLiteral("upper CurrentBar %1").arg(up.CurrentBar());
  if (up.Bars() != PhaseCount) return QStringLiteral("upper Bars %1").arg(up.Bars());
  for (int p = 0; p < PhaseCount; ++p) {
    const TPhaseRow& row = PhaseData[static_cast<std::size_t>(p)];
    const TBarRecord& bar = up.Items[p];
    if (bar.Name.Str() != row.Name || bar.Color != row.Color ||
        !SameFloat(bar.Value, mass ? row.MassPercent : row.MolPercent) ||
        !SameFloat(bar.SecondValue, mass ? row.MassPercentRef : row.MolPercentRef))
      return QStringLiteral("upper record %1").arg(p);
  }

  const std::size_t phase = static_cast<std::size_t>(m.Phase - 1);
  const QString title = QStringLiteral("Composition Of ") + PhaseData[phase].Name;
  if (down.Title() != title) return QStringLiteral("lower title \"%1\"").arg(down.Title());
  const int count = ComponentCount[phase];
  if (down.Bars() != count) return QStringLiteral("lower Bars %1").arg(down.Bars());
  for (int j = 0; j < count; ++j) {
    const TComponentRow& row = ComponentData[phase][static_cast<std::size_t>(j)];
    const TBarRecord& bar = down.Items[j];
    if (bar.Name.Str() != row.Name || bar.Color != ComponentColors[static_cast<std::size_t>(j)] ||
        !SameFloat(bar.Value, mass ? row.MassPercent : row.MolPercent) ||
        !SameFloat(bar.SecondValue, mass ? row.MassPercentRef : row.MolPercentRef))
      return QStringLiteral("lower record %1").arg(j);
  }

  if (up.Legend() != m.Legend || down.Legend() != m.Legend) return QStringLiteral("legend");
  if (up.SecondSerieMarks() != m.Marks || down.SecondSerieMarks() != m.Marks) return QStringLiteral("marks");
  if (form.Timer1->Enabled()) return QStringLiteral("timer enabled");
  return {};
}

// The centre of bar `bar` (1-based) of a chart, from the layout of its last paint.
QPoint BarCentre(const TOstrel& chart, int bar) {
  const int x = chart.PlotLeft + (2 * bar - 1) * chart.PlotWidth / (2 * chart.Bars());
  return {x, chart.PlotTop + chart.PlotHeight / 2};
}

// A slot so wide and a plot so high that a press at the bar's centre lies well
// inside the bar's hit area, far from every rounding question.
bool ComfortablyWide(const TOstrel& chart) {
  return chart.Bars() > 0 && chart.PlotWidth / chart.Bars() >= 12 && chart.PlotHeight >= 12;
}

}  // namespace

class TstSoak : public QObject {
  Q_OBJECT

 private slots:
  void longSession();
};

void TstSoak::longSession() {
  auto form = std::make_unique<TForm1>();
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  QCoreApplication::processEvents();

  TModel model;
  QCOMPARE(Mismatch(*form, model), QString());

  // mt19937's sequence is fixed by the standard; the reductions below are plain
  // modulo, so every platform runs the same session.
  std::mt19937 random(20261215u);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };

  int selections = 0;  // clicks that landed on a comfortably wide bar
  for (int step = 0; step < kSteps; ++step) {
    QString action;
    switch (pick(10)) {
      case 0: {  // the unit, the way a click on the radio button chooses it
        model.Unit = pick(2);
        action = QStringLiteral("click unit %1").arg(model.Unit);
        QRadioButton* button = form->RadioGroup1->Button(model.Unit);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        break;
      }
      case 1: {  // the unit, set the way the click handler would
        model.Unit = pick(2);
        action = QStringLiteral("set unit %1").arg(model.Unit);
        form->RadioGroup1->SetItemIndex(model.Unit);
        form->FormCreate(form->RadioGroup1);
        break;
      }
      case 2:
      case 3: {  // a left click on a bar of the upper chart, after a paint
        TOstrel& up = *form->Ostrel1;
        up.PaintNow();
        const int bar = 1 + pick(up.Bars());
        action = QStringLiteral("click upper bar %1 (plot %2 x %3)").arg(bar).arg(up.PlotWidth).arg(up.PlotHeight);
        QTest::mouseClick(&up, Qt::LeftButton, {}, BarCentre(up, bar));
        if (ComfortablyWide(up)) {
          model.Phase = bar;
          ++selections;
        } else {
          model.Phase = up.CurrentBar();  // a tiny chart may or may not take the click
        }
        break;
      }
      case 4: {  // a left or right click on a bar of the lower chart selects nothing
        TOstrel& down = *form->Ostrel2;
        down.PaintNow();
        const int bar = 1 + pick(down.Bars());
        const Qt::MouseButton button = pick(2) ? Qt::LeftButton : Qt::RightButton;
        action = QStringLiteral("click lower bar %1 with %2").arg(bar).arg(int(button));
        QTest::mouseClick(&down, button, {}, BarCentre(down, bar));
        break;
      }
      case 5: {  // holding the right button on an upper bar shows the call-out, then the release
        TOstrel& up = *form->Ostrel1;
        up.PaintNow();
        const int bar = 1 + pick(up.Bars());
        action = QStringLiteral("right press upper bar %1").arg(bar);
        QTest::mousePress(&up, Qt::RightButton, {}, BarCentre(up, bar));
        QTest::mouseRelease(&up, Qt::RightButton, {}, BarCentre(up, bar));
        break;
      }
      case 6:
        if (pick(2)) {
          model.Legend = !model.Legend;
          action = QStringLiteral("legend %1").arg(model.Legend);
          form->CheckBox1->click();
        } else {
          model.Marks = !model.Marks;
          action = QStringLiteral("marks %1").arg(model.Marks);
          form->CheckBox3->click();
        }
        break;
      case 7:  // one animation step
        model.Phase = model.Phase < PhaseCount ? model.Phase + 1 : 1;
        action = QStringLiteral("timer tick");
        form->Timer1Timer(form->Timer1);
        break;
      case 8: {  // a new window size, tiny to large
        const QSize size(1 + pick(1600), 1 + pick(1200));
        action = QStringLiteral("resize %1 x %2").arg(size.width()).arg(size.height());
        form->resize(size);
        QCoreApplication::processEvents();
        break;
      }
      default:  // repaints, directly and through the event loop
        action = QStringLiteral("repaint");
        form->Ostrel1->Invalidate();
        QCoreApplication::processEvents();
        form->Ostrel1->PaintNow();
        form->Ostrel2->PaintNow();
        QVERIFY2(form->Ostrel1->Painted && form->Ostrel2->Painted, qPrintable(action));
        break;
    }
    const QString mismatch = Mismatch(*form, model);
    QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("step %1 (%2): %3").arg(step).arg(action, mismatch)));
  }
  // The session really exercised selection by mouse, not only the timer.
  QVERIFY(selections > kSteps / 20);
}

QTEST_MAIN(TstSoak)
#include "tst_soak.moc"
