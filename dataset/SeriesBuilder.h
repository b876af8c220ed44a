// What the series readers share: a series as a file gives it (the phases present at
// each temperature, in the bases the file gives, in double precision) made into a
// TDataSeries: the missing basis computed from the component formulas, every phase
// listed at every state, colours resolved. Used by the table and the JSON readers.
#pragma once

#include "dataset/DataSeries.h"

#include <map>
#include <variant>

struct TRawComponent {
  QString Name;
  double Mol = 0, Mass = 0;  // share in the phase, per cent; only the given bases are read
};

struct TRawPhase {
  QString Name;
  double Mol = 0, Mass = 0;  // share of the whole, per cent; only the given bases are read
  std::vector<TRawComponent> Components;
};

struct TRawState {
  double Temperature = 0;         // °C
  std::vector<TRawPhase> Phases;  // the phases present, each name once
};

struct TRawSeries {
  QString Title;
  double ReferenceTemperature = 0;  // one of the states' temperatures
  // The bases the file gives, the same for every phase and component.
  bool PhaseMol = false, PhaseMass = false, ComponentMol = false, ComponentMass = false;
  std::vector<TRawState> States;  // by strictly rising temperature
  // Colours the file names; every other name takes PaletteColor (Palette.h) by its order of
  // first appearance (phases and components counted apart).
  std::map<QString, TDataColor> PhaseColors, ComponentColors;
  // Leave out of a phase the components whose shares are 0 at every temperature (a
  // table names every component for every phase); a phase keeps all of them when
  // every one is 0.
  bool DropZeroComponents = false;
};

// Why the missing basis cannot be computed: a component whose name is no usable
// chemical formula.
struct TBasisProblem {
  QString Component;      // the name
  QString Reason;         // why it is no formula (ParseFormula's reason)
  bool OfPhases = false;  // the phases' shares are missing (else the components')
  bool Mass = false;      // the mass basis is missing (else the mole basis)
};

// The series, or the problem. The union of each phase's components over the states
// and the union of the phases are within DataSetLimits (the readers check).
std::variant<TDataSeries, TBasisProblem> BuildSeries(const TRawSeries& raw);

// "component "X" is not a chemical formula (why), so the components' mass shares
// cannot be computed" (the reader adds where and what to give instead).
QString BasisProblemText(const TBasisProblem& problem);
