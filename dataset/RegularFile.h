// Reading a data file's bytes: only a regular file is opened, so that a named pipe or
// a device never makes the reader wait, and never more than the caller's limit.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Reads at most maxBytes + 1 bytes of the regular file at path into *bytes (one byte
// past the limit tells that the file is too large; *size is then the file's size). A
// path that is not a regular file, or cannot be opened or read, gives false and
// *error = "PATH: cannot read the file: why". A symbolic link is followed.
//
// With enough given, a file longer than RegularFilePrefixBytes is read in two steps: its
// first RegularFilePrefixBytes bytes, then enough(those bytes) is asked; true ends the
// read there (*bytes holds the prefix alone, *size is still the file's size), false reads
// the rest after them. Every byte is read once either way.
using TEnoughRead = std::function<bool(const QByteArray& prefix)>;
inline constexpr qint64 RegularFilePrefixBytes = qint64(1) << 20;
bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, qint64* size, QString* error,
                     const TEnoughRead& enough = {});
