#include "dataset/JsonScanner.h"

#include "dataset/DataSet.h"

#include <charconv>
#include <cmath>

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte an escape other than \u stands for: the five control escapes, or the
// character itself.
char EscapedByte(char c) {
  switch (c) {
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return c;
  }
}

// A key's text as UTF-16 code units, its escapes decoded; the bytes were checked by the
// scanner.
std::u16string Utf16(const TJsonKey& key) {
  std::u16string out;
  const QString raw = QString::fromUtf8(key.Bytes, key.Size);
  if (!key.Escaped) {
    // QString::fromUtf8 drops a leading byte-order mark; here it is part of the text.
    if (key.Size >= 3 && std::memcmp(key.Bytes, "\xEF\xBB\xBF", 3) == 0) out += u'\xFEFF';
    out.append(reinterpret_cast<const char16_t*>(raw.utf16()), static_cast<std::size_t>(raw.size()));
    return out;
  }
  const char* p = key.Bytes;
  const char* end = key.Bytes + key.Size;
  while (p < end) {
    if (*p != '\\') {
      const char* start = p;
      while (p < end && *p != '\\') ++p;
      const QString piece = QString::fromUtf8(start, p - start);
      if (p - start >= 3 && std::memcmp(start, "\xEF\xBB\xBF", 3) == 0) out += u'\xFEFF';
      out.append(reinterpret_cast<const char16_t*>(piece.utf16()), static_cast<std::size_t>(piece.size()));
      continue;
    }
    ++p;
    if (*p == 'u') {
      char16_t unit = 0;
      for (int k = 1; k <= 4; ++k) unit = static_cast<char16_t>(unit * 16 + HexDigit(p[k]));
      out += unit;
      p += 5;
    } else {
      out += static_cast<char16_t>(static_cast<unsigned char>(EscapedByte(*p)));
      ++p;
    }
  }
  return out;
}

// The code point at units[i] (a pair of surrogates as one), advancing i.
char32_t CodePoint(const std::u16string& units, std::size_t* i) {
  const char16_t u = units[(*i)++];
  if (u >= 0xD800 && u <= 0xDBFF && *i < units.size() && units[*i] >= 0xDC00 && units[*i] <= 0xDFFF)
    return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (units[(*i)++] - 0xDC00);
  return u;
}

}  // namespace

std::string TJsonKey::Decoded() const {
  if (!Escaped) return std::string(View());
  const std::u16string units = Utf16(*this);
  std::string out;
  for (std::size_t i = 0; i < units.size();) {
    const char32_t c = CodePoint(units, &i);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

QString TJsonKey::Text() const {
  if (!Escaped) return QString::fromUtf8(Bytes, Size);
  const std::u16string units = Utf16(*this);
  return QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size()));
}

int CompareJsonKeys(const TJsonKey& a, const TJsonKey& b) {
  if (!a.Escaped && !b.Escaped) {
    // UTF-8 bytes compare in the order of their code points.
    const int c = std::memcmp(a.Bytes, b.Bytes, static_cast<std::size_t>(std::min(a.Size, b.Size)));
    return c != 0 ? c : (a.Size < b.Size ? -1 : a.Size > b.Size ? 1 : 0);
  }
  const std::u16string x = Utf16(a), y = Utf16(b);
  if (a.Escaped && b.Escaped) return x < y ? -1 : x > y ? 1 : 0;
  std::size_t i = 0, j = 0;
  while (i < x.size() && j < y.size()) {
    const char32_t p = CodePoint(x, &i), q = CodePoint(y, &j);
    if (p != q) return p < q ? -1 : 1;
  }
  return i < x.size() ? 1 : j < y.size() ? -1 : 0;
}

bool TJsonScanner::String(TJsonKey* key) {
  key->Bytes = p_;
  for (;;) {
    // The bytes that need no look: ASCII other than the quote and the backslash (control
    // characters are taken as they are), eight at a time while a word holds none other.
    constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
    while (end_ - p_ >= 8) {
      const std::uint64_t word = Word(p_);
      const std::uint64_t quote = word ^ (kOnes * '"'), backslash = word ^ (kOnes * '\\');
      // A byte of 0 in quote or backslash sets its high bit here (the first such byte
      // exactly; any one is enough to stop).
      if ((((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) | word) & kHigh) break;
      p_ += 8;
    }
    while (p_ < end_ && static_cast<unsigned char>(*p_) < 0x80 && *p_ != '"' && *p_ != '\\') ++p_;
    // A string the text ends in is refused one byte past the end.
    if (p_ >= end_) return FailAt(QJsonParseError::UnterminatedString, end_ + 1);
    const char c = *p_;
    if (c == '"') {
      key->Size = p_ - key->Bytes;
      ++p_;
      if (p_ >= end_) return Fail(QJsonParseError::UnterminatedString);
      return true;
    }
    if (c == '\\') {
      ++p_;
      // A backslash that ends the text leaves the string unterminated, or, after an
      // escape, is a broken escape itself.
      if (p_ >= end_)
        return Fail(key->Escaped ? QJsonParseError::IllegalEscapeSequence : QJsonParseError::UnterminatedString);
      key->Escaped = true;
      const char e = *p_++;
      if (e == 'u') {
        if (end_ - p_ < 4) return Fail(QJsonParseError::IllegalEscapeSequence);
        for (int k = 0; k < 4; ++k)
          if (HexDigit(p_[k]) < 0) return FailAt(QJsonParseError::IllegalEscapeSequence, p_ + k);
        p_ += 4;
      } else if (static_cast<unsigned char>(e) >= 0x80) {
        return Fail(QJsonParseError::IllegalUTF8String);
      }
      continue;
    }
    const int length =
        Utf8SequenceLength(reinterpret_cast<const unsigned char*>(p_), reinterpret_cast<const unsigned char*>(end_));
    if (length == 0) {
      badUtf8_ = true;
      return Fail(QJsonParseError::IllegalUTF8String);
    }
    key->Ascii = false;
    p_ += length;
  }
}

bool TJsonScanner::Literal(int c) {
  const char* rest = c == 't' ? "rue" : c == 'f' ? "alse" : "ull";
  const auto size = static_cast<qsizetype>(std::strlen(rest));
  // The parser wants a byte after the literal before it looks at it; then it stops just
  // past the first byte that differs.
  if (end_ - p_ <= size) return Fail(QJsonParseError::IllegalValue);
  for (qsizetype k = 0; k < size; ++k)
    if (*p_++ != rest[k]) return Fail(QJsonParseError::IllegalValue);
  return true;
}

bool TJsonScanner::Array(int depth) {
  if (depth > kMaxDepth) return Fail(QJsonParseError::DeepNesting);
  int c = Next();
  if (c == ']') return true;
  for (;;) {
    if (c < 0) return Fail(QJsonParseError::UnterminatedArray);
    if (!Skip(c, depth)) return false;
    c = Next();
    if (c == ']') return true;
    if (c == ',') {
      c = Next();
      continue;
    }
    if (c < 0) return Fail(QJsonParseError::UnterminatedArray);
    // Any other byte is a missing separator, named past the blanks after it, unless
    // nothing but blanks follows it.
    SkipBlanks();
    return Fail(p_ >= end_ ? QJsonParseError::UnterminatedArray : QJsonParseError::MissingValueSeparator);
  }
}

bool TJsonScanner::Skip(int c, int depth) {
  switch (c) {
    case '{': return Members(depth + 1, [&](const TJsonKey&, int v) { return Skip(v, depth + 1); });
    case '[': return Array(depth + 1);
    case '"': {
      TJsonKey text;
      return String(&text);
    }
    case 't':
    case 'f':
    case 'n': return Literal(c);
    case ']':
    case '}': return Fail(QJsonParseError::MissingObject);
    case ',': return Fail(QJsonParseError::IllegalValue);
    default: {
      double value = 0;
      return Number(&value, false);
    }
  }
}

bool TJsonScanner::Number(double* value, bool keep) {
  // Read with a local cursor: the member would be stored back at every byte.
  const char* const start = p_ - 1;
  const char* p = start;
  const char* const end = end_;
  auto digits = [&] {
    const char* from = p;
    // Eight digits at a time: every byte of the word is 0x30 ... 0x39.
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0, kSix = 0x0606060606060606, kThrees = 0x3333333333333333;
    while (end - p >= 8) {
      const std::uint64_t word = Word(p);
      if (((word & kHigh) | (((word + kSix) & kHigh) >> 4)) != kThrees) break;
      p += 8;
    }
    while (p < end && static_cast<unsigned char>(*p - '0') <= 9) ++p;
    return p - from;
  };
  if (p < end && *p == '-') ++p;
  qsizetype mantissa = 0;  // digits before the exponent
  if (p < end && *p == '0') ++p, mantissa = 1;
  else mantissa = digits();
  if (p < end && *p == '.') {
    ++p;
    mantissa += digits();
  }
  bool exponent = false;
  qsizetype exponentDigits = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    exponent = true;
    ++p;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    exponentDigits = digits();
  }
  p_ = p;
  if (p >= end) return Fail(QJsonParseError::TerminationByNumber);
  if (mantissa == 0 || (exponent && exponentDigits == 0)) return Fail(QJsonParseError::IllegalNumber);
  // A short number with an exponent of at most two digits cannot leave the range of
  // double: there is nothing to check when its value is not kept.
  if (!keep && p - start <= 24 && exponentDigits <= 2) return true;
  double v = 0;
  const std::from_chars_result read = std::from_chars(start, p, v);
  // Overflow to infinity and underflow to 0 are refused; a 0 written as 0 is +0.
  if (read.ec != std::errc() || read.ptr != p || !std::isfinite(v)) return Fail(QJsonParseError::IllegalNumber);
  if (v == 0) {
    for (const char* d = start; d < p && *d != 'e' && *d != 'E'; ++d)
      if (*d >= '1' && *d <= '9') return Fail(QJsonParseError::IllegalNumber);
    v = 0;
  }
  *value = v;
  return true;
}
