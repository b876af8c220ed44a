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

#include <QIcon>

class TForm1 : public TForm {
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

  // Shows a data set in place of the one shown: the upper chart's title, the
  // reference temperature, both charts refilled in the current unit. The selected
  // phase stays when the new set has it; otherwise phase 1 is selected. A set is
  // meant to be within the reader's limits; of a larger one the first 16 phases and
  // components show.
  void ShowDataSet(const TDataSet& set);
  const TDataSet& DataSet() const { return dataSet_; }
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
  void ChartTabOrder();

  TDataSet dataSet_;
};

// The program's icon, 32 x 32, also the main window's icon.
QIcon ViewerIcon();
