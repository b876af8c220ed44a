#include "chart/Ostrel.h"

#include "chart/OstrelAccessible.h"
#include "chart/OstrelValueText.h"

namespace {

// The chart as its accessible view reads it: the texts of the paint and the call-out,
// the bars' boxes of the last paint's layout.
TAccessibleChart ReadAccessible(const TOstrel& Chart) {
  TAccessibleChart facts;
  facts.Title = Chart.Title();
  facts.Caption = Chart.Caption();
  const bool content = ShowsContent(Chart.PlotWidth);
  facts.Shown = Chart.isVisible() && Chart.Painted && content;
  facts.Selectable = Chart.DownBar();
  facts.Selected = Chart.CurrentBar();
  facts.KeyBar = Chart.KeyBar();
  facts.Maximum = double{Chart.UpperLimit()};
  for (int bar = 1; bar <= Chart.Bars(); ++bar) {
    const TBarRecord& record = Chart.Items.at(static_cast<std::size_t>(bar - 1));
    const TRect box = content ? Chart.BarRect(bar) : TRect{};
    facts.Bars.push_back({record.Name.Str(), Chart.CalloutValueText(bar), static_cast<double>(record.Value),
                          QRect(box.Left, box.Top, box.Width(), box.Height())});
  }
  return facts;
}

}  // namespace

// ---------------------------------------------------------------------------
// TOstrel: construction, destruction, properties

// The defaults are the member initialisers; the control paints every pixel of its
// bounds (the base widget is opaque). What is left for construction: the 16 default
// records and the size of the first paint.
TOstrel::TOstrel(QWidget* Owner) : TGraphicControl(Owner) {
  for (int k = 0; k < kBarRecords; ++k) {
    TBarRecord& record = Items.at(static_cast<std::size_t>(k));
    record.Name = QStringLiteral("Identifier for Bar") + QString::number(k + 1);
    record.Color = clWhite;
    record.Value = 50.0f;
    record.SecondValue = 75.0f;
  }
  SetWidth(kDefaultWidth);
  SetHeight(kDefaultHeight);
  setFocusPolicy(Qt::TabFocus);
  InstallOstrelAccessible(this, [this] { return ReadAccessible(*this); });
}

TOstrel::~TOstrel() {
  // Nothing may fire the event while the chart goes away, and nothing may read it
  // once its members are gone (the base classes' destructors still send events).
  FOnBarDown = nullptr;
  UninstallOstrelAccessible(this);
}

void TOstrel::SetTitle(const QString& Value) { Change(FTitle, Value); }  // case-sensitive
void TOstrel::SetCaption(const QString& Value) { Change(FCaption, Value); }
void TOstrel::SetBorder(bool Value) { Change(FBorder, Value); }
void TOstrel::SetSecondSerieMarks(bool Value) { Change(FSecondSerieMarks, Value); }
void TOstrel::SetPaperColor(TColor Value) { Change(FPaperColor, Value); }
void TOstrel::SetEmptyBarColor(TColor Value) { Change(FEmptyBarColor, Value); }
void TOstrel::SetUpperLimit(float Value) { Change(FUpperLimit, Value); }  // float ==: NaN always changes
void TOstrel::SetLegend(bool Value) { Change(FLegend, Value); }
void TOstrel::SetDownBar(bool Value) { Change(FDownBar, Value); }

void TOstrel::SetBars(std::uint8_t Value) {
  if (Value > kBarRecords) Value = kBarRecords;
  if (Value == FBars) return;
  FBars = Value;
  if (FBars < FCurrentBar) FCurrentBar = 0;  // directly: no event, whatever DownBar says
  Invalidate();
}

void TOstrel::SetCurrentBar(std::uint8_t Value) {
  if (!FDownBar) return;
  if (Value == FCurrentBar) return;
  const std::uint8_t before = FCurrentBar;
  FCurrentBar = Value;
  Invalidate();
  OstrelAccessibleSelectionChanged(this, before);
  DoBarDown();
}

void TOstrel::SetValueMask(int Value) {
  if (Value == FValueMask) return;  // the unclamped value is compared
  FValueMask = std::clamp(Value, 0, 8);
  Invalidate();
}

void TOstrel::DoBarDown() {
  if (FOnBarDown) FOnBarDown(this);
}

// ---------------------------------------------------------------------------
// The call-out's texts, the keyboard's bar and the bars' places of the last layout

QString TOstrel::ValueText(double v, int Decimals) { return FixedValueText(v, Decimals); }

// Name, ", ", the value and, with second-series marks on, the difference from the
// second value in brackets (" [+" before a positive difference, " [" otherwise; a
// negative difference brings its own minus). The difference is taken in double.
// A bar number without a record gives an empty text.
QString TOstrel::CalloutText(int Bar) const {
  if (Bar < 1 || Bar > kBarRecords) return {};
  return Items.at(static_cast<std::size_t>(Bar - 1)).Name.Str() + QStringLiteral(", ") + CalloutValueText(Bar);
}

QString TOstrel::CalloutValueText(int Bar) const {
  if (Bar < 1 || Bar > kBarRecords) return {};
  const TBarRecord& record = Items.at(static_cast<std::size_t>(Bar - 1));
  QString text = ValueText(record.Value, FValueMask);
  if (FSecondSerieMarks) {
    if (MissingSecond(record.SecondValue)) return text + QStringLiteral(" [") + FNoSecondValueText + QLatin1Char(']');
    const double difference = static_cast<double>(record.Value) - static_cast<double>(record.SecondValue);
    text += difference > 0 ? QStringLiteral(" [+") : QStringLiteral(" [");
    text += ValueText(difference, FValueMask);
    if (!FSecondSerieName.isEmpty())
      text += QStringLiteral("; ") + FSecondSerieName + QStringLiteral(": ") + ValueText(record.SecondValue, FValueMask);
    text += QLatin1Char(']');
  }
  return text;
}

bool TOstrel::MissingSecond(float SecondValue) const {
  return !FNoSecondValueText.isEmpty() && std::isnan(SecondValue);
}

void TOstrel::SetNoSecondValueText(const QString& Value) { Change(FNoSecondValueText, Value); }
void TOstrel::SetFitTitle(bool Value) { Change(FFitTitle, Value); }
void TOstrel::SetSecondSerieName(const QString& Value) { Change(FSecondSerieName, Value); }

int TOstrel::KeyBar() const { return std::clamp(FKeyBar, std::min(1, int{Bars()}), int{Bars()}); }

TPoint TOstrel::BarCentre(int Bar) const {
  return Point(RoundEven(SlotCentre(PlotLeft, PlotWidth, Bars(), Bar)), PlotTop + PlotHeight / 2);
}

TRect TOstrel::BarRect(int Bar) const {
  if (!Painted || Bar < 1 || Bar > Bars()) return {};
  return BarBox(PlotLeft, PlotTop, PlotWidth, PlotHeight, Bars(), Bar);
}
