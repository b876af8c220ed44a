#include "dataset/DataFile.h"

#include "dataset/JsonReader.h"
#include "dataset/SeriesBuilder.h"
#include "dataset/TableText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <variant>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

TDataSeriesResult Refuse(const QString& message) { return {std::nullopt, message}; }

#ifdef Q_OS_UNIX
// Why a file of this mode is not read; empty for a regular file.
QString NotRegular(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return QStringLiteral("it is a folder");
  if (S_ISFIFO(mode)) return QStringLiteral("it is a named pipe (FIFO), not a regular file");
  if (S_ISSOCK(mode)) return QStringLiteral("it is a socket, not a regular file");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("it is a device, not a regular file");
  return QStringLiteral("it is not a regular file");
}

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }
#endif

// A table's rows as a series: the reference is the lowest temperature; a component
// that is 0 in a phase at every temperature is left out of that phase.
TDataSeriesResult SeriesFromTable(const TTable& table, const QString& fileName) {
  TRawSeries raw;
  raw.PhaseMol = table.PhaseMol;
  raw.PhaseMass = table.PhaseMass;
  raw.ComponentMol = table.ComponentMol;
  raw.ComponentMass = table.ComponentMass;
  raw.DropZeroComponents = true;
  raw.ReferenceTemperature = table.States.front().Temperature;
  for (const TTableState& tableState : table.States) {
    TRawState state;
    state.Temperature = tableState.Temperature;
    for (const TTablePhase& tablePhase : tableState.Phases) {
      TRawPhase phase;
      phase.Name = tablePhase.Name;
      phase.Mol = tablePhase.Mol;
      phase.Mass = tablePhase.Mass;
      for (std::size_t j = 0; j < table.Components.size(); ++j) {
        TRawComponent component;
        component.Name = table.Components[j];
        if (table.ComponentMol) component.Mol = tablePhase.ComponentMol[j];
        if (table.ComponentMass) component.Mass = tablePhase.ComponentMass[j];
        phase.Components.push_back(component);
      }
      state.Phases.push_back(std::move(phase));
    }
    raw.States.push_back(std::move(state));
  }
  auto built = BuildSeries(raw);
  if (auto* series = std::get_if<TDataSeries>(&built)) return {std::move(*series), {}};
  const TBasisProblem& problem = std::get<TBasisProblem>(built);
  const int j = static_cast<int>(std::find(table.Components.begin(), table.Components.end(), problem.Component) -
                                 table.Components.begin());
  const QString give = problem.OfPhases ? (problem.Mass ? QStringLiteral("a mass%, mass_frac or mass column")
                                                        : QStringLiteral("a mol%, mol_frac or mol column"))
                                        : (problem.Mass ? QStringLiteral("mass%(C) or w(C) columns")
                                                        : QStringLiteral("mol%(C) or x(C) columns"));
  return Refuse(QStringLiteral("%1: %2: %3; give them in %4")
                    .arg(QDir::toNativeSeparators(fileName), table.ComponentWhere[static_cast<std::size_t>(j)],
                         BasisProblemText(problem), give));
}

}  // namespace

bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, qint64* size, QString* error) {
  const QString head = QDir::toNativeSeparators(path) + QStringLiteral(": cannot read the file: ");
  bytes->clear();
  *size = 0;
#ifdef Q_OS_UNIX
  const QByteArray native = QFile::encodeName(path);
  // The kind first, by stat, so that a named pipe or a device is never opened.
  struct stat before {};
  if (::stat(native.constData(), &before) != 0) {
    *error = head + ErrnoText(errno);
    return false;
  }
  if (const QString why = NotRegular(before.st_mode); !why.isEmpty()) {
    *error = head + why;
    return false;
  }
  // O_NONBLOCK: should the path have been replaced by a pipe between stat and open,
  // the open returns at once instead of waiting for a writer; fstat then refuses it.
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = head + ErrnoText(errno);
    return false;
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !NotRegular(opened.st_mode).isEmpty()) {
    *error = head + (NotRegular(opened.st_mode).isEmpty() ? ErrnoText(errno) : NotRegular(opened.st_mode));
    ::close(fd);
    return false;
  }
  *size = opened.st_size;
  const qint64 wanted = maxBytes + 1;
  bytes->resize(static_cast<qsizetype>(std::min<qint64>(wanted, std::max<qint64>(opened.st_size, 0) + 1)));
  qint64 got = 0;
  while (got < wanted) {
    if (got == bytes->size()) bytes->resize(static_cast<qsizetype>(std::min<qint64>(wanted, got * 2 + 4096)));
    const ssize_t n = ::read(fd, bytes->data() + got, static_cast<size_t>(bytes->size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = head + ErrnoText(errno);
      ::close(fd);
      bytes->clear();
      return false;
    }
    if (n == 0) break;
    got += n;
  }
  ::close(fd);
  bytes->resize(static_cast<qsizetype>(got));
  *size = std::max<qint64>(*size, got);
  return true;
#else
  const QFileInfo info(path);
  if (info.isDir()) {
    *error = head + QStringLiteral("it is a folder");
    return false;
  }
  if (info.exists() && !info.isFile()) {
    *error = head + QStringLiteral("it is not a regular file");
    return false;
  }
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    *error = head + in.errorString();
    return false;
  }
  *bytes = in.read(maxBytes + 1);
  if (in.error() != QFileDevice::NoError) {
    *error = head + in.errorString();
    return false;
  }
  *size = std::max<qint64>(in.size(), bytes->size());
  return true;
#endif
}

bool LooksLikeJson(const QByteArray& bytes) {
  qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
  return i < bytes.size() && bytes[i] == '{';
}

TDataSeriesResult ParseDataBytes(const QByteArray& bytes, const QString& fileName) {
  if (LooksLikeJson(bytes)) {
    return ParseDataSeries(bytes, fileName);
  }
  const TTableResult table = ParseTableText(bytes, fileName);
  if (!table.Table) return Refuse(table.Error);
  return SeriesFromTable(*table.Table, fileName);
}

TDataSeriesResult ReadDataFile(const QString& path) {
  QByteArray bytes;
  qint64 size = 0;
  QString error;
  const qint64 limit = std::max(TableLimits::MaxTableBytes, DataSetLimits::MaxSeriesFileBytes);
  if (!ReadRegularFile(path, limit, &bytes, &size, &error)) return Refuse(error);
  const QString file = QDir::toNativeSeparators(path);
  // The limits are the format's; the messages give the file's real size (the bytes
  // stop one past the larger limit).
  if (LooksLikeJson(bytes)) {
    if (bytes.size() > DataSetLimits::MaxSeriesFileBytes)
      return Refuse(QStringLiteral("%1: the file is larger than %2 MiB (%3 bytes)")
                        .arg(file)
                        .arg(DataSetLimits::MaxSeriesFileBytes >> 20)
                        .arg(size));
    if (bytes.size() > DataSetLimits::MaxFileBytes && !bytes.contains(DataSeriesFormat))
      return Refuse(QStringLiteral("%1: the file is larger than 1 MiB (%2 bytes)").arg(file).arg(size));
  } else if (bytes.size() > TableLimits::MaxTableBytes) {
    return Refuse(QStringLiteral("%1: the table is larger than 8 MiB (%2 bytes)").arg(file).arg(size));
  }
  return ParseDataBytes(bytes, path);
}
