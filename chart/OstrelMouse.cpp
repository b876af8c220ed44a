// Mouse handling of TOstrel: selection with the left button, a value call-out while
// the right button is held on a bar, and the removal of the call-out on release. The
// keyboard acts through the same handlers: its keys press the buttons at a bar's centre.
//
// All three handlers act only while Painted is true: the layout values they read are
// those of the last completed paint.
#include "chart/Ostrel.h"

void TOstrel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!Painted) return;
  // The event fires first, for every press, and sees the CurrentBar of before.
  TGraphicControl::MouseDown(Button, Shift, X, Y);

  // Strict vertical band: the two top rows of the plot and its last two select nothing.
  if (!(PlotTop + 1 < Y && Y < PlotTop + PlotHeight - 1)) return;
  const int n = Bars();
  if (n == 0) return;

  // Every bar number is tested, whatever hit before. An OnBarDown handler may change
  // Bars or the layout in the middle of the scan, so both are read afresh for each
  // bar. The slot rule (SlotHit) leaves the columns next to each edge to no bar.
  for (int i = 1; i <= n; ++i) {
    if (!SlotHit(X, PlotLeft, PlotWidth, Bars(), i)) continue;
    switch (Button) {
      case mbLeft:
        SetCurrentBar(static_cast<std::uint8_t>(i));
        break;
      case mbRight:
        DrawCallout(i, X, Y);
        break;
      case mbMiddle:
        break;
    }
  }
}

void TOstrel::MouseMove(TShiftState Shift, int X, int Y) {
  if (!Painted) return;
  TGraphicControl::MouseMove(Shift, X, Y);
}

void TOstrel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!Painted) return;
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  // The repaint takes away a call-out drawn by the press.
  Invalidate();
}
