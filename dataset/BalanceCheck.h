// Whether a series balances: at every state the phases' shares of the whole sum to
// 100 % in each basis the file gives, each present phase's components sum to 100 % in
// both bases, and the mass shares agree with those the components' formulas give from
// the mole shares. A calculation program's export balances; a table typed by hand or
// pasted from a spreadsheet may not, and the window says where (the shares are shown as
// given, never corrected). Qt Core only.
//
// Units: shares in per cent; the tolerance and every difference in per cent points
// (absolute).
#pragma once

#include "dataset/DataSeries.h"

#include <QString>
#include <vector>

// How far a sum may lie from 100, or a given mass share from the formulas' one, before
// it is a fault: the rounding of shares written to two decimals stays well inside it.
inline constexpr double BalanceTolerance = 0.5;

enum class TBalanceWhat {
  PhaseSum,          // the phases' shares of the whole at a state
  ComponentSum,      // one phase's components' shares
  MassFromFormulas,  // given mass shares against those computed from the mole shares
};

enum class TBalanceBasis { Mol, Mass };

struct TBalanceFault {
  int State = 0;            // index into TDataSeries::States
  double Temperature = 0;   // that state's, °C
  int Phase = -1;           // index into the state's phases; -1 for the phases' sum
  QString PhaseName;        // empty with Phase -1
  TBalanceWhat What = TBalanceWhat::PhaseSum;
  // The basis of the sum; Mass for MassFromFormulas.
  TBalanceBasis Basis = TBalanceBasis::Mol;
  // PhaseSum, ComponentSum: the sum, per cent. MassFromFormulas: the given mass share
  // less the computed one, per cent points, at the share where they differ most (Name).
  double Value = 0;
  QString Name;             // MassFromFormulas: the component that differs most; else empty
  friend bool operator==(const TBalanceFault&, const TBalanceFault&) = default;
};

struct TBalanceResult {
  // Every fault, by state; within a state the phases' sums (mol before mass), then the
  // phases in their order (the sums, mol before mass, then the formulas).
  std::vector<TBalanceFault> Faults;
  bool Balanced() const { return Faults.empty(); }
  // The faults of one state (by index).
  std::vector<TBalanceFault> AtState(int state) const;
};

// Checks every state of the series.
//  - PhaseSum in each basis the series gives (MolShares, MassShares); a state whose
//    phases all have 0 in that basis is not summed.
//  - ComponentSum in both bases for every phase present with components (a reader fills
//    a basis the file leaves out from the other, which then sums to 100 by
//    construction).
//  - MassFromFormulas for a present phase whose components sum to 100 in both bases
//    and whose every component's name reads as a formula (ParseComponentName): a sum
//    that is off is the fault, and a comparison after it would only repeat it. A name
//    that is no formula leaves the comparison out: nothing gives its mass.
//    The phases' own mass shares are not compared with their mole shares: what a mole
//    of a phase counts is each program's convention (formula units of its components,
//    of its end-members, atoms), so no formula says what they must be.
// The reference values of a series with ExplicitReference (MolRef, MassRef) are not
// checked: they are the state the black marks compare with, not a state of the series.
TBalanceResult CheckBalance(const TDataSeries& series, double tolerance = BalanceTolerance);

// One fault as a sentence for messages and the command line ("at 1300 °C the phases'
// mol shares sum to 200 %"), English source text through TMessages::tr.
QString BalanceFaultText(const TBalanceFault& fault);
