/// @file
/// Geometry of the TOstrel chart, apart from its drawing: plain functions from pixel
/// values (and the few model values they need) to the coordinates that the paint hands
/// to the canvas and that the mouse handling tests. The drawing routines set pens,
/// brushes and fonts and draw what these functions return; nothing here draws.
///
/// Arithmetic: long double (x86-64: 64-bit mantissa) in the order the formulas are
/// written, rounded once at the end, half to even (RoundEven); Trunc is std::trunc;
/// div is C++ integer division. Where a rule has an exact integer form (the legend's
/// truncations, the hit test) the integer form decides.
#pragma once

#include "platform/Types.h"

#include <vector>

/// Round half to even (std::llrint in the default rounding mode) of a value known to
/// lie well inside int.
int RoundEven(long double v);

// ---------------------------------------------------------------------------
// Layout

/// The legend never takes more than this many pixels.
inline constexpr int kMaxLegendWidth = 250;

/// The legend space for a control Width pixels wide before the cap:
/// Round(sqrt(Width) * sqrt(Width / 6)), the two roots taken separately. 157 for 385.
int LegendFormulaWidth(int Width);

/// The layout values of a paint (client pixels, y downward).
struct TLayout {
  int LegendWidth = 0;  ///< 0 without legend, at most kMaxLegendWidth
  int PlotWidth = 0;   ///< the plot's width; zero or negative for small controls
  int PlotHeight = 0;  ///< the plot's height; zero or negative for small controls
  int PlotLeft = 0;    ///< the plot's left column
  int PlotTop = 0;     ///< the plot's top row
  /// Equal when every value is.
  friend bool operator==(const TLayout&, const TLayout&) = default;
};

/// The layout of a control Width x Height with or without legend: 100-pixel margins,
/// the plot's height to its width sqrt(3)/2 within half a pixel (the dimension that is
/// too large shrinks), plot and legend space centred horizontally, the plot alone
/// vertically. For every size PlotLeft >= 50 and PlotTop >= 50; PlotWidth and
/// PlotHeight go zero or negative for small controls.
TLayout ChartLayout(int Width, int Height, bool Legend);

/// The two plot-width thresholds of a paint, side by side. The notice "Enlarge Me.."
/// replaces the plot outline up to and including 120; bars, grid, legend, title and
/// caption are drawn from 120 up. At exactly 120 both show.
///@{
inline constexpr int kNoticeMaxPlotWidth = 120;
inline constexpr int kContentMinPlotWidth = 120;
///@}
/// Whether a paint with this plot width shows the notice instead of the plot outline.
inline bool ShowsNotice(int PlotWidth) { return PlotWidth <= kNoticeMaxPlotWidth; }
/// Whether a paint with this plot width draws bars, grid, legend, title and caption.
inline bool ShowsContent(int PlotWidth) { return PlotWidth >= kContentMinPlotWidth; }

/// Font size in points for chart texts: Trunc(sqrt(PlotWidth / 3)) - 1 held within
/// 1 ... Cap. A plot of zero or negative width gets 1.
int ScaledFontSize(int PlotWidth, int Cap);

// ---------------------------------------------------------------------------
// Bars

/// Bar n's slot centre (1-based, of N), unrounded: W / N * n + X0 - W / (2N).
long double SlotCentre(int PlotLeft, int PlotWidth, int N, int n);

/// Bar i's box (1-based, of N): between the rounded slot edges Round(W / N * k + X0),
/// leaving the edge columns free, from the plot's top to its bottom line.
TRect BarBox(int PlotLeft, int PlotTop, int PlotWidth, int PlotHeight, int N, int i);

/// Height in pixels above a bar's bottom edge of its fill (for Value) or of its
/// second-series mark (for SecondValue): Round(value / limit * h), at least 4 and then at
/// most h - 3 (so below h = 7 the upper bound wins). A NaN quotient draws as 0 does, an
/// infinite or huge one as the upper bound.
int FillHeight(float Value, float UpperLimit, int PlotHeight);

/// The shapes of one bar in the box l, b, r, t (left, bottom, right, top), in the order
/// they are drawn.
struct TBarShapes {
  TRect Frame;                 ///< 3-pixel frame around the empty background
  std::vector<TPoint> Shadow;  ///< 3-pixel shadow along the bottom and up the right
  std::vector<TPoint> Outline; ///< closed 1-pixel outline of the box
  std::vector<TPoint> Fill;    ///< value fill
  std::vector<TPoint> Mark;    ///< second-series mark; empty when marks are off
  std::vector<TPoint> Shaft;   ///< arrow from the mark to the fill's top: from, to; empty: none
  std::vector<TPoint> Head;    ///< arrow head, its tip on the fill's top; empty: none
};
/// The shapes of the bar in the box l, b, r, t on a plot PlotHeight pixels high: the fill
/// FillHeight(Value) and, with Marks on, the mark at FillHeight(SecondValue) and the arrow
/// between them.
TBarShapes BarShapes(int l, int b, int r, int t, int PlotHeight, float UpperLimit, float Value, float SecondValue,
                     bool Marks);

// ---------------------------------------------------------------------------
// Value grid

/// How far each grid line reaches beyond the plot on either side: Round(h / 2 - 2),
/// h being the text height of "1" in the grid font.
int GridOverhang(int TextHeightOfOne);

// ---------------------------------------------------------------------------
// Legend

/// The legend right of a plot whose right edge is R, its top at T, for N lines, with
/// the "H" cell u x v and the widest name m. Rectangles hold the two corners handed to
/// the canvas (right and bottom just outside the painted area).
struct TLegendBox {
  TRect Frame;         ///< white, black outline
  TRect RightShadow;   ///< black, about half a unit wide
  TRect BottomShadow;  ///< black, half a line high
};
/// The legend's frame and shadows for that legend.
TLegendBox LegendBox(int R, int T, int u, int v, int m, int N);

/// Line i (1-based) of that legend: the top-left corners of its number and name, its
/// colour swatch and the highlight cell shown behind the current bar's name.
struct TLegendLine {
  TPoint Number;    ///< top-left corner of the bar number
  TRect Swatch;     ///< the colour swatch
  TPoint Name;      ///< top-left corner of the bar's name
  TRect Highlight;  ///< the cell behind the current bar's name
};
/// Line i (1-based) of the legend of LegendBox(R, T, u, v, m, N).
TLegendLine LegendLine(int R, int T, int u, int v, int m, int i);

// ---------------------------------------------------------------------------
// Value call-out

/// The call-out for a press at (X, Y) whose text measures TextWidth x TextHeight: a box
/// W = TextWidth + 6 by H = TextHeight + 4 standing above the cursor, its bottom edge one
/// pixel above the hot spot, opening to the right while X lies in the plot's left half
/// (X <= PlotLeft + PlotWidth div 2, the centre column included) and to the left beyond
/// it; the text 4 pixels right of the box's left edge and 2 below its top; a right-angled
/// pointer with its right angle on the cursor's column at the box's bottom edge.
struct TCalloutShapes {
  std::vector<TPoint> Box;      ///< corners from the cursor's column along the bottom edge
  TPoint Text;                  ///< the text's top-left corner
  std::vector<TPoint> Pointer;  ///< 6 pixels along each leg
};
/// The call-out's shapes, as above.
TCalloutShapes CalloutShapes(int X, int Y, int TextWidth, int TextHeight, int PlotLeft, int PlotWidth);

// ---------------------------------------------------------------------------
// Hit test

/// Whether a press in column X hits bar i (1-based) of Bars on a plot from PlotLeft,
/// PlotWidth wide. Bar i owns the real band from PlotLeft + (i - 1) W / Bars to
/// PlotLeft + i W / Bars; a press hits when it lies strictly more than one pixel inside
/// both edges, decided exactly in 64-bit integers:
///   (X - PlotLeft - 1) Bars > (i - 1) W  and  (X - PlotLeft + 1) Bars < i W.
/// So where an edge falls on a whole pixel b, columns b - 1, b and b + 1 hit nothing.
/// No bars hit nothing.
bool SlotHit(int X, int PlotLeft, int PlotWidth, int Bars, int i);
