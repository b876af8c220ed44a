// Layout and paint of TOstrel: paint pipeline, bars, value grid, title, caption, legend.
#include "chart/Ostrel.h"

// Placeholder bodies until the drawing lands.
void TBltBitmap::MakeLike(TBitmap* Source) {
  SetWidth(Source->Width());
  SetHeight(Source->Height());
}
void TOstrel::CalcLayout() {}
void TOstrel::ClearBitmap(TBitmap*) {}
void TOstrel::DrawPaper(TBitmap*, TRect) {}
void TOstrel::DrawBars(TBitmap*, TColor) {}
void TOstrel::DrawBar(TBitmap*, int, int, int, int, TColor, float, float) {}
void TOstrel::DrawDownBar(TBitmap*, int, int, int, int, TColor, float, float) {}
void TOstrel::DrawBarLook(TBitmap*, int, int, int, int, TColor, float, float, TColor, TColor) {}
void TOstrel::DrawValueGrid(TBitmap*, TColor) {}
void TOstrel::DrawTitle(TBitmap*, TColor) {}
void TOstrel::DrawCaption(TBitmap*, TColor) {}
void TOstrel::DrawLegend(TBitmap*) {}
int TOstrel::ScaledFontSize(int) const { return 1; }
void TOstrel::Paint() {
  Painted = false;
  Canvas->Brush->Color = PaperColor();
  Canvas->FillRect(ClientRect());
  Painted = true;
}
