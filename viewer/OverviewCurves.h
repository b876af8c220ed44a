// The overview chart's curves from a series: each phase's share of the whole against
// temperature, or the components of one phase; and the curves of a data set compared
// with it, matched by name as the bar charts match the comparison's values. Widget-free:
// the form hands the results to TOverview (SetSeries, SetComparison).
#pragma once

#include "chart/OverviewGeometry.h"
#include "dataset/DataSeries.h"

#include <QString>
#include <vector>

// The curves of series, one value per state (per cent, mass or mol shares): with phase
// -1 one curve per phase (at most as many as a chart has bars), its share of the whole,
// NaN where the phase is absent; with phase >= 0 (an index into the states' phases) one
// curve per component of that phase, in the order of the first state where it exists,
// its share in the phase, NaN where the phase is absent or lacks the component. Names
// and colours are the series' own. Empty for a phase out of range.
std::vector<TOverviewCurve> OverviewCurves(const TDataSeries& series, bool mass, int phase);

// The curves of other compared with shown, the curves OverviewCurves made of series with
// the same mass and phase. Phase -1: the other's phases; otherwise the components of the
// other's phase named as series' phase `phase`. Each curve of shown that the other has
// (the same name, else the same name without regard to case) gets a counterpart with
// shown's name and colour and the other's values at the other's states; the other's
// curves without one follow in the other's order, named "NAME (otherName)", each in a
// colour of its own: its own unless a curve already has that colour, else the first
// palette colour no curve has. A curve of shown that other lacks gets none.
std::vector<TOverviewCurve> OverviewComparisonCurves(const TDataSeries& series, const std::vector<TOverviewCurve>& shown,
                                                     const TDataSeries& other, bool mass, int phase,
                                                     const QString& otherName);
