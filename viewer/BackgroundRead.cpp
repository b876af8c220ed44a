#include "viewer/BackgroundRead.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <utility>

namespace {

// How long a read goes on before the window says that it is reading, ms.
constexpr int kSlowAfterMs = 300;

}  // namespace

TBackgroundRead::TBackgroundRead(QObject* parent) : QObject(parent) {
  slowTimer_.setSingleShot(true);
  slowTimer_.setInterval(kSlowAfterMs);
  connect(&slowTimer_, &QTimer::timeout, this, [this] {
    if (running_ > 0 && !slow_) {
      slow_ = true;
      emit SlowChanged(true);
    }
  });
}

void TBackgroundRead::Start(std::function<TDataSeriesResult()> read, std::function<void(TDataSeriesResult)> done) {
  const quint64 generation = ++latest_;
  ++running_;
  if (!slowTimer_.isActive() && !slow_) slowTimer_.start();
  // The watcher lives in this thread and hears of the result there; a read that
  // outlives this object finishes in the pool and its result is dropped with the
  // watcher.
  auto* watcher = new QFutureWatcher<TDataSeriesResult>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, done = std::move(done)] {
    watcher->deleteLater();
    --running_;
    const bool newest = generation == latest_;
    if (running_ == 0) {
      slowTimer_.stop();
      if (slow_) {
        slow_ = false;
        emit SlowChanged(false);
      }
    }
    if (newest) done(watcher->result());
  });
  watcher->setFuture(QtConcurrent::run(std::move(read)));
}

bool TBackgroundRead::Wait(int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (running_ > 0 && clock.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (running_ > 0) QThread::msleep(2);
  }
  return running_ == 0;
}
