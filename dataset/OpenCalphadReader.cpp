#include "dataset/OpenCalphadReader.h"

#include "dataset/Messages.h"
#include "dataset/Palette.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

QString NumberText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A number as Fortran writes it: an optional sign, digits with an optional point, and
// an optional exponent: E or D (either case) with an optional sign, or only a sign
// (Fortran leaves out the letter of a three-digit exponent: 1.00000+100). Nothing for
// anything else, such as the asterisks of a field that overflowed or NaN.
std::optional<double> FortranNumber(const QByteArray& text) {
  QByteArray plain;
  qsizetype i = 0;
  const qsizetype n = text.size();
  auto digit = [&](qsizetype k) { return k < n && text[k] >= '0' && text[k] <= '9'; };
  if (i < n && (text[i] == '+' || text[i] == '-')) plain += text[i++];
  bool digits = false;
  while (digit(i)) plain += text[i++], digits = true;
  if (i < n && text[i] == '.') {
    plain += text[i++];
    while (digit(i)) plain += text[i++], digits = true;
  }
  if (!digits) return std::nullopt;
  if (i < n) {
    const char c = text[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') ++i;
    else if (c != '+' && c != '-') return std::nullopt;
    plain += 'e';
    if (i < n && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    if (!digit(i)) return std::nullopt;
    while (digit(i)) plain += text[i++];
    if (i != n) return std::nullopt;
  }
  bool ok = false;
  const double value = plain.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value + 0.0;
}

// The cells of a line: split at the commas outside double quotes (a header such as
// "W(FCC_A1,CR)" holds one).
QList<QByteArray> Cells(const QByteArray& line) {
  QList<QByteArray> cells;
  bool inQuotes = false;
  qsizetype start = 0;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] == '"') inQuotes = !inQuotes;
    if (line[i] == ',' && !inQuotes) {
      cells << line.mid(start, i - start);
      start = i + 1;
    }
  }
  cells << line.mid(start);
  return cells;
}

// A cell's text: blanks around it removed, and the quotes around a quoted header.
QByteArray CellText(QByteArray cell, bool* quoted) {
  cell = cell.trimmed();
  *quoted = cell.size() >= 2 && cell.startsWith('"') && cell.endsWith('"');
  return *quoted ? cell.mid(1, cell.size() - 2) : cell;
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
  QByteArray line = bytes.mid(i, end < 0 ? -1 : end - i);
  const QList<QByteArray> cells = Cells(line);
  if (cells.size() < 2) return false;
  bool quoted = false;
  if (CellText(cells[0], &quoted).toUpper() != "T" || !quoted) return false;
  const QByteArray second = CellText(cells[1], &quoted).toUpper();
  return quoted && second.startsWith("NP(");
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
  const QByteArray bytes = input.startsWith("\xEF\xBB\xBF") ? input.mid(3) : input;
  const QList<QByteArray> lines = bytes.split('\n');

  std::vector<QString> headers;  // as written, for messages
  std::vector<QString> phases;   // one per column after the first
  // Rows by temperature: the first row of a temperature wins (a STEP writes the
  // equilibrium where one of its lines ends and the next begins twice).
  std::map<double, std::vector<double>> rows;
  std::vector<bool> seen;  // per phase: above 0 at some temperature
  using namespace DataSetLimits;
  for (qsizetype l = 0; l < lines.size(); ++l) {
    const QByteArray& line = lines[l];
    if (line.trimmed().isEmpty()) continue;
    const QString where = TMessages::tr("line %1").arg(l + 1);
    const QList<QByteArray> cells = Cells(line);
    if (headers.empty()) {
      for (qsizetype c = 0; c < cells.size(); ++c) {
        bool quoted = false;
        const QString text = QString::fromUtf8(CellText(cells[c], &quoted));
        const QString at = TMessages::tr("%1, column %2").arg(where).arg(c + 1);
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
        return refuse(TMessages::tr("%1: the header names no %2 column").arg(where, QStringLiteral("NP(phase)")));

      seen.assign(phases.size(), false);
      continue;
    }
    if (static_cast<std::size_t>(cells.size()) != headers.size())
      return refuse(TMessages::tr("%1: the row has %2 cells; the header has %3").arg(where).arg(cells.size()).arg(
          headers.size()));
    std::vector<double> values;
    double kelvin = 0;
    for (qsizetype c = 0; c < cells.size(); ++c) {
      bool quoted = false;
      const QByteArray text = CellText(cells[c], &quoted);
      const QString at = TMessages::tr("%1, column %2 (header %3)")
                             .arg(where)
                             .arg(c + 1)
                             .arg(QuotedText(headers[static_cast<std::size_t>(c)]));
      if (text.isEmpty() && c > 0) {
        values.push_back(0);  // not part of this equilibrium
        continue;
      }
      const std::optional<double> number = FortranNumber(text);
      if (!number)
        return refuse(TMessages::tr("%1: %2 is not a number").arg(at, QuotedText(QString::fromUtf8(text))));
      if (c == 0) {
        kelvin = *number;
        if (!(kelvin >= MinTemperature + 273.15 && kelvin <= MaxTemperature + 273.15))
          return refuse(TMessages::tr("%1: %2 K is out of range; a temperature lies from %3 to %4 K")
                            .arg(at, NumberText(kelvin), NumberText(std::round((MinTemperature + 273.15) * 100) / 100),
                                 NumberText(std::round((MaxTemperature + 273.15) * 100) / 100)));
      } else {
        if (!(*number >= 0))
          return refuse(TMessages::tr("%1: %2 is out of range; a phase's amount is 0 or more moles")
                            .arg(at, QString::fromUtf8(text)));
        values.push_back(*number);
      }
    }
    double total = 0;
    for (double v : values) total += v;
    if (!(total > 0) || !std::isfinite(total))
      return refuse(TMessages::tr("%1: no phase has an amount above 0 moles").arg(where));

    // To a millionth of a degree, so that 1473.15 K is 1200 °C.
    const double celsius =
        std::clamp(std::round((kelvin - 273.15) * 1e6) / 1e6 + 0.0, double(MinTemperature), double(MaxTemperature));
    if (rows.count(celsius)) continue;
    if (static_cast<int>(rows.size()) == DataSeriesLimits::MaxStates)
      return refuse(TMessages::tr("%1: a %2th temperature; a series holds at most %3 temperatures")
                        .arg(where)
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
  for (const TAmountState& amountState : amounts.States) {
    TDataState state;
    state.Temperature = amountState.Temperature;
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
