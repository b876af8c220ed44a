// Thermochimica's JSON output: one object per calculation under the keys "1", "2", ...,
// each with its temperature (K), its pressure, its solution phases and its pure
// condensed phases. Read as a series over temperature: one state per calculation, the
// phases with a positive amount present, each phase's make-up by element.
//
// docs/formats/thermochimica.md describes what is read and what is left aside.
#pragma once

#include "dataset/DataSource.h"
#include "dataset/DataSeries.h"

#include <QByteArray>
#include <QString>

// True when bytes look like Thermochimica's output: a JSON object (after an optional
// UTF-8 byte-order mark and blanks) whose first key is a number of decimal digits and
// whose first value is an object. The program's own files start with other keys
// ("format", "title"), so they are never taken for it. Looks at the first bytes only;
// a file that passes may still be refused by the reader.
bool LooksLikeThermochimicaJson(const QByteArray& bytes);

// The series, or one message "FILE: where: what is wrong", where is a line and column
// for broken JSON and the path of keys ("3" / "solution phases" / "LIQUID" / "moles")
// for content. source, when given, receives what the file says of its origin.
TDataSeriesResult ParseThermochimicaJson(const QByteArray& bytes, const QString& fileName,
                                         TDataSource* source = nullptr);
