// The one entry point for data files: a file (or bytes already in memory, such as a
// pasted table) becomes a TDataSeries or one message. JSON of either version and table
// text are told apart by content, not by the file's name (DataKind.h).
#pragma once

#include "dataset/DataSeries.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Choices a reader needs for some files: a program's export of a grid or a path of
// several pressures is read at one of them (in the file's own unit: kbar for MAGEMin,
// bar for Perple_X; the reader's message names it). Files of one pressure, and this
// program's own, ignore it.
struct TReadOptions {
  std::optional<double> Pressure;
};

// Reads the data file at path. Only a regular file is read (a symbolic link is
// followed): a folder, a named pipe (FIFO), a socket or a device is refused at once
// with a message and never opened for reading, so that nothing can wait on a writer
// that never comes. The file is read once, up to the largest limit of any kind
// (MaxDataFileBytes), and then checked against its own kind's limit; the path as the
// user gave it heads every message.
TDataSeriesResult ReadDataFile(const QString& path, const TReadOptions& options = {});

// The same for bytes already in memory; fileName only names them in messages.
// RecogniseData decides the kind: JSON ("phase-composition/1" at most
// DataSetLimits::MaxFileBytes, "/2" at most MaxSeriesFileBytes), a table (TableText,
// at most MaxTableBytes), or another program's file (MAGEMin's CSV, Perple_X's .tab
// and .phm, Thermochimica's JSON output, OpenCalphad's STEP table). The result's
// Source says which program wrote it.
TDataSeriesResult ParseDataBytes(const QByteArray& bytes, const QString& fileName,
                                 const TReadOptions& options = {});
