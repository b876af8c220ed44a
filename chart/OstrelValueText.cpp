// The call-out's value text: exact digits, one rounding, fixed-point text.
#include "chart/OstrelValueText.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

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
QString FixedValueText(double v, int Decimals) {
  Decimals = std::clamp(Decimals, 0, 8);
  if (std::isnan(v)) return QStringLiteral("NaN");
  if (std::isinf(v)) return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  return FormatFixed(RoundAt(ExactDigits(v), Decimals), Decimals, v < 0);
}
