#include "dataset/DataKind.h"

#include "dataset/DataSeries.h"
#include "dataset/ExportSeries.h"
#include "dataset/MageminCsv.h"
#include "dataset/Messages.h"
#include "dataset/OpenCalphadReader.h"
#include "dataset/PerplexTable.h"
#include "dataset/ThermochimicaReader.h"

#include <QDir>
#include <algorithm>
#include <array>
#include <string>

namespace {

// Each kind's byte limit, and whether its size message calls the file a table.
struct TKindLimit {
  TDataKind Kind;
  qint64 MaxBytes;
  bool Table;
};
constexpr std::array<TKindLimit, 8> kLimits = {{
    {TDataKind::DataSet, DataSetLimits::MaxFileBytes, false},
    {TDataKind::DataSeries, DataSetLimits::MaxSeriesFileBytes, false},
    // Broken JSON or another format: as much as a series may have, so that the
    // message names what is wrong rather than the size.
    {TDataKind::OtherJson, DataSetLimits::MaxSeriesFileBytes, false},
    {TDataKind::Thermochimica, DataSetLimits::MaxSeriesFileBytes, false},
    // A program's export of the largest series, with its property columns.
    {TDataKind::Magemin, ExportLimits::MaxExportBytes, false},
    {TDataKind::Perplex, ExportLimits::MaxExportBytes, false},
    {TDataKind::OpenCalphad, DataSetLimits::MaxTableBytes, true},
    {TDataKind::Table, DataSetLimits::MaxTableBytes, true},
}};

const TKindLimit& LimitOf(TDataKind kind) {
  for (const TKindLimit& row : kLimits)
    if (row.Kind == kind) return row;
  return kLimits.back();
}

constexpr char kBom[] = "\xEF\xBB\xBF";

// Walks JSON text: checks the nesting of its brackets and its strings (their escapes)
// and counts its values, building none. The top-level object's keys are read as keys
// (a colon after each); within values the rest (numbers, literals, commas and colons
// in their places) is the JSON parser's to check when it reads an accepted file.
class TJsonWalk {
 public:
  TJsonWalk(const char* begin, const char* end) : p_(begin), end_(end) {}

  void Blanks() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n')) ++p_;
  }
  bool AtEnd() const { return p_ == end_; }
  char Peek() const { return p_ < end_ ? *p_ : '\0'; }
  bool Take(char c) {
    Blanks();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  qint64 Values() const { return values_; }
  qsizetype Offset(const char* begin) const { return p_ - begin; }

  // A string at p_ ('"'); its text, escapes decoded, into *out unless out is null.
  bool String(QString* out) {
    if (p_ == end_ || *p_ != '"') return false;
    ++p_;
    const char* run = p_;
    auto flush = [&](const char* upTo) {
      if (out && upTo > run) out->append(Utf8Text(run, upTo - run));
    };
    while (p_ < end_) {
      const unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        flush(p_);
        ++p_;
        return true;
      }
      if (c < 0x20) return false;
      if (c != '\\') {
        ++p_;
        continue;
      }
      flush(p_);
      if (++p_ == end_) return false;
      const char e = *p_++;
      char16_t unit = 0;
      switch (e) {
        case '"': unit = u'"'; break;
        case '\\': unit = u'\\'; break;
        case '/': unit = u'/'; break;
        case 'b': unit = u'\b'; break;
        case 'f': unit = u'\f'; break;
        case 'n': unit = u'\n'; break;
        case 'r': unit = u'\r'; break;
        case 't': unit = u'\t'; break;
        case 'u': {
          if (end_ - p_ < 4) return false;
          for (int k = 0; k < 4; ++k) {
            const char h = *p_++;
            const int digit = h >= '0' && h <= '9'   ? h - '0'
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                     : -1;
            if (digit < 0) return false;
            unit = static_cast<char16_t>(unit * 16 + digit);
          }
          break;
        }
        default: return false;
      }
      if (out) out->append(QChar(unit));  // a surrogate pair comes as its two units
      run = p_;
    }
    return false;
  }

  // One value of any depth at p_ (after blanks), without recursion: its strings and
  // the nesting of its brackets are checked, the rest is passed over. Counts the values
  // as the value itself, the first member of each container at its opening bracket and
  // each further member at its comma: never fewer than there are.
  bool Value() {
    std::string open;  // the containers around p_, '{' or '['
    Blanks();
    if (p_ == end_) return false;
    ++values_;
    if (*p_ == '"') return String(nullptr);
    if (*p_ != '{' && *p_ != '[') {
      // A number or a literal: the run up to what can follow a value.
      const char* start = p_;
      while (p_ < end_ && *p_ != ',' && *p_ != '}' && *p_ != ']' && *p_ != ' ' && *p_ != '\t' && *p_ != '\r' &&
             *p_ != '\n')
        ++p_;
      return p_ > start;
    }
    do {
      switch (*p_) {
        case '"':
          if (!String(nullptr)) return false;
          continue;
        case '{':
        case '[':
          open.push_back(*p_);
          ++values_;  // its first member, if it has one
          break;
        case '}':
        case ']':
          if (open.empty() || open.back() != (*p_ == '}' ? '{' : '[')) return false;
          open.pop_back();
          break;
        case ',':
          if (open.empty()) return false;
          ++values_;
          break;
        default: break;
      }
      ++p_;
    } while (!open.empty() && p_ < end_);
    return open.empty();
  }

  // A member's key and its colon.
  bool Key(QString* name = nullptr) {
    Blanks();
    return String(name) && Take(':');
  }

 private:
  const char* p_;
  const char* end_;
  qint64 values_ = 0;
};

// The top level of JSON text that starts at offset start.
TJsonTop WalkTop(const QByteArray& bytes, qsizetype start) {
  TJsonTop top;
  TJsonWalk walk(bytes.constData() + start, bytes.constData() + bytes.size());
  walk.Blanks();
  bool ok = true;
  if (walk.Peek() != '{') {
    ok = walk.Value();
  } else {
    top.Object = true;
    walk.Take('{');
    walk.Blanks();
    if (!walk.Take('}')) {
      do {
        TJsonTop::TKey key;
        ok = walk.Key(&key.Name);
        walk.Blanks();
        key.Value = walk.Peek();
        if (!ok) break;
        // Once the format is known, a key its version does not know ends the walk.
        const std::vector<const char*>* known = top.Format == QLatin1String(DataSetFormat)      ? &Version1Keys()
                                                : top.Format == QLatin1String(DataSeriesFormat) ? &Version2Keys()
                                                                                                : nullptr;
        if (known && std::none_of(known->begin(), known->end(),
                                  [&](const char* k) { return key.Name == QLatin1String(k); })) {
          top.StoppedAt = walk.Offset(bytes.constData());
          top.Keys.push_back(std::move(key));
          top.Walked = true;
          top.Values = walk.Values() + 2;
          return top;
        }
        if (key.Name == QLatin1String("format")) {
          top.FormatValue = key.Value;
          top.Format.reset();
          if (key.Value == '"') {
            QString format;
            ok = walk.String(&format);
            top.Format = format;
          } else {
            ok = walk.Value();
          }
        } else {
          ok = walk.Value();
        }
        top.Keys.push_back(std::move(key));
      } while (ok && walk.Take(','));
      ok = ok && walk.Take('}');
    }
  }
  walk.Blanks();
  top.Walked = ok && walk.AtEnd();
  top.Values = walk.Values() + (top.Object ? 1 : 0) + (top.Format ? 1 : 0);
  return top;
}

}  // namespace

const std::vector<const char*>& Version1Keys() {
  static const std::vector<const char*> keys = {"format", "title", "referenceTemperature", "phases"};
  return keys;
}

const std::vector<const char*>& Version2Keys() {
  static const std::vector<const char*> keys = {"format", "title", "source", "referenceTemperature", "colors",
                                                "states"};
  return keys;
}

TRecognised RecogniseData(const QByteArray& bytes) {
  TRecognised found;
  qsizetype i = 0;
  for (;;) {
    if (bytes.mid(i, 3) == kBom)
      i += 3;
    else if (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
      ++i;
    else
      break;
  }
  if (i < bytes.size() && (bytes[i] == '{' || bytes[i] == '[')) {
    found.Json = WalkTop(bytes, i);
    found.Kind = TDataKind::OtherJson;
    if (found.Json.Format == QLatin1String(DataSetFormat)) found.Kind = TDataKind::DataSet;
    if (found.Json.Format == QLatin1String(DataSeriesFormat)) found.Kind = TDataKind::DataSeries;
    // Other programs' JSON has no "format".
    if (!found.Json.Format && found.Json.FormatValue == 0 && LooksLikeThermochimicaJson(bytes))
      found.Kind = TDataKind::Thermochimica;
    return found;
  }
  // Other programs' text, before it would be taken for a table of this program's own.
  if (LooksLikePerplexTable(bytes))
    found.Kind = TDataKind::Perplex;
  else if (LooksLikeMageminCsv(bytes))
    found.Kind = TDataKind::Magemin;
  else if (LooksLikeOpenCalphadCsv(bytes))
    found.Kind = TDataKind::OpenCalphad;
  else
    found.Kind = TDataKind::Table;
  return found;
}

qint64 MaxBytesOf(TDataKind kind) { return LimitOf(kind).MaxBytes; }

qint64 MaxDataFileBytes() {
  qint64 most = 0;
  for (const TKindLimit& row : kLimits) most = std::max(most, row.MaxBytes);
  return most;
}

QString SizeProblem(TDataKind kind, qint64 size, const QString& file) {
  const TKindLimit& limit = LimitOf(kind);
  if (size <= limit.MaxBytes) return {};
  return (limit.Table ? TMessages::tr("%1: the table is larger than %2 MiB (%3 bytes)")
                      : TMessages::tr("%1: the file is larger than %2 MiB (%3 bytes)"))
      .arg(QDir::toNativeSeparators(file))
      .arg(limit.MaxBytes >> 20)
      .arg(size);
}
