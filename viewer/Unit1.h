// TForm1: the viewer's main window. An option panel on the left (unit, legend,
// animation, reference-value marks) and two charts on the right: the upper chart
// shows the five phases, the lower one the oxide components of the phase that is
// current in the upper chart.
//
// The viewer state lives in the components: the selected phase is
// Ostrel1->CurrentBar(), the unit RadioGroup1->ItemIndex() (0 mol %, anything else
// mass %), the legend switch CheckBox1, the animation switch CheckBox2 (copied to
// Timer1), the reference-mark switch CheckBox3. What they do not hold — the series
// shown, its file, the shown and reference states — is held by Data() (ShownSeries.h);
// the form refills its charts whenever it says it changed.
#pragma once

#include "chart/Ostrel.h"
#include "chart/Overview.h"
#include "dataset/BalanceCheck.h"
#include "dataset/DataSet.h"
#include "viewer/ShownSeries.h"
#include "platform/StdCtrls.h"

#include <QCoreApplication>
#include <QIcon>
#include <functional>
#include <optional>
#include <vector>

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
  // Shown only for a series of more than one temperature, too: the phase shares against
  // temperature below the bar charts, which steers them (a click or a drag moves the
  // shown temperature, Shift the reference, a click on a phase selects it), and how it
  // draws: CheckBox4 lines instead of stacked areas, CheckBox5 the selected phase's
  // components instead of the phases.
  TPanel* OverviewPanel = nullptr;
  TOverview* Overview1 = nullptr;
  TGroupBox* GroupBox5 = nullptr;
  TCheckBox* CheckBox4 = nullptr;
  TCheckBox* CheckBox5 = nullptr;
  // Shown only while the state shown does not balance (SetBalance): what is off there,
  // in the option panel's free space below its last group box.
  TLabel* Label4 = nullptr;

  // The series, its file and its shown and reference states. Whoever changes it (the
  // controller, the spin edits, a test) goes through its operations; on every change
  // the form shows its ShownSet: the upper chart's title, the reference temperature,
  // both charts refilled in the current unit. The selected phase stays while it
  // exists at the shown state; otherwise the phase with the largest share there is
  // selected. Of a set larger than the charts' 16 bars the first 16 phases and
  // components show.
  //
  // For a series (IsSeries) the shown temperature's group box appears below the
  // others with SpinEdit3 on the shown temperature, and SpinEdit2 becomes live on the
  // reference temperature, both spanning the series with TemperatureIncrement's
  // step; a phase absent at the shown temperature that the user selects empties the
  // lower chart and its caption says so. Without a series the group box is hidden and SpinEdit2
  // read-only on the set's one reference temperature, exactly as the window was built.
  TShownSeries& Data() const { return *data_; }
  // The data set shown: Data().ShownSet().
  const TDataSet& DataSet() const { return data_->ShownSet(); }
  // The window's stored title.
  static QString StoredCaption();

  // The balance of the series shown now (CheckBalance of Data().Series()), from whoever
  // read it: Label4 then says what does not balance at each state as it is shown. It
  // holds until the series changes (Open, Reload): a series nobody checked is not
  // marked (the compiled-in set).
  void SetBalance(const TBalanceResult& balance);
  // Label4's text for the state shown; empty when it balances or nobody checked it.
  QString BalanceText() const;
  // The pressure of each state of the series shown now, in unit ("kbar", "bar"), from
  // whoever read it (a program's export that names them): the upper chart's title then
  // names the shown state's pressure after its temperature. It holds until the series
  // changes; without it, or for a count that is not the states', the title is the data
  // set's own.
  void SetStatePressures(std::vector<double> pressures, const QString& unit);
  // The upper chart's title for the state shown.
  QString UpperTitle() const;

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
  // Data() changed: the charts and the spin edits show it.
  void DataChanged();
  // The phase to select after the data changed: the selected one while it exists at
  // the shown state, else the one with the largest share there in the unit shown.
  int PhaseToSelect() const;
  // The spin edits' unit: 1 for temperatures in whole degrees, 100 (hundredths) when
  // any has decimals; and the series' temperatures in that unit.
  int SpinScale() const;
  std::vector<double> SpinTemperatures() const;
  // Puts the spin edits on the series' states; their handlers do not run.
  void ShowTemperatures();
  // A spin edit's value changed: shown (SpinEdit3) or reference (SpinEdit2).
  void TemperatureEdited(bool reference);
  // The upper chart's bars from the data set in the current unit, both captions
  // (FormCreate's first steps).
  void FillPhases();
  void ChartTabOrder();
  // The overview shows the series, the chosen states and the selected phase; hidden
  // without a series.
  void ShowOverview();
  // What the overview's curves were built from, so that moving the shown state does
  // not rebuild them.
  struct TOverviewKey {
    quint64 Generation = 0;
    bool Mass = false, Components = false;
    int Phase = 0;
    friend bool operator==(const TOverviewKey&, const TOverviewKey&) = default;
  };
  std::optional<TOverviewKey> overviewKey_;

  // Label4 for the state shown: its text, its place below the last group box shown.
  void ShowBalance();
  std::optional<TBalanceResult> balance_;
  quint64 balanceGeneration_ = 0;  // the series' generation balance_ was made for
  std::vector<double> pressures_;   // SetStatePressures
  QString pressureUnit_;
  quint64 pressureGeneration_ = 0;  // the series' generation pressures_ was given for

  TShownSeries* data_;  // owned (a child object)
};

// The program's icon, 32 x 32, also the main window's icon.
QIcon ViewerIcon();
