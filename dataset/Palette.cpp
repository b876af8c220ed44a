#include "dataset/Palette.h"

#include <array>

TDataColor PaletteColor(int index) {
  // As #RRGGBB. Okabe & Ito: orange, sky blue, bluish green, yellow, blue, vermilion,
  // reddish purple, grey for black. Tol: dark yellow, purple (bright), light cyan,
  // pink (light), olive (muted), red (bright), orange (light), pear (light). Their
  // smallest distance, CIE76 ΔE with each deficiency simulated at full severity
  // (Machado 2009), is 9.6 from any other colour of the sixteen, no less than the
  // first eight keep among themselves (7.1). None is near black or white.
  static constexpr std::array<std::uint32_t, PaletteSize> kRgb = {
      0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442, 0x0072B2, 0xD55E00, 0xCC79A7, 0x999999,
      0x666633, 0xAA3377, 0x99DDFF, 0xFFAABB, 0x999933, 0xEE6677, 0xEE8866, 0xBBCC33,
  };
  const std::uint32_t rgb = kRgb[static_cast<std::size_t>(((index % PaletteSize) + PaletteSize) % PaletteSize)];
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
