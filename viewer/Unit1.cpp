#include "viewer/Unit1.h"

#include "chart/OverviewAccessible.h"
#include "viewer/CompositionData.h"
#include "viewer/OverviewCurves.h"
#include "viewer/SeriesView.h"

#include <QIcon>
#include <QPixmap>
#include <QFileInfo>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <climits>
#include <limits>
#include <cmath>

namespace {

// The stored layout was drawn for "MS Sans Serif". Where that face is missing,
// Liberation Sans (Arial's metrics) comes next: it is close to the layout's text
// widths, where fontconfig's own default sans face is wide enough to clip captions.
QFont FormFont(int pixelHeight) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  font.setPixelSize(pixelHeight);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

// The frame of Panel2 above and below its children: on each side a 2-pixel sunken
// edge, the 1-pixel outer bevel, BorderWidth 3 and the 1-pixel inner bevel.
constexpr int kPanel2Frame = 14;

// The charts' captions: the stored one names mole fractions; in mass per cent both
// charts say so. Translated where shown (TForm1::tr), after the catalogue is loaded.
const char* const kMolCaption = QT_TRANSLATE_NOOP("TForm1", "Мольная доля в %");
const char* const kMassCaption = QT_TRANSLATE_NOOP("TForm1", "Массовая доля в %");
// The overview's unit: its axis label and the unit of every value it reads out (call-out,
// accessible values), short as the copied table writes it.
const char* const kMolUnit = QT_TRANSLATE_NOOP("TForm1", "мол.%");
const char* const kMassUnit = QT_TRANSLATE_NOOP("TForm1", "масс.%");
// A file of amounts alone in one basis: the other's caption.
const char* const kNoMolCaption = QT_TRANSLATE_NOOP("TForm1", "Мольных долей в файле нет");
const char* const kNoMassCaption = QT_TRANSLATE_NOOP("TForm1", "Массовых долей в файле нет");
// SpinEdit2's stored increment, while it shows the one reference temperature of a
// single data set.
constexpr int kStoredReferenceIncrement = 100;
// The overview's height below the bar charts (a third of their area at the most).
constexpr int kOverviewHeight = 180;

// Overwrites a chart's bar record in place with a data row in the unit (mass % or
// mol %): name, colour, value and reference value.
void WriteBar(TBarRecord& bar, const TDataRow& row, bool mass) {
  bar.Name = row.Name;
  bar.Color = row.Color;
  bar.Value = mass ? row.Mass : row.Mol;
  bar.SecondValue = mass ? row.MassRef : row.MolRef;
}

}  // namespace

QIcon ViewerIcon() {
  // The resource lives in this static library: register it before first use.
  Q_INIT_RESOURCE(viewer);
  return QIcon(QPixmap(QStringLiteral(":/phase-viewer/phase-viewer.xpm")));
}

QString TForm1::StoredCaption() {
  return tr("Модуль отображения многокомпонентного фазового состава 1.7.8.3");
}

TForm1::TForm1(QWidget* parent) : TForm(parent), data_(new TShownSeries(this)) {
  BeginLoad();
  CreateComponents();
  EndLoad();
  ApplyTabOrder(this);
  ChartTabOrder();
  BindEvents();
  DoCreate();
}

TForm1::~TForm1() = default;

void TForm1::CreateComponents() {
  // The window: client area 772 x 565 with its top-left frame corner at 222, 119.
  SetCaption(StoredCaption());
  setWindowIcon(ViewerIcon());
  setFont(FormFont(9));
  move(222, 119);
  resize(772, 565);

  // Components in their order of creation; positions relative to the parent's client area.
  Panel1 = new TPanel(this);
  Panel1->SetBounds(0, 0, 180, 565);
  Panel1->SetAlign(alLeft);
  Panel1->SetBevelInner(bvLowered);
  Panel1->SetBorderWidth(3);
  Panel1->SetBorderStyle(bsSingle);
  Panel1->SetTabOrder(0);

  RadioGroup1 = new TRadioGroup(Panel1);
  RadioGroup1->SetBounds(5, 5, 166, 52);
  RadioGroup1->SetAlign(alTop);
  RadioGroup1->SetCaption(tr("Концентрация"));
  RadioGroup1->SetItems({tr("мол.%"), tr("масс.%")});
  RadioGroup1->SetItemIndex(0);
  RadioGroup1->SetTabOrder(0);

  GroupBox2 = new TGroupBox(Panel1);
  GroupBox2->SetBounds(5, 101, 166, 76);
  GroupBox2->SetAlign(alTop);
  GroupBox2->SetCaption(tr("Сценарий анимации"));
  GroupBox2->SetTabOrder(1);

  Label1 = new TLabel(GroupBox2);
  Label1->SetBounds(52, 53, 86, 13);
  Label1->SetCaption(tr("Время задержки"));

  // CheckBox1 and CheckBox2 have a font of their own: 11 pixels, black.
  auto ownFont = [](TCheckBox* box) {
    box->setFont(FormFont(11));
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    box->setPalette(palette);
  };

  CheckBox2 = new TCheckBox(GroupBox2);
  CheckBox2->SetBounds(11, 16, 140, 20);
  CheckBox2->SetCaption(tr("Химическая структура"));
  ownFont(CheckBox2);
  CheckBox2->SetTabOrder(0);

  SpinEdit1 = new TSpinEdit(GroupBox2);
  SpinEdit1->SetBounds(11, 47, 36, 22);
  SpinEdit1->SetMinValue(1);
  SpinEdit1->SetMaxValue(5);
  SpinEdit1->SetValue(1);
  SpinEdit1->SetIncrement(1);
  SpinEdit1->SetReadOnly(true);
  SpinEdit1->SetTabOrder(1);

  GroupBox1 = new TGroupBox(Panel1);
  GroupBox1->SetBounds(5, 57, 166, 44);
  GroupBox1->SetAlign(alTop);
  GroupBox1->SetCaption(tr("Представление"));
  GroupBox1->SetTabOrder(2);

  CheckBox1 = new TCheckBox(GroupBox1);
  CheckBox1->SetBounds(11, 16, 140, 20);
  CheckBox1->SetCaption(tr("Легенда"));
  CheckBox1->SetChecked(true);  // no handler bound yet: nothing fires
  ownFont(CheckBox1);
  CheckBox1->SetTabOrder(0);

  GroupBox3 = new TGroupBox(Panel1);
  GroupBox3->SetBounds(5, 177, 166, 88);
  GroupBox3->SetAlign(alTop);
  GroupBox3->SetCaption(tr("Влияния"));
  GroupBox3->SetTabOrder(3);

  Label2 = new TLabel(GroupBox3);
  Label2->SetBounds(35, 37, 93, 13);
  Label2->SetCaption(tr("относительно T, C"));

  CheckBox3 = new TCheckBox(GroupBox3);
  CheckBox3->SetBounds(11, 16, 97, 17);
  CheckBox3->SetCaption(tr("Температура"));
  CheckBox3->SetTabOrder(0);

  SpinEdit2 = new TSpinEdit(GroupBox3);
  SpinEdit2->SetBounds(100, 55, 56, 22);
  SpinEdit2->SetMinValue(ReferenceTemperature);
  SpinEdit2->SetMaxValue(ReferenceTemperature);
  SpinEdit2->SetValue(ReferenceTemperature);
  SpinEdit2->SetIncrement(kStoredReferenceIncrement);
  SpinEdit2->SetReadOnly(true);
  SpinEdit2->SetTabOrder(1);

  Panel2 = new TPanel(this);
  Panel2->SetBounds(180, 0, 592, 565);
  Panel2->SetAlign(alClient);
  Panel2->SetBevelInner(bvLowered);
  Panel2->SetBorderWidth(3);
  Panel2->SetBorderStyle(bsSingle);
  Panel2->SetTabOrder(1);

  Bar2Panel = new TPanel(Panel2);
  Bar2Panel->SetBounds(5, 284, 578, 272);
  Bar2Panel->SetAlign(alClient);
  Bar2Panel->SetBevelOuter(bvNone);
  Bar2Panel->SetTabOrder(0);

  // The charts' stored properties go through their setters in the published order;
  // OnBarDown is bound only afterwards, so applying CurrentBar fires nothing.
  Ostrel2 = new TOstrel(Bar2Panel);
  SetControlAlign(Ostrel2, alClient);
  SetControlBounds(Ostrel2, 0, 0, 578, 272);
  Ostrel2->SetTitle(tr("Композиция из"));
  Ostrel2->SetCaption(tr(kMolCaption));
  Ostrel2->SetBorder(false);
  Ostrel2->SetPaperColor(clSilver);
  Ostrel2->SetBars(12);
  Ostrel2->SetCurrentBar(0);
  Ostrel2->SetValueMask(2);
  Ostrel2->SetUpperLimit(100.0f);
  Ostrel2->SetDownBar(false);

  Bar1Panel = new TPanel(Panel2);
  Bar1Panel->SetBounds(5, 5, 578, 279);
  Bar1Panel->SetAlign(alTop);
  Bar1Panel->SetBevelOuter(bvNone);
  Bar1Panel->SetTabOrder(1);

  Ostrel1 = new TOstrel(Bar1Panel);
  SetControlAlign(Ostrel1, alClient);
  SetControlBounds(Ostrel1, 0, 0, 578, 279);
  Ostrel1->SetTitle(DataSet().Title);
  Ostrel1->SetCaption(tr(kMolCaption));
  Ostrel1->SetBorder(false);
  Ostrel1->SetPaperColor(clSilver);
  Ostrel1->SetBars(12);
  Ostrel1->SetCurrentBar(1);
  Ostrel1->SetValueMask(2);
  Ostrel1->SetUpperLimit(100.0f);

  // The shown temperature of a series: below the stored group boxes, which keep their
  // places; hidden until a series of more than one temperature is shown.
  GroupBox4 = new TGroupBox(Panel1);
  GroupBox4->SetBounds(5, 265, 166, 56);
  GroupBox4->SetCaption(tr("Температура"));
  GroupBox4->SetTabOrder(4);
  GroupBox4->hide();

  Label3 = new TLabel(GroupBox4);
  Label3->SetBounds(11, 25, 84, 13);
  Label3->SetCaption(tr("показать при T, C"));

  SpinEdit3 = new TSpinEdit(GroupBox4);
  SpinEdit3->SetBounds(100, 21, 56, 22);
  SpinEdit3->SetTabOrder(0);

  // The overview of a series: a strip along the bottom of the chart area, and its two
  // switches below the shown temperature's group.
  OverviewPanel = new TPanel(Panel2);
  OverviewPanel->SetBounds(5, 556 - 180, 578, 180);
  OverviewPanel->SetAlign(alBottom);
  OverviewPanel->SetBevelOuter(bvNone);
  OverviewPanel->SetTabOrder(2);
  OverviewPanel->hide();
  InstallOverviewAccessible();
  Overview1 = new TOverview(OverviewPanel);
  SetControlAlign(Overview1, alClient);
  SetControlBounds(Overview1, 0, 0, 578, 180);
  Overview1->SetPaperColor(clSilver);
  Overview1->SetAxisTitle(tr("Температура, °C"));
  Overview1->setAccessibleName(tr("Доли фаз в зависимости от температуры"));

  GroupBox5 = new TGroupBox(Panel1);
  GroupBox5->SetBounds(5, 321, 166, 64);
  GroupBox5->SetCaption(tr("Обзор"));
  GroupBox5->SetTabOrder(5);
  GroupBox5->hide();
  CheckBox4 = new TCheckBox(GroupBox5);
  CheckBox4->SetBounds(11, 16, 140, 20);
  CheckBox4->SetCaption(tr("Линии"));
  CheckBox4->SetTabOrder(0);
  CheckBox5 = new TCheckBox(GroupBox5);
  CheckBox5->SetBounds(11, 38, 140, 20);
  CheckBox5->SetCaption(tr("Состав фазы"));
  CheckBox5->SetTabOrder(1);

  // What does not balance at the state shown: below the last group box, in dark red;
  // hidden while there is nothing to say (always for the compiled-in set).
  Label4 = new TLabel(Panel1);
  Label4->SetAutoSize(false);
  Label4->setWordWrap(true);
  Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  {
    QPalette palette = Label4->palette();
    palette.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    Label4->setPalette(palette);
  }
  Label4->hide();

  // Typing chooses a state on Enter or when the focus leaves, not at every digit.
  SpinEdit2->setKeyboardTracking(false);
  SpinEdit3->setKeyboardTracking(false);

  // Not a visual control; the platform's default interval of 1000 ms.
  Timer1 = new TTimer(this);
  Timer1->SetEnabled(false);
}

void TForm1::ChartTabOrder() {
  // The charts take the focus by Tab after the option controls, the upper one first:
  // the order in which one reads them, whatever their panels' stored TabOrder. The
  // shown temperature of a series, the last group of the panel, comes before them
  // (Tab passes it by while its group is hidden).
  QWidget::setTabOrder(SpinEdit2, SpinEdit3);
  QWidget::setTabOrder(SpinEdit3, CheckBox4);
  QWidget::setTabOrder(CheckBox4, CheckBox5);
  QWidget::setTabOrder(CheckBox5, Ostrel1);
  QWidget::setTabOrder(Ostrel1, Ostrel2);
  // The overview after the bar charts it steers.
  QWidget::setTabOrder(Ostrel2, Overview1);
}

void TForm1::BindEvents() {
  SetOnCreate([this](TObject* Sender) { FormCreate(Sender); });
  SetOnActivate([this](TObject* Sender) { FormResize(Sender); });
  SetOnResize([this](TObject* Sender) { FormResize(Sender); });
  RadioGroup1->SetOnClick([this](TObject* Sender) { FormCreate(Sender); });
  CheckBox1->SetOnClick([this](TObject* Sender) { CheckBox1Click(Sender); });
  CheckBox2->SetOnClick([this](TObject* Sender) { CheckBox2Click(Sender); });
  CheckBox3->SetOnClick([this](TObject* Sender) { CheckBox3Click(Sender); });
  Ostrel1->SetOnBarDown([this](TObject* Sender) { Ostrel1BarDown(Sender); });
  Timer1->SetOnTimer([this](TObject* Sender) { Timer1Timer(Sender); });
  QObject::connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { TemperatureEdited(true); });
  QObject::connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { TemperatureEdited(false); });
  QObject::connect(data_, &TShownSeries::Changed, this, [this] { DataChanged(); });
  CheckBox4->SetOnClick([this](TObject*) { ShowOverview(); });
  CheckBox5->SetOnClick([this](TObject*) { ShowOverview(); });
  Overview1->OnShownChange = [this](int state) { data_->ShowState(state); };
  Overview1->OnReferenceChange = [this](int state) { data_->SetReferenceState(state); };
  Overview1->OnCurveDown = [this](int curve) {
    if (!CheckBox5->Checked()) Ostrel1->SetCurrentBar(static_cast<std::uint8_t>(curve + 1));
  };
}

void TForm1::DataChanged() {
  Ostrel1->SetTitle(UpperTitle());
  ShowTemperatures();
  // A reference the data lacks (a phase or component absent at the reference state, or
  // missing from the data set compared with): no mark, and the call-out says why. With
  // a comparison the call-out names the other data set's value.
  const QString other = data_->ComparisonPath().isEmpty() ? tr("сравнение")
                                                           : QFileInfo(data_->ComparisonPath()).fileName();
  const QString none = data_->Comparing()
                           ? tr("нет в %1").arg(other)
                           : tr("нет при %1 C").arg(TemperatureText(data_->ReferenceTemperature()));
  // A file's phase names may be 50 characters long: the lower chart's title then ends
  // in an ellipsis rather than running under the legend (the compiled-in names fit,
  // and their window stays as it always was).
  Ostrel2->SetFitTitle(!data_->IsCompiledIn());
  for (TOstrel* chart : {Ostrel1, Ostrel2}) {
    chart->SetNoSecondValueText(none);
    chart->SetSecondSerieName(data_->Comparing() ? other : QString());
  }
  FillPhases();
  // The lower chart is filled once: by the selection's event when the selection
  // moves, else here.
  const int phase = PhaseToSelect();
  if (phase != Ostrel1->CurrentBar())
    Ostrel1->SetCurrentBar(static_cast<std::uint8_t>(phase));
  else
    MakeBar2(phase);
  Ostrel1->Invalidate();
  Ostrel2->Invalidate();
  ShowOverview();
  ShowBalance();
}

void TForm1::ShowOverview() {
  const bool series = data_->IsSeries();
  if (OverviewPanel->isHidden() == series) {
    OverviewPanel->setVisible(series);
    GroupBox5->setVisible(series);
    // The window grows by the overview's height, and shrinks back when it goes, so
    // that the bar charts keep their size (unless the desktop sets the window's size).
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
      resize(width(), std::max(minimumHeight(), height() + (series ? kOverviewHeight : -kOverviewHeight)));
    FormResize(this);
  }
  if (!series) {
    overviewKey_.reset();
    return;
  }
  const bool mass = RadioGroup1->ItemIndex() != 0;
  const bool components = CheckBox5->Checked();
  const int phase = Ostrel1->CurrentBar();
  const TOverviewKey key{data_->SeriesGeneration(), mass, components, components ? phase : 0};
  if (key != overviewKey_) {
    overviewKey_ = key;
    // Components with no phase selected: no curves.
    Overview1->SetSeries(data_->Temperatures(), components && phase < 1
                                                    ? std::vector<TOverviewCurve>{}
                                                    : OverviewCurves(data_->Series(), mass, components ? phase - 1 : -1));
  }
  // The comparison's curves over the series' (the chart ignores a set it holds already).
  if (data_->Comparing() && !(components && phase < 1)) {
    const QString other = data_->ComparisonPath().isEmpty() ? tr("сравнение")
                                                             : QFileInfo(data_->ComparisonPath()).fileName();
    Overview1->SetComparison(SeriesTemperatures(data_->Comparison()),
                             OverviewComparisonCurves(data_->Series(), Overview1->Curves(), data_->Comparison(), mass,
                                                      components ? phase - 1 : -1, other),
                             other);
  } else {
    Overview1->ClearComparison();
  }
  Overview1->SetMode(CheckBox4->Checked() ? TOverview::omLines : TOverview::omStacked);
  Overview1->SetUnitText(tr(mass ? kMassUnit : kMolUnit));
  Overview1->SetShownState(data_->Shown());
  Overview1->SetReferenceState(data_->Reference());
  Overview1->SetSelectedCurve(components ? -1 : phase - 1);
}

int TForm1::SpinScale() const {
  for (double t : data_->Temperatures())
    if (std::nearbyint(t) != t) return 100;
  return 1;
}

std::vector<double> TForm1::SpinTemperatures() const {
  const int scale = SpinScale();
  std::vector<double> t;
  for (double celsius : data_->Temperatures()) t.push_back(std::nearbyint(celsius * scale));
  return t;
}

int TForm1::PhaseToSelect() const {
  // Fewer phases than the selected one: the Bars setter has cleared CurrentBar
  // without an event.
  const int current = Ostrel1->CurrentBar();
  const std::vector<TDataPhase>& phases = DataSet().Phases;
  const int count = Ostrel1->Bars();
  if (count == 0) return current;
  auto present = [&](int p) { return !IsAbsent(phases[static_cast<std::size_t>(p - 1)]); };
  if (current >= 1 && current <= count && present(current)) return current;
  // The phase with the largest share in the unit shown; the first of equal ones.
  const bool mass = RadioGroup1->ItemIndex() != 0;
  int best = 0;
  for (int p = 1; p <= count; ++p) {
    if (!present(p)) continue;
    const TDataRow& row = phases[static_cast<std::size_t>(p - 1)].Row;
    const TDataRow* top = best ? &phases[static_cast<std::size_t>(best - 1)].Row : nullptr;
    if (!top || (mass ? row.Mass > top->Mass : row.Mol > top->Mol)) best = p;
  }
  // No phase present at all: the selection stays where it was, else on phase 1.
  if (best == 0) return current >= 1 && current <= count ? current : 1;
  return best;
}

void TForm1::ShowTemperatures() {
  const QSignalBlocker blockReference(SpinEdit2);
  const QSignalBlocker blockShown(SpinEdit3);
  // Compared with another data set: the group names it, and SpinEdit2 shows the
  // temperature of its state compared now.
  if (data_->Comparing()) {
    const QString other = data_->ComparisonPath().isEmpty() ? tr("вставка")
                                                             : QFileInfo(data_->ComparisonPath()).fileName();
    const QString caption = tr("Влияния") + QStringLiteral(": ") + other;
    GroupBox3->SetCaption(GroupBox3->fontMetrics().elidedText(caption, Qt::ElideMiddle, GroupBox3->Width() - 16));
    GroupBox3->setToolTip(caption);
  } else if (GroupBox3->Caption() != tr("Влияния")) {
    GroupBox3->SetCaption(tr("Влияния"));
    GroupBox3->setToolTip(QString());
  }
  if (data_->IsSeries()) {
    // Temperatures with decimals show to the hundredth, in hundredths of a degree.
    const int scale = SpinScale();
    const std::vector<double> t = SpinTemperatures();
    const int increment = TemperatureIncrement(t);
    for (TSpinEdit* edit : {SpinEdit2, SpinEdit3}) {
      edit->SetReadOnly(false);
      edit->SetDecimals(scale == 1 ? 0 : 2);
      edit->SetMinValue(static_cast<int>(std::llround(t.front())));
      edit->SetMaxValue(static_cast<int>(std::llround(t.back())));
      edit->SetIncrement(increment);
    }
    SpinEdit2->SetValue(static_cast<int>(std::llround(data_->ReferenceTemperature() * scale)));
    SpinEdit3->SetValue(static_cast<int>(std::llround(data_->ShownTemperature() * scale)));
    GroupBox4->show();
    if (data_->Comparing()) {
      // The compared state follows the shown temperature; it is not chosen here.
      SpinEdit2->SetReadOnly(true);
      SpinEdit2->SetMinValue(static_cast<int>(std::llround(data_->ComparedTemperature() * scale)));
      SpinEdit2->SetMaxValue(SpinEdit2->MinValue());
      SpinEdit2->SetValue(SpinEdit2->MinValue());
    }
  } else {
    // The spin edit shows the one reference temperature and cannot leave it.
    GroupBox4->hide();
    SpinEdit2->SetDecimals(0);
    SpinEdit2->SetReadOnly(true);
    SpinEdit2->SetIncrement(kStoredReferenceIncrement);
    SpinEdit2->SetMinValue(DataSet().ReferenceTemperature);
    SpinEdit2->SetMaxValue(DataSet().ReferenceTemperature);
    SpinEdit2->SetValue(DataSet().ReferenceTemperature);
  }
}

void TForm1::TemperatureEdited(bool reference) {
  if (!data_->IsSeries()) return;
  TSpinEdit* edit = reference ? SpinEdit2 : SpinEdit3;
  const int current = reference ? data_->Reference() : data_->Shown();
  const int chosen = ChooseState(SpinTemperatures(), current, edit->Value(), edit->Increment());
  const bool moved = reference ? data_->SetReferenceState(chosen) : data_->ShowState(chosen);
  // The same state (a value typed near it): the spin edit returns to it.
  if (!moved) ShowTemperatures();
}

void TForm1::FormCreate(TObject*) {
  FillPhases();
  MakeBar2(Ostrel1->CurrentBar());
  // A change of unit touches only record fields, which request no repaint.
  Ostrel1->Invalidate();
  Ostrel2->Invalidate();
  // The overview of a series follows the unit (hidden without one).
  if (Overview1) ShowOverview();
}

void TForm1::FillPhases() {
  // The first run turns the stored 12 bars into the phase count; CurrentBar 1 stays.
  // A data set holds at most as many phases as a chart has records (the reader's
  // limit); a larger one given in code shows its first phases only.
  const std::vector<TDataPhase>& phases = DataSet().Phases;
  const int count = std::min(static_cast<int>(phases.size()), kBarRecords);
  Ostrel1->SetBars(static_cast<std::uint8_t>(count));
  const bool mass = RadioGroup1->ItemIndex() != 0;
  // The unit shows in both captions; the setter repaints only when it changes.
  const QString caption = tr(mass ? kMassCaption : kMolCaption);
  // A file of amounts alone may give one basis only: the other's bars are 0 and the
  // upper chart says that the file has no such shares.
  const TDataSeries& series = data_->Series();
  const bool given = mass ? series.MassShares : series.MolShares;
  if (!series.MolShares && !series.MassShares)
    Ostrel1->SetCaption(tr("Доля в %, единица в файле не указана"));
  else
    Ostrel1->SetCaption(given ? caption : tr(mass ? kNoMassCaption : kNoMolCaption));
  Ostrel2->SetCaption(caption);
  for (int p = 1; p <= count; ++p) WriteBar(Ostrel1->Items[p - 1], phases[static_cast<std::size_t>(p - 1)].Row, mass);
}

void TForm1::MakeBar2(int Phase) {
  // Every caller passes Ostrel1's current bar, which this program keeps within
  // 1 ... phase count. For any other phase, or with no current bar to name the
  // title after, the lower chart is left as it is.
  const int current = Ostrel1->CurrentBar();
  const int phases = std::min(static_cast<int>(DataSet().Phases.size()), kBarRecords);
  if (Phase < 1 || Phase > phases || current < 1 || current > kBarRecords) return;

  // The title names the upper chart's current record; the bars come from Phase.
  // A short string of 65 characters: "Composition Of " (15, and so its translation) and
  // a name of at most 50.
  const TShortString<65> title = tr("Composition Of ") + Ostrel1->Items[current - 1].Name.Str();
  Ostrel2->SetTitle(title.Str());

  const std::vector<TDataRow>& components = DataSet().Phases[static_cast<std::size_t>(Phase - 1)].Components;
  const int count = std::min(static_cast<int>(components.size()), kBarRecords);
  Ostrel2->SetBars(static_cast<std::uint8_t>(count));
  // A phase of a series that does not exist at the shown temperature has no
  // components: no bars, and the caption says why in place of the unit.
  const bool mass = RadioGroup1->ItemIndex() != 0;
  const TDataPhase& shown = DataSet().Phases[static_cast<std::size_t>(Phase - 1)];
  if (count == 0 && !data_->Series().Compositions && !IsAbsent(shown))
    Ostrel2->SetCaption(tr("Состава фазы в файле нет"));
  else if (count == 0 && data_->IsSeries())
    Ostrel2->SetCaption(tr("Фазы нет при T=%1C").arg(TemperatureText(data_->ShownTemperature())));
  else
    Ostrel2->SetCaption(tr(mass ? kMassCaption : kMolCaption));
  // Records beyond count keep what they held; they are not drawn.
  for (int j = 1; j <= count; ++j) WriteBar(Ostrel2->Items[j - 1], components[static_cast<std::size_t>(j - 1)], mass);
  // Records request no repaint, and the setters above see no change when two phases
  // share a name and a component count: the chart repaints after every refill.
  Ostrel2->Invalidate();
}

void TForm1::Ostrel1BarDown(TObject*) {
  MakeBar2(Ostrel1->CurrentBar());
  // The overview of a series highlights the phase (hidden without one).
  ShowOverview();
}

void TForm1::CheckBox1Click(TObject*) {
  Ostrel1->SetLegend(CheckBox1->Checked());
  Ostrel2->SetLegend(CheckBox1->Checked());
}

void TForm1::CheckBox2Click(TObject*) { Timer1->SetEnabled(CheckBox2->Checked()); }

void TForm1::Timer1Timer(TObject*) {
  // The delay in seconds as milliseconds; the timer restarts its period only when
  // the value changes. The product saturates instead of overflowing.
  const long long interval = static_cast<long long>(SpinEdit1->Value()) * 1000;
  Timer1->SetInterval(static_cast<int>(std::clamp<long long>(interval, INT_MIN, INT_MAX)));

  // The next phase; after the last (or with none current) the first. The setter
  // fires OnBarDown, which refills the lower chart before this returns.
  const std::uint8_t current = Ostrel1->CurrentBar();
  if (current < Ostrel1->Bars())
    Ostrel1->SetCurrentBar(static_cast<std::uint8_t>(current + 1));
  else
    Ostrel1->SetCurrentBar(1);
}

void TForm1::CheckBox3Click(TObject*) {
  Ostrel1->SetSecondSerieMarks(CheckBox3->Checked());
  Ostrel2->SetSecondSerieMarks(CheckBox3->Checked());
}

void TForm1::FormResize(TObject*) {
  // The two chart panels share Panel2's inner height; Bar2Panel (alClient) takes the
  // odd pixel. Integer division truncates toward zero. A Panel2 lower than its frame
  // would give a negative height: the upper panel then gets 0.
  // A series' overview, when shown, takes its height first (a third at the most).
  int inner = Panel2->Height() - kPanel2Frame;
  if (OverviewPanel && !OverviewPanel->isHidden()) {
    const int overview = std::max(0, std::min(kOverviewHeight, inner / 3));
    OverviewPanel->SetHeight(overview);
    inner -= overview;
  }
  const int height = inner / 2;
  Bar1Panel->SetHeight(std::max(0, height));
  if (Label4) ShowBalance();
}

void TForm1::SetStatePressures(std::vector<double> pressures, const QString& unit) {
  pressures_ = std::move(pressures);
  pressureUnit_ = unit;
  pressureGeneration_ = data_->SeriesGeneration();
  Ostrel1->SetTitle(UpperTitle());
}

QString TForm1::UpperTitle() const {
  const QString& title = DataSet().Title;
  const auto shown = static_cast<std::size_t>(data_->Shown());
  if (pressureGeneration_ != data_->SeriesGeneration() || pressures_.size() != data_->Series().States.size() ||
      shown >= pressures_.size())
    return title;
  // The pressure in its shortest form, in the file's unit.
  return tr("%1, P=%2 %3").arg(title, QString::number(pressures_[shown], 'g', 15), pressureUnit_);
}

void TForm1::SetBalance(const TBalanceResult& balance) {
  balance_ = balance;
  balanceGeneration_ = data_->SeriesGeneration();
  ShowBalance();
}

namespace {

// A share or a difference as the marks write it: to the hundredth, no trailing zeros.
QString PercentText(double value) {
  QString text = QString::number(value, 'f', 2);
  while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
    text.chop(1);
  return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

}  // namespace

QString TForm1::BalanceText() const {
  if (!balance_ || balanceGeneration_ != data_->SeriesGeneration()) return {};
  const std::vector<TBalanceFault> faults = balance_->AtState(data_->Shown());
  if (faults.empty()) return {};
  // A single data set names no temperature of its own (its state carries the
  // reference temperature).
  QStringList lines{data_->IsSeries() ? tr("Баланс не сходится при %1 °C:").arg(TemperatureText(data_->ShownTemperature()))
                                      : tr("Баланс не сходится:")};
  for (const TBalanceFault& fault : faults) {
    const bool mol = fault.Basis == TBalanceBasis::Mol;
    const QString& phase = fault.PhaseName;
    switch (fault.What) {
      case TBalanceWhat::PhaseSum:
        lines << (mol ? tr("мольные доли фаз дают в сумме %1 %") : tr("массовые доли фаз дают в сумме %1 %"))
                         .arg(PercentText(fault.Value));
        break;
      case TBalanceWhat::ComponentSum:
        lines << (mol ? tr("мольные доли компонентов фазы «%1» дают в сумме %2 %")
                      : tr("массовые доли компонентов фазы «%1» дают в сумме %2 %"))
                         .arg(phase, PercentText(fault.Value));
        break;
      case TBalanceWhat::MassFromFormulas:
        lines << tr("массовая доля %1 в фазе «%2» отличается от рассчитанной по формулам на %3 п.п.")
                     .arg(fault.Name, phase, PercentText(fault.Value));
        break;
    }
  }
  // The heading, then one line a fault.
  return lines.join(QStringLiteral("\n– "));
}

void TForm1::ShowBalance() {
  const QString text = BalanceText();
  if (text.isEmpty()) {
    Label4->hide();
    return;
  }
  // Below the last group box shown, to the panel's foot.
  TGroupBox* above = !GroupBox5->isHidden() ? GroupBox5 : !GroupBox4->isHidden() ? GroupBox4 : GroupBox3;
  const int top = above->y() + above->height() + 8;
  Label4->SetCaption(text);
  Label4->setGeometry(above->x() + 2, top, above->width() - 4, std::max(0, Panel1->height() - top - 8));
  Label4->show();
}
