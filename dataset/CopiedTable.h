// The window's copy (Ctrl+C) read back (Ctrl+V). The copy is tab-separated text in
// blocks parted by an empty line (docs/formats/copied-table.md):
//
//   Соотношение фаз при T=1100C                      an optional title line, one cell
//   Фаза   мол.%  масс.%  мол.% при 1000 C  масс.% при 1000 C
//   Жидкость  53.73  34.97  7.6  2.8                 the phases
//
//   Компонент (Жидкость)  мол.%  масс.% ...          a block per phase: its components
//   ...
//   T, C   Жидкость, мол.%  ...                      a series: the phases' shares by
//   ...                                              temperature (not read back)
//   T_C    phase  mol%  mass%  mol%(SiO2) ...        a series: the whole series in the
//   ...                                              own table layout (TableText.h)
//
// The header words are the interface's, Russian or English; numbers take "." or ",".
// A copy with the own table block reads back as that series; one without reads back
// as the single data set its blocks hold, the reference columns giving its explicit
// reference values. Qt Core only, like the rest of the data-set library.
#pragma once

#include "dataset/DataSeries.h"

#include <QLocale>
#include <QString>
#include <optional>

struct TCopiedTableResult {
  std::optional<TDataSeries> Series;
  QString Error;  // "NAME: line L: what is wrong"; empty with a series
  // The states whose values the copy's phase block holds, shown and reference (a
  // series copied on one state against another opens the same way); -1 when none or
  // for a single data set.
  int Shown = -1, Reference = -1;
};

// True for text whose first line that is not empty starts a copy's phase block
// ("Фаза" or "Phase", then a mol column "мол.%…" or "mol %…"), or is a title line
// with such a line below it. The own table layout ("phase", "mol%") is not a copy.
bool IsCopiedTable(const QString& text);

// Reads a copy; fileName heads the messages ("clipboard").
TCopiedTableResult ReadCopiedTable(const QString& text, const QString& fileName);

// The series in the own table layout, tab-separated, for the copy: a header
// "T_C  phase  mol%  mass%  mol%(C)…  mass%(C)…" with every component of every phase
// in order of first appearance, then one row per temperature and present phase
// (empty cells for the components a phase lacks). Numbers are the shortest text that
// reads back as the value held, with the locale's decimal point. Lines end with "\n".
// Empty for a series without compositions, which the table layout cannot hold.
QString SeriesTableText(const TDataSeries& series, const QLocale& locale);
