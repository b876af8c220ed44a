#include "dataset/JsonReader.h"

#include "dataset/DataFile.h"
#include "dataset/SeriesBuilder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <map>
#include <variant>

namespace {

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

TDataSetResult TooLarge(const QString& file, qint64 size, qint64 limit = DataSetLimits::MaxFileBytes) {
  return Refuse(QStringLiteral("%1: the file is larger than %2 MiB (%3 bytes)").arg(file).arg(limit >> 20).arg(size));
}

}  // namespace

namespace {

// The top-level object of JSON text of at most maxBytes, or the message: too large,
// empty, not UTF-8, not JSON, not an object.
std::optional<QJsonObject> ReadTop(const QByteArray& bytes, const QString& file, qint64 maxBytes, QString* error) {
  if (bytes.size() > maxBytes) {
    *error = TooLarge(file, bytes.size(), maxBytes).Error;
    return std::nullopt;
  }
  if (bytes.trimmed().isEmpty()) {
    *error = file + QStringLiteral(": the file is empty");
    return std::nullopt;
  }
  const qsizetype bad = FirstBadUtf8(bytes);
  if (bad >= 0) {
    *error = QStringLiteral("%1: %2: not UTF-8 text (byte 0x%3)")
                 .arg(file, Position(bytes, bad))
                 .arg(static_cast<unsigned char>(bytes[bad]), 2, 16, QLatin1Char('0'));
    return std::nullopt;
  }
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    *error =
        QStringLiteral("%1: %2: not JSON: %3").arg(file, Position(bytes, parseError.offset), parseError.errorString());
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

// A "phase-composition/1" object, its format already checked.
TDataSetResult ReadVersion1(const QJsonObject& top, const QString& file) {
  using namespace DataSetLimits;
  TChecker check(file);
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

// A "phase-composition/2" object, its format already checked.
TDataSeriesResult ReadVersion2(const QJsonObject& top, const QString& file) {
  using namespace DataSetLimits;
  TChecker check(file);
  auto refuse = [&] { return TDataSeriesResult{std::nullopt, check.Error()}; };
  if (!check.Known(top, {}, {"format", "title", "referenceTemperature", "colors", "states"},
                   {"referenceTemperature", "states"}))
    return refuse();
  TRawSeries raw;
  if (top.contains(QLatin1String("title"))) raw.Title = check.Text(top, {}, "title", MaxTitleLength);
  if (check.Failed()) return refuse();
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
  // The bases: those of the first phase and of its first component.
  bool basesKnown = false;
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
    for (qsizetype p = 0; p < phases.size() && !check.Failed(); ++p) {
      const QString where = QStringLiteral("state %1, phase %2").arg(s + 1).arg(p + 1);
      if (!phases[p].isObject()) {
        check.Fail(where, QStringLiteral("is %1, not an object").arg(Kind(phases[p])));
        break;
      }
      const QJsonObject object = phases[p].toObject();
      if (!check.Known(object, where, {"name", "mol", "mass", "components"}, {"name", "components"})) break;
      if (!basesKnown) {
        raw.PhaseMol = object.contains(QLatin1String("mol"));
        raw.PhaseMass = object.contains(QLatin1String("mass"));
        if (!raw.PhaseMol && !raw.PhaseMass) {
          check.Fail(where,
                     QStringLiteral("\"mol\" and \"mass\" are missing; a phase gives its share in either or both"));
          break;
        }
      }
      if (!SameBasis(check, object, where, "mol", raw.PhaseMol, "phase") ||
          !SameBasis(check, object, where, "mass", raw.PhaseMass, "phase"))
        break;
      TRawPhase phase;
      phase.Name = check.Text(object, where, "name", MaxNameLength);
      if (raw.PhaseMol) phase.Mol = check.Share(object, where, "mol");
      if (raw.PhaseMass) phase.Mass = check.Share(object, where, "mass");
      if (check.Failed()) break;
      for (std::size_t q = 0; q < state.Phases.size(); ++q) {
        if (state.Phases[q].Name == phase.Name) {
          check.Fail(where, QStringLiteral("\"name\" is %1, as of phase %2; a phase is given once at a temperature")
                                .arg(QuotedText(phase.Name))
                                .arg(q + 1));
          return refuse();
        }
      }
      if (std::find(phaseNames.begin(), phaseNames.end(), phase.Name) == phaseNames.end()) {
        if (static_cast<int>(phaseNames.size()) == MaxPhases) {
          check.Fail(where, QStringLiteral("phase %1 is the series' 17th; a series holds at most %2 phases")
                                .arg(QuotedText(phase.Name))
                                .arg(MaxPhases));
          break;
        }
        phaseNames.push_back(phase.Name);
      }
      std::vector<QString>& known = phaseComponents[phase.Name];
      const QJsonArray components = check.Array(object, where, "components", "component", MaxComponents);
      for (qsizetype j = 0; j < components.size() && !check.Failed(); ++j) {
        const QString inner = QStringLiteral("%1, component %2").arg(where).arg(j + 1);
        if (!components[j].isObject()) {
          check.Fail(inner, QStringLiteral("is %1, not an object").arg(Kind(components[j])));
          break;
        }
        const QJsonObject c = components[j].toObject();
        if (!check.Known(c, inner, {"name", "mol", "mass"}, {"name"})) break;
        if (!basesKnown) {
          raw.ComponentMol = c.contains(QLatin1String("mol"));
          raw.ComponentMass = c.contains(QLatin1String("mass"));
          if (!raw.ComponentMol && !raw.ComponentMass) {
            check.Fail(inner, QStringLiteral(
                                  "\"mol\" and \"mass\" are missing; a component gives its share in either or both"));
            break;
          }
          basesKnown = true;
        }
        if (!SameBasis(check, c, inner, "mol", raw.ComponentMol, "component") ||
            !SameBasis(check, c, inner, "mass", raw.ComponentMass, "component"))
          break;
        TRawComponent component;
        component.Name = check.Text(c, inner, "name", MaxNameLength);
        if (raw.ComponentMol) component.Mol = check.Share(c, inner, "mol");
        if (raw.ComponentMass) component.Mass = check.Share(c, inner, "mass");
        if (check.Failed()) break;
        for (std::size_t k = 0; k < phase.Components.size(); ++k) {
          if (phase.Components[k].Name == component.Name) {
            check.Fail(inner, QStringLiteral("\"name\" is %1, as of component %2; a component is given once in a phase")
                                  .arg(QuotedText(component.Name))
                                  .arg(k + 1));
            return refuse();
          }
        }
        if (std::find(known.begin(), known.end(), component.Name) == known.end()) {
          if (static_cast<int>(known.size()) == MaxComponents) {
            check.Fail(inner,
                       QStringLiteral("component %1 is phase %2's 17th over the states; a phase holds at most %3 "
                                      "components")
                           .arg(QuotedText(component.Name), QuotedText(phase.Name))
                           .arg(MaxComponents));
            break;
          }
          known.push_back(component.Name);
        }
        componentWhere.emplace(component.Name, inner);
        phase.Components.push_back(std::move(component));
      }
      state.Phases.push_back(std::move(phase));
    }
    if (check.Failed()) return refuse();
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
  if (auto* series = std::get_if<TDataSeries>(&built)) return {std::move(*series), {}};
  const TBasisProblem& problem = std::get<TBasisProblem>(built);
  check.Fail(
      componentWhere[problem.Component],
      BasisProblemText(problem) + QStringLiteral("; give %1 for every %2")
                                      .arg(problem.Mass ? QStringLiteral("\"mass\"") : QStringLiteral("\"mol\""),
                                           problem.OfPhases ? QStringLiteral("phase") : QStringLiteral("component")));
  return refuse();
}

}  // namespace

TDataSetResult ParseDataSet(const QByteArray& bytes, const QString& fileName) {
  const QString file = QDir::toNativeSeparators(fileName);
  QString error;
  const std::optional<QJsonObject> top = ReadTop(bytes, file, DataSetLimits::MaxFileBytes, &error);
  if (!top) return Refuse(error);
  // The format first, so that a file of another kind or version says so.
  const QJsonValue format = top->value(QLatin1String("format"));
  if (format.toString() != QLatin1String(DataSetFormat))
    return Refuse(QStringLiteral("%1: \"format\" is %2; this program reads \"%3\"")
                      .arg(file, FoundFormat(format), QLatin1String(DataSetFormat)));
  return ReadVersion1(*top, file);
}

TDataSeriesResult ParseDataSeries(const QByteArray& bytes, const QString& fileName) {
  const QString file = QDir::toNativeSeparators(fileName);
  QString error;
  const std::optional<QJsonObject> top = ReadTop(bytes, file, DataSetLimits::MaxSeriesFileBytes, &error);
  if (!top) return {std::nullopt, error};
  const QJsonValue format = top->value(QLatin1String("format"));
  if (format.toString() == QLatin1String(DataSetFormat)) {
    // A single data set keeps its own, smaller limit.
    if (bytes.size() > DataSetLimits::MaxFileBytes) return {std::nullopt, TooLarge(file, bytes.size()).Error};
    TDataSetResult set = ReadVersion1(*top, file);
    if (!set.DataSet) return {std::nullopt, set.Error};
    return {SeriesFromDataSet(*set.DataSet), {}};
  }
  if (format.toString() == QLatin1String(DataSeriesFormat)) return ReadVersion2(*top, file);
  return {std::nullopt,
          QStringLiteral("%1: \"format\" is %2; this program reads \"%3\" and \"%4\"")
              .arg(file, FoundFormat(format), QLatin1String(DataSetFormat), QLatin1String(DataSeriesFormat))};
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
