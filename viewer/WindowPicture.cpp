#include "viewer/WindowPicture.h"

#include <QDir>
#include <QImageWriter>
#include <QWidget>

QImage WindowPicture(QWidget* window) { return window->grab().toImage(); }

bool SaveWindowPicture(QWidget* window, const QString& path, QString* error) {
  QImageWriter writer(path, "png");
  if (writer.write(WindowPicture(window))) return true;
  if (error) *error = QDir::toNativeSeparators(path) + QStringLiteral(": cannot write the picture: ") + writer.errorString();
  return false;
}
