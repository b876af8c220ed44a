// The viewer's check that a window system answers before Qt connects to one.
#include "app/Display.h"

#include "dataset/Messages.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QStringList>
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <xcb/xcb.h>

namespace {

// Whether a Wayland compositor accepts a connection on the socket that the Wayland
// client library would use: WAYLAND_DISPLAY ("wayland-0" when unset), a relative
// name inside XDG_RUNTIME_DIR or an absolute path. A socket handed over in
// WAYLAND_SOCKET is already connected and is taken as answering.
bool WaylandAnswers(QString& reason) {
  if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET")) return true;
  QByteArray name = qgetenv("WAYLAND_DISPLAY");
  const QString shown = name.isEmpty() ? TMessages::tr("wayland-0 (WAYLAND_DISPLAY is not set)")
                                       : QStringLiteral("WAYLAND_DISPLAY=") + QString::fromLocal8Bit(name);
  if (name.isEmpty()) name = "wayland-0";
  QByteArray path = name;
  if (!name.startsWith('/')) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) {
      reason = TMessages::tr("no Wayland socket for %1 (XDG_RUNTIME_DIR is not set)").arg(shown);
      return false;
    }
    path = runtime + '/' + name;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) {
    reason = TMessages::tr("the Wayland socket path for %1 is too long").arg(shown);
    return false;
  }
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    reason = TMessages::tr("cannot make a socket: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  int result;
  do {
    result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (result != 0 && errno == EINTR);
  ::close(fd);
  if (result != 0) reason = TMessages::tr("no Wayland compositor answers at %1").arg(shown);
  return result == 0;
}

}  // namespace

TDisplayProbe::~TDisplayProbe() { Release(); }

void TDisplayProbe::Release() {
  if (xcb_ != nullptr) xcb_disconnect(xcb_);
  xcb_ = nullptr;
}

bool TDisplayProbe::Check() {
  // Qt's own order when QT_QPA_PLATFORM does not name one: Wayland first when the
  // environment points at a Wayland session, then X11.
  const QByteArray named = qgetenv("QT_QPA_PLATFORM");
  QByteArrayList candidates;
  if (!named.isEmpty()) {
    candidates = named.split(';');
  } else {
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
      candidates << "wayland";
    candidates << "xcb";
  }

  QByteArrayList answering;
  QStringList reasons;
  for (const QByteArray& candidate : candidates) {
    const QByteArray plugin = candidate.split(':').first();  // "xcb:option=..." names the plugin xcb
    QString reason;
    if (plugin.startsWith("wayland")) {
      if (WaylandAnswers(reason)) answering << candidate;
    } else if (plugin == "xcb") {
      if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        reason = TMessages::tr("DISPLAY is not set");
      } else {
        // The connection stays open until Qt has its own: an X server that resets
        // when its last client leaves (Xvfb does) would otherwise be restarting
        // just when Qt connects.
        if (xcb_ == nullptr) {
          xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
          if (xcb_connection_has_error(connection) == 0) {
            xcb_ = connection;
          } else {
            xcb_disconnect(connection);
          }
        }
        if (xcb_ == nullptr)
          reason = TMessages::tr("no X server answers at DISPLAY=%1").arg(QString::fromLocal8Bit(qgetenv("DISPLAY")));
      }
      if (reason.isEmpty()) answering << candidate;
    } else {
      return true;  // offscreen, vnc, eglfs, ...: nothing to probe, Qt decides
    }
    if (!reason.isEmpty()) reasons << reason;
  }

  if (answering.isEmpty()) {
    if (named.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
      reasons = QStringList{TMessages::tr("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)")};
    std::fprintf(stderr, "phase-viewer: %s\n",
                 qPrintable(TMessages::tr("cannot open a window: %1.").arg(reasons.join(QStringLiteral("; ")))));
    return false;
  }
  // Skip the platforms that do not answer: Qt would try each first and print its
  // failure before it falls back to the next.
  if (answering.size() < candidates.size()) qputenv("QT_QPA_PLATFORM", answering.join(';'));
  return true;
}
