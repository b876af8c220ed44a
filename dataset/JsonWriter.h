// The writer of data-set files in JSON ("format" DataSetFormat), which the JSON
// reader reads back as the same data set.
#pragma once

#include "dataset/DataSet.h"

// The data set as the file format's UTF-8 JSON text, keys in a fixed order, every
// share as the shortest decimal that reads back as the same single-precision value.
QByteArray DataSetToJson(const TDataSet& set);
// Writes DataSetToJson to path. On failure returns false and sets *error.
bool WriteDataSetFile(const TDataSet& set, const QString& path, QString* error);
