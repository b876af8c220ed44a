/// @file
/// Basic types of the platform layer: colours, points, rectangles, mouse buttons,
/// shift states and the event callables the controls fire.
#pragma once

#include <QRgb>
#include <QtGlobal>
#include <cstdint>
#include <functional>

class QObject;
class QColor;

/// The sender handed to every event: the object that fires it.
using TObject = QObject;

/// 0x00BBGGRR for a plain colour; with the high bit set, the low byte is a
/// system-colour index resolved from the application palette at draw time.
using TColor = std::uint32_t;

/// The sixteen plain colours of the classic palette, as 0x00BBGGRR.
///@{
/// Black, 0x000000.
inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clMaroon = 0x00000080;
inline constexpr TColor clGreen = 0x00008000;
inline constexpr TColor clOlive = 0x00008080;
inline constexpr TColor clNavy = 0x00800000;
inline constexpr TColor clPurple = 0x00800080;
inline constexpr TColor clTeal = 0x00808000;
inline constexpr TColor clGray = 0x00808080;
inline constexpr TColor clSilver = 0x00C0C0C0;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clLime = 0x0000FF00;
inline constexpr TColor clYellow = 0x0000FFFF;
inline constexpr TColor clBlue = 0x00FF0000;
inline constexpr TColor clFuchsia = 0x00FF00FF;
inline constexpr TColor clAqua = 0x00FFFF00;
inline constexpr TColor clWhite = 0x00FFFFFF;
///@}

/// System colours: 0x80000000 | index. This one is the flag alone, the base of the others.
inline constexpr TColor clSystemColor = 0x80000000;
/// The system colours the controls use, resolved from the application palette at draw time.
///@{
/// The window frame (index 6).
inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clWindowFrame = 0x80000006;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clHighlight = 0x8000000D;
inline constexpr TColor clHighlightText = 0x8000000E;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clBtnShadow = 0x80000010;
inline constexpr TColor clBtnText = 0x80000012;
inline constexpr TColor clBtnHighlight = 0x80000014;
inline constexpr TColor clInfoText = 0x80000017;
inline constexpr TColor clInfoBk = 0x80000018;
///@}

/// A plain colour as 0xAARRGGBB (alpha opaque) for a QImage of Format_RGB32.
/// System colours are resolved from the application palette first.
QRgb ColorToRgb(TColor color);
/// The same colour as an opaque QColor.
QColor ColorToQColor(TColor color);
/// The colour for text, lines and frames drawn on Background. A system background gets
/// the palette's text colour that goes with it (button text on the button face, tooltip
/// text on the tooltip background, window text on the window, highlighted text on the
/// highlight), so that both follow a light or dark palette together; a system colour
/// without a text colour of its own gets black or white, whichever contrasts more with it
/// as the palette stands now. A plain background keeps black: a fixed colour keeps its
/// fixed ink.
TColor TextColorOn(TColor Background);

/// A pixel position, x to the right and y downward.
struct TPoint {
  int X = 0;  ///< column
  int Y = 0;  ///< row
  /// Equal when both coordinates are.
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

/// Left and top inside, right and bottom just outside the area.
struct TRect {
  int Left = 0;    ///< first column inside
  int Top = 0;     ///< first row inside
  int Right = 0;   ///< first column past the area
  int Bottom = 0;  ///< first row past the area
  /// Right - Left; zero or negative for an empty rectangle.
  int Width() const { return Right - Left; }
  /// Bottom - Top; zero or negative for an empty rectangle.
  int Height() const { return Bottom - Top; }
  /// Equal when all four edges are.
  friend bool operator==(const TRect&, const TRect&) = default;
};

/// The rectangle with those edges, right and bottom just outside.
inline TRect Rect(int left, int top, int right, int bottom) { return TRect{left, top, right, bottom}; }
/// The point (x, y).
inline TPoint Point(int x, int y) { return TPoint{x, y}; }

/// The mouse button of a press or release.
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;

/// Modifier keys and held buttons at the moment of a mouse event.
enum TShiftFlag : unsigned {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
  ssDouble = 1u << 6,
};
/// A set of TShiftFlag bits.
using TShiftState = unsigned;

/// An event without arguments but its sender; empty when nobody listens.
using TNotifyEvent = std::function<void(TObject* Sender)>;
/// A mouse press or release: the button, the shift state and the position in client pixels.
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
/// A mouse move: the shift state and the position in client pixels.
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
