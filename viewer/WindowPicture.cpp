#include "viewer/WindowPicture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QWidget>
#include <QWindow>

void Settle(QWidget* window) {
  QElapsedTimer clock;
  clock.start();
  while (!(window->windowHandle() && window->windowHandle()->isExposed()) && clock.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  // Each round returns as soon as nothing is pending; a paint may post one more event.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QImage WindowPicture(QWidget* window) { return window->grab().toImage(); }

bool SaveWindowPicture(QWidget* window, const QString& path, QString* error) {
  QImageWriter writer(path, "png");
  if (writer.write(WindowPicture(window))) return true;
  if (error) *error = QDir::toNativeSeparators(path) + QStringLiteral(": cannot write the picture: ") + writer.errorString();
  return false;
}
