/*
 * Waits for a window to be exposed and settled, grabs its painted pixels, and saves them as PNG
 * after checking the extension and the raster budget at the window's device-pixel size.
 */
#include "viewer/WindowPicture.h"

#include "viewer/FigureExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageWriter>
#include <QWidget>
#include <QWindow>

#include <cmath>

void Settle(QWidget* window) {
  QElapsedTimer clock;
  clock.start();
  // The loop ends at exposure or after 5000 ms; on timeout the settling rounds still run and the
  // caller is not told.
  while (!(window->windowHandle() && window->windowHandle()->isExposed()) && clock.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  // Each round returns as soon as nothing is pending; a paint may post one more event.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QImage WindowPicture(QWidget* window) { return window->grab().toImage(); }

bool SaveWindowPicture(QWidget* window, const QString& path, QString* error) {
  const auto fail = [&](const QString& reason) {
    if (error) *error = QDir::toNativeSeparators(path) + QStringLiteral(": cannot write the picture: ") + reason;
    return false;
  };
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix != QLatin1String("png"))
    return fail(QStringLiteral("cannot write \"%1\" files; the window picture is written as png").arg(suffix));
  // The picture has the window's device pixels.
  const qreal ratio = window->devicePixelRatioF();
  // Sizes round up to whole device pixels: a window 801 wide at ratio 1.25 gives ceil(1001.25) =
  // 1002.
  const long long width = std::llround(std::ceil(window->width() * ratio));
  const long long height = std::llround(std::ceil(window->height() * ratio));
  // A non-empty refusal aborts before any pixels are grabbed.
  if (const QString refusal =
          RasterBudgetError(QStringLiteral("the window (%1x%2)").arg(width).arg(height), width, height);
      !refusal.isEmpty())
    return fail(refusal);
  QImageWriter writer(path, "png");
  // On failure the writer's own reason ends the message.
  if (writer.write(WindowPicture(window))) return true;
  return fail(writer.errorString());
}
