#include "viewer/FileWatch.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

TPathStamp StampPath(const QString& path) {
  TPathStamp stamp;
  if (path.isEmpty()) return stamp;
#ifdef Q_OS_UNIX
  const QByteArray native = QFile::encodeName(path);
  struct stat entry {};
  if (::lstat(native.constData(), &entry) == 0) {
    stamp.LinkNode = entry.st_ino;
    stamp.LinkDevice = entry.st_dev;
  }
  struct stat named {};
  // What a read would open: nothing there when the path, or the end of its links, is
  // missing.
  if (::stat(native.constData(), &named) != 0) return stamp;
  stamp.Exists = true;
  stamp.Node = named.st_ino;
  stamp.Device = named.st_dev;
  stamp.Size = named.st_size;
  stamp.ModifiedNs = qint64{named.st_mtim.tv_sec} * 1000000000 + named.st_mtim.tv_nsec;
#else
  const QFileInfo info(path);
  if (!info.exists()) return stamp;
  stamp.Exists = true;
  stamp.Size = info.size();
  stamp.ModifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
#endif
  const QString target = QFileInfo(path).canonicalFilePath();
  stamp.Target = target.isEmpty() ? path : target;
  return stamp;
}

TFileWatch::TFileWatch(QObject* parent) : QObject(parent) {
  settle_.setSingleShot(true);
  settle_.setInterval(200);
  connect(&settle_, &QTimer::timeout, this, [this] { Settled(); });
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Event(true); });
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Event(false); });
}

void TFileWatch::SetPath(const QString& path) {
  if (path == path_) return;
  settle_.stop();
  written_ = false;
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  armed_ = {};
  path_ = path;
  seen_ = StampPath(path_);
  Arm();
}

void TFileWatch::Seen() {
  written_ = false;
  seen_ = StampPath(path_);
}

void TFileWatch::Event(bool contents) {
  if (path_.isEmpty()) return;
  // A write to the file (or its removal) always counts; a change in the folder
  // counts only when the path names something else afterwards.
  if (contents) written_ = true;
  settle_.start();
}

void TFileWatch::Settled() {
  const TPathStamp now = StampPath(path_);
  Arm();
  // Removed and not yet back (a save by rename in progress, or deleted): the folder's
  // watch tells when something is there again.
  if (!now.Exists) return;
  if (!written_ && now == seen_) return;
  written_ = false;
  emit Changed();
}

void TFileWatch::Arm() {
  if (path_.isEmpty()) return;
  const TPathStamp now = StampPath(path_);
  // The file watch is laid on what the path names when it is added: lay it anew when
  // that is another file now.
  const bool watched = watcher_.files().contains(path_);
  if (!now.Exists) {
    if (watched) watcher_.removePath(path_);
    armed_ = {};
  } else if (!watched || now.Node != armed_.Node || now.Device != armed_.Device) {
    if (watched) watcher_.removePath(path_);
    watcher_.addPath(path_);
    armed_ = now;
  }
  // The path's folder (renames, links re-pointed, files deleted and written anew) and,
  // for a link, its target's folder (the target replaced by a rename there).
  QStringList folders{QFileInfo(path_).absolutePath()};
  if (now.Exists && now.Target != path_) {
    const QString targetFolder = QFileInfo(now.Target).absolutePath();
    if (!folders.contains(targetFolder)) folders << targetFolder;
  }
  for (const QString& folder : watcher_.directories())
    if (!folders.contains(folder)) watcher_.removePath(folder);
  for (const QString& folder : folders)
    if (!watcher_.directories().contains(folder)) watcher_.addPath(folder);
}
