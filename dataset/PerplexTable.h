// Perple_X's tables as its program WERAMI writes them along a one-dimensional path: the
// ".tab" layout (a header of the format's revision tag, a title, the independent
// variables with their minimum, increment and count, the column count and names, then
// whitespace-separated rows) and the longer ".phm" layout of the same header whose rows
// are one phase at one node each (columns Name, node#, P(bar), T(K), the phase's amount
// and its composition). The two are told apart by content: a "Name" column makes a .phm.
//
// A .tab of the modes of all phases gives the phases' amounts only. A series cannot hold
// a present phase without components, so such a table is read in full into
// TDataSource::AmountsOnly and then refused with a message that says so.
// docs/formats/perplex.md has the rules. Qt Core only.
#pragma once

#include "dataset/DataSeries.h"
#include "dataset/DataSource.h"

#include <QByteArray>
#include <QString>
#include <optional>

// True when the first line that is not blank (after an optional UTF-8 byte-order mark)
// is a revision tag "|" followed by a version such as "6.6.6", and the third line holds
// the number of independent variables.
bool LooksLikePerplexTable(const QByteArray& bytes);

// Reads a .tab or .phm as a series over temperature (kelvin become °C). pressure (bar),
// when given, keeps the rows at that pressure only (within 1e-4 × max(1, |P|)). source,
// when given, receives the title, the revision tag, the bases of amounts and
// compositions, the pressure of every state and, for a table of amounts only, the
// amounts. fileName only heads the messages.
TDataSeriesResult ParsePerplexTable(const QByteArray& bytes, const QString& fileName,
                                    std::optional<double> pressure = std::nullopt, TDataSource* source = nullptr);
