#include "dataset/RegularFile.h"
#include "dataset/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// Why a file of this mode is not read; empty for a regular file.
QString NotRegular(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return TMessages::tr("it is a folder");
  if (S_ISFIFO(mode)) return TMessages::tr("it is a named pipe (FIFO), not a regular file");
  if (S_ISSOCK(mode)) return TMessages::tr("it is a socket, not a regular file");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return TMessages::tr("it is a device, not a regular file");
  return TMessages::tr("it is not a regular file");
}

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }
#endif

}  // namespace

bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, qint64* size, QString* error,
                     const TEnoughRead& enough) {
  const auto cannot = [&](const QString& why) {
    return TMessages::tr("%1: cannot read the file: %2").arg(QDir::toNativeSeparators(path), why);
  };
  bytes->clear();
  *size = 0;
#ifdef Q_OS_UNIX
  const QByteArray native = QFile::encodeName(path);
  // The kind first, by stat, so that a named pipe or a device is never opened.
  struct stat before {};
  if (::stat(native.constData(), &before) != 0) {
    *error = cannot(ErrnoText(errno));
    return false;
  }
  if (const QString why = NotRegular(before.st_mode); !why.isEmpty()) {
    *error = cannot(why);
    return false;
  }
  // O_NONBLOCK: should the path have been replaced by a pipe between stat and open,
  // the open returns at once instead of waiting for a writer; fstat then refuses it.
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = cannot(ErrnoText(errno));
    return false;
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !NotRegular(opened.st_mode).isEmpty()) {
    *error = cannot(NotRegular(opened.st_mode).isEmpty() ? ErrnoText(errno) : NotRegular(opened.st_mode));
    ::close(fd);
    return false;
  }
  *size = opened.st_size;
  const qint64 wanted = maxBytes + 1;
  // The buffer holds the file's size and one byte (or the prefix first): a file that grows
  // meanwhile makes it grow too.
  const qint64 whole = std::min<qint64>(wanted, std::max<qint64>(opened.st_size, 0) + 1);
  // Where the caller is asked whether the bytes so far are enough; past wanted when never.
  qint64 askAt = enough ? std::min(RegularFilePrefixBytes, wanted) : wanted + 1;
  bytes->resize(static_cast<qsizetype>(std::min(whole, askAt)));
  qint64 got = 0;
  while (got < wanted) {
    if (got >= askAt) {
      askAt = wanted + 1;
      bytes->resize(static_cast<qsizetype>(got));
      if (enough(*bytes)) break;
      bytes->resize(static_cast<qsizetype>(std::max(whole, got)));
    }
    if (got == bytes->size()) {
      bytes->resize(static_cast<qsizetype>(std::min<qint64>({wanted, got * 2 + 4096, askAt})));
    }
    const ssize_t n = ::read(fd, bytes->data() + got, static_cast<size_t>(bytes->size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = cannot(ErrnoText(errno));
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
    *error = cannot(TMessages::tr("it is a folder"));
    return false;
  }
  if (info.exists() && !info.isFile()) {
    *error = cannot(TMessages::tr("it is not a regular file"));
    return false;
  }
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    *error = cannot(in.errorString());
    return false;
  }
  const qint64 wanted = maxBytes + 1;
  *bytes = in.read(enough ? std::min(RegularFilePrefixBytes, wanted) : wanted);
  if (in.error() == QFileDevice::NoError && enough && bytes->size() == RegularFilePrefixBytes &&
      bytes->size() < wanted && !enough(*bytes))
    *bytes += in.read(wanted - bytes->size());
  if (in.error() != QFileDevice::NoError) {
    *error = cannot(in.errorString());
    return false;
  }
  *size = std::max<qint64>(in.size(), bytes->size());
  return true;
#endif
}
