// Test helpers: pixels and colours compared as opaque colours. What the canvas writes is
// opaque, but a picture read back another way (a grab, a conversion, pixels of unknown
// alpha) need not say so; the colour is what a test compares.
#pragma once

#include "platform/Types.h"

#include <QImage>
#include <QRgb>

inline QRgb Opaque(QRgb argb) { return argb | 0xFF000000u; }

// The colour at (x, y), opaque.
inline QRgb Pixel(const QImage& image, int x, int y) { return Opaque(image.pixel(x, y)); }

// A colour of the platform (system colours resolved from the palette), opaque.
inline QRgb Rgb(TColor color) { return Opaque(ColorToRgb(color)); }
