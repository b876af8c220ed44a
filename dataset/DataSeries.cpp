/*
 * Converts between a one-temperature TDataSet and a single-state series with explicit reference
 * values, both ways, and finds a state by its exact temperature.
 */
#include "dataset/DataSeries.h"

TDataSeries SeriesFromDataSet(const TDataSet& set) {
  TDataSeries series;
  series.Title = set.Title;
  series.ReferenceTemperature = set.ReferenceTemperature;
  series.ExplicitReference = true;
  series.States.push_back({static_cast<double>(set.ReferenceTemperature), set.Phases});
  return series;
}

std::optional<TDataSet> DataSetFromSeries(const TDataSeries& series) {
  // Only the shape SeriesFromDataSet builds converts back; any other series gives nothing.
  if (!series.ExplicitReference || series.States.size() != 1) return std::nullopt;
  TDataSet set;
  set.Title = series.Title;
  set.ReferenceTemperature = static_cast<int>(series.ReferenceTemperature);
  set.Phases = series.States.front().Phases;
  return set;
}

int StateIndex(const TDataSeries& series, double t) {
  for (std::size_t i = 0; i < series.States.size(); ++i)
    if (series.States[i].Temperature == t) return static_cast<int>(i);
  return -1;
}
