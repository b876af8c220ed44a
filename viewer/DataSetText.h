// A data set as text in the interface's words, for the window's Ctrl+C; the layout that
// dataset/CopiedTable.h reads back for Ctrl+V (docs/formats/copied-table.md).
#pragma once

#include "dataset/DataSet.h"
#include "viewer/ShownSeries.h"

#include <QLocale>
#include <QString>

// Where the columns' values come from when a comparison is shown: the file of the shown
// data and the comparison's (their names only).
struct TCopySources {
  QString Shown, Compared;
};

// The numbers as tab-separated text that a spreadsheet pastes as a table: a header
// row and the phases in both units with their reference values, then for each phase
// with components an empty line, a header row and its components likewise: phase
// selectedPhase (1-based) first, the others in order. The header words are the
// interface's (translated), the names the data set's. With sources, the header says
// which file each column comes from ("мол.% (slag.csv)", "мол.% при 1100 C
// (other.csv)"). Lines end with "\n". A reference value that does not exist
// (NoReference) is an empty cell.
QString DataSetAsText(const TDataSet& set, int selectedPhase, const QLocale& locale,
                      const TCopySources* sources = nullptr);

// What Ctrl+C copies of what the window shows, phase selectedPhase selected: a title
// line (when there is a title), then the shown data set as DataSetAsText writes it.
// With a comparison, its columns stand beside the shown ones and nothing follows. With
// a series, the phases' shares by temperature follow (SeriesSharesText), and the whole
// series in the own table layout (SeriesTableText), each after an empty line.
QString ShownDataAsText(const TShownSeries& data, int selectedPhase, const QLocale& locale);
