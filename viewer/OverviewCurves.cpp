/*
 * Builds the overview chart's curves from a series' states, either one per phase (its share of the
 * whole) or one per component of a chosen phase, each with one value per state.
 * OverviewComparisonCurves runs OverviewCurves on the other series, then pairs each shown curve
 * with one of the other's curves by name through FindName, exact first and then ignoring case. A
 * taken list keeps any of the other's curves from being paired twice. The other's curves left
 * unpaired are appended under a suffixed name, in a colour no curve before them has.
 */
#include "viewer/OverviewCurves.h"

#include "chart/Ostrel.h"
#include "dataset/Palette.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

// Written wherever a state has no value for a curve, so the chart leaves a gap there rather than
// drawing 0.
constexpr double kAbsent = std::numeric_limits<double>::quiet_NaN();

double Share(const TDataRow& row, bool mass) { return static_cast<double>(mass ? row.Mass : row.Mol); }

// The index in names of name: the same name, else (with foldCase) the same name without
// regard to case, skipping the indices taken; -1 for none.
int FindName(const QStringList& names, const QString& name, const std::vector<bool>& taken) {
  // The exact pass runs over all names before any case-insensitive pass, so an exact match further
  // down the list beats an earlier match that differs only in case.
  for (int k = 0; k < names.size(); ++k)
    if (!taken[static_cast<std::size_t>(k)] && names[k] == name) return k;
  for (int k = 0; k < names.size(); ++k)
    if (!taken[static_cast<std::size_t>(k)] && names[k].compare(name, Qt::CaseInsensitive) == 0) return k;
  return -1;
}

}  // namespace

std::vector<TOverviewCurve> OverviewCurves(const TDataSeries& series, bool mass, int phase) {
  std::vector<TOverviewCurve> curves;
  if (series.States.empty()) return curves;
  const std::size_t states = series.States.size();
  const std::vector<TDataPhase>& phases = series.States.front().Phases;
  if (phase < 0) {
    // At most kBarRecords curves, taken from the front state's phases in order; each state is
    // indexed by the same p, as every state lists the phases in the same order.
    const std::size_t count = std::min<std::size_t>(phases.size(), kBarRecords);
    for (std::size_t p = 0; p < count; ++p) {
      TOverviewCurve curve{phases[p].Row.Name, phases[p].Row.Color, {}};
      for (std::size_t i = 0; i < states; ++i) {
        const TDataPhase& at = series.States[i].Phases[p];
        curve.Values.push_back(IsAbsent(at) ? kAbsent : Share(at.Row, mass));
      }
      curves.push_back(std::move(curve));
    }
    return curves;
  }
  // The phase's components where it exists, by name; the same names at every state.
  const std::size_t p = static_cast<std::size_t>(phase);
  // The component list comes from the first state where the phase has components; an absent phase
  // has none, so the search moves on. For example, with three states and the phase absent at state
  // 0 but present at state 1 with components A and B, this gives curves A and B, each starting as
  // three NaNs. A state with too few phases ends the search.
  for (std::size_t i = 0; i < states && curves.empty(); ++i) {
    if (p >= series.States[i].Phases.size()) break;
    for (const TDataRow& component : series.States[i].Phases[p].Components)
      curves.push_back({component.Name, component.Color, std::vector<double>(states, kAbsent)});
  }
  // Each state fills in the values of the components it has; a component named at no later curve
  // is dropped, and NaN stays where the phase or component is missing.
  for (std::size_t i = 0; i < states; ++i) {
    if (p >= series.States[i].Phases.size()) continue;
    for (const TDataRow& component : series.States[i].Phases[p].Components)
      for (TOverviewCurve& curve : curves)
        if (curve.Name == component.Name) curve.Values[i] = Share(component, mass);
  }
  return curves;
}

std::vector<TOverviewCurve> OverviewComparisonCurves(const TDataSeries& series, const std::vector<TOverviewCurve>& shown,
                                                     const TDataSeries& other, bool mass, int phase,
                                                     const QString& otherName) {
  std::vector<TOverviewCurve> result;
  if (other.States.empty() || series.States.empty()) return result;
  // The other's curves, in the shown ones' kind: its phases, or the components of its
  // phase of the shown phase's name.
  int otherPhase = -1;
  if (phase >= 0) {
    const std::vector<TDataPhase>& phases = series.States.front().Phases;
    if (static_cast<std::size_t>(phase) >= phases.size()) return result;
    QStringList names;
    for (const TDataPhase& at : other.States.front().Phases) names << at.Row.Name;
    // The other's phase is looked up by the name of this series' phase in its front state, exact
    // first, else ignoring case; no match gives no curves.
    otherPhase = FindName(names, phases[static_cast<std::size_t>(phase)].Row.Name,
                          std::vector<bool>(static_cast<std::size_t>(names.size()), false));
    if (otherPhase < 0) return result;
  }
  const std::vector<TOverviewCurve> theirs = OverviewCurves(other, mass, otherPhase);
  QStringList names;
  for (const TOverviewCurve& curve : theirs) names << curve.Name;
  std::vector<bool> taken(theirs.size(), false);

  // Each shown curve claims at most one of the other's curves. For example, shown "Liquid" and
  // "liquid" against the other's "LIQUID" and "liquid": "Liquid" has no exact match and takes
  // "LIQUID"; then "liquid" takes the exact "liquid".
  for (const TOverviewCurve& curve : shown) {
    const int k = FindName(names, curve.Name, taken);
    if (k < 0) continue;
    taken[static_cast<std::size_t>(k)] = true;
    result.push_back({curve.Name, curve.Color, theirs[static_cast<std::size_t>(k)].Values});
  }
  // The other's own curves, each in a colour no other curve has.
  std::vector<TColor> used;
  for (const TOverviewCurve& curve : shown) used.push_back(curve.Color);
  const auto isUsed = [&](TColor color) { return std::find(used.begin(), used.end(), color) != used.end(); };
  for (std::size_t k = 0; k < theirs.size(); ++k) {
    if (taken[k]) continue;
    TColor color = theirs[k].Color;
    // The loop stops at the first palette colour no curve has yet; if every palette colour is in
    // use, the curve keeps its own colour.
    for (int c = 0; isUsed(color) && c < PaletteSize; ++c)
      if (!isUsed(static_cast<TColor>(PaletteColor(c)))) color = static_cast<TColor>(PaletteColor(c));
    // Recorded so that the other's later curves avoid this colour too.
    used.push_back(color);
    result.push_back({QStringLiteral("%1 (%2)").arg(theirs[k].Name, otherName), color, theirs[k].Values});
  }
  return result;
}
