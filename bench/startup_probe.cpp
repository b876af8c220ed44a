// phasestartupprobe: a Qt generic plugin for start-up measurements.
//
// Loaded into any Qt Widgets program through the environment
//   QT_PLUGIN_PATH=<folder holding generic/libphasestartupprobe.so>
//   QT_QPA_GENERIC_PLUGINS=phasestartupprobe
// it watches paint events of widgets whose class inherits PHASE_PROBE_CLASS (default
// "QWidget") and, once PHASE_PROBE_COUNT (default 1) distinct such widgets have been
// painted, lets the current repaint finish and flush, then writes
//   painted <milliseconds since the application object was created>\n
// to standard output and ends the process at once (_exit: no teardown, so the
// process's peak memory is the one it had when the line was written).
//
// The program itself is not changed: it does not know the probe is there.
#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

double MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

class PaintWatcher : public QObject {
 public:
  PaintWatcher() : start_(MonotonicMs()) {
    const QByteArray cls = qgetenv("PHASE_PROBE_CLASS");
    className_ = cls.isEmpty() ? QByteArray("QWidget") : cls;
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("PHASE_PROBE_COUNT", &ok);
    count_ = ok && count > 0 ? count : 1;
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_ && watched->isWidgetType() &&
        watched->inherits(className_.constData())) {
      painted_.insert(watched);
      if (painted_.size() >= count_) {
        done_ = true;
        // The paint being delivered, and the rest of this repaint with its flush, complete
        // before a zero timer fires.
        QTimer::singleShot(0, [this] { Report(); });
      }
    }
    return false;
  }

 private:
  void Report() const {
    char line[64];
    const int n = std::snprintf(line, sizeof line, "painted %.3f\n", MonotonicMs() - start_);
    if (n > 0) {
      const ssize_t written = ::write(STDOUT_FILENO, line, static_cast<size_t>(n));
      static_cast<void>(written);  // nothing to do about a closed pipe: the launcher then reports it
    }
    ::_exit(0);
  }

  double start_;
  QByteArray className_;
  int count_ = 1;
  bool done_ = false;
  QSet<QObject*> painted_;
};

}  // namespace

class PhaseStartupProbe : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "startup_probe.json")

 public:
  QObject* create(const QString& key, const QString&) override {
    if (key.compare(QLatin1String("phasestartupprobe"), Qt::CaseInsensitive) != 0) return nullptr;
    return new PaintWatcher;
  }
};

#include "startup_probe.moc"
