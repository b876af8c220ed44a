// A data set as text in the interface's words, for the window's Ctrl+C.
#pragma once

#include "dataset/DataSet.h"

#include <QLocale>
#include <QString>

// The numbers as tab-separated text that a spreadsheet pastes as a table: a header
// row and the phases in both units with their reference values, an empty line, then
// a header row and the components of phase selectedPhase (1-based) likewise (left
// out when no such phase). The header words are the interface's (translated), the
// names the data set's. Lines end with "\n". A reference value that does not exist
// (NoReference) is an empty cell.
QString DataSetAsText(const TDataSet& set, int selectedPhase, const QLocale& locale);
