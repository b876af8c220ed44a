#include "dataset/JsonReader.h"

#include "dataset/DataFile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

// The offset of the first byte that is not part of well-formed UTF-8 (no overlong
// forms, no surrogates, nothing above U+10FFFF), or -1.
qsizetype FirstBadUtf8(const QByteArray& bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) extra = 1;
    else if (c == 0xE0) extra = 2, lo = 0xA0;
    else if (c == 0xED) extra = 2, hi = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF) extra = 2;
    else if (c == 0xF0) extra = 3, lo = 0x90;
    else if (c >= 0xF1 && c <= 0xF3) extra = 3;
    else if (c == 0xF4) extra = 3, hi = 0x8F;
    else return i;
    if (i + extra >= n) return i;
    if (s[i + 1] < lo || s[i + 1] > hi) return i;
    for (int k = 2; k <= extra; ++k)
      if (s[i + k] < 0x80 || s[i + k] > 0xBF) return i;
    i += extra + 1;
  }
  return -1;
}

// "line L, column C" of a byte offset into UTF-8 text whose bytes before offset are
// well-formed; lines and columns count from 1, columns in characters.
QString Position(const QByteArray& bytes, qsizetype offset) {
  offset = std::clamp<qsizetype>(offset, 0, bytes.size());
  const qsizetype lineStart = bytes.lastIndexOf('\n', offset - 1) + 1;
  const qsizetype line = bytes.left(lineStart).count('\n') + 1;
  const qsizetype column = QString::fromUtf8(bytes.mid(lineStart, offset - lineStart)).toUcs4().size() + 1;
  return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

QString NumberText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

// Text from the file, quoted for a message: as JSON writes it (quotes, backslashes,
// control characters and lone surrogates escaped), so that the message stays one
// line of real characters, and cut after 40 characters.
QString Quoted(const QString& text) {
  constexpr int kShown = 40;
  QString out = QStringLiteral("\"");
  int shown = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (shown == kShown) {
      out += QStringLiteral("…");
      break;
    }
    ++shown;
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out += c;
      out += text[++i];
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
      out += QLatin1Char('\\');
      out += c;
    } else if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSurrogate()) {
      out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    } else {
      out += c;
    }
  }
  return out + QLatin1Char('"');
}

// What a JSON value is, for messages.
QString Kind(const QJsonValue& v) {
  switch (v.type()) {
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Bool: return QStringLiteral("true or false");
    case QJsonValue::Double: return QStringLiteral("a number");
    case QJsonValue::String: return QStringLiteral("a string");
    case QJsonValue::Array: return QStringLiteral("an array");
    case QJsonValue::Object: return QStringLiteral("an object");
    default: return QStringLiteral("nothing");
  }
}

// Checks one JSON object after another; the first broken rule ends the reading
// with a message that names where it is ("phase 3, component 2").
class TChecker {
 public:
  explicit TChecker(QString fileName) : fileName_(std::move(fileName)) {}

  bool Failed() const { return !error_.isEmpty(); }
  const QString& Error() const { return error_; }

  void Fail(const QString& where, const QString& what) {
    if (Failed()) return;
    error_ = fileName_ + QStringLiteral(": ") + (where.isEmpty() ? what : where + QStringLiteral(": ") + what);
  }

  // Every key of object must be one of keys, and each of keys must be there.
  bool Keys(const QJsonObject& object, const QString& where, const std::vector<const char*>& keys) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool known = false;
      for (const char* k : keys) known = known || it.key() == QLatin1String(k);
      if (!known) {
        Fail(where, QStringLiteral("unknown key %1").arg(Quoted(it.key())));
        return false;
      }
    }
    for (const char* k : keys) {
      if (!object.contains(QLatin1String(k))) {
        Fail(where, QStringLiteral("%1 is missing").arg(Quoted(QLatin1String(k))));
        return false;
      }
    }
    return true;
  }

  QString Text(const QJsonObject& object, const QString& where, const char* key, int maxLength) {
    const QJsonValue v = object.value(QLatin1String(key));
    if (!v.isString()) {
      Fail(where, QStringLiteral("%1 is %2, not a string").arg(Quoted(QLatin1String(key)), Kind(v)));
      return {};
    }
    const QString text = v.toString();
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar c = text[i];
      if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        ++i;
        continue;
      }
      if (c.isSurrogate()) {
        Fail(where, QStringLiteral("%1 holds a lone surrogate (\\u%2), which is no character")
                        .arg(Quoted(QLatin1String(key)))
                        .arg(c.unicode(), 4, 16, QLatin1Char('0')));
        return {};
      }
      // Tabs and line breaks would break the copied table and the one-line texts.
      if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
        Fail(where, QStringLiteral("%1 holds a control character (U+%2)")
                        .arg(Quoted(QLatin1String(key)))
                        .arg(c.unicode(), 4, 16, QLatin1Char('0')));
        return {};
      }
    }
    const qsizetype length = text.toUcs4().size();
    if (length > maxLength) {
      Fail(where, QStringLiteral("%1 has %2 characters; it holds at most %3")
                      .arg(Quoted(QLatin1String(key)))
                      .arg(length)
                      .arg(maxLength));
      return {};
    }
    return text;
  }

  TDataColor Color(const QJsonObject& object, const QString& where) {
    const QJsonValue v = object.value(QLatin1String("color"));
    if (!v.isString()) {
      Fail(where, QStringLiteral("\"color\" is %1, not a string").arg(Kind(v)));
      return 0;
    }
    const std::optional<TDataColor> color = ParseDataColor(v.toString());
    if (!color) {
      Fail(where, QStringLiteral("\"color\" is %1; a colour is \"#RRGGBB\" or one of %2")
                      .arg(Quoted(v.toString()), DataColorNames()));
      return 0;
    }
    return *color;
  }

  float Share(const QJsonObject& object, const QString& where, const char* key) {
    const QJsonValue v = object.value(QLatin1String(key));
    if (!v.isDouble()) {
      Fail(where, QStringLiteral("%1 is %2, not a number").arg(Quoted(QLatin1String(key)), Kind(v)));
      return 0;
    }
    const double d = v.toDouble();
    if (!(d >= 0.0 && d <= 100.0)) {
      Fail(where,
           QStringLiteral("%1 is %2; a share lies from 0 to 100").arg(Quoted(QLatin1String(key)), NumberText(d)));
      return 0;
    }
    return static_cast<float>(d);
  }

  // The row of a phase or a component (name, color and the four shares) of the object
  // value into *row; the object has those keys, the extra ones and no other.
  bool ReadRow(const QJsonValue& value, const QString& where, std::initializer_list<const char*> extra, TDataRow* row) {
    if (!value.isObject()) {
      Fail(where, QStringLiteral("is %1, not an object").arg(Kind(value)));
      return false;
    }
    const QJsonObject object = value.toObject();
    std::vector<const char*> keys = {"name", "color", "mol", "mass", "molRef", "massRef"};
    keys.insert(keys.end(), extra.begin(), extra.end());
    if (!Keys(object, where, keys)) return false;
    row->Name = Text(object, where, "name", DataSetLimits::MaxNameLength);
    row->Color = Color(object, where);
    row->Mol = Share(object, where, "mol");
    row->Mass = Share(object, where, "mass");
    row->MolRef = Share(object, where, "molRef");
    row->MassRef = Share(object, where, "massRef");
    return !Failed();
  }

  QJsonArray Array(const QJsonObject& object, const QString& where, const char* key, const char* item, int max) {
    const QJsonValue v = object.value(QLatin1String(key));
    if (!v.isArray()) {
      Fail(where, QStringLiteral("%1 is %2, not an array").arg(Quoted(QLatin1String(key)), Kind(v)));
      return {};
    }
    const QJsonArray array = v.toArray();
    if (array.isEmpty() || array.size() > max) {
      Fail(where, QStringLiteral("%1 has %2 %3s; it holds 1 to %4")
                      .arg(Quoted(QLatin1String(key)))
                      .arg(array.size())
                      .arg(QLatin1String(item))
                      .arg(max));
      return {};
    }
    return array;
  }

 private:
  QString fileName_;
  QString error_;
};

TDataSetResult Refuse(const QString& message) { return {std::nullopt, message}; }

TDataSetResult TooLarge(const QString& file, qint64 size) {
  return Refuse(QStringLiteral("%1: the file is larger than 1 MiB (%2 bytes)").arg(file).arg(size));
}

}  // namespace

TDataSetResult ParseDataSet(const QByteArray& bytes, const QString& fileName) {
  using namespace DataSetLimits;
  const QString file = QDir::toNativeSeparators(fileName);
  if (bytes.size() > MaxFileBytes) return TooLarge(file, bytes.size());
  if (bytes.trimmed().isEmpty()) return Refuse(file + QStringLiteral(": the file is empty"));
  const qsizetype bad = FirstBadUtf8(bytes);
  if (bad >= 0)
    return Refuse(QStringLiteral("%1: %2: not UTF-8 text (byte 0x%3)")
                      .arg(file, Position(bytes, bad))
                      .arg(static_cast<unsigned char>(bytes[bad]), 2, 16, QLatin1Char('0')));

  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
  if (parseError.error != QJsonParseError::NoError)
    return Refuse(QStringLiteral("%1: %2: not JSON: %3")
                      .arg(file, Position(bytes, parseError.offset), parseError.errorString()));
  if (!document.isObject()) return Refuse(file + QStringLiteral(": the top level is not an object"));
  const QJsonObject top = document.object();

  TChecker check(file);
  // The format first, so that a file of another kind or version says so.
  const QJsonValue format = top.value(QLatin1String("format"));
  if (format.toString() != QLatin1String(DataSetFormat)) {
    const QString found = format.isString() ? Quoted(format.toString())
                          : format.isUndefined() ? QStringLiteral("missing")
                                                 : Kind(format);
    check.Fail({}, QStringLiteral("\"format\" is %1; this program reads \"%2\"").arg(found, QLatin1String(DataSetFormat)));
    return Refuse(check.Error());
  }
  if (!check.Keys(top, {}, {"format", "title", "referenceTemperature", "phases"})) return Refuse(check.Error());

  TDataSet set;
  set.Title = check.Text(top, {}, "title", MaxTitleLength);
  const QJsonValue temperature = top.value(QLatin1String("referenceTemperature"));
  const double t = temperature.toDouble(std::nan(""));
  if (!check.Failed() && !(temperature.isDouble() && t == std::trunc(t) && t >= MinTemperature && t <= MaxTemperature))
    check.Fail({}, QStringLiteral("\"referenceTemperature\" is %1; it is a whole number of °C from %2 to %3")
                       .arg(temperature.isDouble() ? NumberText(t) : Kind(temperature))
                       .arg(MinTemperature)
                       .arg(MaxTemperature));
  set.ReferenceTemperature = check.Failed() ? 0 : static_cast<int>(t);
  const QJsonArray phases = check.Array(top, {}, "phases", "phase", MaxPhases);

  for (qsizetype p = 0; p < phases.size() && !check.Failed(); ++p) {
    const QString where = QStringLiteral("phase %1").arg(p + 1);
    TDataPhase phase;
    if (!check.ReadRow(phases[p], where, {"components"}, &phase.Row)) break;
    const QJsonArray components =
        check.Array(phases[p].toObject(), where, "components", "component", MaxComponents);
    for (qsizetype j = 0; j < components.size() && !check.Failed(); ++j) {
      TDataRow component;
      if (!check.ReadRow(components[j], QStringLiteral("phase %1, component %2").arg(p + 1).arg(j + 1), {}, &component))
        break;
      phase.Components.push_back(component);
    }
    set.Phases.push_back(std::move(phase));
  }
  if (check.Failed()) return Refuse(check.Error());
  return {std::move(set), {}};
}

TDataSetResult ReadDataSetFile(const QString& path) {
  // Only a regular file is opened (a named pipe would wait for a writer forever); one
  // byte past the limit is enough to know that the file is too large.
  QByteArray bytes;
  qint64 size = 0;
  QString error;
  if (!ReadRegularFile(path, DataSetLimits::MaxFileBytes, &bytes, &size, &error)) return Refuse(error);
  if (bytes.size() > DataSetLimits::MaxFileBytes) return TooLarge(QDir::toNativeSeparators(path), size);
  return ParseDataSet(bytes, path);
}
