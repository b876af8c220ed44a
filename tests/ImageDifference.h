// Test helper: where two pictures first differ, for a failure message that points at the pixel.
#pragma once

#include "tests/OpaquePixels.h"

#include <QImage>
#include <QString>

// Empty when the top-left part of `actual` the size of `expected` holds expected's pixels
// (alpha ignored: both are compared as opaque RGB32), else the first pixel that differs.
inline QString FirstDifference(const QImage& actual, const QImage& expected) {
  if (actual.width() < expected.width() || actual.height() < expected.height())
    return QStringLiteral("%1 x %2 is smaller than the expected %3 x %4")
        .arg(actual.width())
        .arg(actual.height())
        .arg(expected.width())
        .arg(expected.height());
  const QImage a = actual.convertToFormat(QImage::Format_RGB32);
  const QImage b = expected.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < b.height(); ++y) {
    const auto* ra = reinterpret_cast<const quint32*>(a.constScanLine(y));
    const auto* rb = reinterpret_cast<const quint32*>(b.constScanLine(y));
    for (int x = 0; x < b.width(); ++x)
      if (Opaque(ra[x]) != Opaque(rb[x]))
        return QStringLiteral("pixel %1, %2: %3 instead of %4")
            .arg(x)
            .arg(y)
            .arg(ra[x], 8, 16, QLatin1Char('0'))
            .arg(rb[x], 8, 16, QLatin1Char('0'));
  }
  return {};
}

// Empty when `actual` has expected's size and its pixels (alpha ignored), else the first
// thing that differs.
inline QString ImageDifference(const QImage& actual, const QImage& expected) {
  if (actual.size() != expected.size())
    return QStringLiteral("%1 x %2 instead of %3 x %4")
        .arg(actual.width())
        .arg(actual.height())
        .arg(expected.width())
        .arg(expected.height());
  return FirstDifference(actual, expected);
}
