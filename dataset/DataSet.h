// A composition data set: the phases of one system at one temperature and each
// phase's make-up by component, every share in mole and in mass per cent, at the
// data set's temperature and at a reference temperature. The viewer shows one data
// set at a time; the compiled-in tables are one, a file is another.
//
// This library needs Qt Core only: the file reader, its tests and its fuzzer link
// no widgets. Its rooms: this header holds the value types, the limits and what
// every reader and writer shares (the result of a reading, colour names, share
// text); each file format has a reader and a writer of its own beside it
// (JsonReader.h, JsonWriter.h).
#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// A plain colour 0x00BBGGRR, the chart's colour value (no system colours).
using TDataColor = std::uint32_t;

// One bar's worth of a data set: a phase's share of the system, or a component's
// share of its phase. Shares are per cent, finite, 0 ... 100, held in single
// precision as the charts hold them. "Ref" is the same share at the reference
// temperature.
struct TDataRow {
  QString Name;
  TDataColor Color = 0;
  float Mol = 0, Mass = 0, MolRef = 0, MassRef = 0;
  friend bool operator==(const TDataRow&, const TDataRow&) = default;
};

// A phase: its own row (the upper chart's bar) and its components (the lower
// chart's bars when it is selected).
struct TDataPhase {
  TDataRow Row;
  std::vector<TDataRow> Components;  // 1 ... MaxComponents
  friend bool operator==(const TDataPhase&, const TDataPhase&) = default;
};

struct TDataSet {
  QString Title;                  // the upper chart's title
  int ReferenceTemperature = 0;   // °C
  std::vector<TDataPhase> Phases;  // 1 ... MaxPhases
  friend bool operator==(const TDataSet&, const TDataSet&) = default;
};

// The limits of a data set, the one definition of every reader's limits. Phases and
// components are the chart's 16 bars, a name the 50 characters (Unicode code points) a
// bar record holds. Which limit applies to a file's bytes is DataKind.h's to say.
namespace DataSetLimits {
inline constexpr int MaxPhases = 16;
inline constexpr int MaxComponents = 16;
inline constexpr int MaxNameLength = 50;
inline constexpr int MaxTitleLength = 100;
inline constexpr int MinTemperature = -273;
inline constexpr int MaxTemperature = 10000;
inline constexpr qint64 MaxFileBytes = 1 << 20;  // 1 MiB, a single data set
// A series: the largest, 1000 temperatures × 16 phases × 16 components with names
// of 50 Cyrillic letters, is about 40 MB as the writer writes it.
inline constexpr qint64 MaxSeriesFileBytes = qint64{64} << 20;  // 64 MiB
// A table (TableText.h): the largest, 1000 temperatures × 16 phases = 16 000 rows of a
// temperature, a name, both amounts and 16 components in both bases, is about 500 bytes
// a row.
inline constexpr qint64 MaxTableBytes = qint64{8} << 20;  // 8 MiB
}  // namespace DataSetLimits

// The value of the JSON file's "format" key that this program reads and writes.
inline constexpr char DataSetFormat[] = "phase-composition/1";
// The same for a series over temperature (DataSeries.h).
inline constexpr char DataSeriesFormat[] = "phase-composition/2";

// A data set, or the one message that says why there is none.
struct TDataSetResult {
  std::optional<TDataSet> DataSet;
  QString Error;  // "FILE: where: what is wrong"; empty when DataSet holds a value
};

// "clBlue" for a named colour, "#RRGGBB" for any other.
QString DataColorName(TDataColor color);
// A colour name or "#RRGGBB" (hex digits of either case); nothing for anything else.
std::optional<TDataColor> ParseDataColor(const QString& text);
// The sixteen colour names, in a fixed order, separated by ", " (for messages).
QString DataColorNames();

// The shortest decimal text that reads back as value, with the locale's decimal
// point and no group separators ("53.73", "0", "1e-05").
QString ShareText(float value, const QLocale& locale = QLocale::c());

// The offset of the first byte that is not part of well-formed UTF-8 (no overlong
// forms, no surrogates, nothing above U+10FFFF), or -1. Every reader refuses a file
// at that byte.
qsizetype FirstBadUtf8(QByteArrayView bytes);

// The length of the well-formed UTF-8 sequence at s (below end) whose first byte is at
// least 0x80, or 0 when it is none (the rules of FirstBadUtf8).
inline int Utf8SequenceLength(const unsigned char* s, const unsigned char* end) {
  const unsigned char c = s[0];
  int extra = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) extra = 1;
  else if (c == 0xE0) extra = 2, lo = 0xA0;
  else if (c == 0xED) extra = 2, hi = 0x9F;
  else if (c >= 0xE1 && c <= 0xEF) extra = 2;
  else if (c == 0xF0) extra = 3, lo = 0x90;
  else if (c >= 0xF1 && c <= 0xF3) extra = 3;
  else if (c == 0xF4) extra = 3, hi = 0x8F;
  else return 0;
  if (end - s <= extra) return 0;
  if (s[1] < lo || s[1] > hi) return 0;
  for (int k = 2; k <= extra; ++k)
    if (s[k] < 0x80 || s[k] > 0xBF) return 0;
  return extra + 1;
}

// UTF-8 bytes as text, a leading U+FEFF kept as the character it is (QString::fromUtf8
// drops it as a byte-order mark): inside a file it is part of the text.
QString Utf8Text(const char* bytes, qsizetype size);
inline QString Utf8Text(const QByteArray& bytes) { return Utf8Text(bytes.constData(), bytes.size()); }

// Text from a file, quoted for a message: in double quotes, quotes and backslashes
// escaped with a backslash, every character a message cannot show (control and format
// characters such as U+FEFF and U+200B, line and paragraph separators, lone
// surrogates) written as its code point, "<U+FEFF>", so that the message stays one line
// of visible characters; cut after 40 characters with "…".
QString QuotedText(const QString& text);
