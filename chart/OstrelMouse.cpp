// Mouse handling of TOstrel: selection with the left button, a value call-out while
// the right button is held on a bar, and the removal of the call-out on release. The
// keyboard acts through the same handlers: its keys press the buttons at a bar's centre.
//
// All three handlers act only while Painted is true: the layout values they read are
// those of the last completed paint.
#include "chart/Ostrel.h"

#include "chart/OstrelAccessible.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// GDI's DSTINVERT: every destination pixel inverted, the source unused.
constexpr TCopyMode kDstInvert = 0x00550009;

// At most this many significant digits of a value reach the call-out.
constexpr int kSignificantDigits = 9;

// A non-negative decimal number as a digit string and the power of ten of its first
// digit: Digits "1234", Exponent 1 stand for 12.34.
struct TDecimal {
  std::string Digits = "0";
  int Exponent = 0;
};

// Step 1: the exact decimal expansion of |v| (v finite). A double has at most 767
// significant decimal digits, so 780 digits after the point in scientific notation
// never round.
TDecimal ExactDigits(double v) {
  TDecimal exact;
  if (v == 0) return exact;
  char buffer[1024];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::scientific, 780);
  const std::string text(buffer, result.ptr);  // d.ddd...e[+-]xx
  const auto e = text.find('e');
  exact.Digits = text.substr(0, 1) + text.substr(2, e - 2);
  exact.Exponent = std::stoi(text.substr(e + 1));
  return exact;
}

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

// Step 2: one rounding, half away from zero on the exact digits, at whichever position
// comes first: the ninth significant digit or the Decimals-th decimal. The result is
// the rounded value times 10^Decimals as a digit string of at least Decimals + 1 digits
// (places past the ninth significant digit read 0), and whether it rounded to zero.
struct TScaled {
  std::string Digits;
  bool IsZero = true;
};
TScaled RoundAt(TDecimal exact, int Decimals) {
  // Significant digits up to and including the last decimal place shown, and the
  // number of digits kept; the kept digits end at the power `last`.
  const int throughDecimals = exact.Exponent + Decimals + 1;
  const int keep = std::min(kSignificantDigits, throughDecimals);
  std::string kept;  // the rounded digits, the last one standing at 10^last
  int last = -Decimals;
  if (exact.Digits.size() <= static_cast<std::size_t>(kSignificantDigits))
    exact.Digits.resize(kSignificantDigits + 1, '0');
  if (keep >= 0) {
    kept = exact.Digits.substr(0, static_cast<std::size_t>(keep));
    last = exact.Exponent - keep + 1;
    if (exact.Digits[static_cast<std::size_t>(keep)] >= '5') kept = IncrementDigits(kept);
  }
  if (kept.find_first_not_of('0') == std::string::npos) kept.clear();

  // kept, then zeros down to the last decimal place. last >= -Decimals holds, since
  // keep <= throughDecimals.
  TScaled scaled;
  scaled.IsZero = kept.empty();
  scaled.Digits = kept.empty() ? std::string("0") : kept + std::string(static_cast<std::size_t>(last + Decimals), '0');
  if (static_cast<int>(scaled.Digits.size()) < Decimals + 1)
    scaled.Digits.insert(0, static_cast<std::size_t>(Decimals + 1) - scaled.Digits.size(), '0');
  return scaled;
}

// Step 3: fixed-point text of the scaled digits with Decimals places after the default
// QLocale's decimal separator (none for 0 decimals), and a minus when asked for.
QString FormatFixed(const TScaled& scaled, int Decimals, bool Negative) {
  QString out;
  if (Negative && !scaled.IsZero) out += QLatin1Char('-');
  const std::string& digits = scaled.Digits;
  const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(Decimals);
  out += QString::fromLatin1(digits.data(), static_cast<qsizetype>(integerDigits));
  if (Decimals > 0) {
    out += QLocale().decimalPoint();
    out += QString::fromLatin1(digits.data() + integerDigits, Decimals);
  }
  return out;
}

}  // namespace

// The value text of the call-out: exact digits, one rounding, fixed-point text.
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
  return FormatFixed(RoundAt(ExactDigits(v), Decimals), Decimals, v < 0);
}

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
    const double difference = static_cast<double>(record.Value) - static_cast<double>(record.SecondValue);
    text += difference > 0 ? QStringLiteral(" [+") : QStringLiteral(" [");
    text += ValueText(difference, FValueMask);
    text += QLatin1Char(']');
  }
  return text;
}

// The call-out goes straight onto the on-screen picture; the next paint replaces the
// whole picture and so removes it. Its shapes: CalloutShapes.
void TOstrel::DrawCallout(int Bar, int X, int Y) {
  if (Bar < 1 || Bar > kBarRecords) return;
  // Text and outline in the hint's text colour, so that both follow the palette with the
  // hint background (black on the light palette's pale yellow).
  Canvas->Font->Name = QStringLiteral("Arial");
  Canvas->Font->Color = TextColorOn(clInfoBk);
  Canvas->Font->Size = 8;
  Canvas->Font->Style = 0;

  const QString text = CalloutText(Bar);
  const TCalloutShapes shapes =
      CalloutShapes(X, Y, Canvas->TextWidth(text), Canvas->TextHeight(text), PlotLeft, PlotWidth);

  Canvas->Pen->Color = TextColorOn(clInfoBk);
  Canvas->Pen->Width = 1;
  Canvas->Pen->Mode = pmCopy;
  Canvas->Brush->Color = clInfoBk;  // the application's hint colour
  Canvas->Brush->Style = bsSolid;
  Canvas->Polygon(shapes.Box);
  Canvas->TextOut(shapes.Text.X, shapes.Text.Y, text);

  Canvas->Brush->Color = clRed;
  Canvas->Polygon(shapes.Pointer);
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
  // bar. The slot rule (SlotHit) leaves the columns next to each edge to no bar.
  for (int i = 1; i <= n; ++i) {
    if (!SlotHit(X, PlotLeft, PlotWidth, Bars(), i)) continue;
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

// ---------------------------------------------------------------------------
// Keyboard

int TOstrel::KeyBar() const { return std::clamp(FKeyBar, std::min(1, int{Bars()}), int{Bars()}); }

TPoint TOstrel::BarCentre(int Bar) const {
  return Point(RoundEven(SlotCentre(PlotLeft, PlotWidth, Bars(), Bar)), PlotTop + PlotHeight / 2);
}

TRect TOstrel::BarRect(int Bar) const {
  if (!Painted || Bar < 1 || Bar > Bars()) return {};
  return BarBox(PlotLeft, PlotTop, PlotWidth, PlotHeight, Bars(), Bar);
}

void TOstrel::SetKeyBar(int Bar) {
  const int before = KeyBar();
  FKeyBar = Bar;
  if (KeyBar() == before) return;
  Invalidate();
  OstrelAccessibleFocusMoved(this);
}

void TOstrel::HideKeyCallout() {
  if (FCalloutKey == 0) return;
  FCalloutKey = 0;
  const TPoint at = BarCentre(KeyBar());
  MouseUp(mbRight, 0, at.X, at.Y);
}

// The buttons' shift states are those a real click gives: the pressed button is held
// during its press and no longer during its release.
bool TOstrel::ShowsFocus() const {
  return hasFocus() && (FKeyUsed || window()->testAttribute(Qt::WA_KeyboardFocusChange));
}

void TOstrel::KeyDown(int& Key, TShiftState Shift) {
  if (!FKeyUsed) {
    FKeyUsed = true;
    Invalidate();
  }
  if (!Painted || Bars() == 0) return;
  const int n = Bars();
  const bool plain = (Shift & (ssShift | ssAlt | ssCtrl)) == 0;
  switch (Key) {
    case Qt::Key_Left:
      if (plain) SetKeyBar(std::max(1, KeyBar() - 1));
      break;
    case Qt::Key_Right:
      if (plain) SetKeyBar(std::min(n, KeyBar() + 1));
      break;
    case Qt::Key_Home:
      if (plain) SetKeyBar(1);
      break;
    case Qt::Key_End:
      if (plain) SetKeyBar(n);
      break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // Selection exists only with DownBar on; elsewhere the key goes on to the parent.
      if (!plain || !DownBar()) return;
      const TPoint at = BarCentre(KeyBar());
      MouseDown(mbLeft, ssLeft, at.X, at.Y);
      MouseUp(mbLeft, 0, at.X, at.Y);
      break;
    }
    case Qt::Key_Menu:
    case Qt::Key_F10: {
      if (Key == Qt::Key_F10 ? Shift != ssShift : !plain) return;
      // The held key repeats its press: the call-out stays as drawn by the first.
      if (FCalloutKey == 0) {
        FCalloutKey = Key;
        const TPoint at = BarCentre(KeyBar());
        MouseDown(mbRight, ssRight, at.X, at.Y);
      }
      break;
    }
    case Qt::Key_Escape:
      if (FCalloutKey == 0) return;
      HideKeyCallout();
      break;
    default:
      return;
  }
  Key = 0;
}

void TOstrel::KeyUp(int& Key, TShiftState) {
  if (Key == 0 || Key != FCalloutKey) return;
  HideKeyCallout();
  Key = 0;
}

void TOstrel::DoEnter() {
  // The marker starts on the selected bar (chosen meanwhile by click or animation);
  // without one it stays where it was, held within the bars.
  if (CurrentBar() >= 1 && CurrentBar() <= Bars()) FKeyBar = CurrentBar();
  Invalidate();
}

void TOstrel::DoExit() {
  // A call-out held by a key goes with the focus; its release would reach another control.
  FCalloutKey = 0;
  FKeyUsed = false;
  Invalidate();
}

void TOstrel::DrawFocus() {
  auto dotted = [this](TRect box) {
    const TCopyMode mode = Canvas->CopyMode;
    Canvas->CopyMode = kDstInvert;
    auto dot = [this](int x, int y) {
      const TRect pixel = Rect(x, y, x + 1, y + 1);
      Canvas->CopyRect(pixel, Canvas, pixel);
    };
    for (int x = box.Left; x < box.Right; x += 2) {
      dot(x, box.Top);
      dot(x, box.Bottom - 1);
    }
    for (int y = box.Top + 2; y < box.Bottom - 1; y += 2) {
      dot(box.Left, y);
      dot(box.Right - 1, y);
    }
    Canvas->CopyMode = mode;
  };
  if (Width() < 3 || Height() < 3) return;
  dotted(Rect(1, 1, Width() - 1, Height() - 1));
  const TRect bar = BarRect(KeyBar());
  if (ShowsContent(PlotWidth) && bar.Width() > 0) dotted(Rect(bar.Left - 2, bar.Top - 2, bar.Right + 2, bar.Bottom + 2));
}
