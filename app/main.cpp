// The program body: application object, title, the main window, the message loop.
#include "app/CommandLine.h"
#include "app/Display.h"
#include "viewer/DataSetController.h"
#include "viewer/Language.h"
#include "viewer/Unit1.h"

#include <QApplication>
#include <QCoreApplication>
#include <memory>

namespace {

const QString kApplicationTitle =
    QStringLiteral("Phase Composition Viewer demonstration, by the Phase Viewer authors, 1998");

}  // namespace

int main(int argc, char* argv[]) {
  // Before any window: --help, --write-data, --check and a refused data file end here.
  // The command line's messages are translated through an application object; a core
  // one needs no display, and it is gone before the window's own is made.
  TCommandLine commandLine;
  TDisplayProbe display;
  {
    QCoreApplication core(argc, argv);
    commandLine = ReadCommandLine(argc, argv);
    if (commandLine.ExitStatus) return *commandLine.ExitStatus;
    if (!display.Check()) return 1;
  }

  // High-DPI scaling is Qt's own: the desktop's setting (X11's Xft.dpi over 96, a
  // Wayland output's scale, QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS) gives the
  // window's screen its device pixel ratio, and the window keeps its size in logical
  // pixels. The ratio is taken as it comes (Qt's PassThrough rounding): Xft.dpi 144
  // gives 1.5, not 2, and the charts paint at any ratio, so a fractional screen shows
  // the window at the size the desktop asks for instead of a rounded one. Without such a
  // setting the ratio is 1 and the window is drawn pixel for pixel as the charts'
  // rasteriser paints it; QT_ENABLE_HIGHDPI_SCALING=0 turns scaling off.

  QApplication application(argc, argv);
  display.Release();
  // Ties the window to its desktop entry, app/phase-viewer.desktop, where task bars
  // look for the program's name and icon: on X11 through WM_CLASS ("phase-viewer",
  // the class from the application name), on Wayland through the app_id, which Qt
  // takes from the desktop file name.
  QApplication::setApplicationName(QStringLiteral("phase-viewer"));
  QApplication::setDesktopFileName(QStringLiteral("phase-viewer"));
  QApplication::setWindowIcon(ViewerIcon());
  // The interface's language before the window makes its texts: --lang, else the
  // system's (Russian, as written, also for the C locale of a bare machine).
  InstallLanguage(commandLine.Language.value_or(SystemLanguage()));

  auto form = std::make_unique<TForm1>();
  auto* dataSets = new TDataSetController(form.get());  // owned by the form
  if (commandLine.Series)
    dataSets->Show(*commandLine.Series, commandLine.Path, commandLine.Shown, commandLine.Reference,
                   commandLine.Source);
  if (commandLine.Comparison) dataSets->Compare(*commandLine.Comparison, commandLine.ComparisonPath);
  // The application title goes to the window's icon name (what a task bar shows for
  // the program), not to Qt's application display name: on X11 Qt appends the display
  // name to every window title, and the window's title is its own Russian caption.
  form->setWindowIconText(kApplicationTitle);
  form->show();
  return QApplication::exec();
}
