// Mouse handling of TOstrel: selection with the left button, a value call-out while
// the right button is held on a bar, and the removal of the call-out on release.
//
// All three handlers act only while Painted is true: the layout values they read are
// those of the last completed paint.
#include "chart/Ostrel.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// At most this many significant digits of a value reach the call-out.
constexpr int kSignificantDigits = 9;

// Adds one to a string of decimal digits ("" counts as 0).
std::string IncrementDigits(std::string digits) {
  int k = static_cast<int>(digits.size()) - 1;
  while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9') {
    digits[static_cast<std::size_t>(k)] = '0';
    --k;
  }
  if (k < 0) return "1" + digits;
  ++digits[static_cast<std::size_t>(k)];
  return digits;
}

}  // namespace

// The value text of the call-out.
//
// Rounding: one rounding, half away from zero, at whichever position comes first: the
// ninth significant digit or the Decimals-th decimal. It is decided on the exact
// decimal expansion of the double, so 0.125 gives "0.13" and 0.145 (stored just below
// 0.145) gives "0.14". Places after the ninth significant digit print as 0, integer
// places included: 1234567890123 with 2 decimals reads "1234567890000.00" (the text
// stays fixed-point however large the number; a double has at most 309 integer digits).
// A value that rounds to zero prints without a minus sign. NaN reads "NaN", the
// infinities "INF" and "-INF". Decimals outside 0 ... 8 is held within it.
QString TOstrel::ValueText(double v, int Decimals) {
  Decimals = std::clamp(Decimals, 0, 8);
  if (std::isnan(v)) return QStringLiteral("NaN");
  if (std::isinf(v)) return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

  // Exact decimal expansion of |v|: a double has at most 767 significant decimal
  // digits, so 780 digits after the point in scientific notation never round.
  std::string digits = "0";
  int exponent = 0;  // power of ten of digits[0]
  if (v != 0) {
    char buffer[1024];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::scientific, 780);
    const std::string text(buffer, result.ptr);  // d.ddd...e[+-]xx
    const auto e = text.find('e');
    digits = text.substr(0, 1) + text.substr(2, e - 2);
    exponent = std::stoi(text.substr(e + 1));
  }

  // Significant digits up to and including the last decimal place shown, and the
  // number of digits kept; the kept digits end at the power `last`.
  const int throughDecimals = exponent + Decimals + 1;
  const int keep = std::min(kSignificantDigits, throughDecimals);
  std::string kept;  // the rounded digits, the last one standing at 10^last
  int last = -Decimals;
  if (digits.size() <= static_cast<std::size_t>(kSignificantDigits)) digits.resize(kSignificantDigits + 1, '0');
  if (keep >= 0) {
    kept = digits.substr(0, static_cast<std::size_t>(keep));
    last = exponent - keep + 1;
    if (digits[static_cast<std::size_t>(keep)] >= '5') kept = IncrementDigits(kept);
  }
  if (kept.find_first_not_of('0') == std::string::npos) kept.clear();

  // The rounded value times 10^Decimals, as a digit string: kept, then zeros down to
  // the last decimal place. last >= -Decimals holds, since keep <= throughDecimals.
  std::string scaled = kept.empty() ? std::string("0") : kept + std::string(static_cast<std::size_t>(last + Decimals), '0');
  if (static_cast<int>(scaled.size()) < Decimals + 1)
    scaled.insert(0, static_cast<std::size_t>(Decimals + 1) - scaled.size(), '0');

  QString out;
  if (v < 0 && !kept.empty()) out += QLatin1Char('-');
  const std::size_t integerDigits = scaled.size() - static_cast<std::size_t>(Decimals);
  out += QString::fromLatin1(scaled.data(), static_cast<qsizetype>(integerDigits));
  if (Decimals > 0) {
    out += QLocale().decimalPoint();
    out += QString::fromLatin1(scaled.data() + integerDigits, Decimals);
  }
  return out;
}

// Name, ", ", the value and, with second-series marks on, the difference from the
// second value in brackets (" [+" before a positive difference, " [" otherwise; a
// negative difference brings its own minus). The difference is taken in double.
// A bar number without a record gives an empty text.
QString TOstrel::CalloutText(int Bar) const {
  if (Bar < 1 || Bar > Items.Count()) return {};
  const TBarRecord& record = Items[Bar - 1];
  QString text = record.Name.Str() + QStringLiteral(", ") + ValueText(record.Value, FValueMask);
  if (FSecondSerieMarks) {
    const double difference = static_cast<double>(record.Value) - static_cast<double>(record.SecondValue);
    text += difference > 0 ? QStringLiteral(" [+") : QStringLiteral(" [");
    text += ValueText(difference, FValueMask);
    text += QLatin1Char(']');
  }
  return text;
}

// The call-out goes straight onto the on-screen picture; the next paint replaces the
// whole picture and so removes it. The box stands above the cursor, its bottom edge one
// pixel above the hot spot, opening to the right in the left half of the plot (centre
// column included) and to the left beyond it; a red right-angled triangle fills the
// box's corner at the cursor.
void TOstrel::DrawCallout(int Bar, int X, int Y) {
  if (Bar < 1 || Bar > Items.Count()) return;
  Canvas->Font->Name = QStringLiteral("Arial");
  Canvas->Font->Color = clBlack;
  Canvas->Font->Size = 8;
  Canvas->Font->Style = 0;

  const QString text = CalloutText(Bar);
  int w = Canvas->TextWidth(text) + 6;
  const int h = Canvas->TextHeight(text) + 4;

  Canvas->Pen->Color = clBlack;
  Canvas->Pen->Width = 1;
  Canvas->Pen->Mode = pmCopy;
  Canvas->Brush->Color = clInfoBk;  // the application's hint colour
  Canvas->Brush->Style = bsSolid;

  const bool opensLeft = X > PlotLeft + PlotWidth / 2;
  if (opensLeft) w = -w;

  Canvas->Polygon({Point(X, Y - 1), Point(X + w, Y - 1), Point(X + w, Y - h - 1), Point(X, Y - h - 1)});
  Canvas->TextOut(opensLeft ? X + w + 4 : X + 4, Y - h + 1, text);

  Canvas->Brush->Color = clRed;
  const int tip = opensLeft ? X - 6 : X + 6;
  Canvas->Polygon({Point(X, Y - 1), Point(X, Y - 7), Point(tip, Y - 1)});
}

void TOstrel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!Painted) return;
  // The event fires first, for every press, and sees the CurrentBar of before.
  TGraphicControl::MouseDown(Button, Shift, X, Y);

  // Strict vertical band: the two top rows of the plot and its last two select nothing.
  if (!(PlotTop + 1 < Y && Y < PlotTop + PlotHeight - 1)) return;
  const int n = Bars();
  if (n == 0) return;

  // Every bar number is tested, whatever hit before. An OnBarDown handler may change
  // Bars or the layout in the middle of the scan, so both are read afresh for each
  // bar. The slot edges are real numbers; the one-pixel margins leave the columns next
  // to each edge to no bar.
  for (int i = 1; i <= n; ++i) {
    const int bars = Bars();
    if (bars == 0) continue;  // no slot width: nothing can be hit
    const long double slot = static_cast<long double>(PlotWidth) / bars;
    const long double left = slot * (i - 1) + PlotLeft + 1;
    const long double right = slot * i + PlotLeft - 1;
    if (!(left < X && X < right)) continue;
    switch (Button) {
      case mbLeft:
        SetCurrentBar(static_cast<std::uint8_t>(i));
        break;
      case mbRight:
        DrawCallout(i, X, Y);
        break;
      case mbMiddle:
        break;
    }
  }
}

void TOstrel::MouseMove(TShiftState Shift, int X, int Y) {
  if (!Painted) return;
  TGraphicControl::MouseMove(Shift, X, Y);
}

void TOstrel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!Painted) return;
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  // The repaint takes away a call-out drawn by the press.
  Invalidate();
}
