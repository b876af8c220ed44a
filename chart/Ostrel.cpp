#include "chart/Ostrel.h"

#include <cmath>
#include <stdexcept>

namespace {

// One line, English, naming the control and its authors.
const QString kDefaultTitle = QStringLiteral("TOstrel Bar Chart Control by the Ostrel Authors");

// Round half to even in the default rounding mode.
int RoundEven(long double v) { return static_cast<int>(std::llrint(v)); }

}  // namespace

// ---------------------------------------------------------------------------
// TBarList

TBarList::TBarList() {
  records_.reserve(Capacity);
  for (int k = 0; k < Capacity; ++k) {
    auto record = std::make_unique<TBarRecord>();
    record->Name = QStringLiteral("Identifier for Bar") + QString::number(k + 1);
    record->Color = clWhite;
    record->Value = 50.0f;
    record->SecondValue = 75.0f;
    records_.push_back(std::move(record));
  }
}

TBarList::~TBarList() {
  // Freed in index order.
  for (auto& record : records_) record.reset();
}

TBarRecord& TBarList::operator[](int k) {
  if (k < 0 || k >= Count()) throw std::out_of_range("TBarList index out of range");
  return *records_[static_cast<std::size_t>(k)];
}

const TBarRecord& TBarList::operator[](int k) const {
  if (k < 0 || k >= Count()) throw std::out_of_range("TBarList index out of range");
  return *records_[static_cast<std::size_t>(k)];
}

// ---------------------------------------------------------------------------
// TOstrel: construction, destruction, properties

TOstrel::TOstrel(QWidget* Owner) : TGraphicControl(Owner) {
  // The control paints every pixel of its bounds (the base widget is opaque), and
  // Items holds its 16 default records already.
  FTitle = kDefaultTitle;
  FCaption = QStringLiteral("Mole Fraction in %");
  FBorder = true;
  FPaperColor = clBtnFace;
  FEmptyBarColor = clBtnFace;
  FBars = 12;
  FSecondSerieMarks = false;
  FUpperLimit = 100.0f;
  FDownBar = true;
  FValueMask = 2;
  FCurrentBar = 0;
  SetWidth(385);
  SetHeight(260);
  PlotWidth = 260;
  PlotHeight = 220;
  const long double w = Width();
  LegendWidth = RoundEven(std::sqrt(w) * std::sqrt(w / 6));
  FLegend = true;
  Painted = false;
}

TOstrel::~TOstrel() {
  // Nothing may fire the event while the chart goes away.
  FOnBarDown = nullptr;
}

void TOstrel::SetTitle(const QString& Value) {
  if (Value == FTitle) return;
  FTitle = Value;
  Invalidate();
}

void TOstrel::SetCaption(const QString& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Invalidate();
}

void TOstrel::SetBorder(bool Value) {
  if (Value == FBorder) return;
  FBorder = Value;
  Invalidate();
}

void TOstrel::SetSecondSerieMarks(bool Value) {
  if (Value == FSecondSerieMarks) return;
  FSecondSerieMarks = Value;
  Invalidate();
}

void TOstrel::SetPaperColor(TColor Value) {
  if (Value == FPaperColor) return;
  FPaperColor = Value;
  Invalidate();
}

void TOstrel::SetEmptyBarColor(TColor Value) {
  if (Value == FEmptyBarColor) return;
  FEmptyBarColor = Value;
  Invalidate();
}

void TOstrel::SetBars(std::uint8_t Value) {
  if (Value > TBarList::Capacity) Value = TBarList::Capacity;
  if (Value == FBars) return;
  FBars = Value;
  if (FBars < FCurrentBar) FCurrentBar = 0;
  Invalidate();
}

void TOstrel::SetCurrentBar(std::uint8_t Value) {
  if (!FDownBar) return;
  if (Value == FCurrentBar) return;
  FCurrentBar = Value;
  Invalidate();
  DoBarDown();
}

void TOstrel::SetValueMask(int Value) {
  if (Value == FValueMask) return;
  if (Value < 0) Value = 0;
  if (Value > 8) Value = 8;
  FValueMask = Value;
  Invalidate();
}

void TOstrel::SetUpperLimit(float Value) {
  if (Value == FUpperLimit) return;
  FUpperLimit = Value;
  Invalidate();
}

void TOstrel::SetLegend(bool Value) {
  if (Value == FLegend) return;
  FLegend = Value;
  Invalidate();
}

void TOstrel::SetDownBar(bool Value) {
  if (Value == FDownBar) return;
  FDownBar = Value;
  Invalidate();
}

void TOstrel::DoBarDown() {
  if (FOnBarDown) FOnBarDown(this);
}
