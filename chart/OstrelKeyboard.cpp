// Keyboard handling of TOstrel: the keys move a marker between the bars and press the
// mouse buttons at the marked bar's centre, so that a key ends where a click does.
#include "chart/Ostrel.h"

#include "chart/OstrelAccessible.h"

#include <algorithm>

void TOstrel::SetKeyBar(int Bar) {
  const int before = KeyBar();
  FKeyBar = Bar;
  if (KeyBar() == before) return;
  Invalidate();
  OstrelAccessibleFocusMoved(this);
}

void TOstrel::HideKeyCallout() {
  if (FCalloutKey == 0) return;
  FCalloutKey = 0;
  const TPoint at = BarCentre(KeyBar());
  MouseUp(mbRight, 0, at.X, at.Y);
}

// The buttons' shift states are those a real click gives: the pressed button is held
// during its press and no longer during its release.
void TOstrel::KeyDown(int& Key, TShiftState Shift) {
  if (!FKeyUsed) {
    FKeyUsed = true;
    Invalidate();
  }
  if (!Painted || Bars() == 0) return;
  const int n = Bars();
  const bool plain = (Shift & (ssShift | ssAlt | ssCtrl)) == 0;
  switch (Key) {
    case Qt::Key_Left:
      if (plain) SetKeyBar(std::max(1, KeyBar() - 1));
      break;
    case Qt::Key_Right:
      if (plain) SetKeyBar(std::min(n, KeyBar() + 1));
      break;
    case Qt::Key_Home:
      if (plain) SetKeyBar(1);
      break;
    case Qt::Key_End:
      if (plain) SetKeyBar(n);
      break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // Selection exists only with DownBar on; elsewhere the key goes on to the parent.
      if (!plain || !DownBar()) return;
      const TPoint at = BarCentre(KeyBar());
      MouseDown(mbLeft, ssLeft, at.X, at.Y);
      MouseUp(mbLeft, 0, at.X, at.Y);
      break;
    }
    case Qt::Key_Menu:
    case Qt::Key_F10: {
      if (Key == Qt::Key_F10 ? Shift != ssShift : !plain) return;
      // The held key repeats its press: the call-out stays as drawn by the first.
      if (FCalloutKey == 0) {
        FCalloutKey = Key;
        const TPoint at = BarCentre(KeyBar());
        MouseDown(mbRight, ssRight, at.X, at.Y);
      }
      break;
    }
    case Qt::Key_Escape:
      if (FCalloutKey == 0) return;
      HideKeyCallout();
      break;
    default:
      return;
  }
  Key = 0;
}

void TOstrel::KeyUp(int& Key, TShiftState) {
  if (Key == 0 || Key != FCalloutKey) return;
  HideKeyCallout();
  Key = 0;
}

void TOstrel::DoEnter() {
  // The marker starts on the selected bar (chosen meanwhile by click or animation);
  // without one it stays where it was, held within the bars.
  if (CurrentBar() >= 1 && CurrentBar() <= Bars()) FKeyBar = CurrentBar();
  Invalidate();
}

void TOstrel::DoExit() {
  // A call-out held by a key goes with the focus; its release would reach another control.
  FCalloutKey = 0;
  FKeyUsed = false;
  Invalidate();
}
