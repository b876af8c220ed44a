// The writer of data-set files in JSON ("format" DataSetFormat), which the JSON
// reader reads back as the same data set.
#pragma once

#include "dataset/DataSeries.h"

// The data set as the file format's UTF-8 JSON text, keys in a fixed order, every
// share as the shortest decimal that reads back as the same single-precision value.
QByteArray DataSetToJson(const TDataSet& set);
// Writes DataSetToJson to path. On failure returns false and sets *error.
bool WriteDataSetFile(const TDataSet& set, const QString& path, QString* error);

// A series as UTF-8 JSON: "phase-composition/1" (DataSetToJson) for the single state with
// explicit reference values, "phase-composition/2" for every other series, with both
// bases, every colour by name, and at each temperature the phases present there.
QByteArray DataSeriesToJson(const TDataSeries& series);
// Writes DataSeriesToJson to path. On failure returns false and sets *error.
bool WriteDataSeriesFile(const TDataSeries& series, const QString& path, QString* error);
