// TBackgroundRead: reads data files and pastes beside the window's thread, so that a
// slow read never stops the window from painting or taking keys. Reads may overlap;
// only the newest one's result is handed back (a newer change of the file, or another
// file opened, supersedes what is still being read), in the window's thread.
#pragma once

#include "dataset/DataSeries.h"

#include <QObject>
#include <QTimer>
#include <functional>

class TBackgroundRead : public QObject {
  Q_OBJECT

 public:
  explicit TBackgroundRead(QObject* parent = nullptr);

  // Runs read on a worker thread; when it is done and no later Start came, done runs
  // in this object's thread with its result. read must not touch widgets or this
  // object: it gets everything by value.
  void Start(std::function<TDataSeriesResult()> read, std::function<void(TDataSeriesResult)> done);
  // True from a Start until its result (or a later one's) is handed back.
  bool Busy() const { return running_ > 0; }
  // Runs the event loop until nothing is being read, at most timeoutMs; true when
  // nothing is left (tests, and the programs that must show a file before going on).
  bool Wait(int timeoutMs = 30000);

 signals:
  // A read has been going on for a moment (true), or the last one ended (false): the
  // window shows that it is busy while this is true.
  void SlowChanged(bool slow);

 private:
  quint64 latest_ = 0;
  int running_ = 0;
  bool slow_ = false;
  QTimer slowTimer_;
};
