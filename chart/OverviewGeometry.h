/// @file
/// Geometry of the TOverview chart (shares of phases against temperature), apart from
/// its drawing: plain functions from pixel sizes and data to the coordinates that the
/// paint hands to the canvas and that the mouse and the accessible view test. Nothing
/// here draws.
///
/// Arithmetic: long double in the order the formulas are written, rounded once at the
/// end, half to even (RoundEven of OstrelGeometry.h).
#pragma once

#include "platform/Types.h"

#include <QString>
#include <vector>

/// One curve of the overview: a phase's share at every state of the series, in per cent
/// (0 ... 100). A value that is NaN or infinite means the phase is absent at that state;
/// a state past the end of Values is absent too. A negative share counts as 0.
struct TOverviewCurve {
  QString Name;                ///< shown in the legend and the call-out
  TColor Color = clWhite;      ///< the area's fill or the line's pen
  std::vector<double> Values;  ///< one share per state, in per cent
  /// Equal when name, colour and every value are (NaN equal to NaN).
  friend bool operator==(const TOverviewCurve& a, const TOverviewCurve& b);
};

/// Whether curve's value at state is a share (present) rather than absent.
bool OverviewPresent(const TOverviewCurve& curve, int state);
/// Curve's share at state held within 0 ... 100; 0 for an absent one.
long double OverviewShare(const TOverviewCurve& curve, int state);

// ---------------------------------------------------------------------------
// Layout

/// What the layout needs of the texts, in pixels: the height of a line of the chart's
/// font, the widest label of the share axis, the width of a legend entry for the widest
/// name (0: no legend) and the number of entries.
struct TOverviewMetrics {
  int TextHeight = 0;     ///< a line of the labels' font
  int ShareLabel = 0;     ///< the widest share label ("100")
  int LegendWidth = 0;    ///< swatch, gaps and widest name, or 0 without a legend
  int LegendEntries = 0;  ///< entries of the legend (curves and the comparison's)
};

/// The layout of a control Width x Height.
struct TOverviewLayout {
  TRect Plot;    ///< the plot's inside: Left, Top inside, Right, Bottom just outside
  TRect Legend;  ///< the legend's box right of the plot; empty without one
  /// The legend's entries stand in LegendColumns columns of equal width, LegendRows to a
  /// column (filled top to bottom, then the next column), LegendPitch pixels apart; 0
  /// without a legend. Entries beyond LegendColumns x LegendRows have no room.
  ///@{
  int LegendColumns = 0;
  int LegendRows = 0;
  int LegendPitch = 0;
  ///@}
  /// Equal when every field is.
  friend bool operator==(const TOverviewLayout&, const TOverviewLayout&) = default;
};

/// The layout: the share labels and a 10-pixel gap left of the plot, the unit text and
/// the cursor's handle above it (TextHeight + 10), the temperature labels and the axis
/// title below it (2 TextHeight + 14), the legend right of it with 10 pixels either side.
///
/// The legend never leaves the plot narrower than half the control. Where every entry
/// fits beside the plot on a row of TextHeight + 4 pixels, it is one column there, as
/// wide as the widest entry (or as the room allows: names are then cut short with an
/// ellipsis when painted). Otherwise the rows close up to TextHeight and the legend takes
/// the control's whole height (4 pixels from either edge) in as many columns as it needs,
/// each as wide as the widest entry or a share of the room; a column is never narrower
/// than kOverviewMinLegendColumn (or the widest entry, when that is less), so at a small
/// size the columns that fit show the first entries. No room for one column: no legend.
TOverviewLayout OverviewLayout(int Width, int Height, const TOverviewMetrics& Metrics);
/// The narrowest legend column in rows of TextHeight: swatch and gaps, and about three
/// characters and an ellipsis.
int OverviewMinLegendColumn(int TextHeight);

/// A plot narrower than this or lower than kOverviewMinPlotHeight shows the notice
/// "Enlarge Me.." instead of the chart, as the bar chart does.
///@{
inline constexpr int kOverviewMinPlotWidth = 120;
inline constexpr int kOverviewMinPlotHeight = 40;
///@}
/// Whether a paint with this plot shows the notice instead of the chart.
inline bool OverviewShowsNotice(const TRect& Plot) {
  return Plot.Width() < kOverviewMinPlotWidth || Plot.Height() < kOverviewMinPlotHeight;
}

// ---------------------------------------------------------------------------
// Axes

/// A round tick step for Range spread over at most MaxTicks steps: the smallest of
/// 1, 2 and 5 times a power of ten that is at least Range / MaxTicks. 1 for a Range
/// that is zero, negative or not finite, or MaxTicks below 1.
double NiceStep(double Range, int MaxTicks);
/// The multiples of Step from Low to High, both included where they are multiples;
/// at most 1000 of them (none for a step that is not positive).
std::vector<double> TicksBetween(double Low, double High, double Step);
/// Decimals that show every multiple of Step exactly (0 for steps of 1 and more).
int StepDecimals(double Step);

/// The column of temperature T on the plot: Low at the plot's first column, High at its
/// last (Plot.Right - 1). With Low == High every temperature stands in the middle column.
int XOfTemperature(const TRect& Plot, double Low, double High, double T);
/// The row of the share's upper edge on the plot: 0 % at Plot.Bottom (just outside:
/// nothing above it), 100 % at Plot.Top; a share beyond 0 ... 100 is held there. A
/// band from share a up to share b covers rows YOfShare(b) ... YOfShare(a) - 1.
int YOfShare(const TRect& Plot, long double Share);

/// The state whose column (Xs[state]) lies nearest to X; of two equally near, the first
/// in Xs. -1 for no states.
int NearestState(const std::vector<int>& Xs, int X);

// ---------------------------------------------------------------------------
// Stacked areas

/// Curve Curve's band at State in the stacked mode, in per cent: from the sum of the
/// shares below it (the curves before it that are present at State) up by its own share.
/// Bottom == Top for an absent curve.
struct TOverviewBand {
  long double Bottom = 0;  ///< share below the band
  long double Top = 0;     ///< share at the band's upper edge
};
TOverviewBand StackedBand(const std::vector<TOverviewCurve>& Curves, int Curve, int State);

/// The runs of states where a curve is present: each [First, Last] of neighbouring
/// states, in the order the states stand on screen (Order: state indices from left to
/// right). A segment between two neighbours is drawn only where the curve is present at
/// both; a run of one state is an isolated presence (drawn as a short mark).
struct TOverviewRun {
  int First = 0;  ///< position in Order of the run's first state
  int Last = 0;   ///< position in Order of its last state
};
std::vector<TOverviewRun> PresentRuns(const TOverviewCurve& Curve, const std::vector<int>& Order);

/// Half the width of the mark of an isolated presence: its columns are X - 1 ... X + 1
/// in the stacked mode; in the lines mode a square of 5 x 5 pixels around the point.
inline constexpr int kIsolatedHalfWidth = 1;
inline constexpr int kPointHalfSize = 2;

/// The curve under (X, Y) of the plot, or -1: in the stacked mode the band that covers
/// the row between two neighbouring states (interpolated along the segment, as painted)
/// or at an isolated mark; in the lines mode the line within 4 rows of the pointer (the
/// nearest, later curves first on a tie, as they are drawn on top). Xs holds every
/// state's column, Order the states from left to right.
int OverviewCurveAt(const std::vector<TOverviewCurve>& Curves, const std::vector<int>& Xs,
                    const std::vector<int>& Order, const TRect& Plot, bool Stacked, int X, int Y);

// ---------------------------------------------------------------------------
// Legend

/// Entry Entry's place in the legend: column Entry / LegendRows, row Entry % LegendRows.
/// A row of LegendPitch pixels, the first LegendPitch - TextHeight below the box's top
/// (4 in the one-column legend, 0 in the close one), the text centred in it; the swatch a
/// square of TextHeight - 4 pixels 4 right of the column's left edge; the name 6 pixels
/// right of the swatch, with NameWidth pixels up to 6 pixels before the column's end.
/// Valid for 0 <= Entry < LegendColumns x LegendRows (the entries with room).
struct TOverviewLegendEntry {
  TRect Row;          ///< the whole line, the hit area and the selection's highlight
  TRect Swatch;       ///< the colour square
  TPoint Name;        ///< the name's top-left corner
  int NameWidth = 0;  ///< the room for the name, pixels: a longer one is cut short
};
TOverviewLegendEntry OverviewLegendEntry(const TOverviewLayout& Layout, int TextHeight, int Entry);
/// How many entries of Entries have room in the layout's legend.
int OverviewLegendRoom(const TOverviewLayout& Layout, int Entries);
/// The legend's width for the widest name: 4 + swatch + 6 + Widest + 6.
int OverviewLegendWidth(int TextHeight, int Widest);

// ---------------------------------------------------------------------------
// Comparison

/// Clips the segment A-B to the columns Left ... Right - 1: an end outside them moves
/// along the segment to the edge column (its row interpolated, rounded half to even).
/// False when no part of the segment lies within them (A and B are then unchanged).
bool ClipToColumns(TPoint& A, TPoint& B, int Left, int Right);
/// A comparison's line is drawn in dashes of kDashLength pixels along the line, every
/// kDashPeriod pixels, in the curve's colour (over the stacked areas on a line of the
/// paper's colour). A segment between two states at least kDashPeriod long starts with a
/// dash (so states that stand apart show in colour); a shorter one goes on with the
/// pattern, so that a dense series still reads dashed.
///@{
inline constexpr int kDashLength = 5;
inline constexpr int kDashPeriod = 8;
///@}
