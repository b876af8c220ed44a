// A data set as a series over temperature: the states of one system, each at its own
// temperature, each with its phases and their make-up, and the temperature whose state
// the black reference marks compare with. A table from a calculation program (one row
// per temperature and phase) is such a series; so is a "phase-composition/2" file.
//
// The compiled-in set and every "phase-composition/1" file are a series too: one state
// whose reference values are given explicitly in its rows (MolRef, MassRef) rather than
// by another state. Such a series shows exactly as the TDataSet it came from.
//
// Qt Core only, like the rest of the data-set library.
#pragma once

#include "dataset/DataSet.h"
#include "dataset/DataSource.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

// The limits of a series beyond those of one state (DataSetLimits: 16 phases, 16
// components, names, title).
namespace DataSeriesLimits {
inline constexpr int MaxStates = 1000;
}  // namespace DataSeriesLimits

// The system at one temperature.
//
// Phases: every phase of the series, in the series' order, at every state (the upper
// chart keeps its bars when the shown temperature changes). Row.Mol and Row.Mass are
// the phase's share of the whole at this temperature, per cent; each component's Mol
// and Mass its share in the phase. Both bases are always filled (a reader computes the
// one a file leaves out). Colours are resolved: every row carries its colour.
//
// A phase ABSENT at this temperature (the file names it only at other temperatures)
// has shares 0 and no components (Components empty; see IsAbsent). A phase that is
// present has 1 ... MaxComponents components, the same names in the same order at every
// temperature where it is present.
//
// MolRef and MassRef are the explicit reference values of a series with
// ExplicitReference and 0 in every other series: there the reference is another state.
struct TDataState {
  double Temperature = 0;  // °C
  std::vector<TDataPhase> Phases;
  friend bool operator==(const TDataState&, const TDataState&) = default;
};

// True for a phase that a state lists only to keep the series' bars: it does not exist
// at that state's temperature.
// In a series without compositions (amounts only) a present phase has no components
// either: there it is its share of 0 in both bases that says absent.
inline bool IsAbsent(const TDataPhase& phase) {
  return phase.Components.empty() && phase.Row.Mol == 0 && phase.Row.Mass == 0;
}

struct TDataSeries {
  // The upper chart's title as the file gives it; empty for a table (the viewer then
  // composes one that names the shown temperature).
  QString Title;
  // 1 ... MaxStates states, by strictly rising temperature. Every state lists the same
  // phases by name in the same order (1 ... MaxPhases).
  std::vector<TDataState> States;
  // The reference temperature the series opens with, °C. Without ExplicitReference it
  // is one of the states' temperatures: the black marks compare with that state. With
  // ExplicitReference it is the temperature of the rows' MolRef/MassRef (a whole
  // number), and the one state carries it as its Temperature too, since a
  // "phase-composition/1" set names no temperature of its own.
  double ReferenceTemperature = 0;
  // A single state with explicit reference values (the compiled-in set, every
  // "phase-composition/1" file): shown exactly as the TDataSet it came from.
  bool ExplicitReference = false;
  // False for a file of the phases' amounts alone (OpenCalphad's STEP table, Perple_X's
  // .tab of modes): no phase has components, a present one included.
  bool Compositions = true;
  // The bases the phases' shares are given in. A file of amounts alone may give one
  // only; the other's shares are then 0 and mean nothing.
  bool MolShares = true, MassShares = true;
  friend bool operator==(const TDataSeries&, const TDataSeries&) = default;
};

// A series, or the one message that says why there is none.
struct TDataSeriesResult {
  TDataSeriesResult(std::optional<TDataSeries> series = std::nullopt, QString error = {}, TDataSource source = {})
      : Series(std::move(series)), Error(std::move(error)), Source(std::move(source)) {}
  std::optional<TDataSeries> Series;
  QString Error;  // "FILE: where: what is wrong"; empty when Series holds a value
  // Where the series came from, as far as the file says (another program's export);
  // empty for this program's own files.
  TDataSource Source;
};

// The one-state series with explicit reference values that shows set as it is.
TDataSeries SeriesFromDataSet(const TDataSet& set);
// The data set of a series with ExplicitReference (exactly the set SeriesFromDataSet
// was given); nothing for any other series: its reference is another state, which the
// viewer composes.
std::optional<TDataSet> DataSetFromSeries(const TDataSeries& series);

// The index of the state at temperature t (°C, exactly as held), or -1.
int StateIndex(const TDataSeries& series, double t);
