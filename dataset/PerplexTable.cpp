/*
 * Reads a Perple_X table into a series over temperature. TReader::Read splits the bytes into token
 * lines and checks the header: the revision tag, the title, one or two independent variables, the
 * column count and the column names. It finds the T(K) and P(bar) columns and hands the rows to
 * one of two readers. ReadPhases takes over when a "Name" column makes each row one phase at a
 * node; ReadAmounts takes over when each row is a node with a column per phase. Both fill the
 * caller's TDataSource or a scratch one. Lines and tokens are views into the input bytes, which
 * must outlive the reader.
 */
#include "dataset/PerplexTable.h"

#include "dataset/ExportSeries.h"
#include "dataset/Messages.h"
#include "dataset/Palette.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace {

// A line of the file: its number and its whitespace-separated tokens, the two words of
// "Missing data" joined into one. Text and tokens are views into the file's text, which
// outlives them.
struct TLine {
  // Counted from 1 over every line, blank ones included, so messages cite the file's own line
  // numbers.
  int Number = 0;
  // Made with fromRawData in Read, so it shares the file's bytes and has no CR at its end.
  QByteArray Text;
  std::vector<QByteArrayView> Tokens;
};

// Static, so it outlives every line; a token view may point at it instead of at the file's bytes.
const QByteArray kMissing = QByteArrayLiteral("Missing data");

// The blank-separated tokens of a line into *tokens.
void Tokens(const QByteArray& text, std::vector<QByteArrayView>* tokens) {
  const char* data = text.constData();
  const qsizetype n = text.size();
  // Newline is not in the list, because Read cuts lines at "\n" before they are split here.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  for (qsizetype i = 0; i < n;) {
    while (i < n && blank(data[i])) ++i;
    const qsizetype start = i;
    while (i < n && !blank(data[i])) ++i;
    // No non-blank character is left, so the rest of the line is blank.
    if (i == start) break;
    const QByteArrayView token(data + start, i - start);
    // Replaces the "Missing" token before it. "Missing data" then counts as one cell, and the
    // row's token count matches the column count.
    if (!tokens->empty() && token == "data" && tokens->back() == "Missing") {
      tokens->back() = kMissing;
      continue;
    }
    tokens->push_back(token);
  }
}

bool IsMissing(QByteArrayView token) {
  // The "| 0x20" folds ASCII capitals to lower case, for example 'N' (0x4E) to 'n' (0x6E), so
  // "NaN", "nan" and "NAN" all count as missing.
  return token == kMissing || (token.size() == 3 && (token[0] | 0x20) == 'n' && (token[1] | 0x20) == 'a' &&
                               (token[2] | 0x20) == 'n');
}

// A token's number; nothing for a missing-data token; *bad for anything else that is no
// finite number. Fortran's "1.5D+03" exponent is read as "E".
std::optional<double> TokenNumber(QByteArrayView token, bool* bad) {
  *bad = false;
  if (IsMissing(token)) return std::nullopt;
  // The copy must live until from_chars below, because token then points into it.
  std::string fortran;  // the token with D as E, when it holds one
  if (std::any_of(token.begin(), token.end(), [](char c) { return c == 'D' || c == 'd'; })) {
    fortran.assign(token.data(), static_cast<std::size_t>(token.size()));
    for (char& c : fortran)
      if (c == 'D' || c == 'd') c = c == 'D' ? 'E' : 'e';
    // From here token views the copy, so "1.5D+03" is read as "1.5E+03".
    token = QByteArrayView(fortran.data(), token.size());
  }
  const char* begin = token.data();
  const char* end = begin + token.size();
  // from_chars takes no leading plus, so "+12.5" is read from "12.5". A bare "+" leaves begin
  // equal to end and fails.
  if (begin != end && *begin == '+') ++begin;
  double value = 0;
  const auto result = std::from_chars(begin, end, value);
  // Refused: an empty token, text from_chars cannot read, trailing characters such as "12x", and
  // infinite values.
  if (token.isEmpty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
    *bad = true;
    return std::nullopt;
  }
  // Adding 0.0 turns -0.0 into +0.0, so a written "-0" is stored as an unsigned zero.
  return value + 0.0;
}

// Perple_X's data files spell the oxides in capitals ("SIO2", "AL2O3"); these are the
// spellings as formulas, so that "SIO2" is silica and not sulphur iodine dioxide.
QString ComponentName(const QString& name) {
  static const std::map<QString, QString> kSpellings = {
      {QStringLiteral("SIO2"), QStringLiteral("SiO2")},   {QStringLiteral("AL2O3"), QStringLiteral("Al2O3")},
      {QStringLiteral("MGO"), QStringLiteral("MgO")},     {QStringLiteral("CAO"), QStringLiteral("CaO")},
      {QStringLiteral("FEO"), QStringLiteral("FeO")},     {QStringLiteral("FE2O3"), QStringLiteral("Fe2O3")},
      {QStringLiteral("NA2O"), QStringLiteral("Na2O")},   {QStringLiteral("K2O"), QStringLiteral("K2O")},
      {QStringLiteral("TIO2"), QStringLiteral("TiO2")},   {QStringLiteral("MNO"), QStringLiteral("MnO")},
      {QStringLiteral("CR2O3"), QStringLiteral("Cr2O3")}, {QStringLiteral("NIO"), QStringLiteral("NiO")},
      {QStringLiteral("ZRO2"), QStringLiteral("ZrO2")},   {QStringLiteral("P2O5"), QStringLiteral("P2O5")},
      {QStringLiteral("H2O"), QStringLiteral("H2O")},     {QStringLiteral("CO2"), QStringLiteral("CO2")},
      {QStringLiteral("CUO"), QStringLiteral("CuO")},     {QStringLiteral("CL2"), QStringLiteral("Cl2")},
  };
  const auto it = kSpellings.find(name);
  // A name that is not in the table keeps its spelling.
  return it == kSpellings.end() ? name : it->second;
}

// The unit a column name ends in after its last comma ("Gt(W),vo%" → "vo%"), or empty.
QString UnitOf(const QString& column, QString* stem) {
  const qsizetype comma = column.lastIndexOf(QLatin1Char(','));
  static const QStringList kUnits = {QStringLiteral("vo%"), QStringLiteral("vol%"), QStringLiteral("wt%"),
                                     QStringLiteral("mo%"), QStringLiteral("mol%"), QStringLiteral("kg"),
                                     QStringLiteral("mol")};
  // Only a known unit after the last comma is split off. "Gt(W),vo%" gives the stem "Gt(W)", while
  // ",wt%" keeps the whole name, since comma > 0 needs at least one character before the comma.
  if (comma > 0 && kUnits.contains(column.mid(comma + 1))) {
    *stem = column.left(comma);
    return column.mid(comma + 1);
  }
  *stem = column;
  return {};
}

// Holds one parse. Read fills lines_, names_, rows_ and the column indices, then calls ReadAmounts
// or ReadPhases. Read must run once per reader, because it appends to these lists without clearing
// them.
class TReader {
 public:
  // bytes_ is a reference, so the caller's bytes must outlive the reader. source_ is never null,
  // because ParsePerplexTable passes a scratch source when it is given none.
  TReader(const QByteArray& bytes, const QString& fileName, TDataSource* source) : bytes_(bytes), source_(source) {
    data_.File = QDir::toNativeSeparators(fileName);
  }
  TDataSeriesResult Read(std::optional<double> pressure);

 private:
  // Every refusal starts with the file's name in native separators, followed by ": " and the
  // message.
  TDataSeriesResult Refuse(const QString& what) const {
    return {std::nullopt, data_.File + QStringLiteral(": ") + what};
  }
  TDataSeriesResult AtLine(int line, const QString& what) const {
    return Refuse(TMessages::tr("line %1: %2").arg(line).arg(what));
  }
  // "line L, column C (header "x"): what"
  TDataSeriesResult AtCell(int line, std::size_t c, const QString& what) const {
    return Refuse(
        TMessages::tr("line %1, column %2 (header %3): %4").arg(line).arg(c + 1).arg(QuotedText(names_[c]), what));
  }
  TDataSeriesResult ReadAmounts(std::optional<double> pressure);
  TDataSeriesResult ReadPhases(std::optional<double> pressure);
  // The temperature (°C) of a row's cell, or a refusal.
  std::optional<double> Temperature(const TLine& row, TDataSeriesResult* refusal) const;

  const QByteArray& bytes_;
  TDataSource* source_;
  // The phase-per-row data that ReadPhases collects for SeriesFromExport. ReadAmounts uses only
  // its File, for messages.
  TExport data_;
  // Every non-blank line, header first. Read moves the rows from here into rows_.
  std::vector<TLine> lines_;  // the non-empty lines
  // The column names in file order. Once Read has checked them, their count equals the header's
  // column count.
  std::vector<QString> names_;
  // Every row here has exactly names_.size() tokens, so Tokens[c] is in range for any column c.
  std::vector<TLine> rows_;
  // Indices into names_, or -1 when the column is absent. Read refuses a file without T(K) before
  // either reader runs; P(bar) may be absent.
  int temperatureColumn_ = -1, pressureColumn_ = -1;
  // The line of the first column-name line, which messages about columns cite; it is 0 until that
  // line is found.
  int headerLine_ = 0;
};

std::optional<double> TReader::Temperature(const TLine& row, TDataSeriesResult* refusal) const {
  const std::size_t c = static_cast<std::size_t>(temperatureColumn_);
  bool bad = false;
  const std::optional<double> kelvin = TokenNumber(row.Tokens[c], &bad);
  const auto text = [&] { return QuotedText(QString::fromUtf8(row.Tokens[c])); };
  // A missing token ("Missing data" or "NaN") and one that is no number get different messages.
  if (!kelvin) {
    *refusal = AtCell(row.Number, c,
                      bad ? TMessages::tr("%1 is not a number").arg(text())
                          : TMessages::tr("the temperature is missing"));
    return std::nullopt;
  }
  using namespace DataSetLimits;
  // Rounded to a millionth of a degree, so 1473.15 K gives exactly 1200 °C despite binary
  // rounding. The +0.0 removes a negative zero.
  const double celsius = std::round((*kelvin - 273.15) * 1e6) / 1e6 + 0.0;
  // The negated comparison also refuses a NaN result.
  if (!(celsius >= MinTemperature && celsius <= MaxTemperature)) {
    *refusal = AtCell(row.Number, c,
                      TMessages::tr("%1 is out of range; a temperature lies from 0.15 to 10273.15 K").arg(text()));
    return std::nullopt;
  }
  return celsius;
}

// Reads a table with one row per node and one amount column per phase. Each row's amounts become
// per cent of that row's sum. Rows off the requested pressure are dropped, and the states are
// sorted by temperature. The result is a series without compositions, in whichever basis the
// columns' unit names.
TDataSeriesResult TReader::ReadAmounts(std::optional<double> pressure) {
  // Phase columns: every column but the independent variables; one solution model in
  // several columns is their sum.
  TAmountTable table;
  // For each column c, the index into table.Phases that it adds to, or -1 for a column that is no
  // phase (T, P, node#, Counter).
  std::vector<int> phaseOf(names_.size(), -1);
  QString unit;
  for (std::size_t c = 0; c < names_.size(); ++c) {
    if (static_cast<int>(c) == temperatureColumn_ || static_cast<int>(c) == pressureColumn_) continue;
    if (names_[c] == QLatin1String("node#") || names_[c] == QLatin1String("Counter")) continue;
    QString stem;
    const QString columnUnit = UnitOf(names_[c], &stem);
    // The last unit named wins; a column without a unit leaves the one found before.
    if (!columnUnit.isEmpty()) unit = columnUnit;
    if (const QString problem = ExportNameProblem(stem); !problem.isEmpty())
      return AtLine(headerLine_, TMessages::tr("column %1: %2").arg(c + 1).arg(problem));
    auto at = std::find(table.Phases.begin(), table.Phases.end(), stem);
    if (at == table.Phases.end()) {
      // Only a new stem can pass the MaxPhases limit; a column repeating a known stem adds to that
      // phase.
      if (static_cast<int>(table.Phases.size()) == DataSetLimits::MaxPhases)
        return AtLine(headerLine_, TMessages::tr("column %1: a 17th phase %2; a series holds at most %3 phases")
                                       .arg(c + 1)
                                       .arg(QuotedText(stem))
                                       .arg(DataSetLimits::MaxPhases));
      table.Phases.push_back(stem);
      at = table.Phases.end() - 1;
    }
    phaseOf[c] = static_cast<int>(at - table.Phases.begin());
  }
  if (table.Phases.empty()) return AtLine(headerLine_, TMessages::tr("no phase column"));
  // One row before sorting: its line for messages, its temperature, its pressure (empty when
  // missing), and the summed amount of each phase.
  struct TState {
    int Line;
    double T;
    std::optional<double> P;
    std::vector<double> Amounts;
  };
  std::vector<TState> states;
  for (const TLine& row : rows_) {
    TDataSeriesResult refusal;
    const std::optional<double> t = Temperature(row, &refusal);
    if (!t) return refusal;
    // Amounts start at 0, so a phase whose cells are all missing in this row stays absent.
    TState state{row.Number, *t, std::nullopt, std::vector<double>(table.Phases.size(), 0.0)};
    for (std::size_t c = 0; c < names_.size(); ++c) {
      // Only phase columns and the pressure column are parsed here; the temperature was read
      // above.
      if (phaseOf[c] < 0 && static_cast<int>(c) != pressureColumn_) continue;
      bool bad = false;
      const std::optional<double> value = TokenNumber(row.Tokens[c], &bad);
      if (bad)
        return AtCell(row.Number, c,
                      TMessages::tr("%1 is not a number").arg(QuotedText(QString::fromUtf8(row.Tokens[c]))));
      if (static_cast<int>(c) == pressureColumn_) {
        // A missing pressure leaves P empty, and a requested pressure never matches it.
        state.P = value;
        continue;
      }
      if (!value) continue;  // missing: absent
      // Values down to -ShareSlack pass and are counted as 0 by the std::max below.
      if (!(*value >= -ExportLimits::ShareSlack))
        return AtCell(
            row.Number, c,
            TMessages::tr("%1 is out of range; an amount is 0 or more")
                .arg(QuotedText(QString::fromUtf8(row.Tokens[c]))));
      state.Amounts[static_cast<std::size_t>(phaseOf[c])] += std::max(*value, 0.0);
    }
    // When a pressure is asked for, a row is kept only if its pressure lies within 1e-4 × max(1,
    // |P|) of it. For 2000 bar that is within 0.2 bar.
    if (pressure && !(state.P && std::fabs(*state.P - *pressure) <= 1e-4 * std::max(1.0, std::fabs(*pressure))))
      continue;
    // Per cent of the state's sum, the largest dividing first so that the sum stays finite.
    const double largest = *std::max_element(state.Amounts.begin(), state.Amounts.end());
    double sum = 0;
    if (largest > 0)
      for (double a : state.Amounts) sum += a / largest;
    // For example, amounts 2, 6 and 0 give largest 6 and sum 1/3 + 1 + 0 = 4/3, so the shares are
    // 25, 75 and 0. A row whose amounts are all 0 keeps all 0.
    for (double& a : state.Amounts) a = largest > 0 ? 100.0 * (a / largest) / sum : 0.0;
    states.push_back(std::move(state));
  }
  // A pressure that matches no row gets its own message before the later checks run.
  if (pressure && states.empty()) return Refuse(TMessages::tr("no row at %1 bar").arg(ExportNumberText(*pressure)));
  std::vector<TExportPoint> points;
  for (const TState& state : states) points.push_back({state.Line, state.T, state.P, {}});
  std::vector<const TExportPoint*> kept;
  // kept holds pointers into points, so points must not grow after this loop. "bar" is passed as
  // the pressure unit only when the table has a pressure column.
  for (const TExportPoint& point : points) kept.push_back(&point);
  if (const QString problem = RepeatedTemperature(kept, pressureColumn_ >= 0 ? QStringLiteral("bar") : QString());
      !problem.isEmpty())
    return Refuse(problem);
  // This limit is checked after the pressure filter. A file with more rows than MaxStates passes
  // when the chosen pressure keeps few enough, and the message cites the first row over the limit
  // in file order.
  if (static_cast<int>(states.size()) > DataSeriesLimits::MaxStates)
    return AtLine(states[static_cast<std::size_t>(DataSeriesLimits::MaxStates)].Line,
                  TMessages::tr("a %1th temperature; a series holds at most %2 temperatures")
                      .arg(DataSeriesLimits::MaxStates + 1)
                      .arg(DataSeriesLimits::MaxStates));
  // stable_sort keeps the file order of any states that have equal temperatures.
  std::stable_sort(states.begin(), states.end(), [](const TState& a, const TState& b) { return a.T < b.T; });
  for (const TState& state : states) {
    table.Temperatures.push_back(state.T);
    // A state without a pressure is stored as 0, so Pressures stays index-aligned with
    // Temperatures.
    if (pressureColumn_ >= 0) table.Pressures.push_back(state.P.value_or(0.0));
    table.Amounts.push_back(state.Amounts);
  }
  // Set before the volume refusal, so the source names the basis even when the file is refused.
  source_->AmountBasis = unit.isEmpty() ? TMessages::tr("not stated (Perple_X's proportions option)") : unit;
  // The amounts alone: a series without compositions, in the basis the columns name;
  // where they name none, the shares stand in both bases and the window says that the
  // file does not state its unit. Volume shares are neither and are refused.
  const bool mass = unit == QLatin1String("wt%") || unit == QLatin1String("kg");
  const bool mol = unit == QLatin1String("mo%") || unit == QLatin1String("mol%") || unit == QLatin1String("mol");
  // Any other named unit (vo% or vol%) is a volume share. The table still goes to the source, but
  // the series is refused.
  if (!unit.isEmpty() && !mass && !mol) {
    source_->AmountsOnly = std::move(table);
    return AtLine(headerLine_, TMessages::tr("the amounts are by volume (%1), which the viewer does not show; set "
                                              "WERAMI's proportions option to wt or mol")
                                   .arg(unit));
  }
  TDataSeries series;
  std::vector<double> pressures;  // of the states kept
  series.Compositions = false;
  series.MolShares = mol;
  series.MassShares = mass;
  // Provisional; it is set again below, once nodes without amounts are dropped.
  series.ReferenceTemperature = table.Temperatures.front();
  for (std::size_t i = 0; i < table.Temperatures.size(); ++i) {
    // A node where no phase has an amount shows nothing: it is left out.
    if (std::all_of(table.Amounts[i].begin(), table.Amounts[i].end(), [](double a) { return !(a > 0); })) continue;
    // Pressures is filled only when there is a pressure column. This check leaves pressures empty
    // otherwise, and keeps it aligned with the states kept when there is one.
    if (i < table.Pressures.size()) pressures.push_back(table.Pressures[i]);
    TDataState state;
    state.Temperature = table.Temperatures[i];
    for (std::size_t p = 0; p < table.Phases.size(); ++p) {
      TDataPhase phase;
      phase.Row.Name = table.Phases[p];
      phase.Row.Color = PaletteColor(static_cast<int>(p));
      // Clamped to 0–100 as a float. When the unit names neither mass nor moles, the same share
      // goes into both Mass and Mol.
      const float share = static_cast<float>(std::clamp(table.Amounts[i][p], 0.0, 100.0));
      if (mass || !mol) phase.Row.Mass = share;
      if (mol || !mass) phase.Row.Mol = share;
      state.Phases.push_back(std::move(phase));
    }
    series.States.push_back(std::move(state));
  }
  // Every node had all its amounts at 0 or below.
  if (series.States.empty()) {
    source_->AmountsOnly = std::move(table);
    return AtLine(headerLine_, TMessages::tr("no phase has an amount at any temperature"));
  }
  // The reference: the lowest temperature that is left.
  series.ReferenceTemperature = series.States.front().Temperature;
  source_->Pressures = std::move(pressures);
  // table is moved only after the loop that reads it.
  source_->AmountsOnly = std::move(table);
  return {std::move(series), {}};
}

// Reads a table with one row per phase at a node, marked by its "Name" column. It classifies each
// column by name, then collects each row as a phase under its node. It turns kg and mol amounts
// into per cent of their node's sum, and leaves building the series, including the pressure
// filter, to SeriesFromExport.
TDataSeriesResult TReader::ReadPhases(std::optional<double> pressure) {
  enum class TKind {
    Name,
    Node,
    Temperature,
    Pressure,
    AmountMol,
    AmountMass,
    AmountVolume,
    ComponentMol,
    ComponentMass,
    Other
  };
  struct TColumn {
    TKind Kind = TKind::Other;
    bool Amount = false;  // "kg" or "mol": normalised per node
    // The index into data_.Components for a composition column, and -1 for any other column.
    int Component = -1;
  };
  std::vector<TColumn> columns(names_.size());
  // For each component: whether a mol column (index 0) and a mass column (index 1) name it. Each
  // component must have every basis that any component has.
  std::vector<std::array<bool, 2>> bases;
  QString amountUnit, compositionUnit;
  bool volume = false;
  int nameColumn = -1, nodeColumn = -1;
  for (std::size_t c = 0; c < names_.size(); ++c) {
    const QString& name = names_[c];
    TColumn& column = columns[c];
    if (name == QLatin1String("Name")) {
      column.Kind = TKind::Name;
      nameColumn = static_cast<int>(c);
      continue;
    }
    if (name == QLatin1String("node#") || name == QLatin1String("Counter")) {
      column.Kind = TKind::Node;
      nodeColumn = static_cast<int>(c);
      continue;
    }
    if (static_cast<int>(c) == temperatureColumn_) {
      column.Kind = TKind::Temperature;
      continue;
    }
    if (static_cast<int>(c) == pressureColumn_) {
      column.Kind = TKind::Pressure;
      continue;
    }
    QString stem;
    const QString unit = UnitOf(name, &stem);
    if (stem == QLatin1String("phase")) {
      if (unit == QLatin1String("wt%") || unit == QLatin1String("kg")) {
        if (data_.PhaseMass) continue;  // one mass column is enough
        column.Kind = TKind::AmountMass;
        data_.PhaseMass = true;
      } else if (unit == QLatin1String("mo%") || unit == QLatin1String("mol%") || unit == QLatin1String("mol")) {
        if (data_.PhaseMol) continue;
        column.Kind = TKind::AmountMol;
        data_.PhaseMol = true;
      } else if (unit == QLatin1String("vo%") || unit == QLatin1String("vol%")) {
        // Volume columns are never read. The flag only chooses the message when there is no mass
        // or mol amount.
        volume = true;
        continue;
      } else {
        continue;
      }
      // kg and mol are absolute amounts, normalised per node later; wt% and mo% are already
      // shares.
      column.Amount = unit == QLatin1String("kg") || unit == QLatin1String("mol");
      // Collects the units in column order, such as "wt%" then "wt% and mol". There are at most
      // two, since only one mass column and one mol column are taken.
      amountUnit = amountUnit.isEmpty() ? unit : TMessages::tr("%1 and %2").arg(amountUnit, unit);
      continue;
    }
    const bool mol = unit == QLatin1String("mo%") || unit == QLatin1String("mol%");
    // Only mo%, mol% and wt% make a composition column. Columns in kg, mol or vo%, and those
    // without a unit, are properties and are skipped.
    if (!mol && unit != QLatin1String("wt%")) continue;  // a property
    // Capital spellings become formulas first, so "SIO2,wt%" and "SiO2,mo%" land on the same
    // component.
    const QString component = ComponentName(stem);
    if (const QString problem = ExportNameProblem(component); !problem.isEmpty())
      return AtLine(headerLine_, TMessages::tr("column %1: %2").arg(c + 1).arg(problem));
    auto at = std::find(data_.Components.begin(), data_.Components.end(), component);
    if (at == data_.Components.end()) {
      if (static_cast<int>(data_.Components.size()) == DataSetLimits::MaxComponents)
        return AtLine(headerLine_,
                      TMessages::tr("column %1: a 17th component %2; a series holds at most %3 components")
                          .arg(c + 1)
                          .arg(QuotedText(component))
                          .arg(DataSetLimits::MaxComponents));
      data_.Components.push_back(component);
      // The location of the first column naming each component, worded as line, column and header.
      data_.ComponentWhere.push_back(
          TMessages::tr("line %1, column %2 (header %3)").arg(headerLine_).arg(c + 1).arg(QuotedText(name)));
      bases.push_back({false, false});
      at = data_.Components.end() - 1;
    }
    column.Component = static_cast<int>(at - data_.Components.begin());
    column.Kind = mol ? TKind::ComponentMol : TKind::ComponentMass;
    bases[static_cast<std::size_t>(column.Component)][mol ? 0 : 1] = true;
    (mol ? data_.ComponentMol : data_.ComponentMass) = true;
    // The contains check keeps a unit from being listed twice, so many wt% oxide columns still
    // give "wt%".
    if (!compositionUnit.contains(unit))
      compositionUnit = compositionUnit.isEmpty() ? unit : TMessages::tr("%1 and %2").arg(compositionUnit, unit);

  }
  if (nameColumn < 0) return AtLine(headerLine_, TMessages::tr("no column %1").arg(QStringLiteral("\"Name\"")));
  if (!data_.PhaseMol && !data_.PhaseMass)
    return AtLine(headerLine_,
                  volume ? TMessages::tr("the phases' amounts are given by volume only (%1); the viewer needs "
                                          "them by mass or moles: set Perple_X's proportions option to wt or mol")
                               .arg(QStringLiteral("phase,vo%"))
                         : TMessages::tr("no column of the phases' amounts (%1, %2, %3 or %4)")
                               .arg(QStringLiteral("phase,wt%"), QStringLiteral("phase,mo%"),
                                    QStringLiteral("phase,kg"), QStringLiteral("phase,mol")));
  if (data_.Components.empty())
    return AtLine(headerLine_, TMessages::tr("no composition column (such as %1 or %2)")
                                   .arg(QStringLiteral("SIO2,wt%"), QStringLiteral("SIO2,mo%")));
  // For example, SIO2 in wt% and mo% with AL2O3 in wt% only is refused, because the mol basis
  // would lack Al2O3.
  for (std::size_t j = 0; j < data_.Components.size(); ++j)
    if ((data_.ComponentMol && !bases[j][0]) || (data_.ComponentMass && !bases[j][1]))
      return AtLine(headerLine_, TMessages::tr("component %1 is not given in every basis the others are")
                                     .arg(QuotedText(data_.Components[j])));

  // Keyed by an owned copy of the node# text, made by toByteArray below.
  std::map<QByteArray, std::size_t> nodes;  // node# to point
  // (T, whether P is given, P) to point, without node#.
  std::map<std::tuple<double, bool, double>, std::size_t> coordinates;
  // Whether the mol amount (index 0) and the mass amount (index 1) come in mol or kg, and so need
  // normalising per node.
  std::vector<bool> amountInUnits(2, false);
  for (const TColumn& column : columns)
    if (column.Amount) amountInUnits[column.Kind == TKind::AmountMol ? 0 : 1] = true;
  int systemRows = 0, missingAmounts = 0;
  // The node of the row before: a node's rows follow each other, so most rows find their
  // node here without a look-up.
  QByteArrayView lastNode;
  // The view in lastNode points into the file's bytes, so it stays valid for the whole loop.
  std::size_t lastNodeIndex = 0;
  // Phase names read so far, each checked once (a file names the same few phases in row
  // after row): the token and the name.
  std::vector<std::pair<QByteArrayView, QString>> known;
  // Only the first 64 distinct name tokens are cached; any later new name is checked again on each
  // row that holds it.
  constexpr std::size_t kKnownNames = 64;
  TDataSeriesResult refusal;
  for (const TLine& row : rows_) {
    const std::optional<double> t = Temperature(row, &refusal);
    if (!t) return refusal;
    TExportPhase phase;
    phase.Line = row.Number;
    // Zero-filled, so a missing composition cell stands as a share of 0.
    if (data_.ComponentMol) phase.ComponentMol.assign(data_.Components.size(), 0.0);
    if (data_.ComponentMass) phase.ComponentMass.assign(data_.Components.size(), 0.0);
    std::optional<double> p;
    bool amountMissing = false;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const TColumn& column = columns[c];
      const QByteArrayView token = row.Tokens[c];
      const auto text = [&] { return QuotedText(QString::fromUtf8(token)); };
      if (column.Kind == TKind::Other || column.Kind == TKind::Temperature || column.Kind == TKind::Node) continue;
      if (column.Kind == TKind::Name) {
        // A linear search by the token's bytes over at most 64 entries; a hit skips
        // ExportNameProblem.
        const auto name = std::find_if(known.begin(), known.end(), [&](const auto& k) { return k.first == token; });
        if (name != known.end()) {
          phase.Name = name->second;
          continue;
        }
        // A missing-data name becomes an empty name; the row is then counted as missing below.
        phase.Name = IsMissing(token) ? QString() : QString::fromUtf8(token);
        if (const QString problem = ExportNameProblem(phase.Name); !problem.isEmpty())
          return AtCell(row.Number, c, problem);
        if (known.size() < kKnownNames) known.emplace_back(token, phase.Name);
        continue;
      }
      bool bad = false;
      const std::optional<double> value = TokenNumber(token, &bad);
      if (bad) return AtCell(row.Number, c, TMessages::tr("%1 is not a number").arg(text()));
      if (column.Kind == TKind::Pressure) {
        p = value;
        continue;
      }
      if (column.Kind == TKind::AmountMol || column.Kind == TKind::AmountMass) {
        if (!value) {
          amountMissing = true;
          continue;
        }
        // Amounts in kg or mol only need to be 0 or more. Shares go through ClampedShare, whose
        // empty result means out of range.
        std::optional<double> amount = column.Amount ? (*value >= 0 ? value : std::nullopt) : ClampedShare(*value);
        if (!amount)
          return AtCell(
              row.Number, c,
              (column.Amount ? TMessages::tr("%1 is out of range; an amount is 0 or more")
                             : TMessages::tr("%1 is out of range; a share lies from 0 to 100 (per cent)"))
                  .arg(text()));
        (column.Kind == TKind::AmountMol ? phase.Mol : phase.Mass) = *amount;
        continue;
      }
      if (!value) continue;  // a missing share is 0
      const std::optional<double> share = ClampedShare(*value);
      if (!share)
        return AtCell(row.Number, c,
                      TMessages::tr("%1 is out of range; a share lies from 0 to 100 (per cent)").arg(text()));

      (column.Kind == TKind::ComponentMol ? phase.ComponentMol
                                          : phase.ComponentMass)[static_cast<std::size_t>(column.Component)] = *share;
    }
    // The node the row belongs to: by node#, else by its temperature and pressure.
    std::size_t index = data_.Points.size();
    bool added = false;
    if (nodeColumn >= 0) {
      const QByteArrayView node = row.Tokens[static_cast<std::size_t>(nodeColumn)];
      // Fast path: a row with the same node# as the row before reuses its index without a map
      // look-up. The Points check covers the first row, when lastNode is still an empty view.
      if (node == lastNode && !data_.Points.empty()) {
        index = lastNodeIndex;
      } else {
        // emplace offers the next point's index, and returns the existing entry when the node was
        // seen before; fresh says a new point must be made.
        const auto [at, fresh] = nodes.emplace(node.toByteArray(), index);
        index = lastNodeIndex = at->second;
        lastNode = node;
        added = fresh;
      }
    } else {
      // Without a node column, rows at the same temperature and pressure form one node. The bool
      // keeps a missing pressure apart from 0 bar.
      const auto [at, fresh] = coordinates.emplace(std::make_tuple(*t, p.has_value(), p.value_or(0.0)), index);
      index = at->second;
      added = fresh;
    }
    if (added) {
      TExportPoint point;
      point.Line = row.Number;
      point.Temperature = *t;
      point.Pressure = p;
      data_.Points.push_back(point);
    } else if (data_.Points[index].Temperature != *t || data_.Points[index].Pressure != p) {
      // Reachable only with a node column, because without one the map key is the coordinates
      // themselves.
      return AtCell(row.Number, static_cast<std::size_t>(nodeColumn),
                    TMessages::tr("node %1 is at another temperature or pressure on line %2; a node has one of each")
                        .arg(QString::fromUtf8(row.Tokens[static_cast<std::size_t>(nodeColumn)]))
                        .arg(data_.Points[index].Line));
    }
    // The point is made before a system row is skipped, so a node with only a system row still
    // becomes a point with no phases.
    if (phase.Name.compare(QLatin1String("system"), Qt::CaseInsensitive) == 0) {
      ++systemRows;
      continue;
    }
    // A phase without a name, or with any amount missing, is dropped whole rather than stored with
    // a zero.
    if (phase.Name.isEmpty() || amountMissing) {
      ++missingAmounts;
      continue;
    }
    data_.Points[index].Phases.push_back(std::move(phase));
  }
  // Amounts in kg or mol become per cent of their node's sum, the largest dividing first.
  for (TExportPoint& point : data_.Points) {
    // Member pointers let one loop serve both Mol and Mass. A basis given as a share (wt% or mo%)
    // is left as written.
    for (double TExportPhase::*amount : {&TExportPhase::Mol, &TExportPhase::Mass}) {
      if (!amountInUnits[amount == &TExportPhase::Mol ? 0 : 1]) continue;
      double largest = 0, sum = 0;
      for (const TExportPhase& phase : point.Phases) largest = std::max(largest, phase.*amount);
      if (largest > 0)
        for (const TExportPhase& phase : point.Phases) sum += phase.*amount / largest;
      for (TExportPhase& phase : point.Phases)
        phase.*amount = largest > 0 ? 100.0 * (phase.*amount / largest) / sum : 0.0;
    }
  }
  // The pressure values come from the P(bar) column.
  if (pressureColumn_ >= 0) data_.PressureUnit = QStringLiteral("bar");
  source_->AmountBasis = amountUnit;
  source_->CompositionBasis = compositionUnit;
  if (systemRows > 0)
    source_->Ignored.push_back(TMessages::tr("%1 system row(s) (the whole system, not a phase)").arg(systemRows));
  if (missingAmounts > 0)
    source_->Ignored.push_back(TMessages::tr("%1 row(s) whose phase or amount is missing data").arg(missingAmounts));
  // The pressure asked for is applied by SeriesFromExport, not here.
  return SeriesFromExport(data_, pressure, source_);
}

// Splits the text into lines and tokens, reads the header in its fixed order and collects the
// rows. It then chooses the reader by the table's layout. *source_ is reset only once the text is
// known to hold lines.
TDataSeriesResult TReader::Read(std::optional<double> pressure) {
  if (bytes_.size() > ExportLimits::MaxExportBytes)
    return Refuse(TMessages::tr("the file is larger than %1 MiB (%2 bytes)")
                      .arg(ExportLimits::MaxExportBytes >> 20)
                      .arg(bytes_.size()));
  // The line cited is one more than the number of newlines before the bad byte.
  if (const qsizetype bad = FirstBadUtf8(bytes_); bad >= 0)
    return AtLine(static_cast<int>(bytes_.left(bad).count('\n') + 1),
                  TMessages::tr("not UTF-8 text (byte 0x%1)")
                      .arg(static_cast<unsigned char>(bytes_[bad]), 2, 16, QLatin1Char('0')));
  // A UTF-8 byte-order mark is skipped; otherwise it would precede the revision tag's "|".
  const qsizetype start = bytes_.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  int number = 0;
  for (qsizetype from = start; from < bytes_.size();) {
    // Lines end at "\n". The CR of a CRLF ending is cut from the line's view below, and
    // fromRawData copies nothing.
    qsizetype to = bytes_.indexOf('\n', from);
    if (to < 0) to = bytes_.size();
    // Counted for every line, blank ones too, so TLine::Number is the file's own line number.
    ++number;
    // A view of the line without its CR: the file's text outlives every line.
    const QByteArray text =
        QByteArray::fromRawData(bytes_.constData() + from, to - from - (to > from && bytes_[to - 1] == '\r' ? 1 : 0));
    from = to + 1;
    std::vector<QByteArrayView> tokens;
    // Rows have as many tokens as the row before.
    if (!lines_.empty()) tokens.reserve(lines_.back().Tokens.size());
    Tokens(text, &tokens);
    // A blank line is dropped but was already counted.
    if (tokens.empty()) continue;
    lines_.push_back({number, text, std::move(tokens)});
  }
  if (lines_.empty()) return Refuse(TMessages::tr("the file is empty"));
  *source_ = TDataSource{};
  source_->Program = QStringLiteral("Perple_X");

  // The header: revision tag, title, independent variables (name, minimum, increment,
  // count each), column count, column names.
  std::size_t next = 0;
  // Hands out the header lines in order, and nullptr past the end. Each step turns nullptr into an
  // "ends inside its header" message that cites the last line.
  auto line = [&]() -> const TLine* { return next < lines_.size() ? &lines_[next++] : nullptr; };
  const int lastLine = lines_.back().Number;
  const TLine* revision = line();
  // revision is not null here, because lines_ is not empty.
  if (!revision->Text.trimmed().startsWith('|'))
    return AtLine(revision->Number,
                  TMessages::tr("the first line is no revision tag (such as %1)").arg(QStringLiteral("\"|6.6.6\"")));

  // For example, the tag "|6.6.6" gives "6.6.6".
  source_->FormatRevision = QString::fromUtf8(revision->Text.trimmed().mid(1)).trimmed();
  const TLine* title = line();
  if (!title) return AtLine(lastLine, TMessages::tr("the file ends inside its header (after the revision tag)"));
  source_->Title = QString::fromUtf8(title->Text).trimmed();
  // A whole number from low to high on line l; ends: the message when the file ends
  // before it, wrong: when it is none ("%1 is no ... from %2 to %3").
  auto integer = [&](const TLine* l, int low, int high, const QString& ends, const QString& wrong,
                     int* value) -> std::optional<TDataSeriesResult> {
    if (!l) return AtLine(lastLine, ends);
    bool ok = false;
    *value = l->Tokens.size() == 1 ? l->Tokens[0].toInt(&ok) : 0;
    if (!ok || *value < low || *value > high)
      return AtLine(l->Number, wrong.arg(QuotedText(QString::fromUtf8(l->Text.trimmed()))).arg(low).arg(high));
    return std::nullopt;
  };
  int variables = 0;
  // One or two independent variables; each has a name line followed by three lines of one number
  // each.
  if (auto refusal = integer(
          line(), 1, 2, TMessages::tr("the file ends inside its header (before number of independent variables)"),
          TMessages::tr("%1 is no number of independent variables from %2 to %3"), &variables))
    return *refusal;
  for (int v = 0; v < variables; ++v) {
    const TLine* name = line();
    if (!name) return AtLine(lastLine, TMessages::tr("the file ends inside its header (an independent variable)"));
    // QT_TRANSLATE_NOOP marks the three texts for lupdate; TMessages::tr translates them below.
    for (const char* noNumber : {QT_TRANSLATE_NOOP("Messages", "the minimum of %1 is no number"),
                                 QT_TRANSLATE_NOOP("Messages", "the increment of %1 is no number"),
                                 QT_TRANSLATE_NOOP("Messages", "the count of %1 is no number")}) {
      const TLine* l = line();
      bool bad = true;
      // bad stays true when the line is missing or holds more than one token. The value is not
      // kept, and a missing-data token passes.
      if (l && l->Tokens.size() == 1) TokenNumber(l->Tokens[0], &bad);
      if (!l) return AtLine(lastLine, TMessages::tr("the file ends inside its header (an independent variable)"));
      if (bad)
        return AtLine(l->Number,
                      TMessages::tr(noNumber).arg(QuotedText(QString::fromUtf8(name->Text.trimmed()))));
    }
  }
  int count = 0;
  if (auto refusal = integer(line(), 1, 100000, TMessages::tr("the file ends inside its header (before column count)"),
                             TMessages::tr("%1 is no column count from %2 to %3"), &count))
    return *refusal;
  // Column names may span several lines. Reading stops at the first line that reaches the count,
  // so a line that goes past it leaves too many names.
  while (static_cast<int>(names_.size()) < count) {
    const TLine* l = line();
    if (!l) return AtLine(lastLine, TMessages::tr("the file ends before its %1 column names").arg(count));
    if (headerLine_ == 0) headerLine_ = l->Number;
    for (const QByteArrayView token : l->Tokens) names_.push_back(QString::fromUtf8(token));
  }
  if (static_cast<int>(names_.size()) != count)
    return AtLine(headerLine_,
                  TMessages::tr("%1 column names; the header says %2 columns").arg(names_.size()).arg(count));
  for (std::size_t c = 0; c < names_.size(); ++c) {
    const QString& name = names_[c];
    const int index = static_cast<int>(c);
    // The names are matched exactly and with case, and each may appear once.
    if (name == QLatin1String("T(K)")) {
      if (temperatureColumn_ >= 0)
        return AtLine(headerLine_, TMessages::tr("column %1 is given twice").arg(QStringLiteral("\"T(K)\"")));
      temperatureColumn_ = index;
    } else if (name == QLatin1String("P(bar)")) {
      if (pressureColumn_ >= 0)
        return AtLine(headerLine_, TMessages::tr("column %1 is given twice").arg(QStringLiteral("\"P(bar)\"")));
      pressureColumn_ = index;
    }
  }
  if (temperatureColumn_ < 0) return AtLine(headerLine_, TMessages::tr("no column %1").arg(QStringLiteral("\"T(K)\"")));
  for (; next < lines_.size(); ++next) {
    const TLine& row = lines_[next];
    // Every row must hold exactly count tokens, with "Missing data" counted as one.
    if (static_cast<int>(row.Tokens.size()) != count)
      return AtLine(
          row.Number,
          TMessages::tr("the row has %1 values; the header names %2 columns").arg(row.Tokens.size()).arg(count));
    // The moved line leaves an empty entry in lines_, which is not read again.
    rows_.push_back(std::move(lines_[next]));
  }
  if (rows_.empty()) return AtLine(headerLine_, TMessages::tr("no rows below the column names"));
  // A "Name" column marks the phase-per-row layout; without one, each row is a node.
  const bool phm = std::find(names_.begin(), names_.end(), QStringLiteral("Name")) != names_.end();
  return phm ? ReadPhases(pressure) : ReadAmounts(pressure);
}

}  // namespace

// A quick check on at most the first 4096 bytes after the mark. The first non-blank line must be
// "|" followed only by digits and points, and the line two below it, blank lines included, must
// hold 1 or 2.
bool LooksLikePerplexTable(const QByteArray& bytes) {
  const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  const QList<QByteArray> lines = bytes.mid(start, 4096).split('\n');
  qsizetype i = 0;
  while (i < lines.size() && lines[i].trimmed().isEmpty()) ++i;
  // There must be a line at i + 2, where the count of independent variables is read.
  if (i + 2 >= lines.size()) return false;
  const QByteArray tag = lines[i].trimmed();
  if (tag.size() < 2 || tag[0] != '|') return false;
  for (qsizetype k = 1; k < tag.size(); ++k)
    if (!((tag[k] >= '0' && tag[k] <= '9') || tag[k] == '.')) return false;
  bool ok = false;
  const int variables = lines[i + 2].trimmed().toInt(&ok);
  return ok && variables >= 1 && variables <= 2;
}

TDataSeriesResult ParsePerplexTable(const QByteArray& bytes, const QString& fileName, std::optional<double> pressure,
                                    TDataSource* source) {
  TDataSource scratch;
  // scratch takes what the reader records when the caller asks for no source.
  return TReader(bytes, fileName, source ? source : &scratch).Read(pressure);
}
