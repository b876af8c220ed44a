// The note MAGEMin's Julia interface writes beside a CSV export: saving "NAME.csv" also
// writes "NAME_metadata.txt", one line naming the program's version, when the file was
// written and the thermodynamic database:
//
//   # MAGEMin  1.7.6;2026-11-30, 10:15:42.118; using database Igneous (Green et al., 2025)
//
// The CSV names none of them. docs/formats/magemin.md has the rules. Qt Core only.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct TMageminMetadata {
  QString Version;   // "1.7.6", as the line spells it
  QString Database;  // "Igneous (Green et al., 2025)"; empty when the line names none
};

// The note's path for the export at csvPath: the same folder and name, "_metadata.txt"
// for ".csv" (in any case). Empty for a path that does not end in ".csv".
QString MageminMetadataPath(const QString& csvPath);

// The version and database the note's first line gives; nothing for text that is not
// such a note (another program's line, no version, not UTF-8, a control character).
// Each text is cut to the length the window and the series files keep (100 characters).
std::optional<TMageminMetadata> ParseMageminMetadata(const QByteArray& text);

// Reads the note beside the export at csvPath, at most 64 KiB; nothing when there is
// none, it cannot be read, or it is not such a note. The export is read all the same:
// the note only adds where the data came from.
std::optional<TMageminMetadata> ReadMageminMetadata(const QString& csvPath);
