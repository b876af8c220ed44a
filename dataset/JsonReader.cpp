#include "dataset/JsonReader.h"

#include "dataset/DataKind.h"
#include "dataset/RegularFile.h"
#include "dataset/SeriesBuilder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <variant>

namespace {

// "line L, column C" of a byte offset into UTF-8 text whose bytes before offset are
// well-formed; lines and columns count from 1, columns in characters.
QString Position(const QByteArray& bytes, qsizetype offset) {
  offset = std::clamp<qsizetype>(offset, 0, bytes.size());
  // (lastIndexOf from -1 would search from the end: at offset 0 the line starts at 0.)
  const qsizetype lineStart = offset > 0 ? bytes.lastIndexOf('\n', offset - 1) + 1 : 0;
  const qsizetype line = bytes.left(lineStart).count('\n') + 1;
  // Characters are the bytes that do not continue a UTF-8 sequence.
  const qsizetype column =
      std::count_if(bytes.begin() + lineStart, bytes.begin() + offset, [](char b) { return (b & 0xC0) != 0x80; }) + 1;
  return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

QString NumberText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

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
        Fail(where, QStringLiteral("unknown key %1").arg(QuotedText(it.key())));
        return false;
      }
    }
    for (const char* k : keys) {
      if (!object.contains(QLatin1String(k))) {
        Fail(where, QStringLiteral("%1 is missing").arg(QuotedText(QLatin1String(k))));
        return false;
      }
    }
    return true;
  }

  // Every key of object must be one of keys; required ones must be there.
  bool Known(const QJsonObject& object, const QString& where, const std::vector<const char*>& keys,
             const std::vector<const char*>& required) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == QLatin1String(k); })) {
        Fail(where, QStringLiteral("unknown key %1").arg(QuotedText(it.key())));
        return false;
      }
    }
    for (const char* k : required) {
      if (!object.contains(QLatin1String(k))) {
        Fail(where, QStringLiteral("%1 is missing").arg(QuotedText(QLatin1String(k))));
        return false;
      }
    }
    return true;
  }

  // A temperature, °C: a number from MinTemperature to MaxTemperature.
  double Temperature(const QJsonObject& object, const QString& where, const char* key) {
    using namespace DataSetLimits;
    const QJsonValue v = object.value(QLatin1String(key));
    if (!v.isDouble()) {
      Fail(where, QStringLiteral("%1 is %2, not a number").arg(QuotedText(QLatin1String(key)), Kind(v)));
      return 0;
    }
    const double t = v.toDouble();
    if (!(t >= MinTemperature && t <= MaxTemperature)) {
      Fail(where, QStringLiteral("%1 is %2; a temperature lies from %3 to %4 °C")
                      .arg(QuotedText(QLatin1String(key)), NumberText(t))
                      .arg(MinTemperature)
                      .arg(MaxTemperature));
      return 0;
    }
    return t + 0.0;  // no negative zero
  }

  QString Text(const QJsonObject& object, const QString& where, const char* key, int maxLength) {
    const QJsonValue v = object.value(QLatin1String(key));
    if (!v.isString()) {
      Fail(where, QStringLiteral("%1 is %2, not a string").arg(QuotedText(QLatin1String(key)), Kind(v)));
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
                        .arg(QuotedText(QLatin1String(key)))
                        .arg(c.unicode(), 4, 16, QLatin1Char('0')));
        return {};
      }
      // Tabs and line breaks would break the copied table and the one-line texts.
      if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
        Fail(where, QStringLiteral("%1 holds a control character (U+%2)")
                        .arg(QuotedText(QLatin1String(key)))
                        .arg(c.unicode(), 4, 16, QLatin1Char('0')));
        return {};
      }
    }
    const qsizetype length = text.toUcs4().size();
    if (length > maxLength) {
      Fail(where, QStringLiteral("%1 has %2 characters; it holds at most %3")
                      .arg(QuotedText(QLatin1String(key)))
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
                      .arg(QuotedText(v.toString()), DataColorNames()));
      return 0;
    }
    return *color;
  }

  float Share(const QJsonObject& object, const QString& where, const char* key) {
    const QJsonValue v = object.value(QLatin1String(key));
    if (!v.isDouble()) {
      Fail(where, QStringLiteral("%1 is %2, not a number").arg(QuotedText(QLatin1String(key)), Kind(v)));
      return 0;
    }
    const double d = v.toDouble();
    if (!(d >= 0.0 && d <= 100.0)) {
      Fail(where,
           QStringLiteral("%1 is %2; a share lies from 0 to 100").arg(QuotedText(QLatin1String(key)), NumberText(d)));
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
      Fail(where, QStringLiteral("%1 is %2, not an array").arg(QuotedText(QLatin1String(key)), Kind(v)));
      return {};
    }
    const QJsonArray array = v.toArray();
    if (array.isEmpty() || array.size() > max) {
      Fail(where, QStringLiteral("%1 has %2 %3s; it holds 1 to %4")
                      .arg(QuotedText(QLatin1String(key)))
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


}  // namespace

namespace {

// Why text recognised as JSON cannot be JSON of this program, or nothing: it is empty,
// not UTF-8, or starts with a second byte-order mark.
QString TextProblem(const QByteArray& bytes, const QString& file) {
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }))
    return file + QStringLiteral(": the file is empty");
  const qsizetype bad = FirstBadUtf8(bytes);
  if (bad >= 0)
    return QStringLiteral("%1: %2: not UTF-8 text (byte 0x%3)")
        .arg(file, Position(bytes, bad))
        .arg(static_cast<unsigned char>(bytes[bad]), 2, 16, QLatin1Char('0'));
  const QByteArray bom = "\xEF\xBB\xBF";
  if (bytes.startsWith(bom)) {
    const qsizetype next = bytes.indexOf(bom, 3);
    if (next >= 0 && bytes.mid(3, next - 3).trimmed().isEmpty())
      return QStringLiteral("%1: %2: not JSON: a second byte-order mark (U+FEFF); JSON text starts with at most one")
          .arg(file, Position(bytes, next));
  }
  return {};
}

// The top-level object of JSON text that TextProblem passes, or the message: not
// JSON, not an object.
std::optional<QJsonObject> ReadTop(const QByteArray& bytes, const QString& file, QString* error) {
  QJsonParseError parseError;
  const QJsonDocument document =
      QJsonDocument::fromJson(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    const qsizetype offset = parseError.offset + (bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0);
    *error = QStringLiteral("%1: %2: not JSON: %3").arg(file, Position(bytes, offset), parseError.errorString());
    return std::nullopt;
  }
  if (!document.isObject()) {
    *error = file + QStringLiteral(": the top level is not an object");
    return std::nullopt;
  }
  return document.object();
}

// The "format" value as a message shows it.
QString FoundFormat(const QJsonValue& format) {
  return format.isString()      ? QuotedText(format.toString())
         : format.isUndefined() ? QStringLiteral("missing")
                                : Kind(format);
}

// The same from the walk of the text: the value's first byte tells its kind.
QString FoundFormat(const TJsonTop& top) {
  if (top.Format) return QuotedText(*top.Format);
  switch (top.FormatValue) {
    case 0: return QStringLiteral("missing");
    case '{': return QStringLiteral("an object");
    case '[': return QStringLiteral("an array");
    case 't':
    case 'f': return QStringLiteral("true or false");
    case 'n': return QStringLiteral("null");
    default: return QStringLiteral("a number");
  }
}

QString SeriesFormatProblem(const QString& file, const QString& found) {
  return QStringLiteral("%1: \"format\" is %2; this program reads \"%3\" and \"%4\"")
      .arg(file, found, QLatin1String(DataSetFormat), QLatin1String(DataSeriesFormat));
}


// The most JSON values a series within the limits holds: the top-level object and its
// values; "source" and its four texts; "colors" naming every phase and every component of every phase; at each
// state its object, temperature and phases; at each phase its object, name, two shares
// and components; at each component its object, name and two shares.
constexpr qint64 kMaxSeriesValues = [] {
  using namespace DataSetLimits;
  constexpr qint64 component = 4, phase = 5 + MaxComponents * component, state = 3 + MaxPhases * phase;
  return 1 + 4 + 5 + 3 + MaxPhases + MaxPhases * MaxComponents + DataSeriesLimits::MaxStates * state;
}();

// What the walk of the text (DataKind.h) already shows, before any value is built: the
// top level is no object, the format is another, a top-level key is unknown, or the
// text holds more values than the largest series. Nothing when the walk did not reach
// the end of the text: the JSON parser names what is wrong there.
QString WalkProblem(const TRecognised& found, const QString& file) {
  const TJsonTop& top = found.Json;
  if (!top.Walked) return {};
  if (!top.Object) return file + QStringLiteral(": the top level is not an object");
  if (found.Kind != TDataKind::DataSet && found.Kind != TDataKind::DataSeries)
    return SeriesFormatProblem(file, FoundFormat(top));
  const std::vector<const char*>& keys = found.Kind == TDataKind::DataSet ? Version1Keys() : Version2Keys();
  for (const TJsonTop::TKey& key : top.Keys)
    if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key.Name == QLatin1String(k); }))
      return file + QStringLiteral(": unknown key %1").arg(QuotedText(key.Name));
  if (found.Kind == TDataKind::DataSeries && top.Values > kMaxSeriesValues)
    return file + QStringLiteral(": the file holds %1 JSON values; a series within the limits holds at most %2")
                      .arg(top.Values)
                      .arg(kMaxSeriesValues);
  return {};
}

// A "phase-composition/1" object, its format already checked.
TDataSetResult ReadVersion1(const QJsonObject& top, const QString& file) {
  using namespace DataSetLimits;
  TChecker check(file);
  if (!check.Keys(top, {}, Version1Keys())) return Refuse(check.Error());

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
    const QJsonArray components = check.Array(phases[p].toObject(), where, "components", "component", MaxComponents);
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

// Checks that object gives key exactly when the first of its kind did (every phase, and
// every component, of a series gives the same bases).
bool SameBasis(TChecker& check, const QJsonObject& object, const QString& where, const char* key, bool given,
               const char* kind) {
  if (object.contains(QLatin1String(key)) == given) return true;
  check.Fail(where, QStringLiteral("%1 is %2; every %3 gives the bases that the first %3 of the file gives")
                        .arg(QuotedText(QLatin1String(key)), given ? QStringLiteral("missing") : QStringLiteral("given"),
                             QLatin1String(kind)));
  return false;
}

// The name → colour object of "colors" (key "phases" or "components") into *colors.
bool ReadColors(TChecker& check, const QJsonObject& colors, const char* key, std::map<QString, TDataColor>* out) {
  if (!colors.contains(QLatin1String(key))) return true;
  const QString where = QStringLiteral("\"colors\"");
  const QJsonValue v = colors.value(QLatin1String(key));
  if (!v.isObject()) {
    check.Fail(where, QStringLiteral("%1 is %2, not an object").arg(QuotedText(QLatin1String(key)), Kind(v)));
    return false;
  }
  const QJsonObject names = v.toObject();
  for (auto it = names.begin(); it != names.end(); ++it) {
    const QString inner = where + QStringLiteral(", ") + QuotedText(QLatin1String(key));
    if (!it.value().isString()) {
      check.Fail(inner, QStringLiteral("%1 is %2, not a string").arg(QuotedText(it.key()), Kind(it.value())));
      return false;
    }
    const std::optional<TDataColor> color = ParseDataColor(it.value().toString());
    if (!color) {
      check.Fail(inner, QStringLiteral("%1 is %2; a colour is \"#RRGGBB\" or one of %3")
                            .arg(QuotedText(it.key()), QuotedText(it.value().toString()), DataColorNames()));
      return false;
    }
    (*out)[it.key()] = *color;
  }
  return true;
}

// The rules of a named entry of a series: a phase of a state, or a component of a phase.
struct TEntryRules {
  const char* Word;                    // "phase", "component"
  const char* Once;                    // where a name is given once: "at a temperature"
  const char* Holder;                  // what holds at most Max of them: "a series"
  const char* Over;                    // where they are counted: "" or " over the states"
  int Max;                             // MaxPhases, MaxComponents
  std::vector<const char*> Keys;       // the keys it may have
  std::vector<const char*> Required;   // those it must have
};

// A phase or a component of a series: an object of the keys the rules allow, its name
// new among siblings (the names before it in its list), its shares in the bases that
// the first of its kind gives (*mol, *mass: given or not, set by the first one, which
// *bases tells by *mol || *mass). A name new to all (the series' phases, a phase's
// components over the states) is added there, within MaxPhases or MaxComponents; owner
// names the holder of all in the message ("the series'"). Appends the name to
// siblings. *object receives the entry's object when not null.
bool ReadEntry(TChecker& check, const QJsonValue& value, const QString& where, const TEntryRules& rules,
               std::vector<QString>& siblings, std::vector<QString>* all, const QString& owner, bool* givesMol,
               bool* givesMass, QString* name, double* mol, double* mass, QJsonObject* object) {
  if (!value.isObject()) {
    check.Fail(where, QStringLiteral("is %1, not an object").arg(Kind(value)));
    return false;
  }
  const QJsonObject entry = value.toObject();
  if (!check.Known(entry, where, rules.Keys, rules.Required)) return false;
  if (!*givesMol && !*givesMass) {
    *givesMol = entry.contains(QLatin1String("mol"));
    *givesMass = entry.contains(QLatin1String("mass"));
    if (!*givesMol && !*givesMass) {
      check.Fail(where, QStringLiteral("\"mol\" and \"mass\" are missing; a %1 gives its share in either or both")
                            .arg(QLatin1String(rules.Word)));
      return false;
    }
  }
  if (!SameBasis(check, entry, where, "mol", *givesMol, rules.Word) ||
      !SameBasis(check, entry, where, "mass", *givesMass, rules.Word))
    return false;
  *name = check.Text(entry, where, "name", DataSetLimits::MaxNameLength);
  if (*givesMol) *mol = check.Share(entry, where, "mol");
  if (*givesMass) *mass = check.Share(entry, where, "mass");
  if (check.Failed()) return false;
  if (const auto same = std::find(siblings.begin(), siblings.end(), *name); same != siblings.end()) {
    check.Fail(where, QStringLiteral("\"name\" is %1, as of %2 %3; a %2 is given once %4")
                          .arg(QuotedText(*name), QLatin1String(rules.Word))
                          .arg(same - siblings.begin() + 1)
                          .arg(QLatin1String(rules.Once)));
    return false;
  }
  siblings.push_back(*name);
  if (std::find(all->begin(), all->end(), *name) == all->end()) {
    if (static_cast<int>(all->size()) == rules.Max) {
      check.Fail(where, QStringLiteral("%1 %2 is %3 %4th%5; %6 holds at most %7 %1s")
                            .arg(QLatin1String(rules.Word), QuotedText(*name), owner)
                            .arg(rules.Max + 1)
                            .arg(QLatin1String(rules.Over), QLatin1String(rules.Holder))
                            .arg(rules.Max));
      return false;
    }
    all->push_back(*name);
  }
  if (object) *object = entry;
  return true;
}

// The "source" of a series file, where it came from, into *source: an object of texts,
// "program" required, "version", "database" and "title" optional.
bool ReadSource(TChecker& check, const QJsonValue& value, TDataSource* source) {
  const QString where = QStringLiteral("\"source\"");
  if (!value.isObject()) {
    check.Fail({}, QStringLiteral("\"source\" is %1, not an object").arg(Kind(value)));
    return false;
  }
  const QJsonObject object = value.toObject();
  if (!check.Known(object, where, {"program", "version", "database", "title"}, {"program"})) return false;
  source->Program = check.Text(object, where, "program", DataSetLimits::MaxTitleLength);
  for (const auto& [key, text] : {std::pair{"version", &source->Version}, std::pair{"database", &source->Database},
                                  std::pair{"title", &source->Title}})
    if (!check.Failed() && object.contains(QLatin1String(key)))
      *text = check.Text(object, where, key, DataSetLimits::MaxTitleLength);
  return !check.Failed();
}

// A "phase-composition/2" object, its format already checked.
TDataSeriesResult ReadVersion2(const QJsonObject& top, const QString& file) {
  using namespace DataSetLimits;
  TChecker check(file);
  auto refuse = [&] { return TDataSeriesResult{std::nullopt, check.Error()}; };
  if (!check.Known(top, {}, Version2Keys(), {"referenceTemperature", "states"}))
    return refuse();
  TRawSeries raw;
  if (top.contains(QLatin1String("title"))) raw.Title = check.Text(top, {}, "title", MaxTitleLength);
  if (check.Failed()) return refuse();
  TDataSource source;
  if (top.contains(QLatin1String("source")) && !ReadSource(check, top.value(QLatin1String("source")), &source))
    return refuse();
  if (top.contains(QLatin1String("colors"))) {
    const QJsonValue colors = top.value(QLatin1String("colors"));
    if (!colors.isObject()) {
      check.Fail({}, QStringLiteral("\"colors\" is %1, not an object").arg(Kind(colors)));
      return refuse();
    }
    if (!check.Known(colors.toObject(), QStringLiteral("\"colors\""), {"phases", "components"}, {}) ||
        !ReadColors(check, colors.toObject(), "phases", &raw.PhaseColors) ||
        !ReadColors(check, colors.toObject(), "components", &raw.ComponentColors))
      return refuse();
  }

  const QJsonArray states = check.Array(top, {}, "states", "state", DataSeriesLimits::MaxStates);
  if (check.Failed()) return refuse();
  const TEntryRules phaseRules{"phase",           "at a temperature", "a series", "", MaxPhases,
                               {"name", "mol", "mass", "components"}, {"name", "components"}};
  const TEntryRules componentRules{"component", "in a phase", "a phase", " over the states", MaxComponents,
                                   {"name", "mol", "mass"}, {"name"}};
  std::vector<QString> phaseNames;                          // the series' phases
  std::map<QString, std::vector<QString>> phaseComponents;  // each phase's components over all states
  std::map<QString, QString> componentWhere;                // where each component name first appears
  for (qsizetype s = 0; s < states.size(); ++s) {
    const QString stateWhere = QStringLiteral("state %1").arg(s + 1);
    if (!states[s].isObject()) {
      check.Fail(stateWhere, QStringLiteral("is %1, not an object").arg(Kind(states[s])));
      return refuse();
    }
    const QJsonObject stateObject = states[s].toObject();
    if (!check.Keys(stateObject, stateWhere, {"temperature", "phases"})) return refuse();
    TRawState state;
    state.Temperature = check.Temperature(stateObject, stateWhere, "temperature");
    if (check.Failed()) return refuse();
    if (!raw.States.empty() && !(state.Temperature > raw.States.back().Temperature)) {
      check.Fail(stateWhere, QStringLiteral("\"temperature\" is %1, not above state %2's %3; the states go by rising "
                                            "temperature")
                                 .arg(NumberText(state.Temperature))
                                 .arg(s)
                                 .arg(NumberText(raw.States.back().Temperature)));
      return refuse();
    }
    const QJsonArray phases = check.Array(stateObject, stateWhere, "phases", "phase", MaxPhases);
    if (check.Failed()) return refuse();
    std::vector<QString> statePhases;
    for (qsizetype p = 0; p < phases.size(); ++p) {
      const QString where = QStringLiteral("state %1, phase %2").arg(s + 1).arg(p + 1);
      TRawPhase phase;
      QJsonObject object;
      if (!ReadEntry(check, phases[p], where, phaseRules, statePhases, &phaseNames, QStringLiteral("the series'"),
                     &raw.PhaseMol, &raw.PhaseMass, &phase.Name, &phase.Mol, &phase.Mass, &object))
        return refuse();
      std::vector<QString>& known = phaseComponents[phase.Name];
      const QJsonArray components = check.Array(object, where, "components", "component", MaxComponents);
      if (check.Failed()) return refuse();
      std::vector<QString> names;
      for (qsizetype j = 0; j < components.size(); ++j) {
        const QString inner = QStringLiteral("%1, component %2").arg(where).arg(j + 1);
        TRawComponent component;
        if (!ReadEntry(check, components[j], inner, componentRules, names, &known,
                       QStringLiteral("phase %1's").arg(QuotedText(phase.Name)), &raw.ComponentMol,
                       &raw.ComponentMass, &component.Name, &component.Mol, &component.Mass, nullptr))
          return refuse();
        componentWhere.emplace(component.Name, inner);
        phase.Components.push_back(std::move(component));
      }
      state.Phases.push_back(std::move(phase));
    }
    raw.States.push_back(std::move(state));
  }

  raw.ReferenceTemperature = check.Temperature(top, {}, "referenceTemperature");
  if (check.Failed()) return refuse();
  if (std::none_of(raw.States.begin(), raw.States.end(),
                   [&](const TRawState& st) { return st.Temperature == raw.ReferenceTemperature; })) {
    check.Fail({}, QStringLiteral("\"referenceTemperature\" is %1; it is the \"temperature\" of one of the states")
                       .arg(NumberText(raw.ReferenceTemperature)));
    return refuse();
  }
  // A colour for a name the file does not use is a typo that would pass silently.
  for (const auto& [name, color] : raw.PhaseColors) {
    if (std::find(phaseNames.begin(), phaseNames.end(), name) == phaseNames.end()) {
      check.Fail(QStringLiteral("\"colors\", \"phases\""),
                 QStringLiteral("%1 is no phase of the file").arg(QuotedText(name)));
      return refuse();
    }
  }
  for (const auto& [name, color] : raw.ComponentColors) {
    if (!componentWhere.count(name)) {
      check.Fail(QStringLiteral("\"colors\", \"components\""),
                 QStringLiteral("%1 is no component of the file").arg(QuotedText(name)));
      return refuse();
    }
  }

  auto built = BuildSeries(raw);
  if (auto* series = std::get_if<TDataSeries>(&built)) return {std::move(*series), {}, std::move(source)};
  const TBasisProblem& problem = std::get<TBasisProblem>(built);
  check.Fail(
      componentWhere[problem.Component],
      BasisProblemText(problem) + QStringLiteral("; give %1 for every %2")
                                      .arg(problem.Mass ? QStringLiteral("\"mass\"") : QStringLiteral("\"mol\""),
                                           problem.OfPhases ? QStringLiteral("phase") : QStringLiteral("component")));
  return refuse();
}

// A "phase-composition/1" text whose size is checked.
TDataSetResult ReadDataSet(const QByteArray& bytes, const QString& file) {
  if (const QString problem = TextProblem(bytes, file); !problem.isEmpty()) return Refuse(problem);
  QString error;
  const std::optional<QJsonObject> top = ReadTop(bytes, file, &error);
  if (!top) return Refuse(error);
  // The format first, so that a file of another kind or version says so.
  const QJsonValue format = top->value(QLatin1String("format"));
  if (format.toString() != QLatin1String(DataSetFormat))
    return Refuse(QStringLiteral("%1: \"format\" is %2; this program reads \"%3\"")
                      .arg(file, FoundFormat(format), QLatin1String(DataSetFormat)));
  return ReadVersion1(*top, file);
}

}  // namespace

TDataSetResult ParseDataSet(const QByteArray& bytes, const QString& fileName) {
  const QString file = QDir::toNativeSeparators(fileName);
  if (const QString problem = SizeProblem(TDataKind::DataSet, bytes.size(), file); !problem.isEmpty())
    return Refuse(problem);
  return ReadDataSet(bytes, file);
}

TDataSeriesResult ReadJsonSeries(const QByteArray& bytes, const TRecognised& found, const QString& fileName) {
  const QString file = QDir::toNativeSeparators(fileName);
  auto refuse = [](const QString& message) { return TDataSeriesResult{std::nullopt, message}; };
  // A walk that stopped at an unknown key leaves the rest of the text unread: only
  // what it read must be UTF-8.
  const bool stopped = found.Json.StoppedAt >= 0;
  if (const QString problem = TextProblem(stopped ? bytes.first(found.Json.StoppedAt) : bytes, file);
      !problem.isEmpty())
    return refuse(problem);
  if (const QString problem = WalkProblem(found, file); !problem.isEmpty()) return refuse(problem);
  QString error;
  const std::optional<QJsonObject> top = ReadTop(bytes, file, &error);
  if (!top) return refuse(error);
  const QJsonValue format = top->value(QLatin1String("format"));
  if (format.toString() == QLatin1String(DataSetFormat)) {
    TDataSetResult set = ReadVersion1(*top, file);
    if (!set.DataSet) return refuse(set.Error);
    return {SeriesFromDataSet(*set.DataSet), {}};
  }
  if (format.toString() == QLatin1String(DataSeriesFormat)) return ReadVersion2(*top, file);
  return refuse(SeriesFormatProblem(file, FoundFormat(format)));
}

TDataSeriesResult ParseDataSeries(const QByteArray& bytes, const QString& fileName) {
  TRecognised found = RecogniseData(bytes);
  // Text that is no JSON at all is refused by the JSON rules here.
  if (found.Kind == TDataKind::Table) found.Kind = TDataKind::OtherJson;
  if (const QString problem = SizeProblem(found.Kind, bytes.size(), fileName); !problem.isEmpty())
    return {std::nullopt, problem};
  return ReadJsonSeries(bytes, found, fileName);
}

TDataSetResult ReadDataSetFile(const QString& path) {
  // Only a regular file is opened (a named pipe would wait for a writer forever); one
  // byte past the limit is enough to know that the file is too large.
  QByteArray bytes;
  qint64 size = 0;
  QString error;
  if (!ReadRegularFile(path, MaxBytesOf(TDataKind::DataSet), &bytes, &size, &error)) return Refuse(error);
  if (const QString problem = SizeProblem(TDataKind::DataSet, size, path); !problem.isEmpty()) return Refuse(problem);
  return ReadDataSet(bytes, QDir::toNativeSeparators(path));
}
