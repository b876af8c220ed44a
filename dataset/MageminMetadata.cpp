/*
 * Finds and reads the one-line note written beside a MAGEMin CSV export. The note's path comes
 * from the export's path, its file is read up to a 64 KiB cap, and its first line is parsed into a
 * version and an optional database. Any failure along the way gives no note rather than an error,
 * so the caller reads the export either way.
 */
#include "dataset/MageminMetadata.h"

#include "dataset/DataSet.h"
#include "dataset/RegularFile.h"

#include <QFileInfo>

namespace {

// A file whose reported size is above this gives no note; it is not cut short and read in part.
constexpr qint64 kMaxNoteBytes = 64 * 1024;

// True when no character is a C0 control or DEL. A line holding either is not taken as a note.
bool Printable(QStringView text) {
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

}  // namespace

QString MageminMetadataPath(const QString& csvPath) {
  if (!csvPath.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) return {};
  // chopped(4) drops the four characters of ".csv" whatever their case, so "Run.CSV" gives
  // "Run_metadata.txt".
  return csvPath.chopped(4) + QLatin1String("_metadata.txt");
}

std::optional<TMageminMetadata> ParseMageminMetadata(const QByteArray& text) {
  if (FirstBadUtf8(text) >= 0) return std::nullopt;
  // Only the first line counts; text without a newline is one line.
  QString line = QString::fromUtf8(text.left(text.indexOf('\n') < 0 ? text.size() : text.indexOf('\n')));
  if (line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
  if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  if (!Printable(line)) return std::nullopt;
  // "#", the program's name and at least one space; "# MAGEMin_TE" belongs to another export.
  QStringView rest = QStringView(line).trimmed();
  if (!rest.startsWith(QLatin1Char('#'))) return std::nullopt;
  rest = rest.mid(1).trimmed();
  const QLatin1String program("MAGEMin");
  // A bare "# MAGEMin" with nothing after it is refused too, since there is no version to read.
  if (!rest.startsWith(program) || rest.size() == program.size() || !rest[program.size()].isSpace())
    return std::nullopt;
  rest = rest.mid(program.size()).trimmed();
  // The version up to the first ";", then the time written up to the next, then the database.
  const qsizetype versionEnd = rest.indexOf(QLatin1Char(';'));
  TMageminMetadata note;
  const QStringView version = versionEnd < 0 ? rest : rest.left(versionEnd);
  note.Version = version.trimmed().left(DataSetLimits::MaxTitleLength).toString();
  // An empty version, as in "# MAGEMin ;", means the line is no note.
  if (note.Version.isEmpty()) return std::nullopt;
  if (versionEnd >= 0) {
    const QStringView afterVersion = rest.mid(versionEnd + 1);
    const qsizetype timeEnd = afterVersion.indexOf(QLatin1Char(';'));
    if (timeEnd >= 0) {
      const QStringView database = afterVersion.mid(timeEnd + 1).trimmed();
      const QLatin1String using_("using database");
      // The database is kept only after a second ";" and a "using database" prefix in any case.
      // Without them Database stays empty, while the version alone still makes a note.
      if (database.startsWith(using_, Qt::CaseInsensitive))
        note.Database = database.mid(using_.size()).trimmed().left(DataSetLimits::MaxTitleLength).toString();
    }
  }
  return note;
}

std::optional<TMageminMetadata> ReadMageminMetadata(const QString& csvPath) {
  const QString path = MageminMetadataPath(csvPath);
  if (path.isEmpty() || !QFileInfo::exists(path)) return std::nullopt;
  QByteArray bytes;
  qint64 size = 0;
  QString error;
  if (!ReadRegularFile(path, kMaxNoteBytes, &bytes, &size, &error) || size > kMaxNoteBytes) return std::nullopt;
  return ParseMageminMetadata(bytes);
}
