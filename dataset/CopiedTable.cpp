#include "dataset/CopiedTable.h"

#include "dataset/DataFile.h"
#include "dataset/Messages.h"
#include "dataset/Palette.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace {

// The copy's header words in the interface's two languages: the window writes them
// through its catalogue (viewer/DataSetText.cpp), so the reader knows both.
constexpr std::array<const char16_t*, 2> kPhaseWords = {u"Фаза", u"Phase"};
constexpr std::array<const char16_t*, 2> kComponentWords = {u"Компонент (", u"Component ("};
constexpr std::array<const char16_t*, 2> kMolWords = {u"мол.%", u"mol %"};
constexpr std::array<const char16_t*, 2> kMassWords = {u"масс.%", u"mass %"};
// The first cell of the phase shares by temperature, which is not read back.
constexpr char16_t kSharesWord[] = u"T, C";

bool IsOneOf(const QString& text, const std::array<const char16_t*, 2>& words) {
  for (const char16_t* w : words)
    if (text == QStringView(w)) return true;
  return false;
}
bool StartsWithOneOf(const QString& text, const std::array<const char16_t*, 2>& words) {
  for (const char16_t* w : words)
    if (text.startsWith(QStringView(w))) return true;
  return false;
}

struct TLine {
  int Number = 0;  // 1-based
  QStringList Cells;
};

QStringList Cells(const QString& line) {
  QStringList cells = line.split(QLatin1Char('\t'));
  for (QString& c : cells) c = c.trimmed();
  return cells;
}

bool IsPhaseHeader(const QStringList& cells) {
  return cells.size() >= 2 && IsOneOf(cells[0], kPhaseWords) && StartsWithOneOf(cells[1], kMolWords);
}

// The text's lines without their line ends.
QStringList Lines(const QString& text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  return lines;
}

// What is wrong with a name, or nothing.
QString NameProblem(const QString& name) {
  if (name.isEmpty()) return TMessages::tr("the name is empty");
  for (const QChar c : name)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      return TMessages::tr("the name holds a control character (U+%1)").arg(c.unicode(), 4, 16, QLatin1Char('0'));
  const qsizetype length = name.toUcs4().size();
  if (length > DataSetLimits::MaxNameLength)
    return TMessages::tr("the name has %1 characters; it holds at most %2").arg(length).arg(DataSetLimits::MaxNameLength);
  return {};
}

// The share a cell holds, per cent, with "." or "," for the decimal point; an empty
// cell is no reference (NaN) where allowEmpty.
std::optional<float> ReadShare(const QString& text, bool allowEmpty) {
  if (text.isEmpty())
    return allowEmpty ? std::optional<float>(std::numeric_limits<float>::quiet_NaN()) : std::nullopt;
  QString plain = text;
  plain.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double value = QLocale::c().toDouble(plain, &ok);
  if (!ok || !(value >= 0 && value <= 100)) return std::nullopt;
  return static_cast<float>(value);
}

class TCopyReader {
 public:
  TCopyReader(const QString& text, const QString& fileName) : lines_(Lines(text)), file_(fileName) {}

  TCopiedTableResult Read();

 private:
  TCopiedTableResult Refuse(const QString& what) const { return {std::nullopt, file_ + QStringLiteral(": ") + what, -1, -1}; }
  QString At(int line, const QString& what) const { return TMessages::tr("line %1: %2").arg(line).arg(what); }
  QString AtCell(int line, qsizetype column, const QString& what) const {
    return TMessages::tr("line %1, column %2: %3").arg(line).arg(column + 1).arg(what);
  }
  // The rows of a phase or component block below its header; false with *error set.
  bool ReadRows(const std::vector<TLine>& block, std::vector<TDataRow>* rows, int limit, QString* error) const;
  // The reference temperature a block header names ("мол.% при 1000 C"), else nothing.
  static std::optional<int> ReferenceTemperature(const QStringList& header);
  // Whether the header is the phase or component word and the four share columns.
  static bool SharesHeader(const QStringList& header);

  QStringList lines_;
  QString file_;
};

bool TCopyReader::SharesHeader(const QStringList& header) {
  return header.size() == 5 && StartsWithOneOf(header[1], kMolWords) && StartsWithOneOf(header[2], kMassWords) &&
         StartsWithOneOf(header[3], kMolWords) && StartsWithOneOf(header[4], kMassWords);
}

std::optional<int> TCopyReader::ReferenceTemperature(const QStringList& header) {
  static const QRegularExpression at(QStringLiteral("(?:при|at) (-?\\d+) C"));
  const QRegularExpressionMatch match = at.match(header.value(3));
  if (!match.hasMatch()) return std::nullopt;
  bool ok = false;
  const int t = match.captured(1).toInt(&ok);
  if (!ok || t < DataSetLimits::MinTemperature || t > DataSetLimits::MaxTemperature) return std::nullopt;
  return t;
}

bool TCopyReader::ReadRows(const std::vector<TLine>& block, std::vector<TDataRow>* rows, int limit,
                           QString* error) const {
  for (std::size_t i = 1; i < block.size(); ++i) {
    const TLine& line = block[i];
    // A spreadsheet may leave out empty cells at a row's end: the reference values.
    if (line.Cells.size() < 3 || line.Cells.size() > 5) {
      *error = At(line.Number, TMessages::tr("a row holds a name and 2 to 4 shares, not %1 cells").arg(line.Cells.size()));
      return false;
    }
    if (static_cast<int>(rows->size()) == limit) {
      *error = At(line.Number, TMessages::tr("more than %1 rows in a block; a data set holds at most %1").arg(limit));
      return false;
    }
    TDataRow row;
    row.Name = line.Cells[0];
    if (const QString problem = NameProblem(row.Name); !problem.isEmpty()) {
      *error = AtCell(line.Number, 0, problem);
      return false;
    }
    std::array<float*, 4> values = {&row.Mol, &row.Mass, &row.MolRef, &row.MassRef};
    for (qsizetype c = 1; c < 5; ++c) {
      const QString cell = line.Cells.value(c);
      const std::optional<float> share = ReadShare(cell, c >= 3);
      if (!share) {
        *error = AtCell(line.Number, c, TMessages::tr("%1 is not a share from 0 to 100 (per cent)").arg(QuotedText(cell)));
        return false;
      }
      *values[static_cast<std::size_t>(c - 1)] = *share;
    }
    rows->push_back(std::move(row));
  }
  return true;
}

TCopiedTableResult TCopyReader::Read() {
  // Blocks of lines that are not empty; the title, a first line of one cell above the
  // phase block, apart.
  QString title;
  std::vector<std::vector<TLine>> blocks;
  bool inBlock = false;
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    const QStringList cells = Cells(lines_[i]);
    if (cells.size() == 1 && cells[0].isEmpty()) {
      inBlock = false;
      continue;
    }
    if (blocks.empty() && title.isEmpty() && cells.size() == 1 && !IsPhaseHeader(cells)) {
      title = cells[0];
      continue;
    }
    if (!inBlock) blocks.emplace_back();
    inBlock = true;
    blocks.back().push_back({static_cast<int>(i) + 1, cells});
  }
  if (title.size() > DataSetLimits::MaxTitleLength)
    return Refuse(At(1, TMessages::tr("the title has %1 characters; it holds at most %2")
                            .arg(title.size())
                            .arg(DataSetLimits::MaxTitleLength)));

  TDataSet set;
  bool phasesRead = false;
  std::vector<bool> given;  // a component block read for each phase
  std::vector<int> phaseLines;
  int tableStart = 0, tableEnd = 0;  // the own table block's lines, 1-based, inclusive
  QString error;
  for (const std::vector<TLine>& block : blocks) {
    const TLine& header = block.front();
    const QString& first = header.Cells.front();
    if (IsOneOf(first, kPhaseWords)) {
      if (phasesRead) return Refuse(At(header.Number, TMessages::tr("a second block of phases")));
      if (!SharesHeader(header.Cells)) return Refuse(At(header.Number, TMessages::tr("the header of the phases is not "
                                                                                      "the one the window copies")));
      const std::optional<int> t = ReferenceTemperature(header.Cells);
      if (!t) return Refuse(At(header.Number, TMessages::tr("the header names no reference temperature (\"at 1000 C\")")));
      set.ReferenceTemperature = *t;
      std::vector<TDataRow> rows;
      if (!ReadRows(block, &rows, DataSetLimits::MaxPhases, &error)) return Refuse(error);
      if (rows.empty()) return Refuse(At(header.Number, TMessages::tr("no phases below the header")));
      for (std::size_t p = 0; p < rows.size(); ++p) {
        rows[p].Color = PaletteColor(static_cast<int>(p));
        set.Phases.push_back({rows[p], {}});
        phaseLines.push_back(block[p + 1].Number);
      }
      given.assign(rows.size(), false);
      phasesRead = true;
    } else if (StartsWithOneOf(first, kComponentWords) && first.endsWith(QLatin1Char(')'))) {
      if (!phasesRead)
        return Refuse(At(header.Number, TMessages::tr("components before the block of phases")));
      if (!SharesHeader(header.Cells))
        return Refuse(At(header.Number, TMessages::tr("the header of the components is not the one the window copies")));
      const qsizetype open = first.indexOf(QLatin1Char('('));
      const QString name = first.mid(open + 1, first.size() - open - 2);
      // The first phase of that name without components yet: names may repeat.
      std::size_t p = 0;
      while (p < set.Phases.size() && (set.Phases[p].Row.Name != name || given[p])) ++p;
      if (p == set.Phases.size())
        return Refuse(At(header.Number, TMessages::tr("components of phase %1, which the block of phases does not list "
                                                      "(or lists fewer times)")
                                            .arg(QuotedText(name))));
      std::vector<TDataRow> rows;
      if (!ReadRows(block, &rows, DataSetLimits::MaxComponents, &error)) return Refuse(error);
      if (rows.empty()) return Refuse(At(header.Number, TMessages::tr("no components below the header")));
      set.Phases[p].Components = std::move(rows);
      given[p] = true;
    } else if (first == QStringView(kSharesWord)) {
      continue;  // the phases' shares by temperature: the own table below holds them
    } else if (first.compare(QLatin1String("T_C"), Qt::CaseInsensitive) == 0 ||
               first.compare(QLatin1String("T_K"), Qt::CaseInsensitive) == 0) {
      tableStart = header.Number;
      tableEnd = block.back().Number;
    } else {
      return Refuse(At(header.Number, TMessages::tr("%1 starts no block of a copy; a copy holds the phases, their "
                                                    "components and, for a series, its tables")
                                          .arg(QuotedText(first))));
    }
  }
  if (!phasesRead) return Refuse(TMessages::tr("no block of phases"));

  if (tableStart > 0) {
    // The series itself, read as a table file is, its lines counted as in the copy.
    QString table = QString(tableStart - 1, QLatin1Char('\n'));
    for (int l = tableStart; l <= tableEnd; ++l) table += lines_[l - 1] + QLatin1Char('\n');
    TDataSeriesResult read = ParseDataBytes(table.toUtf8(), file_);
    if (!read.Series) return {std::nullopt, read.Error, -1, -1};
    TDataSeries& series = *read.Series;
    series.Title = title;
    // The states whose values the phase block shows: the shown one, and the one of the
    // reference columns (a phase absent there has no reference).
    auto matches = [&](const TDataState& state, bool reference) {
      if (state.Phases.size() != set.Phases.size()) return false;
      for (std::size_t p = 0; p < set.Phases.size(); ++p) {
        const TDataRow& copied = set.Phases[p].Row;
        const TDataPhase& phase = state.Phases[p];
        if (phase.Row.Name != copied.Name) return false;
        const float mol = reference ? copied.MolRef : copied.Mol, mass = reference ? copied.MassRef : copied.Mass;
        if (mol != mol ? !IsAbsent(phase) : (phase.Row.Mol != mol || phase.Row.Mass != mass)) return false;
      }
      return true;
    };
    int shown = -1, reference = -1;
    for (std::size_t s = 0; s < series.States.size(); ++s) {
      if (shown < 0 && matches(series.States[s], false)) shown = static_cast<int>(s);
      if (reference < 0 && matches(series.States[s], true)) reference = static_cast<int>(s);
    }
    return {std::move(series), {}, shown, reference};
  }

  // A single data set: every phase with its components, unless absent (no shares).
  for (std::size_t p = 0; p < set.Phases.size(); ++p)
    if (!given[p] && (set.Phases[p].Row.Mol != 0 || set.Phases[p].Row.Mass != 0))
      return Refuse(At(phaseLines[p], TMessages::tr("phase %1 has no block of its components")
                                          .arg(QuotedText(set.Phases[p].Row.Name))));
  // Components take their colours by name, in order of first appearance.
  std::map<QString, int> componentIndex;
  for (TDataPhase& phase : set.Phases)
    for (TDataRow& component : phase.Components) {
      const auto [it, added] = componentIndex.emplace(component.Name, static_cast<int>(componentIndex.size()));
      component.Color = PaletteColor(it->second);
    }
  set.Title = title;
  return {SeriesFromDataSet(set), {}, -1, -1};
}

// A number as the shortest text that reads back as the same value, with the locale's
// decimal point.
QString ShortestText(double value, const QLocale& locale) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
  text.replace(QLatin1Char('.'), locale.decimalPoint());
  return text;
}

// A cell of the own table: quoted when it holds a quote (RFC 4180).
QString TableCell(const QString& text) {
  if (!text.contains(QLatin1Char('"'))) return text;
  QString quoted = text;
  quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

bool IsCopiedTable(const QString& text) {
  const QStringList lines = Lines(text);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QStringList cells = Cells(lines[i]);
    if (cells.size() == 1 && cells[0].isEmpty()) continue;
    if (IsPhaseHeader(cells)) return true;
    return cells.size() == 1 && i + 1 < lines.size() && IsPhaseHeader(Cells(lines[i + 1]));
  }
  return false;
}

TCopiedTableResult ReadCopiedTable(const QString& text, const QString& fileName) {
  return TCopyReader(text, fileName).Read();
}

QString SeriesTableText(const TDataSeries& series, const QLocale& locale) {
  if (!series.Compositions) return {};
  std::vector<QString> components;
  for (const TDataState& state : series.States)
    for (const TDataPhase& phase : state.Phases)
      for (const TDataRow& c : phase.Components)
        if (std::find(components.begin(), components.end(), c.Name) == components.end()) components.push_back(c.Name);
  QString text = QStringLiteral("T_C\tphase\tmol%\tmass%");
  for (const char* basis : {"mol%(", "mass%("})
    for (const QString& c : components) text += QLatin1Char('\t') + TableCell(QLatin1String(basis) + c + QLatin1Char(')'));
  text += QLatin1Char('\n');
  for (const TDataState& state : series.States) {
    const QString temperature = ShortestText(state.Temperature, locale);
    for (const TDataPhase& phase : state.Phases) {
      if (IsAbsent(phase)) continue;
      text += temperature + QLatin1Char('\t') + TableCell(phase.Row.Name) + QLatin1Char('\t') +
              ShareText(phase.Row.Mol, locale) + QLatin1Char('\t') + ShareText(phase.Row.Mass, locale);
      for (float TDataRow::*basis : {&TDataRow::Mol, &TDataRow::Mass})
        for (const QString& name : components) {
          text += QLatin1Char('\t');
          for (const TDataRow& c : phase.Components)
            if (c.Name == name) {
              text += ShareText(c.*basis, locale);
              break;
            }
        }
      text += QLatin1Char('\n');
    }
  }
  return text;
}
