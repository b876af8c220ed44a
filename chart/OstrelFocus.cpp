// The focus drawing of TOstrel: while the keyboard is in use, a dotted frame inside the
// control's edge and a dotted marker around the keyboard's bar.
#include "chart/Ostrel.h"

namespace {

// GDI's DSTINVERT: every destination pixel inverted, the source unused.
constexpr TCopyMode kDstInvert = 0x00550009;

}  // namespace

bool TOstrel::ShowsFocus() const {
  return hasFocus() && (FKeyUsed || window()->testAttribute(Qt::WA_KeyboardFocusChange));
}

void TOstrel::DrawFocus() {
  auto dotted = [this](TRect box) {
    const TCopyMode mode = Canvas->CopyMode;
    Canvas->CopyMode = kDstInvert;
    auto dot = [this](int x, int y) {
      const TRect pixel = Rect(x, y, x + 1, y + 1);
      Canvas->CopyRect(pixel, Canvas, pixel);
    };
    for (int x = box.Left; x < box.Right; x += 2) {
      dot(x, box.Top);
      dot(x, box.Bottom - 1);
    }
    for (int y = box.Top + 2; y < box.Bottom - 1; y += 2) {
      dot(box.Left, y);
      dot(box.Right - 1, y);
    }
    Canvas->CopyMode = mode;
  };
  if (Width() < 3 || Height() < 3) return;
  dotted(Rect(1, 1, Width() - 1, Height() - 1));
  const TRect bar = BarRect(KeyBar());
  if (ShowsContent(PlotWidth) && bar.Width() > 0) dotted(Rect(bar.Left - 2, bar.Top - 2, bar.Right + 2, bar.Bottom + 2));
}
