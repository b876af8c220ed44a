/*
 * TShownSeries holds the open series, the indices of its shown and reference states, and
 * optionally a series it is compared with. Each change (Open, Reload, Compare, StopComparing,
 * ShowState, SetReferenceState) first sets these fields. It then calls Compose, which rebuilds
 * temperatures_ and shownSet_ and clamps the indices, and emits Changed. generation_ counts only
 * Open and Reload, the times new data is taken in, not changes of state.
 */
#include "viewer/ShownSeries.h"

#include "viewer/CompositionData.h"
#include "viewer/SeriesView.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The last state, so the highest temperature shows first; 0 for an empty series.
int DefaultShownState(const TDataSeries& series) { return std::max(0, static_cast<int>(series.States.size()) - 1); }

int DefaultReferenceState(const TDataSeries& series) {
  // A negative index from StateIndex falls back to state 0.
  return std::max(0, StateIndex(series, series.ReferenceTemperature));
}

int NearestState(const std::vector<double>& temperatures, double t) {
  if (temperatures.empty()) return -1;
  int nearest = 0;
  // On a tie the earlier, lower state stays.
  for (int i = 1; i < static_cast<int>(temperatures.size()); ++i)
    if (std::abs(temperatures[static_cast<std::size_t>(i)] - t) <
        std::abs(temperatures[static_cast<std::size_t>(nearest)] - t))
      nearest = i;
  return nearest;
}

TShownSeries::TShownSeries(QObject* parent) : QObject(parent) {
  // Before any file is opened, the compiled-in data set is shown as a one-state series.
  series_ = SeriesFromDataSet(CompiledInDataSet());
  shown_ = DefaultShownState(series_);
  reference_ = DefaultReferenceState(series_);
  Compose();
}

void TShownSeries::Open(TDataSeries series, const QString& path, int shown, int reference) {
  series_ = std::move(series);
  path_ = path;
  // A negative index asks for the default.
  shown_ = shown < 0 ? DefaultShownState(series_) : shown;
  reference_ = reference < 0 ? DefaultReferenceState(series_) : reference;
  ++generation_;
  Compose();
  emit Changed();
}

void TShownSeries::Reload(TDataSeries series) {
  // A single data set has no states to keep: it opens as it always does.
  const bool keep = !series_.ExplicitReference;
  // Taken before series_ is replaced. For example, with the shown state at 1100 and new
  // temperatures 1000, 1090, 1200, the shown state becomes the one at 1090.
  const double shownAt = ShownTemperature();
  const double referenceAt = ReferenceTemperature();
  series_ = std::move(series);
  if (keep && !series_.ExplicitReference) {
    const std::vector<double> temperatures = SeriesTemperatures(series_);
    shown_ = NearestState(temperatures, shownAt);
    reference_ = NearestState(temperatures, referenceAt);
  } else {
    shown_ = DefaultShownState(series_);
    reference_ = DefaultReferenceState(series_);
  }
  ++generation_;
  Compose();
  emit Changed();
}

double TShownSeries::ComparedTemperature() const {
  if (!comparing_ || comparison_.States.empty()) return ReferenceTemperature();
  // compared_ is always set by Compose, as the comparison state nearest the shown temperature.
  return comparison_.States[static_cast<std::size_t>(compared_)].Temperature;
}

void TShownSeries::Compare(TDataSeries other, const QString& path) {
  comparison_ = std::move(other);
  comparisonPath_ = path;
  comparing_ = true;
  Compose();
  emit Changed();
}

bool TShownSeries::StopComparing() {
  if (!comparing_) return false;
  comparing_ = false;
  comparison_ = {};
  comparisonPath_.clear();
  // Cleared so that no stale comparison index outlives the comparison.
  compared_ = 0;
  Compose();
  emit Changed();
  return true;
}

bool TShownSeries::ShowState(int state) {
  if (!IsSeries()) return false;
  // An out-of-range state is clamped. Reaching the state already shown returns false and emits
  // nothing.
  state = std::clamp(state, 0, static_cast<int>(temperatures_.size()) - 1);
  if (state == shown_) return false;
  shown_ = state;
  Compose();
  emit Changed();
  return true;
}

bool TShownSeries::SetReferenceState(int state) {
  if (!IsSeries()) return false;
  state = std::clamp(state, 0, static_cast<int>(temperatures_.size()) - 1);
  if (state == reference_) return false;
  reference_ = state;
  Compose();
  emit Changed();
  return true;
}

// Unlike ShowState, a step past either end is refused rather than clamped.
bool TShownSeries::StepShown(int delta) {
  const int next = shown_ + delta;
  if (!IsSeries() || next < 0 || next >= static_cast<int>(temperatures_.size())) return false;
  return ShowState(next);
}

void TShownSeries::Compose() {
  // temperatures_ is rebuilt first, as the clamps below measure against it.
  temperatures_ = SeriesTemperatures(series_);
  // Every reader gives at least one state; an empty series shows as one state at its
  // reference temperature rather than indexing nothing.
  if (temperatures_.empty()) temperatures_.push_back(series_.ReferenceTemperature);
  const int last = static_cast<int>(temperatures_.size()) - 1;
  shown_ = std::clamp(shown_, 0, last);
  reference_ = std::clamp(reference_, 0, last);
  if (comparing_) {
    // While comparing, the compared state follows the shown temperature and reference_ is not
    // used.
    compared_ = std::max(0, NearestState(SeriesTemperatures(comparison_), ShownTemperature()));
    shownSet_ = ComparedDataSet(series_, shown_, comparison_, compared_);
  } else {
    shownSet_ = ShownDataSet(series_, shown_, reference_);
  }
}
