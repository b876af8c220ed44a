// The reader of data-set files in JSON ("format" DataSetFormat): the whole file is
// checked, and either every rule holds and the data set is returned, or nothing is
// and one message says which rule the file breaks, where.
#pragma once

#include "dataset/DataSet.h"

// Reads a data set from the file at path. The path as the user gave it heads the
// message.
TDataSetResult ReadDataSetFile(const QString& path);
// The same for bytes already in memory (fileName only names them in messages).
TDataSetResult ParseDataSet(const QByteArray& bytes, const QString& fileName);
