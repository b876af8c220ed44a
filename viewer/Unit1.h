// TForm1: the viewer's main window. An option panel on the left (unit, legend,
// animation, reference-value marks) and two charts on the right: the upper chart
// shows the five phases, the lower one the oxide components of the phase that is
// current in the upper chart.
//
// The viewer state lives in the components: the selected phase is
// Ostrel1->CurrentBar(), the unit RadioGroup1->ItemIndex() (0 mol %, anything else
// mass %), the legend switch CheckBox1, the animation switch CheckBox2 (copied to
// Timer1), the reference-mark switch CheckBox3. The one thing besides them is the
// data set shown: the compiled-in tables until ShowDataSet gives another.
#pragma once

#include "chart/Ostrel.h"
#include "dataset/DataSet.h"
#include "platform/StdCtrls.h"

#include <QCoreApplication>
#include <QIcon>
#include <functional>
#include <vector>

// The temperatures of a series shown in the window and which of its states is shown and
// which is the reference (indices into Temperatures). With fewer than two temperatures
// there is nothing to choose: the window shows a single data set as it always has.
struct TTemperatureChoice {
  std::vector<double> Temperatures;  // °C, strictly rising
  int Shown = 0;
  int Reference = 0;
  bool IsSeries() const { return Temperatures.size() > 1; }
  friend bool operator==(const TTemperatureChoice&, const TTemperatureChoice&) = default;
};

class TForm1 : public TForm {
  // The form's texts are translated in the context "TForm1" (no Q_OBJECT here: the
  // form has no signals or slots of its own).
  Q_DECLARE_TR_FUNCTIONS(TForm1)

 public:
  // Builds the window and its components from the stored layout, binds the events,
  // then runs FormCreate (OnCreate). The window is not shown.
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The components, in their declared order. The form owns them (Qt parents).
  TPanel* Panel1 = nullptr;
  TRadioGroup* RadioGroup1 = nullptr;
  TGroupBox* GroupBox2 = nullptr;
  TCheckBox* CheckBox2 = nullptr;
  TPanel* Panel2 = nullptr;
  TTimer* Timer1 = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TCheckBox* CheckBox1 = nullptr;
  TSpinEdit* SpinEdit1 = nullptr;
  TLabel* Label1 = nullptr;
  TGroupBox* GroupBox3 = nullptr;
  TCheckBox* CheckBox3 = nullptr;
  TSpinEdit* SpinEdit2 = nullptr;
  TLabel* Label2 = nullptr;
  TPanel* Bar2Panel = nullptr;
  TOstrel* Ostrel2 = nullptr;
  TPanel* Bar1Panel = nullptr;
  TOstrel* Ostrel1 = nullptr;
  // Shown only for a series of more than one temperature: the shown temperature.
  TGroupBox* GroupBox4 = nullptr;
  TLabel* Label3 = nullptr;
  TSpinEdit* SpinEdit3 = nullptr;

  // Shows a data set in place of the one shown: the upper chart's title, the
  // reference temperature, both charts refilled in the current unit. The selected
  // phase stays when the new set has it; otherwise phase 1 is selected. A set is
  // meant to be within the reader's limits; of a larger one the first 16 phases and
  // components show.
  //
  // choice: the series the set is a state of. For a series (IsSeries) the shown
  // temperature's group box appears below the others with SpinEdit3 on the shown
  // temperature, and SpinEdit2 becomes live on the reference temperature, both
  // spanning the series with TemperatureIncrement's step; a selected phase absent at
  // the shown temperature empties the lower chart and its caption says so. Without a
  // series the group box is hidden and SpinEdit2 read-only on set's one reference
  // temperature, exactly as the window was built.
  void ShowDataSet(const TDataSet& set, const TTemperatureChoice& choice = {});
  const TDataSet& DataSet() const { return dataSet_; }
  const TTemperatureChoice& Choice() const { return choice_; }
  // Called when the user chooses another shown or reference state in SpinEdit3 or
  // SpinEdit2 (after ChooseState's snapping). Whoever owns the series composes the new
  // data set and gives it back through ShowDataSet; without a handler the spin edits
  // return to the states shown.
  std::function<void(int shown, int reference)> OnChooseTemperature;
  // The window's stored title.
  static QString StoredCaption();

  // The handlers. Every one takes the sender and ignores it.
  // Fills both charts in the current unit, captions included, and repaints both
  // (OnCreate, RadioGroup1's OnClick).
  void FormCreate(TObject* Sender);
  // Fills the lower chart with the components of phase Phase (1 ... phase count) and
  // repaints it; any other Phase leaves it as it is.
  void MakeBar2(int Phase);
  // The upper chart's current bar changed: refill the lower chart.
  void Ostrel1BarDown(TObject* Sender);
  void CheckBox1Click(TObject* Sender);
  void CheckBox2Click(TObject* Sender);
  // One animation step: the next phase, cyclically.
  void Timer1Timer(TObject* Sender);
  void CheckBox3Click(TObject* Sender);
  // Gives the two chart panels equal heights (OnActivate, OnResize).
  void FormResize(TObject* Sender);

 private:
  void CreateComponents();
  void BindEvents();
  // Puts the spin edits on the choice's states (no handler runs).
  void ShowChoice();
  // A spin edit's value changed: shown (SpinEdit3) or reference (SpinEdit2).
  void TemperatureEdited(bool reference);
  void ChartTabOrder();

  TDataSet dataSet_;
  TTemperatureChoice choice_;
  bool showingChoice_ = false;
};

// The program's icon, 32 x 32, also the main window's icon.
QIcon ViewerIcon();
