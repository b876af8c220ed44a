/// @file
/// The drawing tools a canvas operation reads: the pen, the brush, the font and the copy
/// mode (Canvas.h says how the operations use them). Plain values, with no canvas of
/// their own, so that the code below the canvas (its rasteriser, its font table, the
/// drawing trace) can speak of them too.
#pragma once

#include "platform/Types.h"

#include <QString>
#include <cstdint>

/// GDI raster operation codes.
using TCopyMode = std::uint32_t;
/// Every destination pixel black, the source not read.
inline constexpr TCopyMode cmBlackness = 0x00000042;
/// The source copied over the destination.
inline constexpr TCopyMode cmSrcCopy = 0x00CC0020;
/// The source XORed onto the destination.
inline constexpr TCopyMode cmSrcInvert = 0x00660046;

/// How the pen and the brush of Rectangle and Polygon combine with the pixels: copied,
/// XORed onto them, or inverting them (the colour unused).
enum class TPenMode { pmCopy, pmXor, pmNot };
using enum TPenMode;

/// A solid brush fills; a clear one fills nothing (and leaves text without background).
enum class TBrushStyle { bsSolid, bsClear };
using enum TBrushStyle;

/// Font style bits, combined into TFontStyles.
enum TFontStyle : unsigned { fsBold = 1u << 0, fsItalic = 1u << 1, fsUnderline = 1u << 2, fsStrikeOut = 1u << 3 };
/// A set of TFontStyle bits; 0 for the plain font.
using TFontStyles = unsigned;

/// Width in pixels. Widths below 1 draw as 1; widths above TPen::MaxWidth draw as MaxWidth.
/// The pen: lines and outlines.
struct TPen {
  static constexpr int MaxWidth = 10000;  ///< the widest pen drawn, in pixels
  TColor Color = clBlack;                ///< colour of lines and outlines
  int Width = 1;                         ///< width in pixels, held within 1 ... MaxWidth when drawn
  TPenMode Mode = pmCopy;                ///< how the pen and the brush combine with the pixels
};

/// The brush: the inside of rectangles and polygons, FillRect and text backgrounds.
struct TBrush {
  TColor Color = clWhite;       ///< fill colour
  TBrushStyle Style = bsSolid;  ///< bsClear: no fill
};

/// Size is in points at 96 pixels per inch: the pixel height of the em is
/// MulDiv(Size, 96, 72), rounded as the classic platform does. Sizes below 1 draw as 1
/// point, sizes above TFont::MaxSize as MaxSize. Text is drawn without antialiasing,
/// hinted, and without kerning, so a text's width is the sum of its glyphs' advances.
struct TFont {
  static constexpr int MaxSize = 1000;              ///< the largest size drawn, in points
  QString Name = QStringLiteral("MS Sans Serif");  ///< family name, as QFont takes it
  int Size = 8;                                     ///< in points at 96 pixels per inch
  TColor Color = clWindowText;                      ///< text colour
  TFontStyles Style = 0;                            ///< TFontStyle bits
};
