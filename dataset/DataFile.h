// The one entry point for data files: a file (or bytes already in memory, such as a
// pasted table) becomes a TDataSeries or one message. JSON of either version and table
// text are told apart by content, not by the file's name.
#pragma once

#include "dataset/DataSeries.h"

#include <QByteArray>
#include <QString>

// Reads the data file at path. Only a regular file is read: a folder, a named pipe
// (FIFO), a socket or a device is refused at once with a message and never opened for
// reading, so that nothing can wait on a writer that never comes. The file is read up
// to the larger of the two formats' limits (TableLimits::MaxTableBytes); the path as
// the user gave it heads every message.
TDataSeriesResult ReadDataFile(const QString& path);

// The same for bytes already in memory; fileName only names them in messages. The
// first byte that is not blank (space, tab, CR, LF), after an optional UTF-8 byte-order
// mark, decides: "{" is JSON ("phase-composition/1" or "/2", at most
// DataSetLimits::MaxFileBytes), anything else a table (TableText, at most
// TableLimits::MaxTableBytes).
TDataSeriesResult ParseDataBytes(const QByteArray& bytes, const QString& fileName);

// True when ParseDataBytes reads bytes as JSON.
bool LooksLikeJson(const QByteArray& bytes);

// Reads at most maxBytes + 1 bytes of the regular file at path into *bytes (one byte
// past the limit tells that the file is too large; *size is then the file's size). A
// path that is not a regular file, or cannot be opened or read, gives false and
// *error = "PATH: cannot read the file: why".
bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, qint64* size, QString* error);
