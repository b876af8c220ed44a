// The reader of data-set files in JSON: "format" DataSetFormat (a single data set) or
// DataSeriesFormat (a series over temperature). The whole file is checked, and either
// every rule holds and the data is returned, or nothing is and one message says which
// rule the file breaks, where.
#pragma once

#include "dataset/DataKind.h"
#include "dataset/DataSeries.h"

#include <QJsonParseError>

// Reads a data set from the file at path. The path as the user gave it heads the
// message.
TDataSetResult ReadDataSetFile(const QString& path);
// The same for bytes already in memory (fileName only names them in messages).
TDataSetResult ParseDataSet(const QByteArray& bytes, const QString& fileName);

// Either version as a series: a "phase-composition/1" file (at most 1 MiB, read exactly
// as ParseDataSet reads it) becomes the one-state series with explicit reference
// values; a "phase-composition/2" file (at most MaxSeriesFileBytes) a series whose
// missing basis is computed from the component formulas.
TDataSeriesResult ParseDataSeries(const QByteArray& bytes, const QString& fileName);

// The same for text that RecogniseData (DataKind.h) found to be JSON, its size checked
// against its kind's limit: the data file's one path (DataFile.h) reads it once.
TDataSeriesResult ReadJsonSeries(const QByteArray& bytes, const TRecognised& found, const QString& fileName);

// What QJsonParseError reports, in the messages' language (Messages.h).
QString JsonErrorText(const QJsonParseError& error);
