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
// bases, every colour by name, and at each temperature the phases present there. A
// source that names a program (a series read from a calculation program's export) goes
// into a "phase-composition/2" file's "source": the program, and its version, database
// and the file's title where given, which the JSON reader reads back.
QByteArray DataSeriesToJson(const TDataSeries& series, const TDataSource& source = {});
// Writes DataSeriesToJson to path. On failure returns false and sets *error.
bool WriteDataSeriesFile(const TDataSeries& series, const QString& path, QString* error,
                         const TDataSource& source = {});
