#include "dataset/ThermochimicaReader.h"

#include "dataset/Chemistry.h"
#include "dataset/JsonReader.h"
#include "dataset/Messages.h"
#include "dataset/SeriesBuilder.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <variant>

namespace {

// The two groups of phases a calculation lists, in the order they are read.
constexpr const char* kPhaseGroups[] = {"solution phases", "pure condensed phases"};
constexpr char kFraction[] = "mole fraction of phase by element";
constexpr char kElementMoles[] = "moles of element in phase";

QString NumberText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

// "line L, column C" of a byte offset into UTF-8 text; columns count characters.
QString Position(const QByteArray& bytes, qsizetype offset) {
  offset = std::clamp<qsizetype>(offset, 0, bytes.size());
  const qsizetype lineStart = bytes.lastIndexOf('\n', offset - 1) + 1;
  const qsizetype line = bytes.left(lineStart).count('\n') + 1;
  const qsizetype column = QString::fromUtf8(bytes.mid(lineStart, offset - lineStart)).toUcs4().size() + 1;
  return TMessages::tr("line %1, column %2").arg(line).arg(column);
}

// A path of keys for messages: "3" / "solution phases" / "LIQUID".
QString PathText(const QStringList& keys) {
  QStringList quoted;
  for (const QString& key : keys) quoted << QuotedText(key);
  return quoted.join(QStringLiteral(" / "));
}

// Why a phase's or an element's name cannot be a bar's name; empty when it can.
QString NameProblem(const QString& name) {
  if (name.isEmpty()) return TMessages::tr("the name is empty");
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name[i];
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      return TMessages::tr("the name holds a control character (U+%1)").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
      ++i;
      continue;
    }
    if (c.isSurrogate())
      return TMessages::tr("the name holds a lone surrogate (\\u%1), which is no character")
          .arg(c.unicode(), 4, 16, QLatin1Char('0'));
  }
  const qsizetype length = name.toUcs4().size();
  if (length > DataSetLimits::MaxNameLength)
    return TMessages::tr("the name has %1 characters; a name holds at most %2")
        .arg(length)
        .arg(DataSetLimits::MaxNameLength);
  return {};
}

// One phase with a positive amount in one calculation.
struct TPhaseRead {
  QString Name;
  QStringList Path;  // where the file gives it
  double Moles = 0;
  std::map<QString, double> Fraction;  // mole fraction of the phase by element, 0 ... 1
  std::map<QString, double> ElementMoles;
};

struct TCalculationRead {
  QString Key;
  double Kelvin = 0, Celsius = 0;
  std::vector<TPhaseRead> Phases;
};

class TReader {
 public:
  explicit TReader(const QString& fileName) : file_(QDir::toNativeSeparators(fileName)) {}

  TDataSeriesResult Read(const QByteArray& bytes, TDataSource* source);

 private:
  TDataSeriesResult Refuse(const QStringList& path, const QString& what) const {
    return {std::nullopt, file_ + QStringLiteral(": ") + (path.isEmpty() ? what : PathText(path) + ": " + what)};
  }

  // A number at object[key]; sets error_ when it is missing, not a number or outside
  // [min, max].
  std::optional<double> Number(const QJsonObject& object, QStringList path, const char* key, double min, double max,
                               const QString& rule) {
    path << QLatin1String(key);
    const QJsonValue v = object.value(QLatin1String(key));
    if (v.isUndefined()) {
      error_ = Refuse(path.mid(0, path.size() - 1), TMessages::tr("%1 is missing").arg(QuotedText(key))).Error;
      return std::nullopt;
    }
    if (!v.isDouble()) {
      error_ = Refuse(path, TMessages::tr("the value is not a number")).Error;
      return std::nullopt;
    }
    const double value = v.toDouble();
    if (!(value >= min && value <= max)) {
      error_ = Refuse(path, TMessages::tr("%1 is out of range; %2").arg(NumberText(value), rule)).Error;
      return std::nullopt;
    }
    return value + 0.0;
  }

  std::optional<TCalculationRead> Calculation(const QString& key, const QJsonObject& object);
  bool Phase(const QStringList& path, const QJsonObject& object, TPhaseRead* phase);

  QString file_;
  QString error_;
};

bool TReader::Phase(const QStringList& path, const QJsonObject& object, TPhaseRead* phase) {
  const QJsonValue elements = object.value(QLatin1String("elements"));
  if (!elements.isObject()) {
    error_ = Refuse(path, elements.isUndefined()
                              ? TMessages::tr("%1 is missing; a phase with moles gives its make-up by element")
                                    .arg(QStringLiteral("\"elements\""))
                              : TMessages::tr("%1 is not an object").arg(QStringLiteral("\"elements\"")))
                 .Error;
    return false;
  }
  const QJsonObject list = elements.toObject();
  double atoms = 0;
  for (auto it = list.begin(); it != list.end(); ++it) {
    const QStringList at = path + QStringList{QStringLiteral("elements"), it.key()};
    if (const QString problem = NameProblem(it.key()); !problem.isEmpty()) {
      error_ = Refuse(at, problem).Error;
      return false;
    }
    if (!it.value().isObject()) {
      error_ = Refuse(at, TMessages::tr("an element's entry is an object")).Error;
      return false;
    }
    const QJsonObject element = it.value().toObject();
    // A fraction may pass 1 by the last bits of its printing.
    const std::optional<double> fraction =
        Number(element, at, kFraction, 0, 1 + 1e-9, TMessages::tr("a mole fraction lies from 0 to 1"));
    if (!fraction) return false;
    const std::optional<double> moles =
        Number(element, at, kElementMoles, 0, 1e300, TMessages::tr("an amount is 0 or more moles"));
    if (!moles) return false;
    if (*fraction == 0) continue;
    phase->Fraction[it.key()] = std::min(*fraction, 1.0);
    phase->ElementMoles[it.key()] = *moles;
    atoms += *moles;
  }
  if (phase->Fraction.empty()) {
    error_ = Refuse(path, TMessages::tr("the phase has moles but no element with a mole fraction above 0")).Error;
    return false;
  }
  if (!(atoms > 0)) {
    error_ = Refuse(path, TMessages::tr("the phase has moles but 0 moles of every element in it")).Error;
    return false;
  }
  return true;
}

std::optional<TCalculationRead> TReader::Calculation(const QString& key, const QJsonObject& object) {
  TCalculationRead calculation;
  calculation.Key = key;
  const QStringList path{key};
  using namespace DataSetLimits;
  const std::optional<double> kelvin =
      Number(object, path, "temperature", MinTemperature + 273.15, MaxTemperature + 273.15,
             TMessages::tr("a temperature lies from %1 to %2 K")
                 .arg(NumberText(std::round((MinTemperature + 273.15) * 100) / 100),
                      NumberText(std::round((MaxTemperature + 273.15) * 100) / 100)));

  if (!kelvin) return std::nullopt;
  calculation.Kelvin = *kelvin;
  // To a millionth of a degree, so that 1473.15 K is 1200 °C.
  calculation.Celsius = std::clamp(std::round((*kelvin - 273.15) * 1e6) / 1e6 + 0.0, double(MinTemperature),
                                   double(MaxTemperature));
  std::set<QString> names;
  for (const char* group : kPhaseGroups) {
    const QJsonValue phases = object.value(QLatin1String(group));
    if (phases.isUndefined()) continue;
    const QStringList groupPath = path + QStringList{QLatin1String(group)};
    if (!phases.isObject()) {
      error_ = Refuse(groupPath, TMessages::tr("the value is not an object of phases")).Error;
      return std::nullopt;
    }
    const QJsonObject list = phases.toObject();
    for (auto it = list.begin(); it != list.end(); ++it) {
      const QStringList at = groupPath + QStringList{it.key()};
      if (!it.value().isObject()) {
        error_ = Refuse(at, TMessages::tr("a phase's entry is an object")).Error;
        return std::nullopt;
      }
      const QJsonObject phaseObject = it.value().toObject();
      const std::optional<double> moles =
          Number(phaseObject, at, "moles", 0, 1e300, TMessages::tr("a phase's amount is 0 or more moles"));
      if (!moles) return std::nullopt;
      if (*moles == 0) continue;  // listed, but not stable here
      if (const QString problem = NameProblem(it.key()); !problem.isEmpty()) {
        error_ = Refuse(at, problem).Error;
        return std::nullopt;
      }
      if (!names.insert(it.key()).second) {
        error_ = Refuse(at, TMessages::tr("phase %1 is also a solution phase of this calculation")
                                .arg(QuotedText(it.key())))
                     .Error;
        return std::nullopt;
      }
      TPhaseRead phase;
      phase.Name = it.key();
      phase.Path = at;
      phase.Moles = *moles;
      if (!Phase(at, phaseObject, &phase)) return std::nullopt;
      calculation.Phases.push_back(std::move(phase));
    }
  }
  if (calculation.Phases.empty()) {
    error_ = Refuse(path, TMessages::tr("no phase has an amount above 0 moles")).Error;
    return std::nullopt;
  }
  double total = 0;
  for (const TPhaseRead& phase : calculation.Phases) total += phase.Moles;
  if (!std::isfinite(total)) {
    error_ = Refuse(path, TMessages::tr("the phases' moles add up beyond any number")).Error;
    return std::nullopt;
  }
  return calculation;
}

TDataSeriesResult TReader::Read(const QByteArray& input, TDataSource* source) {
  using namespace DataSetLimits;
  if (input.size() > MaxSeriesFileBytes)
    return Refuse({}, TMessages::tr("the file is larger than %1 MiB").arg(MaxSeriesFileBytes >> 20));
  if (const qsizetype bad = FirstBadUtf8(input); bad >= 0)
    return Refuse({}, TMessages::tr("%1: the byte 0x%2 is not UTF-8")
                          .arg(Position(input, bad))
                          .arg(static_cast<uchar>(input[bad]), 2, 16, QLatin1Char('0')));
  const QByteArray bytes = input.startsWith("\xEF\xBB\xBF") ? input.mid(3) : input;
  QJsonParseError parseError{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
  if (parseError.error != QJsonParseError::NoError)
    return Refuse({}, TMessages::tr("%1: broken JSON: %2").arg(Position(bytes, parseError.offset),
                                                               JsonErrorText(parseError)));
  if (!document.isObject()) return Refuse({}, TMessages::tr("the file holds no JSON object of calculations"));
  const QJsonObject top = document.object();
  if (top.contains(QLatin1String("format")))
    return Refuse({QStringLiteral("format")},
                  TMessages::tr("a file with %1 is a phase-composition file, not Thermochimica's output")
                      .arg(QStringLiteral("\"format\"")));

  // Calculations by their numbers; a failed calculation is written as an empty object.
  std::vector<std::pair<qulonglong, QString>> keys;
  for (auto it = top.begin(); it != top.end(); ++it) {
    const QString& key = it.key();
    bool digits = !key.isEmpty() && key.size() <= 9;
    for (const QChar c : key) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digits)
      return Refuse({key}, TMessages::tr("a key at the top is a calculation's number (1, 2, 3 ...)"));
    if (!it.value().isObject()) return Refuse({key}, TMessages::tr("a calculation is an object"));
    keys.emplace_back(key.toULongLong(), key);
  }
  std::sort(keys.begin(), keys.end());
  std::vector<TCalculationRead> calculations;
  for (const auto& [number, key] : keys) {
    const QJsonObject object = top.value(key).toObject();
    if (object.isEmpty()) continue;
    std::optional<TCalculationRead> calculation = Calculation(key, object);
    if (!calculation) return {std::nullopt, error_};
    calculations.push_back(std::move(*calculation));
  }
  if (calculations.empty()) return Refuse({}, TMessages::tr("the file holds no calculation that succeeded"));
  if (static_cast<int>(calculations.size()) > DataSeriesLimits::MaxStates)
    return Refuse({}, TMessages::tr("the file holds %1 calculations; a series holds at most %2 temperatures")
                          .arg(calculations.size())
                          .arg(DataSeriesLimits::MaxStates));
  std::stable_sort(calculations.begin(), calculations.end(),
                   [](const TCalculationRead& a, const TCalculationRead& b) { return a.Celsius < b.Celsius; });
  for (std::size_t s = 1; s < calculations.size(); ++s)
    if (calculations[s].Celsius == calculations[s - 1].Celsius)
      return Refuse({calculations[s].Key, QStringLiteral("temperature")},
                    TMessages::tr("%1 K is the temperature of calculation %2 too; a series holds one state per "
                                   "temperature")
                        .arg(NumberText(calculations[s].Kelvin), QuotedText(calculations[s - 1].Key)));

  // The phases in order of first appearance by rising temperature; each phase's
  // elements: those above 0 at some temperature, in the file's (alphabetical) order.
  std::vector<QString> phases;
  std::map<QString, std::vector<QString>> phaseElements;
  std::map<QString, double> molarMass;
  for (const TCalculationRead& calculation : calculations) {
    for (const TPhaseRead& phase : calculation.Phases) {
      if (std::find(phases.begin(), phases.end(), phase.Name) == phases.end()) {
        if (static_cast<int>(phases.size()) == MaxPhases)
          return Refuse(phase.Path, TMessages::tr("a %1th phase; a series holds at most %2 phases")
                                        .arg(MaxPhases + 1)
                                        .arg(MaxPhases));
        phases.push_back(phase.Name);
      }
      std::vector<QString>& elements = phaseElements[phase.Name];
      for (const auto& [element, fraction] : phase.Fraction) {
        if (std::find(elements.begin(), elements.end(), element) != elements.end()) continue;
        if (static_cast<int>(elements.size()) == MaxComponents)
          return Refuse(phase.Path + QStringList{QStringLiteral("elements"), element},
                        TMessages::tr("a %1th element in the phase; a phase holds at most %2 components")
                            .arg(MaxComponents + 1)
                            .arg(MaxComponents));
        elements.push_back(element);
        if (molarMass.count(element)) continue;
        const TFormulaResult formula = ParseComponentName(element);
        if (!formula.Formula)
          return Refuse(phase.Path + QStringList{QStringLiteral("elements"), element},
                        TMessages::tr("element %1 is no chemical formula (%2), so the mass shares cannot be computed")
                            .arg(QuotedText(element), formula.Reason));
        molarMass[element] = formula.Formula->MolarMass;
      }
    }
  }
  for (auto& [name, elements] : phaseElements) std::sort(elements.begin(), elements.end());

  TRawSeries raw;
  raw.PhaseMol = raw.PhaseMass = raw.ComponentMol = raw.ComponentMass = true;
  raw.ReferenceTemperature = calculations.front().Celsius;
  for (const TCalculationRead& calculation : calculations) {
    TRawState state;
    state.Temperature = calculation.Celsius;
    double moles = 0, grams = 0;
    std::vector<double> phaseGrams;
    for (const TPhaseRead& phase : calculation.Phases) {
      double g = 0;
      for (const auto& [element, n] : phase.ElementMoles) g += n * molarMass[element];
      phaseGrams.push_back(g);
      moles += phase.Moles;
      grams += g;
    }
    if (!std::isfinite(grams)) return Refuse({calculation.Key}, TMessages::tr("the phases' masses are too large"));
    for (std::size_t i = 0; i < calculation.Phases.size(); ++i) {
      const TPhaseRead& read = calculation.Phases[i];
      TRawPhase phase;
      phase.Name = read.Name;
      // A share may pass 100 by the last bit of the division.
      phase.Mol = std::min(100.0, 100 * read.Moles / moles);
      phase.Mass = std::min(100.0, 100 * phaseGrams[i] / grams);
      const std::vector<QString>& elements = phaseElements[read.Name];
      std::vector<double> mol, masses;
      double sum = 0;
      for (const QString& element : elements) {
        const auto it = read.Fraction.find(element);
        mol.push_back(it == read.Fraction.end() ? 0.0 : it->second);
        masses.push_back(molarMass[element]);
        sum += mol.back();
      }
      for (double& x : mol) x = std::min(100.0, 100 * x / sum);
      const std::vector<double> mass = MassSharesFromMol(mol, masses);
      for (std::size_t j = 0; j < elements.size(); ++j) phase.Components.push_back({elements[j], mol[j], mass[j]});
      state.Phases.push_back(std::move(phase));
    }
    raw.States.push_back(std::move(state));
  }
  auto built = BuildSeries(raw);
  // Every basis is given, so nothing is converted and no basis problem can arise.
  auto* series = std::get_if<TDataSeries>(&built);
  if (series == nullptr) return Refuse({}, BasisProblemText(std::get<TBasisProblem>(built)));
  if (source != nullptr) {
    *source = {};
    source->Program = QStringLiteral("Thermochimica");
    const QJsonObject first = top.value(calculations.front().Key).toObject();
    if (first.value(QLatin1String("pressure")).isDouble())
      source->Details =
          TMessages::tr("pressure %1 atm").arg(NumberText(first.value(QLatin1String("pressure")).toDouble()));
  }
  return {std::move(*series), {}};
}

}  // namespace

bool LooksLikeThermochimicaJson(const QByteArray& bytes) {
  qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  auto blanks = [&] {
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
  };
  auto accept = [&](char c) {
    blanks();
    if (i >= bytes.size() || bytes[i] != c) return false;
    ++i;
    return true;
  };
  if (!accept('{') || !accept('"')) return false;
  const qsizetype start = i;
  while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') ++i;
  if (i == start || i >= bytes.size() || bytes[i] != '"') return false;
  ++i;
  return accept(':') && accept('{');
}

TDataSeriesResult ParseThermochimicaJson(const QByteArray& bytes, const QString& fileName,
                                         TDataSource* source) {
  return TReader(fileName).Read(bytes, source);
}
