// What the fuzz targets of the calculation programs' readers check of every result:
// a series within its invariants, or one message that names the file and stays one
// line. A violation aborts (Violation, DataChecks.h), which libFuzzer reports as a
// crash with the input that caused it.
#pragma once

#include "dataset/DataSeries.h"
#include "fuzz/DataChecks.h"

inline void CheckReaderMessage(const QString& error, const QString& file) {
  if (!error.startsWith(file + QStringLiteral(": ")) || error.size() <= file.size() + 2)
    Violation("refusal without a message naming the file:", error);
  for (qsizetype i = 0; i < error.size(); ++i) {
    const QChar c = error[i];
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) Violation("control character in the message:", error);
    if (c.isHighSurrogate() && i + 1 < error.size() && error[i + 1].isLowSurrogate())
      ++i;
    else if (c.isSurrogate())
      Violation("lone surrogate in the message");
  }
}

// The invariants of a series read from a file (DataSeries.h): no explicit reference,
// 1 ... MaxStates states by strictly rising temperature within the limits, the same
// phases with the same colours at every state, present phases with the same
// components wherever they are present, absent ones with shares 0.
inline void CheckReaderSeries(const TDataSeries& series) {
  using namespace DataSetLimits;
  const std::size_t states = series.States.size();
  if (states == 0 || states > static_cast<std::size_t>(DataSeriesLimits::MaxStates)) Violation("state count");
  if (series.ExplicitReference) Violation("explicit reference values from a calculation program's file");
  if (StateIndex(series, series.ReferenceTemperature) < 0) Violation("the reference temperature is no state's");
  const std::vector<TDataPhase>& first = series.States.front().Phases;
  if (first.empty() || first.size() > static_cast<std::size_t>(MaxPhases)) Violation("phase count");
  for (std::size_t s = 0; s < states; ++s) {
    const TDataState& state = series.States[s];
    if (!(state.Temperature >= MinTemperature && state.Temperature <= MaxTemperature))
      Violation("temperature outside its range");
    if (s > 0 && !(state.Temperature > series.States[s - 1].Temperature)) Violation("temperatures not rising");
    if (state.Phases.size() != first.size()) Violation("states of different phases");
    for (std::size_t p = 0; p < first.size(); ++p) {
      const TDataPhase& phase = state.Phases[p];
      if (phase.Row.Name != first[p].Row.Name || phase.Row.Color != first[p].Row.Color)
        Violation("a phase's name or colour differs between states:", phase.Row.Name);
      CheckRow(phase.Row);
      if (phase.Row.MolRef != 0 || phase.Row.MassRef != 0) Violation("reference values in a series");
      if (phase.Components.size() > static_cast<std::size_t>(MaxComponents))
        Violation("component count of", phase.Row.Name);
      for (const TDataRow& component : phase.Components) CheckRow(component);
    }
  }
}
