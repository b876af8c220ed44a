#include "dataset/MageminCsv.h"

#include "dataset/ExportSeries.h"
#include "dataset/Messages.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>

namespace {

// One cell: its bytes without quotes and surrounding spaces, and its line. The bytes are
// a view into the text, or for a quoted cell into the reader's copy of the cell, which
// lasts until the reader reads the next record.
struct TCsvCell {
  QByteArrayView Bytes;
  int Line = 0;
};

// The first of the bytes [p, end) that ends a plain run of an unquoted cell (a comma, a
// quote, CR or LF), or end. All four lie below '-' (0x2D), as do few bytes of a number, so
// the scan looks for a byte below 0x2D eight bytes at a time: (x - 0x2D × 0x01...01) & ~x
// & 0x80...80 sets the top bit of the lowest such byte of x (higher bits may be set
// falsely, by a borrow, but the lowest is always exact), then looks at that byte.
const char* PlainRunEnd(const char* p, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kTops = 0x8080808080808080;
  constexpr unsigned char kBelow = 0x2D;
  for (;;) {
    if constexpr (std::endian::native == std::endian::little) {
      for (; end - p >= 8; p += 8) {
        std::uint64_t x;
        std::memcpy(&x, p, 8);
        if (const std::uint64_t low = (x - kOnes * kBelow) & ~x & kTops; low != 0) {
          p += std::countr_zero(low) / 8;
          break;
        }
      }
    }
    while (p < end && static_cast<unsigned char>(*p) >= kBelow) ++p;
    if (p == end || *p == ',' || *p == '"' || *p == '\n' || *p == '\r') return p;
    ++p;  // a blank, a plus sign: part of the cell
  }
}

// Splits comma-separated text into records, RFC 4180 quoting ("" for a quote, quoted
// line breaks), LF or CRLF line ends; empty lines are skipped.
class TCsvReader {
 public:
  TCsvReader(const QByteArray& bytes, qsizetype start)
      : end_(bytes.constData() + bytes.size()), p_(bytes.constData() + start) {}

  // The next record into *cells; false at the end or on an error (*error set).
  bool Next(std::vector<TCsvCell>* cells, QString* error) {
    while (p_ < end_) {
      cells->clear();
      quoted_.clear();
      for (;;) {
        TCsvCell cell;
        cell.Line = line_;
        if (!ReadCell(&cell, static_cast<int>(cells->size()) + 1, error)) return false;
        cells->push_back(std::move(cell));
        if (p_ < end_ && *p_ == ',') {
          ++p_;
          continue;
        }
        if (p_ < end_) ++p_, ++line_;  // the LF
        break;
      }
      if (!(cells->size() == 1 && cells->front().Bytes.isEmpty())) return true;
    }
    cells->clear();
    return false;
  }

 private:
  bool AtLineEnd() const { return p_ < end_ && (*p_ == '\n' || (*p_ == '\r' && p_ + 1 < end_ && p_[1] == '\n')); }
  void SkipSpaces() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t')) ++p_;
  }
  bool ReadCell(TCsvCell* cell, int column, QString* error) {
    SkipSpaces();
    if (p_ < end_ && *p_ == '"') {
      ++p_;
      QByteArray& bytes = quoted_.emplace_back();
      for (;;) {
        if (p_ >= end_) {
          *error = TMessages::tr("line %1, column %2: the quoted cell is not closed").arg(cell->Line).arg(column);
          return false;
        }
        const char c = *p_++;
        if (c == '"') {
          if (p_ < end_ && *p_ == '"') {
            bytes += '"';
            ++p_;
            continue;
          }
          break;
        }
        if (c == '\n') ++line_;
        bytes += c;
      }
      cell->Bytes = bytes;
      SkipSpaces();
      if (AtLineEnd() && *p_ == '\r') ++p_;
      if (p_ < end_ && *p_ != ',' && *p_ != '\n') {
        *error = TMessages::tr("line %1, column %2: text after the closing quote of the cell").arg(line_).arg(column);
        return false;
      }
      return true;
    }
    // An unquoted cell runs to a comma, a quote (an error) or a CR or LF, whichever comes
    // first; a CR that ends no line is part of the cell.
    const char* const start = p_;
    for (;;) {
      p_ = PlainRunEnd(p_, end_);
      if (p_ < end_ && *p_ == '\r' && !AtLineEnd()) {
        ++p_;
        continue;
      }
      break;
    }
    if (p_ < end_ && *p_ == '"') {
      *error = TMessages::tr("line %1, column %2: a quote inside a cell that does not start with one")
                   .arg(line_)
                   .arg(column);
      return false;
    }
    const char* end = p_;
    while (end > start && (end[-1] == ' ' || end[-1] == '\t')) --end;
    // A view into the text, not a copy: the text outlives every cell read from it.
    cell->Bytes = QByteArrayView(start, end - start);
    if (AtLineEnd() && *p_ == '\r') ++p_;
    return true;
  }

  const char* const end_;  // of the text, which outlives the reader
  const char* p_;
  int line_ = 1;
  std::vector<QByteArray> quoted_;  // the record's quoted cells, their quotes resolved
};

enum class TKind { Point, Temperature, Pressure, Phase, AmountMol, AmountMass, ComponentMol, ComponentMass, Other };

struct TColumn {
  QString Header;
  TKind Kind = TKind::Other;
  int Component = -1;
};

// A point's number for a message: as written when it is plain visible ASCII, else quoted
// with its control characters shown (a stray CR from "\n\r" line ends, say).
QString PointText(QByteArrayView text) {
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
  return plain ? QString::fromLatin1(text) : QuotedText(QString::fromUtf8(text));
}

// A cell's number: nothing for the missing-value marks ("-", empty, NaN); *bad set for
// text that is no finite number.
std::optional<double> CellNumber(QByteArrayView text, bool* bad) {
  *bad = false;
  const qsizetype n = text.size();
  const char* const begin = text.constData();
  if (n == 0 || (n == 1 && *begin == '-') ||
      (n == 3 && (begin[0] | 0x20) == 'n' && (begin[1] | 0x20) == 'a' && (begin[2] | 0x20) == 'n'))
    return std::nullopt;
  const char* const end = begin + n;
  double value = 0;
  const auto result = std::from_chars(*begin == '+' ? begin + 1 : begin, end, value);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
    *bad = true;
    return std::nullopt;
  }
  return value + 0.0;
}

// How many distinct phase names a reader keeps checked.
constexpr std::size_t kKnownNames = 64;

class TReader {
 public:
  TReader(const QByteArray& bytes, const QString& fileName, TDataSource* source) : bytes_(bytes), source_(source) {
    data_.File = QDir::toNativeSeparators(fileName);
  }
  TDataSeriesResult Read(std::optional<double> pressure);

 private:
  TDataSeriesResult Refuse(const QString& what) const {
    return {std::nullopt, data_.File + QStringLiteral(": ") + what};
  }
  QString AtCell(const TCsvCell& cell, std::size_t c, const QString& what) const {
    return TMessages::tr("line %1, column %2 (header %3): %4")
        .arg(cell.Line)
        .arg(c + 1)
        .arg(QuotedText(columns_[c].Header), what);
  }
  bool ReadHeader(const std::vector<TCsvCell>& cells, QString* error);
  bool ReadRow(const std::vector<TCsvCell>& cells, QString* error);

  const QByteArray& bytes_;
  TDataSource* source_;
  TExport data_;
  std::vector<TColumn> columns_;
  std::map<QByteArray, std::size_t> points_;  // the point column's text to its index in data_.Points
  // The point of the row before: a point's rows follow each other, so most rows find
  // their point here without a look-up.
  QByteArray lastPoint_;
  std::size_t lastPointIndex_ = 0;
  // Phase names read so far, each checked once (a file names the same few phases in
  // row after row): the cell's bytes and the name.
  std::vector<std::pair<QByteArray, QString>> names_;
  int systemRows_ = 0, missingAmounts_ = 0, properties_ = 0;
};

bool TReader::ReadHeader(const std::vector<TCsvCell>& cells, QString* error) {
  std::map<QString, std::size_t> given;
  std::vector<std::array<bool, 2>> bases;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const QString header = QString::fromUtf8(cells[c].Bytes);
    auto fail = [&](const QString& what) {
      *error = TMessages::tr("line %1, column %2: %3").arg(cells[c].Line).arg(c + 1).arg(what);
      return false;
    };
    if (header.isEmpty()) return fail(TMessages::tr("the header cell is empty"));
    if (const auto it = given.find(header); it != given.end())
      return fail(TMessages::tr("column %1 is given twice (columns %2 and %3)")
                      .arg(QuotedText(header))
                      .arg(it->second + 1)
                      .arg(c + 1));
    given.emplace(header, c);
    TColumn column{header, TKind::Other, -1};
    static const std::map<QString, TKind> kFixed = {
        {QStringLiteral("point[#]"), TKind::Point},       {QStringLiteral("T[°C]"), TKind::Temperature},
        {QStringLiteral("P[kbar]"), TKind::Pressure},     {QStringLiteral("phase"), TKind::Phase},
        {QStringLiteral("mode[mol%]"), TKind::AmountMol}, {QStringLiteral("mode[wt%]"), TKind::AmountMass},
    };
    if (const auto fixed = kFixed.find(header); fixed != kFixed.end()) {
      column.Kind = fixed->second;
    } else if ((header.endsWith(QStringLiteral("[mol%]")) || header.endsWith(QStringLiteral("[wt%]"))) &&
               !header.startsWith(QStringLiteral("mode["))) {
      const bool mol = header.endsWith(QStringLiteral("[mol%]"));
      const QString name = header.left(header.size() - (mol ? 6 : 5)).trimmed();
      if (name.isEmpty()) return fail(TMessages::tr("column %1 names no oxide").arg(QuotedText(header)));
      if (const QString problem = ExportNameProblem(name); !problem.isEmpty()) return fail(problem);
      auto at = std::find(data_.Components.begin(), data_.Components.end(), name);
      if (at == data_.Components.end()) {
        if (static_cast<int>(data_.Components.size()) == DataSetLimits::MaxComponents)
          return fail(TMessages::tr("a 17th oxide %1; a series holds at most %2 components")
                          .arg(QuotedText(name))
                          .arg(DataSetLimits::MaxComponents));
        data_.Components.push_back(name);
        data_.ComponentWhere.push_back(
            TMessages::tr("line %1, column %2 (header %3)").arg(cells[c].Line).arg(c + 1).arg(QuotedText(header)));
        bases.push_back({false, false});
        at = data_.Components.end() - 1;
      }
      column.Component = static_cast<int>(at - data_.Components.begin());
      column.Kind = mol ? TKind::ComponentMol : TKind::ComponentMass;
      bases[static_cast<std::size_t>(column.Component)][mol ? 0 : 1] = true;
      (mol ? data_.ComponentMol : data_.ComponentMass) = true;
    } else {
      ++properties_;
    }
    if (column.Kind == TKind::AmountMol) data_.PhaseMol = true;
    if (column.Kind == TKind::AmountMass) data_.PhaseMass = true;
    columns_.push_back(column);
  }
  const int line = cells.front().Line;
  auto missing = [&](const QString& what) {
    *error = TMessages::tr("line %1: %2").arg(line).arg(what);
    return false;
  };
  for (const char* required : {"point[#]", "T[°C]", "phase"})
    if (!given.count(QString::fromUtf8(required)))
      return missing(TMessages::tr("no column %1").arg(QuotedText(QString::fromUtf8(required))));

  if (!data_.PhaseMol && !data_.PhaseMass)
    return missing(TMessages::tr("no column %1 or %2").arg(QStringLiteral("mode[mol%]"), QStringLiteral("mode[wt%]")));
  if (data_.Components.empty())
    return missing(TMessages::tr("no oxide column (such as %1 or %2)")
                       .arg(QStringLiteral("SiO2[mol%]"), QStringLiteral("SiO2[wt%]")));
  for (std::size_t j = 0; j < data_.Components.size(); ++j) {
    const bool mol = bases[j][0], mass = bases[j][1];
    if ((data_.ComponentMol && !mol) || (data_.ComponentMass && !mass))
      return missing(TMessages::tr("oxide %1 is given in %2 but not in %3; every oxide is given in the same bases")
                         .arg(QuotedText(data_.Components[j]), mol ? QStringLiteral("mol%") : QStringLiteral("wt%"),
                              mol ? QStringLiteral("wt%") : QStringLiteral("mol%")));
  }
  if (given.count(QStringLiteral("P[kbar]"))) data_.PressureUnit = QStringLiteral("kbar");
  return true;
}

bool TReader::ReadRow(const std::vector<TCsvCell>& cells, QString* error) {
  if (cells.size() != columns_.size()) {
    *error = TMessages::tr("line %1: the row has %2 cells; the header names %3 columns")
                 .arg(cells.front().Line)
                 .arg(cells.size())
                 .arg(columns_.size());
    return false;
  }
  TExportPhase phase;
  phase.Line = cells.front().Line;
  if (data_.ComponentMol) phase.ComponentMol.assign(data_.Components.size(), 0.0);
  if (data_.ComponentMass) phase.ComponentMass.assign(data_.Components.size(), 0.0);
  QByteArrayView pointText;
  double temperature = 0;
  std::optional<double> pressure;
  bool amountMissing = false;
  std::size_t temperatureColumn = 0, pressureColumn = 0;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const TColumn& column = columns_[c];
    if (column.Kind == TKind::Other) continue;  // a property: not read
    auto fail = [&](const QString& what) {
      *error = AtCell(cells[c], c, what);
      return false;
    };
    const QByteArrayView text = cells[c].Bytes;
    if (column.Kind == TKind::Phase) {
      if (text.isEmpty()) return fail(TMessages::tr("the phase's name is empty"));
      const auto known = std::find_if(names_.begin(), names_.end(), [&](const auto& n) { return n.first == text; });
      if (known != names_.end()) {
        phase.Name = known->second;
        continue;
      }
      phase.Name = QString::fromUtf8(text);
      if (const QString problem = ExportNameProblem(phase.Name); !problem.isEmpty()) return fail(problem);
      // A copy of the bytes: a quoted cell's own bytes do not outlive its row.
      if (names_.size() < kKnownNames) names_.emplace_back(QByteArray(text.constData(), text.size()), phase.Name);
      continue;
    }
    if (column.Kind == TKind::Point) {
      if (text.isEmpty()) return fail(TMessages::tr("the point's number is empty"));
      pointText = text;
      continue;
    }
    bool bad = false;
    const std::optional<double> number = CellNumber(text, &bad);
    const auto cellText = [&] { return QuotedText(QString::fromUtf8(text)); };
    if (bad) return fail(TMessages::tr("%1 is not a number").arg(cellText()));
    switch (column.Kind) {
      case TKind::Temperature:
        if (!number) return fail(TMessages::tr("the temperature is missing"));
        if (!(*number >= DataSetLimits::MinTemperature && *number <= DataSetLimits::MaxTemperature))
          return fail(TMessages::tr("%1 is out of range; a temperature lies from %2 to %3 °C")
                          .arg(cellText())
                          .arg(DataSetLimits::MinTemperature)
                          .arg(DataSetLimits::MaxTemperature));
        temperature = *number;
        temperatureColumn = c;
        break;
      case TKind::Pressure:
        pressure = number;
        pressureColumn = c;
        break;
      case TKind::AmountMol:
      case TKind::AmountMass: {
        if (!number) {
          amountMissing = true;
          break;
        }
        const std::optional<double> share = ClampedShare(*number);
        if (!share)
          return fail(TMessages::tr("%1 is out of range; a share lies from 0 to 100 (per cent)").arg(cellText()));
        (column.Kind == TKind::AmountMol ? phase.Mol : phase.Mass) = *share;
        break;
      }
      case TKind::ComponentMol:
      case TKind::ComponentMass: {
        if (!number) break;  // a missing share is 0
        const std::optional<double> share = ClampedShare(*number);
        if (!share)
          return fail(TMessages::tr("%1 is out of range; a share lies from 0 to 100 (per cent)").arg(cellText()));
        (column.Kind == TKind::ComponentMol ? phase.ComponentMol
                                            : phase.ComponentMass)[static_cast<std::size_t>(column.Component)] = *share;
        break;
      }
      default:
        break;
    }
  }
  // The point: its rows agree on temperature and pressure.
  bool added = false;
  if (!(pointText == lastPoint_) || data_.Points.empty()) {
    // A copy of the bytes: a quoted cell's own bytes do not outlive its row.
    lastPoint_ = QByteArray(pointText.constData(), pointText.size());
    const auto [at, fresh] = points_.emplace(lastPoint_, data_.Points.size());
    lastPointIndex_ = at->second;
    added = fresh;
  }
  if (added) {
    TExportPoint point;
    point.Line = phase.Line;
    point.Temperature = temperature;
    point.Pressure = pressure;
    data_.Points.push_back(point);
  } else {
    const TExportPoint& point = data_.Points[lastPointIndex_];
    if (point.Temperature != temperature) {
      *error = AtCell(cells[temperatureColumn], temperatureColumn,
                      TMessages::tr("point %1 is at %2 °C on line %3 and at %4 °C here; a point has one temperature")
                          .arg(PointText(pointText), ExportNumberText(point.Temperature))
                          .arg(point.Line)
                          .arg(ExportNumberText(temperature)));
      return false;
    }
    if (point.Pressure != pressure) {
      *error = AtCell(cells[pressureColumn], pressureColumn,
                      TMessages::tr("point %1 is at another pressure on line %2; a point has one pressure")
                          .arg(PointText(pointText))
                          .arg(point.Line));
      return false;
    }
  }
  if (phase.Name == QLatin1String("system")) {
    ++systemRows_;
    return true;
  }
  if (amountMissing) {
    ++missingAmounts_;
    return true;
  }
  data_.Points[lastPointIndex_].Phases.push_back(std::move(phase));
  return true;
}

TDataSeriesResult TReader::Read(std::optional<double> pressure) {
  if (bytes_.size() > ExportLimits::MaxExportBytes)
    return Refuse(TMessages::tr("the file is larger than %1 MiB (%2 bytes)")
                      .arg(ExportLimits::MaxExportBytes >> 20)
                      .arg(bytes_.size()));
  if (const qsizetype bad = FirstBadUtf8(bytes_); bad >= 0)
    return Refuse(TMessages::tr("line %1: not UTF-8 text (byte 0x%2)")
                      .arg(bytes_.left(bad).count('\n') + 1)
                      .arg(static_cast<unsigned char>(bytes_[bad]), 2, 16, QLatin1Char('0')));
  const qsizetype start = bytes_.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  TCsvReader reader(bytes_, start);
  std::vector<TCsvCell> cells;
  QString error;
  if (!reader.Next(&cells, &error)) return Refuse(error.isEmpty() ? TMessages::tr("the file is empty") : error);
  if (!ReadHeader(cells, &error)) return Refuse(error);
  const int headerLine = cells.front().Line;
  while (reader.Next(&cells, &error))
    if (!ReadRow(cells, &error)) return Refuse(error);
  if (!error.isEmpty()) return Refuse(error);
  if (data_.Points.empty()) return Refuse(TMessages::tr("line %1: no rows below the header").arg(headerLine));
  if (source_) {
    *source_ = TDataSource{};
    source_->Program = QStringLiteral("MAGEMin");
    source_->AmountBasis = data_.PhaseMol && data_.PhaseMass ? TMessages::tr("mol% and wt%")
                           : data_.PhaseMol                  ? QStringLiteral("mol%")
                                                             : QStringLiteral("wt%");
    source_->CompositionBasis = data_.ComponentMol && data_.ComponentMass ? TMessages::tr("mol% and wt%")
                                : data_.ComponentMol                      ? QStringLiteral("mol%")
                                                                          : QStringLiteral("wt%");
    if (systemRows_ > 0)
      source_->Ignored.push_back(TMessages::tr("%1 system row(s) (the whole system, not a phase)").arg(systemRows_));
    if (properties_ > 0)
      source_->Ignored.push_back(
          TMessages::tr("%1 property column(s) (density, moduli, activities …)").arg(properties_));
    if (missingAmounts_ > 0)
      source_->Ignored.push_back(TMessages::tr("%1 phase row(s) whose amount is missing").arg(missingAmounts_));
  }
  return SeriesFromExport(data_, pressure, source_);
}

}  // namespace

bool LooksLikeMageminCsv(const QByteArray& bytes) {
  const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  qsizetype end = bytes.indexOf('\n', start);
  if (end < 0) end = bytes.size();
  const QList<QByteArray> cells = bytes.mid(start, end - start).split(',');
  bool point = false, temperature = false, phase = false;
  for (QByteArray cell : cells) {
    cell = cell.trimmed();
    if (cell.size() >= 2 && cell.startsWith('"') && cell.endsWith('"')) cell = cell.mid(1, cell.size() - 2);
    point = point || cell == "point[#]";
    temperature = temperature || cell ==
                                     "T[\xC2\xB0"
                                     "C]";
    phase = phase || cell == "phase";
  }
  return point && temperature && phase;
}

TDataSeriesResult ParseMageminCsv(const QByteArray& bytes, const QString& fileName, std::optional<double> pressure,
                                  TDataSource* source) {
  TDataSource scratch;
  TDataSeriesResult result = TReader(bytes, fileName, source ? source : &scratch).Read(pressure);
  return result;
}
