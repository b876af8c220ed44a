// The composition data set compiled into the viewer: the five phases of one
// multicomponent oxide system at 1200 °C and, for each phase, its make-up by oxide
// component; every quantity in mole per cent and in mass per cent, and once more at
// the reference temperature of 1000 °C (the "Ref" columns).
//
// The values are used as stored: nothing normalises, rounds or checks them at run
// time, and column sums are not 100 in every case. Phase numbers (1 ... 5) and
// component positions (1 ... count) are 1-based; the arrays are 0-based, so phase p
// is PhaseData[p - 1].
#pragma once

#include "dataset/DataSet.h"
#include "platform/Types.h"

#include <QString>
#include <array>

inline constexpr int PhaseCount = 5;
// The temperature of the reference columns, °C.
inline constexpr int ReferenceTemperature = 1000;
inline constexpr int MaxComponentCount = 9;
// Capacities of the names, in characters.
inline constexpr int PhaseNameCapacity = 50;
inline constexpr int ComponentNameCapacity = 10;

struct TPhaseRow {
  QString Name;  // at most PhaseNameCapacity characters
  TColor Color;
  float MolPercent;      // share of the phase, mol %, 1200 °C
  float MassPercent;     // share of the phase, mass %, 1200 °C
  float MolPercentRef;   // mol %, 1000 °C
  float MassPercentRef;  // mass %, 1000 °C
};

struct TComponentRow {
  QString Name;  // the oxide's formula, at most ComponentNameCapacity characters
  float MolPercent;      // share of the component in the phase, mol %, 1200 °C
  float MassPercent;     // mass %, 1200 °C
  float MolPercentRef;   // mol %, 1000 °C
  float MassPercentRef;  // mass %, 1000 °C
};

extern const std::array<TPhaseRow, PhaseCount> PhaseData;
// Rows of each phase's component table; also the lower chart's bar count.
extern const std::array<int, PhaseCount> ComponentCount;
// Colour of the component in position j (1-based: entry j - 1), whatever the phase.
extern const std::array<TColor, MaxComponentCount> ComponentColors;
// ComponentData[p - 1][j - 1]: component j of phase p; rows from ComponentCount[p - 1] on are empty.
extern const std::array<std::array<TComponentRow, MaxComponentCount>, PhaseCount> ComponentData;

// The upper chart's stored title, which names the data's temperature: the source text,
// as the window shows it with no translation loaded.
extern const QString CompiledInTitle;

// The tables as a data set: the stored title in the interface's language (translated
// through the application's translators at the call), the reference temperature, and
// each component in the colour of its position.
TDataSet CompiledInDataSet();
