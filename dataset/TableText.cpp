#include "dataset/TableText.h"

#include <QDir>
#include <QLocale>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>

#include "dataset/DataKind.h"
#include "dataset/Messages.h"

namespace {

QString NumberText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

// "1st", "17th", "1001st" (in Russian "17-й").
QString Ordinal(qsizetype n) {
  const qsizetype tens = n % 100, ones = n % 10;
  const QString form = (tens >= 11 && tens <= 13) ? TMessages::tr("%1th", "ordinal")
                       : ones == 1                ? TMessages::tr("%1st", "ordinal")
                       : ones == 2                ? TMessages::tr("%1nd", "ordinal")
                       : ones == 3                ? TMessages::tr("%1rd", "ordinal")
                                                  : TMessages::tr("%1th", "ordinal");
  return form.arg(n);
}

// One cell as the tokenizer found it: its bytes without the quotes and the spaces
// around it, and the line it starts on. The bytes stay where they are in the text; a
// quoted cell's (its "" made one quote) are in the tokenizer's buffer. Either is valid
// until the tokenizer reads the next record.
struct TCell {
  const char* Data = nullptr;
  qsizetype Size = 0;
  int Line = 0;
  bool Quoted = false;
  bool Ascii = true;  // no byte above 0x7F: the text is the bytes, read without decoding
  std::size_t QuotedAt = 0;  // a quoted cell's offset in the tokenizer's buffer
  QByteArrayView Bytes() const { return {Data, Size}; }
};

// The most bytes a cell holds between its quotes or outer spaces: far more than a name
// of MaxNameLength characters (at most 4 bytes each) or any number needs.
constexpr qsizetype kMaxCellBytes = 1024;
// The most columns a header can name without giving one quantity twice: the
// temperature, the phase, an amount in each basis and each component in each basis.
constexpr std::size_t kMaxColumns = 2 + 2 + 2 * TableLimits::MaxComponents;
// The most header cells read: the columns and as many empty ones after them.
constexpr std::size_t kMaxHeaderCells = 2 * kMaxColumns;

// Splits the text into records of cells, one record at a time, by RFC 4180 with the
// separator given: quoted cells may hold separators, line breaks and "" for a quote;
// CRLF ends a record as LF does.
class TTokenizer {
 public:
  TTokenizer(const QByteArray& bytes, qsizetype start, char separator)
      : bytes_(bytes.constData()), size_(bytes.size()), pos_(start), separator_(separator) {
    // The bytes that end or break an unquoted cell; every other byte is part of it.
    for (const char c : {separator, '\n', '\r', '"'}) special_[static_cast<unsigned char>(c)] = true;
  }

  // The next record that is not an empty line into *cells; false at the end of the
  // text or on an error (then *error holds "line L, column C: what", *cells is empty).
  // A record of more than maxCells cells stops after the first maxCells with *more set
  // (nothing past them is read: a row of millions of separators costs no more).
  bool Next(std::vector<TCell>* cells, std::size_t maxCells, bool* more, QString* error) {
    cells->clear();
    *more = false;
    while (pos_ < size_) {
      cells->clear();
      quoted_.clear();
      bool lineEnded = false;
      while (!lineEnded) {
        TCell cell;
        if (!ReadCell(&cell, static_cast<int>(cells->size()) + 1, error)) {
          cells->clear();
          return false;
        }
        cells->push_back(cell);
        if (pos_ < size_ && bytes_[pos_] == separator_) {
          ++pos_;
          if (cells->size() == maxCells) {
            *more = true;
            return Finish(cells);
          }
        } else {
          // At a line end or the end of the text.
          if (pos_ < size_) ++pos_, ++line_;
          lineEnded = true;
        }
      }
      const bool empty = cells->size() == 1 && !(*cells)[0].Quoted && (*cells)[0].Size == 0;
      if (!empty) return Finish(cells);
    }
    cells->clear();
    return false;
  }

 private:
  bool IsSpace(char c) const { return c == ' ' || (c == '\t' && separator_ != '\t'); }
  // A line end at pos_: LF, or the CR of CRLF (which is then passed over).
  bool AtLineEnd() {
    if (pos_ < size_ && bytes_[pos_] == '\r' && pos_ + 1 < size_ && bytes_[pos_ + 1] == '\n') ++pos_;
    return pos_ < size_ && bytes_[pos_] == '\n';
  }
  bool AtCellEnd() { return pos_ >= size_ || bytes_[pos_] == separator_ || AtLineEnd(); }

  // The quoted cells' bytes are in quoted_, which may have moved while the record grew:
  // they are pointed at once the record is complete. True.
  bool Finish(std::vector<TCell>* cells) const {
    for (TCell& cell : *cells)
      if (cell.Quoted) cell.Data = quoted_.data() + cell.QuotedAt;
    return true;
  }

  bool ReadCell(TCell* cell, int column, QString* error) {
    cell->Line = line_;
    while (pos_ < size_ && IsSpace(bytes_[pos_])) ++pos_;
    if (pos_ < size_ && bytes_[pos_] == '"') {
      cell->Quoted = true;
      const std::size_t offset = quoted_.size();
      cell->QuotedAt = offset;
      ++pos_;
      for (;;) {
        if (pos_ >= size_) {
          *error = TMessages::tr("line %1, column %2: the quoted cell is not closed").arg(cell->Line).arg(column);
          return false;
        }
        const char c = bytes_[pos_++];
        if (c == '"') {
          if (pos_ < size_ && bytes_[pos_] == '"') {
            quoted_ += '"';
            ++pos_;
            continue;
          }
          break;
        }
        if (c == '\n') ++line_;
        quoted_ += c;
        if (static_cast<qsizetype>(quoted_.size() - offset) > kMaxCellBytes) return CellTooLong(column, error);
      }
      cell->Size = static_cast<qsizetype>(quoted_.size() - offset);
      cell->Ascii = std::all_of(quoted_.begin() + static_cast<std::ptrdiff_t>(offset), quoted_.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x80; });
      while (pos_ < size_ && IsSpace(bytes_[pos_])) ++pos_;
      if (!AtCellEnd()) {
        *error = TMessages::tr("line %1, column %2: text after the closing quote of the cell").arg(line_).arg(column);
        return false;
      }
      return true;
    }
    const qsizetype start = pos_;
    unsigned char high = 0;
    while (pos_ < size_) {
      const char c = bytes_[pos_];
      if (!special_[static_cast<unsigned char>(c)]) {
        high |= static_cast<unsigned char>(c);
        ++pos_;
        continue;
      }
      if (c == separator_ || c == '\n') break;
      if (c == '\r') {
        if (pos_ + 1 < size_ && bytes_[pos_ + 1] == '\n') {
          ++pos_;  // the CR of a CRLF: the LF ends the cell
          break;
        }
        *error = TMessages::tr("line %1, column %2: a CR (carriage return) without an LF after it; lines end with "
                                "LF or CRLF")
                     .arg(line_)
                     .arg(column);
        return false;
      }
      *error = TMessages::tr("line %1, column %2: a quote inside a cell that does not start with one")
                   .arg(line_)
                   .arg(column);
      return false;
    }
    qsizetype end = pos_;
    // The loop passed over the CR of a CRLF; it is not part of the cell.
    if (end > start && end < size_ && bytes_[end] == '\n' && bytes_[end - 1] == '\r') --end;
    while (end > start && IsSpace(bytes_[end - 1])) --end;
    if (end - start > kMaxCellBytes) return CellTooLong(column, error);
    cell->Data = bytes_ + start;
    cell->Size = end - start;
    cell->Ascii = (high & 0x80) == 0;
    return true;
  }

  bool CellTooLong(int column, QString* error) const {
    *error = TMessages::tr("line %1, column %2: the cell has more than %3 bytes; a cell holds a name of at most %4 "
                            "characters or a number")
                 .arg(line_)
                 .arg(column)
                 .arg(kMaxCellBytes)
                 .arg(TableLimits::MaxNameLength);
    return false;
  }

  const char* bytes_;
  qsizetype size_;
  qsizetype pos_;
  char separator_;
  int line_ = 1;
  std::array<bool, 256> special_{};
  std::string quoted_;  // the bytes of the record's quoted cells, one after another
};

// The separator of the header line: tab before semicolon before comma, outside quotes.
char DetectSeparator(const QByteArray& bytes, qsizetype start) {
  bool quoted = false, content = false, semicolon = false;
  for (qsizetype i = start; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '"')
      quoted = !quoted;
    else if (quoted)
      continue;
    else if (c == '\t')
      return '\t';
    else if (c == '\n' && content)
      break;
    else if (c == ';')
      semicolon = true;
    content = content || (c != '\n' && c != '\r' && c != ' ');
  }
  return semicolon ? ';' : ',';
}

// What a column holds.
// Ignored: a trailing column without a header (a spreadsheet's ";;" or trailing tab),
// whose cells must be empty.
enum class TColumnKind { Temperature, Phase, PhaseAmount, Component, Ignored };
enum class TBasis { Mol, Mass };
// How a number of the column is written: per cent, a fraction 0 ... 1, an amount in
// any unit (normalised per temperature), or a temperature in °C or K.
enum class TScale { Percent, Fraction, Amount, Celsius, Kelvin };

struct TColumn {
  QString Header;  // as written
  TColumnKind Kind = TColumnKind::Phase;
  TBasis Basis = TBasis::Mol;
  TScale Scale = TScale::Percent;
  int Component = -1;  // index into TTable::Components
};

struct TWord {
  const char* Text;
  TColumnKind Kind;
  TBasis Basis;
  TScale Scale;
};
// The headers of whole columns, and the prefixes of a component's column ("mol%(" C ")").
constexpr std::array<TWord, 9> kWords = {{
    {"T_C", TColumnKind::Temperature, TBasis::Mol, TScale::Celsius},
    {"T_K", TColumnKind::Temperature, TBasis::Mol, TScale::Kelvin},
    {"phase", TColumnKind::Phase, TBasis::Mol, TScale::Percent},
    {"mol%", TColumnKind::PhaseAmount, TBasis::Mol, TScale::Percent},
    {"mass%", TColumnKind::PhaseAmount, TBasis::Mass, TScale::Percent},
    {"mol_frac", TColumnKind::PhaseAmount, TBasis::Mol, TScale::Fraction},
    {"mass_frac", TColumnKind::PhaseAmount, TBasis::Mass, TScale::Fraction},
    {"mol", TColumnKind::PhaseAmount, TBasis::Mol, TScale::Amount},
    {"mass", TColumnKind::PhaseAmount, TBasis::Mass, TScale::Amount},
}};
constexpr std::array<TWord, 4> kComponentWords = {{
    {"mol%(", TColumnKind::Component, TBasis::Mol, TScale::Percent},
    {"mass%(", TColumnKind::Component, TBasis::Mass, TScale::Percent},
    {"x(", TColumnKind::Component, TBasis::Mol, TScale::Fraction},
    {"w(", TColumnKind::Component, TBasis::Mass, TScale::Fraction},
}};

// The column a header names, or nothing for an unknown header. Case does not matter
// ("Phase", "t_c", "MOL%(SiO2)"); *component is set for a component column, spelt as
// the header spells it.
std::optional<TColumn> ClassifyHeader(const QString& header, QString* component) {
  for (const TWord& w : kWords)
    if (header.compare(QLatin1String(w.Text), Qt::CaseInsensitive) == 0)
      return TColumn{header, w.Kind, w.Basis, w.Scale, -1};
  for (const TWord& w : kComponentWords) {
    const QLatin1String prefix(w.Text);
    if (header.startsWith(prefix, Qt::CaseInsensitive) && header.endsWith(QLatin1Char(')'))) {
      *component = header.mid(prefix.size(), header.size() - prefix.size() - 1).trimmed();
      return TColumn{header, w.Kind, w.Basis, w.Scale, -1};
    }
  }
  return std::nullopt;
}

// The header folded for a near match: lower case, without spaces, "_", "-" and ".".
QString FoldedHeader(const QString& header) {
  QString folded;
  for (const QChar c : header.toCaseFolded())
    if (!c.isSpace() && c != QLatin1Char('_') && c != QLatin1Char('-') && c != QLatin1Char('.')) folded += c;
  return folded;
}

// Levenshtein distance, counted in UTF-16 units (headers are short).
qsizetype EditDistance(const QString& a, const QString& b) {
  std::vector<qsizetype> row(static_cast<std::size_t>(b.size()) + 1);
  for (qsizetype j = 0; j <= b.size(); ++j) row[static_cast<std::size_t>(j)] = j;
  for (qsizetype i = 1; i <= a.size(); ++i) {
    qsizetype diagonal = row[0];
    row[0] = i;
    for (qsizetype j = 1; j <= b.size(); ++j) {
      const qsizetype above = row[static_cast<std::size_t>(j)];
      row[static_cast<std::size_t>(j)] = std::min({above + 1, row[static_cast<std::size_t>(j - 1)] + 1,
                                                    diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[static_cast<std::size_t>(b.size())];
}

// The known header nearest to an unknown one, or nothing when none is near: the same
// once case, spaces, "_", "-" and "." are left aside ("mol %", "Tc", "mass-frac"),
// else at most 2 edits away in lower case (1 for a header of 3 characters or fewer).
// A header "P(C)" is matched by its prefix "P(" and keeps its component. Only short
// texts are compared (a cell may hold 1024 bytes): the known words have at most 9
// characters.
QString NearestHeader(const QString& header) {
  const qsizetype open = header.indexOf(QLatin1Char('('));
  const bool component = open > 0 && header.endsWith(QLatin1Char(')'));
  // What is compared, and the known words it is compared with.
  const QString compared = component ? header.left(open + 1) : header;
  const auto& words = component ? std::vector<TWord>(kComponentWords.begin(), kComponentWords.end())
                                : std::vector<TWord>(kWords.begin(), kWords.end());
  auto suggestion = [&](const TWord& w) {
    return QLatin1String(w.Text) + (component ? header.mid(open + 1) : QString());
  };
  if (compared.size() > 20) return {};
  const QString folded = FoldedHeader(compared);
  for (const TWord& w : words)
    if (!folded.isEmpty() && FoldedHeader(QLatin1String(w.Text)) == folded) return suggestion(w);
  const QString lower = compared.toCaseFolded();
  const qsizetype allowed = lower.size() <= 3 ? 1 : 2;
  const TWord* best = nullptr;
  qsizetype bestDistance = allowed + 1;
  for (const TWord& w : words) {
    const qsizetype d = EditDistance(lower, QString(QLatin1String(w.Text)).toCaseFolded());
    if (d < bestDistance) best = &w, bestDistance = d;
  }
  return best ? suggestion(*best) : QString();
}

// What is wrong with a name, or nothing: control characters (a quoted cell may hold
// a line break) and more than MaxNameLength code points.
QString NameProblem(const QString& name) {
  for (const QChar c : name)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      return TMessages::tr("the name holds a control character (U+%1)").arg(c.unicode(), 4, 16, QLatin1Char('0'));
  const qsizetype length = name.toUcs4().size();
  if (length > TableLimits::MaxNameLength)
    return TMessages::tr("the name has %1 characters; it holds at most %2")
        .arg(length)
        .arg(TableLimits::MaxNameLength);
  return {};
}

// What a cell's text is as a number.
enum class TNumberRead { Read, NotANumber, OutOfRange };

// The number ASCII text holds: an optional sign, digits with an optional decimal point
// ("." or, when allowed, ","), an optional exponent; finite.
TNumberRead ReadNumber(QByteArrayView text, bool commaDecimal, double* value) {
  const char* s = text.data();
  const qsizetype n = text.size();
  qsizetype i = 0;
  auto digit = [&](qsizetype k) { return k < n && s[k] >= '0' && s[k] <= '9'; };
  bool plus = false, comma = false, digits = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) plus = s[i++] == '+';
  while (digit(i)) ++i, digits = true;
  if (i < n && (s[i] == '.' || (commaDecimal && s[i] == ','))) {
    comma = s[i++] == ',';
    while (digit(i)) ++i, digits = true;
  }
  if (digits && i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digit(i)) digits = false;
    while (digit(i)) ++i;
  }
  if (!digits || i != n) return TNumberRead::NotANumber;
  // std::from_chars takes no leading "+" and only "." for the decimal point.
  const char* begin = s + (plus ? 1 : 0);
  const char* end = s + n;
  std::array<char, kMaxCellBytes> copy;
  if (comma) {
    const auto last = std::copy(begin, end, copy.begin());
    std::replace(copy.begin(), last, ',', '.');
    begin = copy.data();
    end = copy.data() + (last - copy.begin());
  }
  double read = 0;
  const auto result = std::from_chars(begin, end, read);
  if (result.ec != std::errc() || !std::isfinite(read)) return TNumberRead::OutOfRange;
  *value = read + 0.0;  // no negative zero
  return TNumberRead::Read;
}

// Why the text's lines cannot be told apart, or nothing: a text without LF whose lines
// end with another character (a CR alone, as classic Mac OS wrote text, or a Unicode
// line end).
QString LineEndProblem(const QByteArray& bytes) {
  if (bytes.contains('\n')) return {};
  struct TLineEnd {
    const char* Bytes;
    const char* Name;
  };
  static constexpr std::array<TLineEnd, 4> kOthers = {{
      {"\r", QT_TRANSLATE_NOOP("Messages", "CR (carriage return) alone, as classic Mac OS wrote text")},
      {"\xE2\x80\xA8", QT_TRANSLATE_NOOP("Messages", "U+2028 (line separator)")},
      {"\xE2\x80\xA9", QT_TRANSLATE_NOOP("Messages", "U+2029 (paragraph separator)")},
      {"\xC2\x85", QT_TRANSLATE_NOOP("Messages", "U+0085 (next line)")},
  }};
  for (const TLineEnd& end : kOthers)
    if (bytes.contains(end.Bytes))
      return TMessages::tr("the lines end with %1; this program reads lines that end with LF or CRLF")
          .arg(TMessages::tr(end.Name));
  return {};
}

class TReader {
 public:
  TReader(const QByteArray& bytes, const QString& fileName)
      : bytes_(bytes), file_(QDir::toNativeSeparators(fileName)) {}

  TTableResult Read();

 private:
  TTableResult Refuse(const QString& what) const { return {std::nullopt, file_ + QStringLiteral(": ") + what}; }
  // "line L, column C (header "x"): what" for a cell below the header.
  QString AtCell(const TCell& cell, std::size_t column, const QString& what) const {
    return TMessages::tr("line %1, column %2 (header %3): %4")
        .arg(cell.Line)
        .arg(column + 1)
        .arg(QuotedText(columns_[column].Header), what);
  }
  static QString AtHeader(const TCell& cell, std::size_t column, const QString& what) {
    return TMessages::tr("line %1, column %2: %3").arg(cell.Line).arg(column + 1).arg(what);
  }
  // The cell's text, or a message when its bytes are not UTF-8.
  static std::optional<QString> Decode(const TCell& cell, QString* problem) {
    const qsizetype bad = FirstBadUtf8(cell.Bytes());
    if (bad >= 0) {
      *problem = TMessages::tr("not UTF-8 text (byte 0x%1); save the file as UTF-8")
                     .arg(static_cast<unsigned char>(cell.Data[bad]), 2, 16, QLatin1Char('0'));
      return std::nullopt;
    }
    // Spaces and line breaks around a cell are not part of it, inside quotes too.
    return Utf8Text(cell.Data, cell.Size).trimmed();
  }
  // The index of the phase named by ASCII text in table_.Phases, or -1.
  int KnownPhase(QByteArrayView text) const {
    for (std::size_t p = 0; p < phaseBytes_.size(); ++p)
      if (phaseBytes_[p] == text) return static_cast<int>(p);
    return -1;
  }

  bool ReadHeader(const std::vector<TCell>& cells, QString* error);
  bool ReadRow(const std::vector<TCell>& cells, QString* error);

  const QByteArray& bytes_;
  QString file_;
  char separator_ = ',';
  std::vector<TColumn> columns_;  // the header's columns, the ignored ones last
  std::size_t knownColumns_ = 0;  // the columns before the ignored ones
  std::size_t headerCells_ = 0;   // the header's cells less the empty ones at its end
  TTable table_;
  std::vector<QByteArray> phaseBytes_;    // table_.Phases in UTF-8, to match cells without decoding them
  std::map<double, std::size_t> states_;  // °C to the index into table_.States
  // The temperature of the row before and its index into table_.States (rows of one
  // temperature mostly follow each other).
  std::optional<std::pair<double, std::size_t>> lastState_;
  // For each state, the line of each phase's row (by index into table_.Phases; 0 for
  // none yet): a phase twice at one temperature.
  std::vector<std::array<int, TableLimits::MaxPhases>> phaseLines_;
};

bool TReader::ReadHeader(const std::vector<TCell>& cells, QString* error) {
  using namespace TableLimits;
  // The column that gave each quantity first, to refuse a second one: "T", "phase",
  // "amount mol", "component mass SiO2".
  // What each column gives, by key: the column (0-based) and its header as written.
  // (columns_ holds the known columns only, so a column's index does not reach it while
  // an unknown one stands before.)
  std::map<QString, std::pair<std::size_t, QString>> given;
  std::vector<std::array<bool, 2>> componentBases;  // mol, mass given, per component
  std::vector<std::size_t> componentColumn;         // the first column of each component
  // Empty cells at the end of the header name no column: their columns are ignored
  // (ReadRow requires them empty). The first cell is never such a cell.
  std::size_t used = cells.size();
  while (used > 1 && Utf8Text(cells[used - 1].Data, cells[used - 1].Size).trimmed().isEmpty()) --used;
  headerCells_ = used;
  // Past kMaxColumns the caller refuses the header.
  used = std::min(used, kMaxColumns);
  // Unknown headers are all named in one message, with the known header nearest to each.
  struct TUnknown {
    std::size_t Column;
    QString Text, Nearest;
  };
  std::vector<TUnknown> unknown;
  auto unknownMessage = [&] {
    if (unknown.size() == 1) {
      const TUnknown& u = unknown.front();
      return AtHeader(cells[u.Column], u.Column,
                      u.Nearest.isEmpty()
                          ? TMessages::tr("unknown column %1; a column is T_C, T_K, phase, mol%, mass%, mol_frac, "
                                          "mass_frac, mol, mass, or mol%(C), mass%(C), x(C), w(C) for a component C")
                                .arg(QuotedText(u.Text))
                          : TMessages::tr("unknown column %1 (did you mean %2?); a column is T_C, T_K, phase, mol%, "
                                          "mass%, mol_frac, mass_frac, mol, mass, or mol%(C), mass%(C), x(C), w(C) "
                                          "for a component C")
                                .arg(QuotedText(u.Text), QuotedText(u.Nearest)));
    }
    QStringList items;
    for (const TUnknown& u : unknown)
      items << (u.Nearest.isEmpty() ? TMessages::tr("column %1 %2").arg(u.Column + 1).arg(QuotedText(u.Text))
                                    : TMessages::tr("column %1 %2 (did you mean %3?)")
                                          .arg(u.Column + 1)
                                          .arg(QuotedText(u.Text), QuotedText(u.Nearest)));
    return TMessages::tr("line %1: %2 unknown columns: %3; a column is T_C, T_K, phase, mol%, mass%, mol_frac, "
                         "mass_frac, mol, mass, or mol%(C), mass%(C), x(C), w(C) for a component C")
        .arg(cells.front().Line)
        .arg(unknown.size())
        .arg(items.join(QStringLiteral(", ")));
  };
  for (std::size_t c = 0; c < used; ++c) {
    // An unknown column named before the problem is the first thing to say.
    auto fail = [&](const QString& what) {
      *error = unknown.empty() ? AtHeader(cells[c], c, what) : unknownMessage();
      return false;
    };
    QString problem;
    const std::optional<QString> text = Decode(cells[c], &problem);
    if (!text) return fail(problem);
    if (text->isEmpty()) return fail(TMessages::tr("the header cell is empty"));
    QString component;
    std::optional<TColumn> column = ClassifyHeader(*text, &component);
    if (!column) {
      unknown.push_back({c, *text, NearestHeader(*text)});
      continue;
    }
    QString key;
    switch (column->Kind) {
      case TColumnKind::Temperature:
        key = QStringLiteral("T");
        break;
      case TColumnKind::Phase:
        key = QStringLiteral("phase");
        break;
      case TColumnKind::PhaseAmount:
        key = QStringLiteral("amount %1").arg(int(column->Basis));
        break;
      case TColumnKind::Component: {
        if (component.isEmpty()) return fail(TMessages::tr("column %1 names no component").arg(QuotedText(*text)));
        const QString nameProblem = NameProblem(component);
        if (!nameProblem.isEmpty()) return fail(TMessages::tr("component %1: %2").arg(QuotedText(component), nameProblem));
        key = QStringLiteral("component %1 %2").arg(int(column->Basis)).arg(component);
        break;
      }
      case TColumnKind::Ignored: {  // ClassifyHeader gives no such column
        break;
      }
    }
    if (const auto it = given.find(key); it != given.end())
      return fail(TMessages::tr("column %1 gives the same as column %2 %3")
                      .arg(QuotedText(*text))
                      .arg(it->second.first + 1)
                      .arg(QuotedText(it->second.second)));
    given.emplace(key, std::make_pair(c, *text));
    if (column->Kind == TColumnKind::Component) {
      auto found = std::find(table_.Components.begin(), table_.Components.end(), component);
      if (found == table_.Components.end()) {
        if (static_cast<int>(table_.Components.size()) == MaxComponents)
          return fail(TMessages::tr("a %1 component %2; a table holds at most %3 components")
                          .arg(Ordinal(MaxComponents + 1), QuotedText(component))
                          .arg(MaxComponents));
        table_.Components.push_back(component);
        componentBases.push_back({false, false});
        componentColumn.push_back(c);
        table_.ComponentWhere.push_back(
            TMessages::tr("line %1, column %2 (header %3)").arg(cells[c].Line).arg(c + 1).arg(QuotedText(*text)));
        found = table_.Components.end() - 1;
      }
      column->Component = static_cast<int>(found - table_.Components.begin());
      componentBases[static_cast<std::size_t>(column->Component)][column->Basis == TBasis::Mol ? 0 : 1] = true;
      (column->Basis == TBasis::Mol ? table_.ComponentMol : table_.ComponentMass) = true;
    } else if (column->Kind == TColumnKind::PhaseAmount) {
      (column->Basis == TBasis::Mol ? table_.PhaseMol : table_.PhaseMass) = true;
    }
    columns_.push_back(*column);
  }
  if (!unknown.empty()) {
    *error = unknownMessage();
    return false;
  }
  knownColumns_ = columns_.size();
  for (std::size_t c = used; c < cells.size(); ++c)
    columns_.push_back(TColumn{QString(), TColumnKind::Ignored, TBasis::Mol, TScale::Percent, -1});
  const int line = cells.front().Line;
  auto missing = [&](const QString& what) {
    *error = TMessages::tr("line %1: %2").arg(line).arg(what);
    return false;
  };
  if (!given.count(QStringLiteral("T"))) return missing(TMessages::tr("no temperature column (T_C or T_K)"));
  if (!given.count(QStringLiteral("phase"))) return missing(TMessages::tr("no \"phase\" column"));
  if (!table_.PhaseMol && !table_.PhaseMass)
    return missing(TMessages::tr("no column of the phases' amounts (mol%, mass%, mol_frac, mass_frac, mol or mass)"));
  if (table_.Components.empty())
    return missing(TMessages::tr("no component column (mol%(C), mass%(C), x(C) or w(C))"));
  // A basis is given for every component or for none: the conversion of a phase's
  // shares needs all of them in one basis.
  for (std::size_t j = 0; j < table_.Components.size(); ++j) {
    const bool mol = componentBases[j][0], mass = componentBases[j][1];
    if ((table_.ComponentMol && !mol) || (table_.ComponentMass && !mass)) {
      const std::size_t c = componentColumn[j];
      *error = AtHeader(cells[c], c,
                        (mol ? TMessages::tr("component %1 is given in mol but not in mass; the table gives every "
                                             "component in the same bases")
                             : TMessages::tr("component %1 is given in mass but not in mol; the table gives every "
                                             "component in the same bases"))
                            .arg(QuotedText(table_.Components[j])));
      return false;
    }
  }
  return true;
}

// Spaces and line breaks around ASCII text (QString::trimmed's for these characters).
QByteArrayView TrimmedAscii(QByteArrayView text) {
  const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  qsizetype begin = 0, end = text.size();
  while (begin < end && space(text[begin])) ++begin;
  while (end > begin && space(text[end - 1])) --end;
  return text.sliced(begin, end - begin);
}

bool TReader::ReadRow(const std::vector<TCell>& cells, QString* error) {
  using namespace TableLimits;
  if (cells.size() < knownColumns_) {
    const std::size_t c = cells.size();
    *error = TMessages::tr("line %1, column %2 (header %3): the row ends before this column")
                 .arg(cells.back().Line)
                 .arg(c + 1)
                 .arg(QuotedText(columns_[c].Header));
    return false;
  }
  TTablePhase phase;
  phase.Line = cells.front().Line;
  if (table_.ComponentMol) phase.ComponentMol.assign(table_.Components.size(), 0.0);
  if (table_.ComponentMass) phase.ComponentMass.assign(table_.Components.size(), 0.0);
  std::size_t state = 0;
  std::size_t phaseColumn = 0;
  int phaseIndex = -1;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const TColumn& column = columns_[c];
    auto fail = [&](const QString& what) {
      *error = AtCell(cells[c], c, what);
      return false;
    };
    // An ASCII cell is read from its bytes; any other is decoded (and trimmed of
    // Unicode spaces) first. Its text as a QString is made only for a name or a message.
    QByteArrayView ascii;
    QString decoded;
    if (cells[c].Ascii) {
      ascii = TrimmedAscii(cells[c].Bytes());
    } else {
      QString problem;
      std::optional<QString> text = Decode(cells[c], &problem);
      if (!text) return fail(problem);
      decoded = std::move(*text);
    }
    const bool isAscii = cells[c].Ascii;
    const auto text = [&] { return isAscii ? QString::fromLatin1(ascii) : decoded; };
    const bool empty = isAscii ? ascii.isEmpty() : decoded.isEmpty();
    if (column.Kind == TColumnKind::Ignored) {
      if (empty) continue;
      *error = AtHeader(cells[c], c,
                        TMessages::tr("%1 stands in a column without a header; name the column or leave its cells "
                                      "empty")
                            .arg(QuotedText(text())));
      return false;
    }
    if (empty) {
      if (column.Kind == TColumnKind::Component) continue;  // an empty component cell means 0
      return fail(TMessages::tr("the cell is empty; only a component's cell may be empty (it means 0)"));
    }
    if (column.Kind == TColumnKind::Phase) {
      // A name seen before was checked then.
      phaseIndex = isAscii ? KnownPhase(ascii) : -1;
      if (phaseIndex < 0) {
        const QString name = text();
        const QString nameProblem = NameProblem(name);
        if (!nameProblem.isEmpty()) return fail(nameProblem);
        const auto found = std::find(table_.Phases.begin(), table_.Phases.end(), name);
        if (found == table_.Phases.end()) {
          if (static_cast<int>(table_.Phases.size()) == MaxPhases)
            return fail(TMessages::tr("a %1 phase %2; a table holds at most %3 phases")
                            .arg(Ordinal(MaxPhases + 1), QuotedText(name))
                            .arg(MaxPhases));
          table_.Phases.push_back(name);
          phaseBytes_.push_back(name.toUtf8());
        }
        phaseIndex = static_cast<int>(std::find(table_.Phases.begin(), table_.Phases.end(), name) -
                                      table_.Phases.begin());
      }
      phase.Name = table_.Phases[static_cast<std::size_t>(phaseIndex)];
      phaseColumn = c;
      continue;
    }
    double value = 0;
    // Text that is not ASCII once trimmed is no number.
    const TNumberRead read = isAscii ? ReadNumber(ascii, separator_ != ',', &value)
                             : std::all_of(decoded.begin(), decoded.end(), [](QChar q) { return q.unicode() < 0x80; })
                                 ? ReadNumber(decoded.toLatin1(), separator_ != ',', &value)
                                 : TNumberRead::NotANumber;
    if (read == TNumberRead::NotANumber) return fail(TMessages::tr("%1 is not a number").arg(QuotedText(text())));
    if (read == TNumberRead::OutOfRange)
      return fail(TMessages::tr("%1 is too large or too small a number").arg(QuotedText(text())));
    switch (column.Scale) {
      case TScale::Percent:
        if (!(value >= 0 && value <= 100))
          return fail(
              TMessages::tr("%1 is out of range; a share lies from 0 to 100 (per cent)").arg(QuotedText(text())));
        break;
      case TScale::Fraction:
        if (!(value >= 0 && value <= 1))
          return fail(TMessages::tr("%1 is out of range; a fraction lies from 0 to 1").arg(QuotedText(text())));
        value *= 100;
        break;
      case TScale::Amount:
        if (!(value >= 0)) return fail(TMessages::tr("%1 is out of range; an amount is 0 or more").arg(QuotedText(text())));
        break;
      case TScale::Celsius:
      case TScale::Kelvin: {
        using namespace DataSetLimits;
        if (column.Scale == TScale::Kelvin) value = std::round((value - 273.15) * 1e6) / 1e6 + 0.0;
        if (!(value >= MinTemperature && value <= MaxTemperature))
          return fail(column.Scale == TScale::Kelvin
                          ? TMessages::tr("%1 is out of range; a temperature lies from %2 to %3 K (%4 to %5 °C)")
                                .arg(QuotedText(text()), NumberText(std::round((MinTemperature + 273.15) * 100) / 100),
                                     NumberText(std::round((MaxTemperature + 273.15) * 100) / 100))
                                .arg(MinTemperature)
                                .arg(MaxTemperature)
                          : TMessages::tr("%1 is out of range; a temperature lies from %2 to %3 °C")
                                .arg(QuotedText(text()))
                                .arg(MinTemperature)
                                .arg(MaxTemperature));
        if (!lastState_ || lastState_->first != value) {
          auto it = states_.find(value);
          if (it == states_.end()) {
            if (static_cast<int>(table_.States.size()) == MaxTemperatures)
              return fail(TMessages::tr("a %1 temperature (%2 °C); a table holds at most %3 temperatures")
                              .arg(Ordinal(MaxTemperatures + 1), NumberText(value))
                              .arg(MaxTemperatures));
            it = states_.emplace(value, table_.States.size()).first;
            table_.States.push_back({value, {}});
            phaseLines_.emplace_back();
            phaseLines_.back().fill(0);
          }
          lastState_.emplace(value, it->second);
        }
        state = lastState_->second;
        continue;
      }
    }
    if (column.Kind == TColumnKind::PhaseAmount)
      (column.Basis == TBasis::Mol ? phase.Mol : phase.Mass) = value;
    else
      (column.Basis == TBasis::Mol ? phase.ComponentMol
                                   : phase.ComponentMass)[static_cast<std::size_t>(column.Component)] = value;
  }
  // Every row has a phase: the header has its column, and its cell is never empty.
  int& seen = phaseLines_[state][static_cast<std::size_t>(phaseIndex)];
  if (seen != 0) {
    *error = AtCell(cells[phaseColumn], phaseColumn,
                    TMessages::tr("phase %1 is given twice at %2 °C (lines %3 and %4)")
                        .arg(QuotedText(phase.Name), NumberText(table_.States[state].Temperature))
                        .arg(seen)
                        .arg(phase.Line));
    return false;
  }
  seen = phase.Line;
  table_.States[state].Phases.push_back(std::move(phase));
  return true;
}

TTableResult TReader::Read() {
  const qsizetype start = bytes_.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  // Nothing but spaces and line ends (QByteArray::trimmed's) is an empty file.
  if (std::all_of(bytes_.begin() + start, bytes_.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }))
    return Refuse(TMessages::tr("the file is empty"));
  if (const QString problem = LineEndProblem(bytes_); !problem.isEmpty()) return Refuse(problem);
  separator_ = DetectSeparator(bytes_, start);
  TTokenizer tokenizer(bytes_, start, separator_);
  std::vector<TCell> cells;
  QString error;
  bool more = false;
  if (!tokenizer.Next(&cells, kMaxHeaderCells, &more, &error))
    return Refuse(error.isEmpty() ? TMessages::tr("the file is empty") : error);
  if (!ReadHeader(cells, &error)) return Refuse(error);
  if (more || headerCells_ > kMaxColumns)
    return Refuse(TMessages::tr("line %1, column %2: a %3 column; a table has at most %4 (the temperature, the "
                                 "phase, an amount in each basis and %5 components in each basis)")
                      .arg(cells.back().Line)
                      .arg(kMaxColumns + 1)
                      .arg(Ordinal(kMaxColumns + 1))
                      .arg(kMaxColumns)
                      .arg(TableLimits::MaxComponents));
  const int headerLine = cells.front().Line;
  while (tokenizer.Next(&cells, columns_.size(), &more, &error)) {
    if (more) {
      // The cells past the header's columns are not read: the row is refused here.
      return Refuse(TMessages::tr("line %1, column %2: a cell past the header's %3 columns")
                        .arg(cells.back().Line)
                        .arg(columns_.size() + 1)
                        .arg(columns_.size()));
    }
    if (!ReadRow(cells, &error)) return Refuse(error);
  }
  if (!error.isEmpty()) return Refuse(error);
  if (table_.States.empty()) return Refuse(TMessages::tr("line %1: no rows below the header").arg(headerLine));

  // Amounts in any unit become per cent of their temperature's sum; the largest
  // divides first, so that the sum of finite amounts stays finite.
  const bool molAmount = std::any_of(columns_.begin(), columns_.end(), [](const TColumn& c) {
    return c.Kind == TColumnKind::PhaseAmount && c.Basis == TBasis::Mol && c.Scale == TScale::Amount;
  });
  const bool massAmount = std::any_of(columns_.begin(), columns_.end(), [](const TColumn& c) {
    return c.Kind == TColumnKind::PhaseAmount && c.Basis == TBasis::Mass && c.Scale == TScale::Amount;
  });
  for (TTableState& state : table_.States) {
    for (double TTablePhase::*amount : {&TTablePhase::Mol, &TTablePhase::Mass}) {
      if (!(amount == &TTablePhase::Mol ? molAmount : massAmount)) continue;
      double largest = 0, sum = 0;
      for (const TTablePhase& p : state.Phases) largest = std::max(largest, p.*amount);
      if (largest > 0)
        for (const TTablePhase& p : state.Phases) sum += p.*amount / largest;
      for (TTablePhase& p : state.Phases) p.*amount = largest > 0 ? 100.0 * (p.*amount / largest) / sum : 0.0;
    }
  }
  std::sort(table_.States.begin(), table_.States.end(),
            [](const TTableState& a, const TTableState& b) { return a.Temperature < b.Temperature; });
  return {std::move(table_), {}};
}

}  // namespace

TTableResult ParseTableText(const QByteArray& bytes, const QString& fileName) {
  if (const QString problem = SizeProblem(TDataKind::Table, bytes.size(), fileName); !problem.isEmpty())
    return {std::nullopt, problem};
  return ReadTableText(bytes, fileName);
}

TTableResult ReadTableText(const QByteArray& bytes, const QString& fileName) { return TReader(bytes, fileName).Read(); }
