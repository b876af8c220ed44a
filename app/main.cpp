// The program body: application object, title, the main window, the message loop.
#include "app/CommandLine.h"
#include "viewer/DataSetController.h"
#include "viewer/Unit1.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#ifdef PHASE_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

const QString kApplicationTitle =
    QStringLiteral("Phase Composition Viewer demonstration, by the Phase Viewer authors, 1998");

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

#ifdef PHASE_HAVE_XCB
// The connection that tested the X server. It stays open until Qt has its own: an X
// server that resets when its last client leaves (Xvfb does) would otherwise be
// restarting just when Qt connects.
xcb_connection_t* probe = nullptr;
#endif

// Whether a window can be opened at all; when not, says why in one line. Qt would
// otherwise abort inside QApplication's constructor.
bool DisplayAvailable() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  const bool chosen = !platform.isEmpty();
  // Another platform named explicitly (offscreen, wayland, ...): Qt decides.
  if (chosen && !platform.startsWith("xcb")) return true;
  if (!EnvSet("DISPLAY") && (chosen || !EnvSet("WAYLAND_DISPLAY"))) {
    std::fprintf(stderr, "phase-viewer: cannot open a window: no display (%s).\n",
                 chosen ? "DISPLAY is not set" : "neither DISPLAY nor WAYLAND_DISPLAY is set");
    return false;
  }
#ifdef PHASE_HAVE_XCB
  // X11 is used when asked for, or when no Wayland display is at hand: test the X
  // server before Qt does.
  if (EnvSet("DISPLAY") && (chosen || !EnvSet("WAYLAND_DISPLAY"))) {
    probe = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(probe) != 0) {
      xcb_disconnect(probe);
      probe = nullptr;
      std::fprintf(stderr, "phase-viewer: cannot open a window: no X server answers at DISPLAY=%s.\n",
                   std::getenv("DISPLAY"));
      return false;
    }
  }
#endif
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Before any window: --help, --write-data and a refused data file end here.
  const TCommandLine commandLine = ReadCommandLine(argc, argv);
  if (commandLine.ExitStatus) return *commandLine.ExitStatus;

  // The window's layout is in device pixels and meant unscaled. Scaling stays off
  // unless the user asks for it.
  if (!EnvSet("QT_ENABLE_HIGHDPI_SCALING") && !EnvSet("QT_SCALE_FACTOR") && !EnvSet("QT_SCREEN_SCALE_FACTORS"))
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");

  if (!DisplayAvailable()) return 1;

  QApplication application(argc, argv);
#ifdef PHASE_HAVE_XCB
  if (probe) xcb_disconnect(probe);
  probe = nullptr;
#endif
  QApplication::setApplicationName(QStringLiteral("phase-viewer"));
  QApplication::setDesktopFileName(QStringLiteral("phase-viewer"));
  QApplication::setWindowIcon(ViewerIcon());

  auto form = std::make_unique<TForm1>();
  auto* dataSets = new TDataSetController(form.get());  // owned by the form
  if (commandLine.DataSet) dataSets->Show(*commandLine.DataSet, commandLine.Path);
  // The application title goes to the window's icon name (what a task bar shows for
  // the program), not to Qt's application display name: on X11 Qt appends the display
  // name to every window title, and the window's title is its own Russian caption.
  form->setWindowIconText(kApplicationTitle);
  form->show();
  return QApplication::exec();
}
