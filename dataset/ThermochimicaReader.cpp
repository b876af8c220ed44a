#include "dataset/ThermochimicaReader.h"

#include "dataset/Chemistry.h"
#include "dataset/JsonReader.h"
#include "dataset/JsonScanner.h"
#include "dataset/Messages.h"
#include "dataset/SeriesBuilder.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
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
  // (lastIndexOf from -1 would search from the end: at offset 0 the line starts at 0.)
  const qsizetype lineStart = offset > 0 ? bytes.lastIndexOf('\n', offset - 1) + 1 : 0;
  const qsizetype line = bytes.left(lineStart).count('\n') + 1;
  // Characters are the bytes that do not continue a UTF-8 sequence; a byte-order mark
  // after the one the file may begin with is a character too.
  const qsizetype column =
      std::count_if(bytes.begin() + lineStart, bytes.begin() + offset, [](char b) { return (b & 0xC0) != 0x80; }) + 1;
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

// A number the file gives at some key: Kind 0 when the key is missing, else the kind of
// its value (TJsonScanner::Kind); Value only for a number.
struct TNumberRead {
  char Kind = 0;
  double Value = 0;
};

// What the walk of the text keeps, in the file's order, every occurrence of a key kept
// (a key given twice is settled later, as QJsonObject does: the last one counts).
struct TElementEntry {
  int Key = 0;  // TKeyTable id
  char Kind = 0;
  TNumberRead Fraction, Moles;
};
struct TPhaseEntry {
  int Key = 0;
  char Kind = 0;
  TNumberRead Moles;
  char ElementsKind = 0;
  std::uint32_t FirstElement = 0, Elements = 0;  // in elements_
};
struct TGroupEntry {
  char Kind = 0;
  std::uint32_t FirstPhase = 0, Phases = 0;  // in phases_
};
struct TCalculationEntry {
  bool Empty = true;
  TNumberRead Temperature, Pressure;
  TGroupEntry Groups[std::size(kPhaseGroups)];
};
struct TTopEntry {
  int Key = 0;
  char Kind = 0;
  int Calculation = -1;  // in calculations_, for an object
};

// The keys of the file: one id per distinct key (two spellings of one text, "t" and
// "\u0074", are one key), ranked in QJsonObject's order, and one name per distinct text
// as QJsonObject gives it.
class TKeyTable {
 public:
  int Id(const TJsonKey& key) {
    if (!key.Escaped) {
      // The same few names come again and again (every phase lists the same elements):
      // a small cache by length and first and last byte saves most lookups.
      const std::size_t slot =
          key.Size == 0 ? 0
                        : (static_cast<std::size_t>(key.Size) * 31 + static_cast<unsigned char>(key.Bytes[0]) * 7 +
                           static_cast<unsigned char>(key.Bytes[key.Size - 1])) %
                              std::size(recent_);
      TRecent& recent = recent_[slot];
      if (recent.Id >= 0 && recent.Key == key.View()) return recent.Id;
      const auto it = ids_.find(key.View());
      const int id = it != ids_.end() ? it->second : Add(key, key.View());
      recent = {key.View(), id};
      return id;
    }
    decoded_.push_back(key.Decoded());
    const std::string_view text = decoded_.back();
    const auto it = ids_.find(text);
    if (it != ids_.end()) return it->second;
    return Add(key, text);
  }
  // The id of an ASCII text, or -1 when the file has no such key.
  int Find(std::string_view text) const {
    const auto it = ids_.find(text);
    return it == ids_.end() ? -1 : it->second;
  }

  // Ranks the keys and names; after the walk.
  void Rank() {
    std::vector<int> order(keys_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return CompareJsonKeys(keys_[std::size_t(a)], keys_[std::size_t(b)]) < 0; });
    rank_.assign(keys_.size(), 0);
    for (std::size_t i = 0; i < order.size(); ++i) rank_[std::size_t(order[i])] = static_cast<int>(i);
    QHash<QString, int> names;
    for (const TJsonKey& key : keys_) {
      const QString text = key.Text();
      auto it = names.find(text);
      if (it == names.end()) {
        it = names.insert(text, static_cast<int>(names_.size()));
        names_.push_back(text);
      }
      name_.push_back(*it);
    }
    std::vector<int> byName(names_.size());
    for (std::size_t i = 0; i < byName.size(); ++i) byName[i] = static_cast<int>(i);
    std::sort(byName.begin(), byName.end(),
              [&](int a, int b) { return names_[std::size_t(a)] < names_[std::size_t(b)]; });
    nameRank_.assign(names_.size(), 0);
    for (std::size_t i = 0; i < byName.size(); ++i) nameRank_[std::size_t(byName[i])] = static_cast<int>(i);
  }
  int KeyRank(int id) const { return rank_[std::size_t(id)]; }
  // The name of a key: its text as QJsonObject gives it.
  int Name(int id) const { return name_[std::size_t(id)]; }
  const QString& NameText(int name) const { return names_[std::size_t(name)]; }
  int NameRank(int name) const { return nameRank_[std::size_t(name)]; }
  std::size_t Names() const { return names_.size(); }

 private:
  int Add(const TJsonKey& key, std::string_view text) {
    const int id = static_cast<int>(keys_.size());
    keys_.push_back(key);
    ids_.emplace(text, id);
    return id;
  }

  struct TRecent {
    std::string_view Key;
    int Id = -1;
  };
  TRecent recent_[251];
  std::unordered_map<std::string_view, int> ids_;  // views into the file or into decoded_
  std::deque<std::string> decoded_;                // the texts of keys with escapes
  std::vector<TJsonKey> keys_;                     // the first spelling of each key
  std::vector<int> rank_, name_;
  std::vector<QString> names_;
  std::vector<int> nameRank_;
};

// The entries [first, first + count) of an object in QJsonObject's order, a key given
// twice once, with its last value, into *order.
template <class Entry>
void ObjectOrder(const std::vector<Entry>& entries, std::uint32_t first, std::uint32_t count, const TKeyTable& keys,
                 std::vector<std::uint32_t>* order) {
  order->resize(count);
  bool ascending = true;  // as Thermochimica writes them
  for (std::uint32_t i = 0; i < count; ++i) {
    (*order)[i] = first + i;
    ascending =
        ascending && (i == 0 || keys.KeyRank(entries[first + i - 1].Key) < keys.KeyRank(entries[first + i].Key));
  }
  if (ascending) return;
  auto rank = [&](std::uint32_t i) { return keys.KeyRank(entries[i].Key); };
  std::stable_sort(order->begin(), order->end(), [&](std::uint32_t a, std::uint32_t b) { return rank(a) < rank(b); });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < order->size(); ++i) {
    if (i + 1 < order->size() && entries[(*order)[i]].Key == entries[(*order)[i + 1]].Key) continue;
    (*order)[kept++] = (*order)[i];
  }
  order->resize(kept);
}

// Where a value stands, for messages: the calculation's key, then as far as given the
// group, the phase's name and the element's name.
struct TWhere {
  QString Calculation;
  int Group = -1;
  int Phase = -1;    // a name of TKeyTable
  int Element = -1;  // a name of TKeyTable
};

// One element of a phase with a mole fraction above 0.
struct TPartRead {
  int Name = 0;
  double Fraction = 0, Moles = 0;
};

// One phase with a positive amount in one calculation.
struct TPhaseRead {
  int Name = 0;
  TWhere Where;
  double Moles = 0;
  std::uint32_t FirstPart = 0, Parts = 0;  // in parts_, by name
};

struct TCalculationRead {
  QString Key;
  int Entry = 0;  // in calculations_
  double Kelvin = 0, Celsius = 0;
  std::uint32_t FirstPhase = 0, Phases = 0;  // in phasesRead_
};

class TReader {
 public:
  explicit TReader(const QString& fileName) : file_(QDir::toNativeSeparators(fileName)) {}

  TDataSeriesResult Read(const QByteArray& bytes, TDataSource* source);

 private:
  TDataSeriesResult Refuse(const QStringList& path, const QString& what) const {
    return {std::nullopt, file_ + QStringLiteral(": ") + (path.isEmpty() ? what : PathText(path) + ": " + what)};
  }
  QStringList Path(const TWhere& where) const {
    QStringList path{where.Calculation};
    if (where.Group >= 0) path << QLatin1String(kPhaseGroups[where.Group]);
    if (where.Phase >= 0) path << keys_.NameText(where.Phase);
    if (where.Element >= 0) path << QStringLiteral("elements") << keys_.NameText(where.Element);
    return path;
  }
  // Why a key's name cannot be a bar's name; empty when it can.
  const QString& Problem(int name) {
    if (problems_.empty()) problems_.resize(keys_.Names());
    auto& problem = problems_[std::size_t(name)];
    if (!problem) problem = NameProblem(keys_.NameText(name));
    return *problem;
  }

  // The walk of the text, keeping what the series needs.
  bool Walk(TJsonScanner& scan, bool* object, bool* format);
  bool NumberAt(TJsonScanner& scan, int c, int depth, TNumberRead* number);

  // A number given at key; sets error_ when it is missing, not a number or outside
  // [min, max]. rule() gives the rule a message names (translated only for a message).
  template <class Rule>
  std::optional<double> Number(const TNumberRead& number, const TWhere& where, const char* key, double min,
                               double max, Rule rule) {
    if (number.Kind == 0) {
      error_ = Refuse(Path(where), TMessages::tr("%1 is missing").arg(QuotedText(key))).Error;
      return std::nullopt;
    }
    if (number.Kind != '0') {
      error_ = Refuse(Path(where) << QLatin1String(key), TMessages::tr("the value is not a number")).Error;
      return std::nullopt;
    }
    const double value = number.Value;
    if (!(value >= min && value <= max)) {
      error_ = Refuse(Path(where) << QLatin1String(key),
                      TMessages::tr("%1 is out of range; %2").arg(NumberText(value), rule()))
                   .Error;
      return std::nullopt;
    }
    return value + 0.0;
  }

  std::optional<TCalculationRead> Calculation(const QString& key, int entry);
  bool Phase(const TPhaseEntry& entry, TPhaseRead* phase);

  QString file_;
  QString error_;
  TKeyTable keys_;
  std::vector<TTopEntry> top_;
  std::vector<TCalculationEntry> calculations_;
  std::vector<TPhaseEntry> phases_;
  std::vector<TElementEntry> elements_;
  std::vector<TPhaseRead> phasesRead_;
  std::vector<TPartRead> parts_;
  std::vector<std::optional<QString>> problems_;
  std::vector<std::uint32_t> phaseOrder_, elementOrder_;  // ObjectOrder's, kept for their room
};

bool TReader::NumberAt(TJsonScanner& scan, int c, int depth, TNumberRead* number) {
  number->Kind = TJsonScanner::Kind(c);
  return number->Kind == '0' ? scan.Number(&number->Value) : scan.Skip(c, depth);
}

bool TReader::Walk(TJsonScanner& scan, bool* object, bool* format) {
  // Depths: 1 the file's object, 2 a calculation, 3 a group, 4 a phase, 5 its elements,
  // 6 an element.
  auto element = [&](const TJsonKey& key, int c) {
    TElementEntry& entry = elements_.back();
    if (key.Is(kFraction)) return NumberAt(scan, c, 6, &entry.Fraction);
    if (key.Is(kElementMoles)) return NumberAt(scan, c, 6, &entry.Moles);
    return scan.Skip(c, 6);
  };
  auto elements = [&](const TJsonKey& key, int c) {
    elements_.push_back({keys_.Id(key), TJsonScanner::Kind(c), {}, {}});
    return c == '{' ? scan.Members(6, element) : scan.Skip(c, 5);
  };
  auto phase = [&](const TJsonKey& key, int c) {
    const std::size_t at = phases_.size() - 1;
    if (key.Is("moles")) return NumberAt(scan, c, 4, &phases_[at].Moles);
    if (!key.Is("elements")) return scan.Skip(c, 4);
    phases_[at].ElementsKind = TJsonScanner::Kind(c);
    if (c != '{') return scan.Skip(c, 4);
    const auto first = static_cast<std::uint32_t>(elements_.size());
    if (!scan.Members(5, elements)) return false;
    phases_[at].FirstElement = first;
    phases_[at].Elements = static_cast<std::uint32_t>(elements_.size()) - first;
    return true;
  };
  auto group = [&](const TJsonKey& key, int c) {
    phases_.push_back({keys_.Id(key), TJsonScanner::Kind(c), {}, 0, 0, 0});
    return c == '{' ? scan.Members(4, phase) : scan.Skip(c, 3);
  };
  auto calculation = [&](const TJsonKey& key, int c) {
    TCalculationEntry& entry = calculations_.back();
    entry.Empty = false;
    if (key.Is("temperature")) return NumberAt(scan, c, 2, &entry.Temperature);
    if (key.Is("pressure")) return NumberAt(scan, c, 2, &entry.Pressure);
    for (std::size_t g = 0; g < std::size(kPhaseGroups); ++g) {
      if (!key.Is(kPhaseGroups[g])) continue;
      const auto first = static_cast<std::uint32_t>(phases_.size());
      const char kind = TJsonScanner::Kind(c);
      if (c == '{' && !scan.Members(3, group)) return false;
      if (c != '{' && !scan.Skip(c, 2)) return false;
      TGroupEntry& read = calculations_.back().Groups[g];
      read = {kind, first, static_cast<std::uint32_t>(phases_.size()) - first};
      return true;
    }
    return scan.Skip(c, 2);
  };
  auto top = [&](const TJsonKey& key, int c) {
    *format = *format || key.Is("format");
    top_.push_back({keys_.Id(key), TJsonScanner::Kind(c), -1});
    if (c != '{') return scan.Skip(c, 1);
    top_.back().Calculation = static_cast<int>(calculations_.size());
    calculations_.emplace_back();
    return scan.Members(2, calculation);
  };
  return scan.Document([&](int c) {
    *object = c == '{';
    return *object ? scan.Members(1, top) : scan.Skip(c, 0);
  });
}

bool TReader::Phase(const TPhaseEntry& entry, TPhaseRead* phase) {
  if (entry.ElementsKind != '{') {
    error_ = Refuse(Path(phase->Where), entry.ElementsKind == 0
                                            ? TMessages::tr("%1 is missing; a phase with moles gives its make-up by "
                                                            "element")
                                                  .arg(QStringLiteral("\"elements\""))
                                            : TMessages::tr("%1 is not an object").arg(QStringLiteral("\"elements\"")))
                 .Error;
    return false;
  }
  phase->FirstPart = static_cast<std::uint32_t>(parts_.size());
  double atoms = 0;
  ObjectOrder(elements_, entry.FirstElement, entry.Elements, keys_, &elementOrder_);
  for (const std::uint32_t e : elementOrder_) {
    const TElementEntry& element = elements_[e];
    TWhere at = phase->Where;
    at.Element = keys_.Name(element.Key);
    if (const QString& problem = Problem(at.Element); !problem.isEmpty()) {
      error_ = Refuse(Path(at), problem).Error;
      return false;
    }
    if (element.Kind != '{') {
      error_ = Refuse(Path(at), TMessages::tr("an element's entry is an object")).Error;
      return false;
    }
    // A fraction may pass 1 by the last bits of its printing.
    const std::optional<double> fraction =
        Number(element.Fraction, at, kFraction, 0, 1 + 1e-9,
               [] { return TMessages::tr("a mole fraction lies from 0 to 1"); });
    if (!fraction) return false;
    const std::optional<double> moles =
        Number(element.Moles, at, kElementMoles, 0, 1e300,
               [] { return TMessages::tr("an amount is 0 or more moles"); });
    if (!moles) return false;
    if (*fraction == 0) continue;
    // The phase's parts by name: two keys of one name (which QJsonObject gives alike)
    // are one part, the later one's numbers kept.
    const TPartRead part{at.Element, std::min(*fraction, 1.0), *moles};
    auto first = parts_.begin() + phase->FirstPart;
    auto it = std::lower_bound(first, parts_.end(), part, [&](const TPartRead& a, const TPartRead& b) {
      return keys_.NameRank(a.Name) < keys_.NameRank(b.Name);
    });
    if (it != parts_.end() && it->Name == part.Name) *it = part;
    else parts_.insert(it, part);
    atoms += *moles;
  }
  phase->Parts = static_cast<std::uint32_t>(parts_.size()) - phase->FirstPart;
  if (phase->Parts == 0) {
    error_ = Refuse(Path(phase->Where),
                    TMessages::tr("the phase has moles but no element with a mole fraction above 0"))
                 .Error;
    return false;
  }
  if (!(atoms > 0)) {
    error_ = Refuse(Path(phase->Where), TMessages::tr("the phase has moles but 0 moles of every element in it")).Error;
    return false;
  }
  return true;
}

std::optional<TCalculationRead> TReader::Calculation(const QString& key, int entry) {
  const TCalculationEntry& object = calculations_[std::size_t(entry)];
  TCalculationRead calculation;
  calculation.Key = key;
  calculation.Entry = entry;
  TWhere where;
  where.Calculation = key;
  using namespace DataSetLimits;
  const std::optional<double> kelvin =
      Number(object.Temperature, where, "temperature", MinTemperature + 273.15, MaxTemperature + 273.15, [] {
        return TMessages::tr("a temperature lies from %1 to %2 K")
            .arg(NumberText(std::round((MinTemperature + 273.15) * 100) / 100),
                 NumberText(std::round((MaxTemperature + 273.15) * 100) / 100));
      });

  if (!kelvin) return std::nullopt;
  calculation.Kelvin = *kelvin;
  // To a millionth of a degree, so that 1473.15 K is 1200 °C.
  calculation.Celsius = std::clamp(std::round((*kelvin - 273.15) * 1e6) / 1e6 + 0.0, double(MinTemperature),
                                   double(MaxTemperature));
  calculation.FirstPhase = static_cast<std::uint32_t>(phasesRead_.size());
  std::vector<int> names;  // of the phases read so far, in both groups
  for (std::size_t g = 0; g < std::size(kPhaseGroups); ++g) {
    const TGroupEntry& group = object.Groups[g];
    if (group.Kind == 0) continue;
    TWhere groupWhere = where;
    groupWhere.Group = static_cast<int>(g);
    if (group.Kind != '{') {
      error_ = Refuse(Path(groupWhere), TMessages::tr("the value is not an object of phases")).Error;
      return std::nullopt;
    }
    ObjectOrder(phases_, group.FirstPhase, group.Phases, keys_, &phaseOrder_);
    for (const std::uint32_t p : phaseOrder_) {
      const TPhaseEntry& phaseEntry = phases_[p];
      TWhere at = groupWhere;
      at.Phase = keys_.Name(phaseEntry.Key);
      if (phaseEntry.Kind != '{') {
        error_ = Refuse(Path(at), TMessages::tr("a phase's entry is an object")).Error;
        return std::nullopt;
      }
      const std::optional<double> moles =
          Number(phaseEntry.Moles, at, "moles", 0, 1e300,
                 [] { return TMessages::tr("a phase's amount is 0 or more moles"); });
      if (!moles) return std::nullopt;
      if (*moles == 0) continue;  // listed, but not stable here
      if (const QString& problem = Problem(at.Phase); !problem.isEmpty()) {
        error_ = Refuse(Path(at), problem).Error;
        return std::nullopt;
      }
      if (std::find(names.begin(), names.end(), at.Phase) != names.end()) {
        error_ = Refuse(Path(at), TMessages::tr("phase %1 is also a solution phase of this calculation")
                                      .arg(QuotedText(keys_.NameText(at.Phase))))
                     .Error;
        return std::nullopt;
      }
      names.push_back(at.Phase);
      TPhaseRead phase;
      phase.Name = at.Phase;
      phase.Where = at;
      phase.Moles = *moles;
      if (!Phase(phaseEntry, &phase)) return std::nullopt;
      phasesRead_.push_back(phase);
    }
  }
  calculation.Phases = static_cast<std::uint32_t>(phasesRead_.size()) - calculation.FirstPhase;
  if (calculation.Phases == 0) {
    error_ = Refuse({key}, TMessages::tr("no phase has an amount above 0 moles")).Error;
    return std::nullopt;
  }
  double total = 0;
  for (std::uint32_t i = 0; i < calculation.Phases; ++i) total += phasesRead_[calculation.FirstPhase + i].Moles;
  if (!std::isfinite(total)) {
    error_ = Refuse({key}, TMessages::tr("the phases' moles add up beyond any number")).Error;
    return std::nullopt;
  }
  return calculation;
}

TDataSeriesResult TReader::Read(const QByteArray& input, TDataSource* source) {
  using namespace DataSetLimits;
  if (input.size() > MaxSeriesFileBytes)
    return Refuse({}, TMessages::tr("the file is larger than %1 MiB").arg(MaxSeriesFileBytes >> 20));
  const qsizetype mark = input.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  // A file of the largest series holds about 300 000 elements' entries in 60 MiB.
  elements_.reserve(static_cast<std::size_t>(input.size() / 200));
  phases_.reserve(static_cast<std::size_t>(input.size() / 3000));
  TJsonScanner scan(input.constData() + mark, input.constData() + input.size());
  bool object = false, format = false;
  if (!Walk(scan, &object, &format)) {
    // The text is checked for UTF-8 as a whole before its syntax: the first bad byte
    // anywhere is named before a fault of the JSON.
    if (const qsizetype bad = FirstBadUtf8(input); bad >= 0)
      return Refuse({}, TMessages::tr("%1: the byte 0x%2 is not UTF-8")
                            .arg(Position(input, bad))
                            .arg(static_cast<uchar>(input[bad]), 2, 16, QLatin1Char('0')));
    QJsonParseError parseError{};
    parseError.error = scan.Error();
    parseError.offset = static_cast<int>(scan.ErrorOffset());
    return Refuse({}, TMessages::tr("%1: broken JSON: %2").arg(Position(input.mid(mark), scan.ErrorOffset()),
                                                               JsonErrorText(parseError)));
  }
  if (!object) return Refuse({}, TMessages::tr("the file holds no JSON object of calculations"));
  if (format)
    return Refuse({QStringLiteral("format")},
                  TMessages::tr("a file with %1 is a phase-composition file, not Thermochimica's output")
                      .arg(QStringLiteral("\"format\"")));
  keys_.Rank();
  phasesRead_.reserve(phases_.size());
  parts_.reserve(elements_.size());

  // Calculations by their numbers; a failed calculation is written as an empty object.
  std::vector<std::uint32_t> topOrder;
  ObjectOrder(top_, 0, static_cast<std::uint32_t>(top_.size()), keys_, &topOrder);
  std::vector<std::pair<qulonglong, QString>> keys;
  for (const std::uint32_t t : topOrder) {
    const QString& key = keys_.NameText(keys_.Name(top_[t].Key));
    bool digits = !key.isEmpty() && key.size() <= 9;
    for (const QChar c : key) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digits)
      return Refuse({key}, TMessages::tr("a key at the top is a calculation's number (1, 2, 3 ...)"));
    if (top_[t].Kind != '{') return Refuse({key}, TMessages::tr("a calculation is an object"));
    keys.emplace_back(key.toULongLong(), key);
  }
  std::sort(keys.begin(), keys.end());
  // The calculation a key names (as QJsonObject::value finds it), or -1.
  auto calculationOf = [&](const QString& key) {
    const int id = keys_.Find(key.toStdString());
    for (const std::uint32_t t : topOrder)
      if (top_[t].Key == id) return top_[t].Calculation;
    return -1;
  };
  std::vector<TCalculationRead> calculations;
  for (const auto& [number, key] : keys) {
    const int entry = calculationOf(key);
    if (entry < 0 || calculations_[std::size_t(entry)].Empty) continue;
    std::optional<TCalculationRead> calculation = Calculation(key, entry);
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
  // Phases and elements by their names (TKeyTable).
  std::vector<int> phases;
  std::vector<std::vector<int>> phaseElements(keys_.Names());
  std::vector<double> molarMass(keys_.Names(), -1);
  for (const TCalculationRead& calculation : calculations) {
    for (std::uint32_t i = 0; i < calculation.Phases; ++i) {
      const TPhaseRead& phase = phasesRead_[calculation.FirstPhase + i];
      if (std::find(phases.begin(), phases.end(), phase.Name) == phases.end()) {
        if (static_cast<int>(phases.size()) == MaxPhases)
          return Refuse(Path(phase.Where), TMessages::tr("a %1th phase; a series holds at most %2 phases")
                                               .arg(MaxPhases + 1)
                                               .arg(MaxPhases));
        phases.push_back(phase.Name);
      }
      std::vector<int>& elements = phaseElements[std::size_t(phase.Name)];
      for (std::uint32_t j = 0; j < phase.Parts; ++j) {
        const int element = parts_[phase.FirstPart + j].Name;
        if (std::find(elements.begin(), elements.end(), element) != elements.end()) continue;
        TWhere at = phase.Where;
        at.Element = element;
        if (static_cast<int>(elements.size()) == MaxComponents)
          return Refuse(Path(at), TMessages::tr("a %1th element in the phase; a phase holds at most %2 components")
                                      .arg(MaxComponents + 1)
                                      .arg(MaxComponents));
        elements.push_back(element);
        if (molarMass[std::size_t(element)] >= 0) continue;
        const QString& name = keys_.NameText(element);
        const TFormulaResult formula = ParseComponentName(name);
        if (!formula.Formula)
          return Refuse(Path(at),
                        TMessages::tr("element %1 is no chemical formula (%2), so the mass shares cannot be computed")
                            .arg(QuotedText(name), formula.Reason));
        molarMass[std::size_t(element)] = formula.Formula->MolarMass;
      }
    }
  }
  for (std::vector<int>& elements : phaseElements)
    std::sort(elements.begin(), elements.end(), [&](int a, int b) { return keys_.NameRank(a) < keys_.NameRank(b); });

  TRawSeries raw;
  raw.PhaseMol = raw.PhaseMass = raw.ComponentMol = raw.ComponentMass = true;
  raw.ReferenceTemperature = calculations.front().Celsius;
  std::vector<double> phaseGrams, mol, masses;
  for (const TCalculationRead& calculation : calculations) {
    TRawState state;
    state.Temperature = calculation.Celsius;
    double moles = 0, grams = 0;
    phaseGrams.clear();
    const TPhaseRead* read = phasesRead_.data() + calculation.FirstPhase;
    for (std::uint32_t i = 0; i < calculation.Phases; ++i) {
      double g = 0;
      for (std::uint32_t j = 0; j < read[i].Parts; ++j) {
        const TPartRead& part = parts_[read[i].FirstPart + j];
        g += part.Moles * molarMass[std::size_t(part.Name)];
      }
      phaseGrams.push_back(g);
      moles += read[i].Moles;
      grams += g;
    }
    if (!std::isfinite(grams)) return Refuse({calculation.Key}, TMessages::tr("the phases' masses are too large"));
    for (std::uint32_t i = 0; i < calculation.Phases; ++i) {
      TRawPhase phase;
      phase.Name = keys_.NameText(read[i].Name);
      // A share may pass 100 by the last bit of the division.
      phase.Mol = std::min(100.0, 100 * read[i].Moles / moles);
      phase.Mass = std::min(100.0, 100 * phaseGrams[i] / grams);
      const std::vector<int>& elements = phaseElements[std::size_t(read[i].Name)];
      const TPartRead* parts = parts_.data() + read[i].FirstPart;
      const TPartRead* partsEnd = parts + read[i].Parts;
      mol.clear();
      masses.clear();
      double sum = 0;
      for (const int element : elements) {
        const TPartRead* it = std::find_if(parts, partsEnd, [&](const TPartRead& p) { return p.Name == element; });
        mol.push_back(it == partsEnd ? 0.0 : it->Fraction);
        masses.push_back(molarMass[std::size_t(element)]);
        sum += mol.back();
      }
      for (double& x : mol) x = std::min(100.0, 100 * x / sum);
      const std::vector<double> mass = MassSharesFromMol(mol, masses);
      phase.Components.reserve(elements.size());
      for (std::size_t j = 0; j < elements.size(); ++j)
        phase.Components.push_back({keys_.NameText(elements[j]), mol[j], mass[j]});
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
    const int first = calculationOf(calculations.front().Key);
    const TNumberRead& pressure = calculations_[std::size_t(first)].Pressure;
    if (pressure.Kind == '0') source->Details = TMessages::tr("pressure %1 atm").arg(NumberText(pressure.Value));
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
