// A one-pass walk over JSON text that builds no values: the caller descends into the
// objects it wants, takes the numbers it keeps, and passes over everything else, which is
// still checked. Broken text is refused with the same QJsonParseError kind at the same
// byte offset as QJsonDocument::fromJson gives, so that a reader built on it refuses a
// file exactly as one built on QJsonDocument would; the same holds for the values taken:
// a number is the double QJsonDocument would give (an integral zero is +0), a key is
// compared after its escapes are decoded.
//
// What QJsonDocument accepts beyond RFC 8259 is accepted here too: a leading byte-order
// mark, numbers such as ".5" and "1.", any character after a backslash standing for
// itself ("\q" is "q"), raw control characters in strings. What it refuses beyond it is
// refused: more than 1024 nested arrays and objects, numbers that overflow or underflow
// to 0, a string that ends the text.
//
// UTF-8 in strings is checked (the rules of FirstBadUtf8); a fault there stops the walk
// with BadUtf8() set, for the caller to name the first bad byte of the whole text.
#pragma once

#include <QJsonParseError>
#include <QString>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// A key (or any string) as it stands in the text, between its quotes.
struct TJsonKey {
  const char* Bytes = nullptr;
  qsizetype Size = 0;
  bool Escaped = false;  // holds a backslash: its text differs from its bytes
  bool Ascii = true;     // every byte below 0x80

  std::string_view View() const { return {Bytes, static_cast<std::size_t>(Size)}; }
  // True when the key's text is exactly the ASCII text name.
  bool Is(std::string_view name) const {
    return Escaped ? Decoded() == name : (static_cast<std::size_t>(Size) == name.size() &&
                                          std::memcmp(Bytes, name.data(), name.size()) == 0);
  }
  // The key's text as UTF-8 (a lone surrogate from an escape as its three-byte form):
  // two keys are the same key exactly when these bytes are equal.
  std::string Decoded() const;
  // The key's text in UTF-16, as QJsonObject gives it: the escapes decoded; for a key
  // without escapes, a leading U+FEFF is dropped (QJsonObject does so).
  QString Text() const;
};

// QJsonObject's order of keys: by UTF-16 code units when both keys hold escapes, else by
// code points. Negative, 0 or positive.
int CompareJsonKeys(const TJsonKey& a, const TJsonKey& b);

class TJsonScanner {
 public:
  // The deepest nesting of arrays and objects, the text's own value at depth 1.
  static constexpr int kMaxDepth = 1024;

  TJsonScanner(const char* begin, const char* end) : begin_(begin), p_(begin), end_(end) {}

  bool Failed() const { return error_ != QJsonParseError::NoError; }
  QJsonParseError::ParseError Error() const { return error_; }
  qsizetype ErrorOffset() const { return errorOffset_; }
  // The walk stopped at a string that is not UTF-8.
  bool BadUtf8() const { return badUtf8_; }

  // The text's one top-level value: after a leading byte-order mark and blanks, an object
  // or an array, then nothing but blanks. top(first byte) reads the value from just past
  // its first byte ('{' or '['), with Members or Skip, and returns false on a fault.
  template <class F>
  bool Document(F&& top) {
    if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
    const int c = Next();
    if (c != '{' && c != '[') return Fail(QJsonParseError::IllegalValue);
    if (!top(c)) return false;
    SkipBlanks();
    if (p_ < end_) {
      errorOffset_ = p_ - begin_;
      error_ = QJsonParseError::GarbageAtEnd;
      return false;
    }
    return true;
  }

  // The members of an object whose '{' was just read, at depth (1 for the top level).
  // member(key, first byte of the value) reads the value from just past its first byte
  // (Members, Skip, Number) and returns false on a fault.
  template <class F>
  bool Members(int depth, F&& member) {
    if (depth > kMaxDepth) return Fail(QJsonParseError::DeepNesting);
    int c = Next();
    if (c == '}') return true;
    for (;;) {
      if (c != '"') return Fail(QJsonParseError::UnterminatedObject);
      TJsonKey key;
      if (!String(&key)) return false;
      if (Next() != ':') return Fail(QJsonParseError::MissingNameSeparator);
      c = Next();
      if (c < 0) return Fail(QJsonParseError::UnterminatedObject);
      if (!member(key, c)) return false;
      c = Next();
      if (c == '}') return true;
      if (c != ',') return Fail(QJsonParseError::UnterminatedObject);
      c = Next();
      if (c == '}') return Fail(QJsonParseError::MissingObject);
    }
  }

  // Passes over a value whose first byte c was just read, inside depth containers.
  bool Skip(int c, int depth);

  // A number whose first byte c was just read (Kind(c) is '0'):
  // its value in *value. keep false passes over it (still checking its range).
  bool Number(double* value, bool keep = true);

  // The kind of value that starts with byte c: '{', '[', '"', 't', 'f', 'n', or '0' for a
  // number ('}', ']' and ',', which
  // start no value, stand for themselves).
  static char Kind(int c) {
    return std::strchr("{[\"tfn}],", c) != nullptr && c != 0 ? static_cast<char>(c) : '0';
  }

 private:
  // Eight bytes of the text from at (at least eight before the end), as one word.
  static std::uint64_t Word(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
  }
  // Blanks are those of JSON: space, tab, line feed, carriage return. Indentation comes
  // eight spaces at a time.
  void SkipBlanks() {
    constexpr std::uint64_t kSpaces = 0x2020202020202020;
    while (p_ < end_) {
      const char c = *p_;
      if (c == ' ' && end_ - p_ >= 8 && Word(p_) == kSpaces) p_ += 8;
      else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') ++p_;
      else return;
    }
  }
  // The next byte past blanks, read; -1 at the end of the text.
  int Next() {
    SkipBlanks();
    return p_ < end_ ? static_cast<unsigned char>(*p_++) : -1;
  }
  // A fault at the present place.
  bool Fail(QJsonParseError::ParseError error) { return FailAt(error, p_); }
  bool FailAt(QJsonParseError::ParseError error, const char* at) {
    error_ = error;
    errorOffset_ = at - begin_;
    return false;
  }

  bool String(TJsonKey* key);
  bool Literal(int c);
  bool Array(int depth);

  const char* begin_;
  const char* p_;
  const char* end_;
  QJsonParseError::ParseError error_ = QJsonParseError::NoError;
  qsizetype errorOffset_ = 0;
  bool badUtf8_ = false;
};
