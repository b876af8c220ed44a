// Mouse handling of TOstrel: selection with the left button, value call-out on right-press.
#include "chart/Ostrel.h"

// Placeholder bodies until the mouse handling lands.
QString TOstrel::CalloutText(int) const { return {}; }
QString TOstrel::ValueText(double, int) { return {}; }
void TOstrel::DrawCallout(int, int, int) {}
void TOstrel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
}
void TOstrel::MouseMove(TShiftState Shift, int X, int Y) { TGraphicControl::MouseMove(Shift, X, Y); }
void TOstrel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}
