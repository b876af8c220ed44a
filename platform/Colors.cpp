// Colour conversion: TColor (0x00BBGGRR or a system-colour code) to Qt colours.
#include "platform/Types.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <cmath>

namespace {

// Where each system-colour index (the low byte of a system TColor, numbered as the
// classic platform numbers them) comes from in the application palette.
struct TSystemRole {
  QPalette::ColorGroup Group;
  QPalette::ColorRole Role;
  TColor Fallback;  // 0x00BBGGRR, used when no application object exists yet
};

constexpr QPalette::ColorGroup kActive = QPalette::Active;
constexpr QPalette::ColorGroup kDisabled = QPalette::Disabled;

constexpr std::array<TSystemRole, 31> kSystemRoles{{
    {kActive, QPalette::Window, 0x00C8C8C8},           //  0 scroll bar
    {kActive, QPalette::Dark, 0x00000000},             //  1 desktop
    {kActive, QPalette::Highlight, 0x00D1B499},        //  2 active caption
    {kActive, QPalette::Mid, 0x00DBCDBF},              //  3 inactive caption
    {kActive, QPalette::Window, 0x00F0F0F0},           //  4 menu
    {kActive, QPalette::Base, 0x00FFFFFF},             //  5 window
    {kActive, QPalette::Shadow, 0x00646464},           //  6 window frame
    {kActive, QPalette::WindowText, 0x00000000},       //  7 menu text
    {kActive, QPalette::WindowText, 0x00000000},       //  8 window text
    {kActive, QPalette::HighlightedText, 0x00000000},  //  9 caption text
    {kActive, QPalette::Button, 0x00B4B4B4},           // 10 active border
    {kActive, QPalette::Button, 0x00FCF7F4},           // 11 inactive border
    {kActive, QPalette::Mid, 0x00ABABAB},              // 12 application workspace
    {kActive, QPalette::Highlight, 0x00D77800},        // 13 highlight
    {kActive, QPalette::HighlightedText, 0x00FFFFFF},  // 14 highlighted text
    {kActive, QPalette::Button, 0x00F0F0F0},           // 15 button face
    {kActive, QPalette::Dark, 0x00A0A0A0},             // 16 button shadow
    {kDisabled, QPalette::WindowText, 0x006D6D6D},     // 17 grey text
    {kActive, QPalette::ButtonText, 0x00000000},       // 18 button text
    {kDisabled, QPalette::WindowText, 0x00000000},     // 19 inactive caption text
    {kActive, QPalette::Light, 0x00FFFFFF},            // 20 button highlight
    {kActive, QPalette::Shadow, 0x00696969},           // 21 3-D dark shadow
    {kActive, QPalette::Midlight, 0x00E3E3E3},         // 22 3-D light
    {kActive, QPalette::ToolTipText, 0x00000000},      // 23 tooltip text
    {kActive, QPalette::ToolTipBase, 0x00E1FFFF},      // 24 tooltip background
    {kActive, QPalette::Window, 0x00B5B5B5},           // 25 (unused slot)
    {kActive, QPalette::Link, 0x00CC6600},             // 26 hot-tracked item
    {kActive, QPalette::Highlight, 0x00EAD1B9},        // 27 active caption gradient
    {kActive, QPalette::Mid, 0x00F2E4D7},              // 28 inactive caption gradient
    {kActive, QPalette::Highlight, 0x00FF9933},        // 29 menu highlight
    {kActive, QPalette::Button, 0x00F0F0F0},           // 30 menu bar
}};

// The text colour's index that goes with each system background's index, by the palette
// roles they resolve to (Window and WindowText, Button and ButtonText, ToolTipBase and
// ToolTipText, Highlight and HighlightedText); -1 for a system colour that is no
// background of text.
constexpr std::array<int, kSystemRoles.size()> kTextOn{{
    8,   //  0 scroll bar: window text
    -1,  //  1
    9,   //  2 active caption: caption text
    -1,  //  3
    7,   //  4 menu: menu text
    8,   //  5 window: window text
    -1, -1, -1, -1, -1, -1, -1,  //  6 ... 12
    14,  // 13 highlight: highlighted text
    -1,  // 14
    18,  // 15 button face: button text
    -1, -1, -1, -1, -1, -1, -1, -1,  // 16 ... 23
    23,  // 24 tooltip background: tooltip text
    -1,  // 25
    -1,  // 26
    9,   // 27 active caption gradient: caption text
    -1,  // 28
    14,  // 29 menu highlight: highlighted text
    18,  // 30 menu bar: button text
}};

// Relative luminance of an sRGB colour, 0 (black) ... 1 (white): each channel linearised,
// then weighted by the eye's sensitivity (0.2126 R + 0.7152 G + 0.0722 B).
double RelativeLuminance(QRgb rgb) {
  auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

QRgb PlainToRgb(TColor color) {
  return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
              static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace

QRgb ColorToRgb(TColor color) {
  if ((color & clSystemColor) == 0) return PlainToRgb(color);
  // An index beyond the table resolves to black, as the classic platform does.
  const unsigned index = color & 0xFF;
  if (index >= kSystemRoles.size()) return qRgb(0, 0, 0);
  const TSystemRole& role = kSystemRoles[index];
  if (qGuiApp == nullptr) return PlainToRgb(role.Fallback);
  // Resolved at every call, so a palette change shows at the next draw.
  return QGuiApplication::palette().color(role.Group, role.Role).rgb() | 0xFF000000u;
}

QColor ColorToQColor(TColor color) { return QColor::fromRgb(ColorToRgb(color)); }

TColor TextColorOn(TColor Background) {
  if ((Background & clSystemColor) == 0) return clBlack;
  const unsigned index = Background & 0xFF;
  if (index < kTextOn.size() && kTextOn[index] >= 0) return clSystemColor | static_cast<TColor>(kTextOn[index]);
  // Contrast ratios (L1 + 0.05) / (L2 + 0.05): black wins where (L + 0.05)^2 >= 0.05 x 1.05,
  // that is from a luminance of about 0.179 up.
  const double l = RelativeLuminance(ColorToRgb(Background));
  return (l + 0.05) * (l + 0.05) >= 0.05 * 1.05 ? clBlack : clWhite;
}
