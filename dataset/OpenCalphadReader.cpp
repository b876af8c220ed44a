#include "dataset/OpenCalphadReader.h"

#include "dataset/Messages.h"
#include "dataset/Palette.h"

#include <QDir>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace {

QString NumberText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The blanks a cell is trimmed of (the C locale's isspace).
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A piece of the file's text, [Begin, End): a line, a cell or a cell's text. The file's
// bytes outlive every piece; nothing is copied until a message or a name needs it.
struct TPiece {
  const char* Begin = nullptr;
  const char* End = nullptr;
  bool Empty() const { return Begin == End; }
  qsizetype Size() const { return End - Begin; }
  QString Text() const { return QString::fromUtf8(Begin, Size()); }
};

// A number as Fortran writes it: an optional sign, digits with an optional point, and
// an optional exponent: E or D (either case) with an optional sign, or only a sign
// (Fortran leaves out the letter of a three-digit exponent: 1.00000+100). Nothing for
// anything else, such as the asterisks of a field that overflowed or NaN, and nothing
// for a value beyond the range of a double (overflow, or underflow to zero).
std::optional<double> FortranNumber(TPiece text) {
  const char* i = text.Begin;
  const char* const end = text.End;
  auto digit = [&] { return i < end && IsDigit(*i); };
  if (i < end && (*i == '+' || *i == '-')) ++i;
  // std::from_chars takes a minus sign but no plus sign.
  const char* const mantissa = text.Begin < end && *text.Begin == '+' ? text.Begin + 1 : text.Begin;
  bool digits = false;
  while (digit()) ++i, digits = true;
  if (i < end && *i == '.') {
    ++i;
    while (digit()) ++i, digits = true;
  }
  if (!digits) return std::nullopt;
  const char* const mantissaEnd = i;
  bool letterE = true;  // no exponent, or one from_chars reads as it stands
  if (i < end) {
    const char c = *i;
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') ++i;
    else if (c != '+' && c != '-') return std::nullopt;
    letterE = c == 'E' || c == 'e';
    if (i < end && (*i == '+' || *i == '-')) ++i;
    if (!digit()) return std::nullopt;
    while (digit()) ++i;
    if (i != end) return std::nullopt;
  }
  double value = 0;
  std::from_chars_result result{};
  if (letterE) {
    result = std::from_chars(mantissa, end, value);
    if (result.ptr != end) return std::nullopt;
  } else {
    // "1.5D+03" and "1.5+100" are rewritten as "1.5e+03" and "1.5e+100".
    const char* exponent = mantissaEnd + (*mantissaEnd == '+' || *mantissaEnd == '-' ? 0 : 1);
    std::string plain(mantissa, mantissaEnd);
    plain += 'e';
    plain.append(exponent, end);
    result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ptr != plain.data() + plain.size()) return std::nullopt;
  }
  if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value + 0.0;
}

// The cells of a line: split at the commas outside double quotes (a header such as
// "W(FCC_A1,CR)" holds one).
void SplitCells(TPiece line, std::vector<TPiece>* cells) {
  cells->clear();
  bool inQuotes = false;
  const char* start = line.Begin;
  for (const char* i = line.Begin; i < line.End; ++i) {
    if (*i == '"') inQuotes = !inQuotes;
    else if (*i == ',' && !inQuotes) {
      cells->push_back({start, i});
      start = i + 1;
    }
  }
  cells->push_back({start, line.End});
}

// A cell's text: blanks around it removed, and the quotes around a quoted header.
TPiece CellText(TPiece cell, bool* quoted) {
  while (cell.Begin < cell.End && IsSpace(*cell.Begin)) ++cell.Begin;
  while (cell.End > cell.Begin && IsSpace(cell.End[-1])) --cell.End;
  *quoted = cell.Size() >= 2 && *cell.Begin == '"' && cell.End[-1] == '"';
  return *quoted ? TPiece{cell.Begin + 1, cell.End - 1} : cell;
}

bool IsBlankLine(TPiece line) {
  return std::all_of(line.Begin, line.End, IsSpace);
}

QString NameProblem(const QString& name) {
  if (name.isEmpty()) return TMessages::tr("the phase's name is empty");
  for (const QChar c : name)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      return TMessages::tr("the name holds a control character (U+%1)").arg(c.unicode(), 4, 16, QLatin1Char('0'));
  const qsizetype length = name.toUcs4().size();
  if (length > DataSetLimits::MaxNameLength)
    return TMessages::tr("the phase's name has %1 characters; a name holds at most %2")
        .arg(length)
        .arg(DataSetLimits::MaxNameLength);
  return {};
}

}  // namespace

bool LooksLikeOpenCalphadCsv(const QByteArray& bytes) {
  qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  while (i < bytes.size() && (IsBlank(bytes[i]) || bytes[i] == '\n')) ++i;
  const qsizetype end = bytes.indexOf('\n', i);
  std::vector<TPiece> cells;
  SplitCells({bytes.constData() + i, bytes.constData() + (end < 0 ? bytes.size() : end)}, &cells);
  if (cells.size() < 2) return false;
  bool quoted = false;
  const TPiece first = CellText(cells[0], &quoted);
  if (!quoted || first.Size() != 1 || (*first.Begin != 'T' && *first.Begin != 't')) return false;
  const TPiece second = CellText(cells[1], &quoted);
  return quoted && second.Size() >= 3 && (second.Begin[0] == 'N' || second.Begin[0] == 'n') &&
         (second.Begin[1] == 'P' || second.Begin[1] == 'p') && second.Begin[2] == '(';
}

TAmountSeriesResult ParseOpenCalphadAmounts(const QByteArray& input, const QString& fileName) {
  const QString file = QDir::toNativeSeparators(fileName);
  auto refuse = [&](const QString& what) { return TAmountSeriesResult{std::nullopt, file + QStringLiteral(": ") + what}; };
  if (input.size() > DataSetLimits::MaxTableBytes)
    return refuse(TMessages::tr("the table is larger than %1 MiB").arg(DataSetLimits::MaxTableBytes >> 20));
  if (const qsizetype bad = FirstBadUtf8(input); bad >= 0)
    return refuse(TMessages::tr("line %1: the byte 0x%2 is not UTF-8")
                      .arg(input.left(bad).count('\n') + 1)
                      .arg(static_cast<uchar>(input[bad]), 2, 16, QLatin1Char('0')));
  const char* from = input.constData() + (input.startsWith("\xEF\xBB\xBF") ? 3 : 0);
  const char* const end = input.constData() + input.size();

  std::vector<QString> headers;  // as written, for messages
  std::vector<QString> phases;   // one per column after the first
  // Rows by temperature: the first row of a temperature wins (a STEP writes the
  // equilibrium where one of its lines ends and the next begins twice).
  std::map<double, std::vector<double>> rows;
  std::vector<bool> seen;  // per phase: above 0 at some temperature
  std::vector<TPiece> cells;
  using namespace DataSetLimits;
  qsizetype lineNumber = 0;  // from 1
  for (bool more = true; more;) {
    const char* to = static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(end - from)));
    if (to == nullptr) to = end;
    const TPiece line{from, to};
    more = to != end;
    from = more ? to + 1 : end;
    ++lineNumber;
    if (IsBlankLine(line)) continue;
    // Messages are worded only for a refusal.
    const auto where = [&] { return TMessages::tr("line %1").arg(lineNumber); };
    SplitCells(line, &cells);
    if (headers.empty()) {
      for (std::size_t c = 0; c < cells.size(); ++c) {
        bool quoted = false;
        const QString text = CellText(cells[c], &quoted).Text();
        const QString at = TMessages::tr("%1, column %2").arg(where()).arg(c + 1);
        if (c == 0) {
          if (text.compare(QLatin1String("T"), Qt::CaseInsensitive) != 0)
            return refuse(TMessages::tr("%1: the first column is %2; it must be %3, the temperature in kelvin, "
                                         "for a series over temperature")
                              .arg(at, QuotedText(text), QStringLiteral("\"T\"")));
        } else {
          if (!text.startsWith(QLatin1String("NP("), Qt::CaseInsensitive) || !text.endsWith(QLatin1Char(')')))
            return refuse(TMessages::tr("%1: column %2 is no phase's amount; only %3 columns are read")
                              .arg(at, QuotedText(text), QStringLiteral("NP(phase)")));
          const QString name = text.mid(3, text.size() - 4);
          if (const QString problem = NameProblem(name); !problem.isEmpty())
            return refuse(TMessages::tr("%1 (header %2): %3").arg(at, QuotedText(text), problem));
          const auto twice = std::find(phases.begin(), phases.end(), name);
          if (twice != phases.end())
            return refuse(TMessages::tr("%1: column %2 repeats column %3")
                              .arg(at, QuotedText(text))
                              .arg(twice - phases.begin() + 2));
          phases.push_back(name);
        }
        headers.push_back(text);
      }
      if (phases.empty())
        return refuse(TMessages::tr("%1: the header names no %2 column").arg(where(), QStringLiteral("NP(phase)")));

      seen.assign(phases.size(), false);
      continue;
    }
    if (cells.size() != headers.size())
      return refuse(TMessages::tr("%1: the row has %2 cells; the header has %3").arg(where()).arg(cells.size()).arg(
          headers.size()));
    std::vector<double> values;
    values.reserve(phases.size());
    double kelvin = 0;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      bool quoted = false;
      const TPiece text = CellText(cells[c], &quoted);
      const auto at = [&] {
        return TMessages::tr("%1, column %2 (header %3)").arg(where()).arg(c + 1).arg(QuotedText(headers[c]));
      };
      if (text.Empty() && c > 0) {
        values.push_back(0);  // not part of this equilibrium
        continue;
      }
      const std::optional<double> number = FortranNumber(text);
      if (!number) return refuse(TMessages::tr("%1: %2 is not a number").arg(at(), QuotedText(text.Text())));
      if (c == 0) {
        kelvin = *number;
        if (!(kelvin >= MinTemperature + 273.15 && kelvin <= MaxTemperature + 273.15))
          return refuse(TMessages::tr("%1: %2 K is out of range; a temperature lies from %3 to %4 K")
                            .arg(at(), NumberText(kelvin),
                                 NumberText(std::round((MinTemperature + 273.15) * 100) / 100),
                                 NumberText(std::round((MaxTemperature + 273.15) * 100) / 100)));
      } else {
        if (!(*number >= 0))
          return refuse(TMessages::tr("%1: %2 is out of range; a phase's amount is 0 or more moles")
                            .arg(at(), text.Text()));
        values.push_back(*number);
      }
    }
    double total = 0;
    for (double v : values) total += v;
    if (!(total > 0) || !std::isfinite(total))
      return refuse(TMessages::tr("%1: no phase has an amount above 0 moles").arg(where()));

    // To a millionth of a degree, so that 1473.15 K is 1200 °C.
    const double celsius =
        std::clamp(std::round((kelvin - 273.15) * 1e6) / 1e6 + 0.0, double(MinTemperature), double(MaxTemperature));
    if (rows.count(celsius)) continue;
    if (static_cast<int>(rows.size()) == DataSeriesLimits::MaxStates)
      return refuse(TMessages::tr("%1: a %2th temperature; a series holds at most %3 temperatures")
                        .arg(where())
                        .arg(DataSeriesLimits::MaxStates + 1)
                        .arg(DataSeriesLimits::MaxStates));
    // A share may pass 100 by the last bit of the division.
    for (double& v : values) v = std::min(100.0, 100 * v / total);
    for (std::size_t p = 0; p < values.size(); ++p) seen[p] = seen[p] || values[p] > 0;
    rows.emplace(celsius, std::move(values));
  }
  if (headers.empty()) return refuse(TMessages::tr("the file is empty"));
  if (rows.empty()) return refuse(TMessages::tr("the table has a header but no row"));

  // Columns of phases that are never present are left out.
  TAmountSeries series;
  std::vector<std::size_t> kept;
  for (std::size_t p = 0; p < phases.size(); ++p)
    if (seen[p]) kept.push_back(p);
  if (static_cast<int>(kept.size()) > MaxPhases)
    return refuse(TMessages::tr("%1 phases have an amount above 0; a series holds at most %2 phases")
                      .arg(kept.size())
                      .arg(MaxPhases));
  for (std::size_t p : kept) series.Phases.push_back(phases[p]);
  for (const auto& [celsius, values] : rows) {
    TAmountState state;
    state.Temperature = celsius;
    for (std::size_t p : kept) state.Mol.push_back(values[p]);
    series.States.push_back(std::move(state));
  }
  series.ReferenceTemperature = series.States.front().Temperature;
  return {std::move(series), {}};
}

TDataSeries SeriesFromAmounts(const TAmountSeries& amounts) {
  TDataSeries series;
  series.ReferenceTemperature = amounts.ReferenceTemperature;
  // The phases' amounts in moles, without their make-up.
  series.Compositions = false;
  series.MassShares = false;
  series.States.reserve(amounts.States.size());
  for (const TAmountState& amountState : amounts.States) {
    TDataState state;
    state.Temperature = amountState.Temperature;
    state.Phases.reserve(amounts.Phases.size());
    for (std::size_t p = 0; p < amounts.Phases.size(); ++p) {
      TDataPhase phase;
      phase.Row.Name = amounts.Phases[p];
      phase.Row.Color = PaletteColor(static_cast<int>(p));
      phase.Row.Mol = static_cast<float>(amountState.Mol[p]);
      state.Phases.push_back(std::move(phase));
    }
    series.States.push_back(std::move(state));
  }
  return series;
}

TDataSeriesResult ParseOpenCalphadCsv(const QByteArray& bytes, const QString& fileName,
                                      TDataSource* source) {
  TAmountSeriesResult amounts = ParseOpenCalphadAmounts(bytes, fileName);
  if (!amounts.Series) return {std::nullopt, amounts.Error};
  if (source != nullptr) {
    *source = {};
    source->Program = QStringLiteral("OpenCalphad");
  }
  return {SeriesFromAmounts(*amounts.Series), {}};
}
