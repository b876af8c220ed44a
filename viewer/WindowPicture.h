// The picture of a window as it is shown, for Ctrl+S in the viewer and for the
// snapshot tool: one routine, so that both save the same pixels. And the wait for a
// newly shown window to be ready for its picture.
#pragma once

#include <QImage>
#include <QString>

class QWidget;

// Runs the event loop until the window is exposed (5 seconds at most) and then until
// its posted events (layout, resizes, paints) have run.
void Settle(QWidget* window);
// The window's client area as painted now.
QImage WindowPicture(QWidget* window);
// Saves WindowPicture(window) as a PNG at path; the window picture is PNG only, and an
// other extension is refused, as is a window past the raster budget (FigureLimits in
// FigureExport.h), before the picture is taken. On failure returns false and sets
// *error to a one-line message that names the file.
bool SaveWindowPicture(QWidget* window, const QString& path, QString* error);
