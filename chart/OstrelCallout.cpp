// The value call-out of TOstrel: a hint-coloured box with the bar's name and value and
// a red pointer, drawn while the right button (or its key) is held on a bar.
#include "chart/Ostrel.h"

// The call-out goes straight onto the on-screen picture; the next paint replaces the
// whole picture and so removes it. Its shapes: CalloutShapes.
void TOstrel::DrawCallout(int Bar, int X, int Y) {
  if (Bar < 1 || Bar > kBarRecords) return;
  // Text and outline in the hint's text colour, so that both follow the palette with the
  // hint background (black on the light palette's pale yellow).
  Canvas->Font->Name = QStringLiteral("Arial");
  Canvas->Font->Color = TextColorOn(clInfoBk);
  Canvas->Font->Size = 8;
  Canvas->Font->Style = 0;

  const QString text = CalloutText(Bar);
  const TCalloutShapes shapes =
      CalloutShapes(X, Y, Canvas->TextWidth(text), Canvas->TextHeight(text), PlotLeft, PlotWidth);

  Canvas->Pen->Color = TextColorOn(clInfoBk);
  Canvas->Pen->Width = 1;
  Canvas->Pen->Mode = pmCopy;
  Canvas->Brush->Color = clInfoBk;  // the application's hint colour
  Canvas->Brush->Style = bsSolid;
  Canvas->Polygon(shapes.Box);
  Canvas->TextOut(shapes.Text.X, shapes.Text.Y, text);

  Canvas->Brush->Color = clRed;
  Canvas->Polygon(shapes.Pointer);
}
