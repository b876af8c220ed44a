// The picture of a window as it is shown, for Ctrl+S in the viewer and for the
// snapshot tool: one routine, so that both save the same pixels.
#pragma once

#include <QImage>
#include <QString>

class QWidget;

// The window's client area as painted now.
QImage WindowPicture(QWidget* window);
// Saves WindowPicture(window) as a PNG at path. On failure returns false and sets
// *error to a one-line message that names the file.
bool SaveWindowPicture(QWidget* window, const QString& path, QString* error);
