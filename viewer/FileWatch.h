// TFileWatch: tells when what a path names has changed, however it changed: the file
// rewritten in place, replaced by a rename (the way editors save), deleted and written
// anew, or — when the path is a symbolic link — the link re-pointed, replaced by a
// file, or the file replaced by a link. The path is what is watched, not the file it
// named when the watch began.
//
// Qt's watcher follows a link once, when a path is added, and loses a file replaced by
// a rename; so the path's folder is watched too (and the link target's folder), and
// after every event the watch is laid anew on whatever the path names now. A change
// is told once the path has been quiet a moment (editors write in steps).
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// What a path names at one moment, enough to tell that it names something else now.
struct TPathStamp {
  bool Exists = false;
  QString Target;  // the path with every link resolved; the path itself when no link
  quint64 LinkNode = 0, LinkDevice = 0;  // the path's own entry (the link, if it is one)
  quint64 Node = 0, Device = 0;          // what it names in the end
  qint64 Size = 0;
  qint64 ModifiedNs = 0;
  friend bool operator==(const TPathStamp&, const TPathStamp&) = default;
};

// The stamp of path now (Exists false when nothing is there or it cannot be seen).
TPathStamp StampPath(const QString& path);

class TFileWatch : public QObject {
  Q_OBJECT

 public:
  explicit TFileWatch(QObject* parent = nullptr);

  // Watches path (an absolute path); an empty path watches nothing. Whatever is there
  // now counts as seen. The path watched already: nothing changes.
  void SetPath(const QString& path);
  const QString& Path() const { return path_; }
  // Whatever is at the path now counts as seen: call it when a read of it begins, so
  // that a change during the read is told afterwards.
  void Seen();
  // The quiet time before a change is told, ms (200 by default).
  void SetSettleInterval(int ms) { settle_.setInterval(ms); }

 signals:
  // The path names something other than what was seen, or its file was written.
  void Changed();

 private:
  void Event(bool contents);
  void Settled();
  void Arm();

  QString path_;
  QFileSystemWatcher watcher_;
  QTimer settle_;
  TPathStamp seen_;
  // What the file watch was laid on: when the path names another file now, it is
  // laid anew.
  TPathStamp armed_;
  bool written_ = false;
};
