#include "chart/Ostrel.h"

#include "chart/OstrelAccessible.h"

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
  InstallOstrelAccessible();
}

TOstrel::~TOstrel() {
  // Nothing may fire the event while the chart goes away.
  FOnBarDown = nullptr;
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
