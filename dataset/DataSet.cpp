/*
 * Holds the helpers every reader and writer shares: colour names and their "#RRGGBB" form, share
 * text, UTF-8 checks and decoding, and quoting file text for messages. Colours are held as
 * 0x00BBGGRR, so DataColorName and ParseDataColor swap red and blue between that value and the hex
 * text. FirstBadUtf8 and Utf8SequenceLength together decide which bytes a reader refuses, before
 * Utf8Text decodes them. QuotedText turns any such text into one line that a message can show.
 */
#include "dataset/DataSet.h"

#include <QStringDecoder>
#include <QStringList>

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

// The sixteen plain named colours of the platform, as 0x00BBGGRR.
struct TNamedColor {
  const char* Name;
  TDataColor Color;
};
// The order here is the order DataColorNames lists, and the first name of a colour is the one
// DataColorName gives.
constexpr std::array<TNamedColor, 16> kNamedColors = {{
    {"clBlack", 0x00000000}, {"clMaroon", 0x00000080}, {"clGreen", 0x00008000}, {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},  {"clPurple", 0x00800080}, {"clTeal", 0x00808000},  {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0}, {"clRed", 0x000000FF},   {"clLime", 0x0000FF00},  {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},  {"clFuchsia", 0x00FF00FF}, {"clAqua", 0x00FFFF00}, {"clWhite", 0x00FFFFFF},
}};

}  // namespace

QString DataColorNames() {
  QStringList names;
  for (const TNamedColor& c : kNamedColors) names << QLatin1String(c.Name);
  return names.join(QStringLiteral(", "));
}

// A named colour is checked first. Otherwise, for 0x00FF8000 the red byte 00, green 80 and blue FF
// give "#0080FF". Bits above the low 24 are not shown.
QString DataColorName(TDataColor color) {
  for (const TNamedColor& c : kNamedColors)
    if (c.Color == color) return QLatin1String(c.Name);
  // 0x00BBGGRR to #RRGGBB.
  return QStringLiteral("#%1%2%3")
      .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((color >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
      .toUpper();
}

// Names match case-sensitively; only the hex digits may be of either case.
std::optional<TDataColor> ParseDataColor(const QString& text) {
  for (const TNamedColor& c : kNamedColors)
    if (text == QLatin1String(c.Name)) return c.Color;
  // Exactly "#" and six digits. A shorter form, or one with alpha, is refused.
  if (text.size() != 7 || text[0] != QLatin1Char('#')) return std::nullopt;
  for (qsizetype i = 1; i < 7; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i].toLatin1()))) return std::nullopt;
  // Six digits have been checked, so the conversion cannot fail. "#0080FF" gives 0x0080FF, which
  // the swap below turns into 0x00FF8000.
  const unsigned rgb = text.mid(1).toUInt(nullptr, 16);
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

QString ShareText(float value, const QLocale& locale) {
  // std::to_chars without a precision gives the shortest text that reads back as
  // the same float.
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
  // Only the point is localised; an exponent such as "1e-05" stays as std::to_chars writes it.
  text.replace(QLatin1Char('.'), locale.decimalPoint());
  return text;
}

qsizetype FirstBadUtf8(QByteArrayView bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  while (i < n) {
    // Most text is ASCII: eight bytes at a time while none has its high bit set.
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::uint64_t eight = 0;
    while (i + 8 <= n && (std::memcpy(&eight, s + i, 8), (eight & kHighBits) == 0)) i += 8;
    if (i == n) break;
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    // A bad lead byte, a cut-off sequence or a bad continuation all give 0. The offset reported is
    // then that of the lead byte.
    const int length = Utf8SequenceLength(s + i, s + n);
    if (length == 0) return i;
    i += length;
  }
  return -1;
}

QString Utf8Text(const char* bytes, qsizetype size) {
  // ConvertInitialBom keeps a leading U+FEFF as a character instead of dropping it.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  return decoder.decode(QByteArrayView(bytes, size));
}

QString QuotedText(const QString& text) {
  constexpr int kShown = 40;
  // A character a message could not show: a control or format character (category Cc
  // or Cf: U+FEFF, U+200B, U+200E ...), a line or paragraph separator, a lone
  // surrogate; it is written as its code point.
  auto invisible = [](char32_t u) {
    // A pair has already been combined above 0xFFFF, so only an unpaired surrogate falls in this
    // range.
    if (u >= 0xD800 && u <= 0xDFFF) return true;
    const QChar::Category category = QChar::category(u);
    return category == QChar::Other_Control || category == QChar::Other_Format ||
           category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
  };
  QString out = QStringLiteral("\"");
  int shown = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Checked before taking the next character, so "…" appears only when text remains. Forty
    // characters come out whole, and forty-one are cut to forty.
    if (shown == kShown) {
      out += QStringLiteral("…");
      break;
    }
    ++shown;
    const QChar c = text[i];
    const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const char32_t u = pair ? QChar::surrogateToUcs4(c, text[i + 1]) : c.unicode();
    if (invisible(u)) {
      // Upper-case hex of at least four digits, so U+200B becomes "<U+200B>". An invisible pair
      // also skips its low surrogate.
      out += QStringLiteral("<U+%1>").arg(QString::number(static_cast<uint>(u), 16).toUpper().rightJustified(4, u'0'));
      i += pair ? 1 : 0;
    } else if (pair) {
      out += c;
      out += text[++i];
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
      out += QLatin1Char('\\');
      out += c;
    } else {
      out += c;
    }
  }
  return out + QLatin1Char('"');
}
