// phase-viewer --check [FILE]: whether a data set balances, state by state. For each
// state it writes the sum of the phases' shares of the whole and, for each phase, of its
// components' shares, in each basis the data gives; where both bases are given, how far
// the given mass shares lie from those the components' formulas give from the mole
// shares (dataset/Chemistry.h), for the components of each phase and for the phases of
// the state. The shares are never corrected: the check only reports.
//
// A fault is a sum further than CheckTolerance from 100 % or a given mass share further
// than that from the formulas' one (absolute, in percentage points). A component whose
// name reads as no formula leaves its phase's comparison out (nothing gives its mass),
// and with it the state's comparison of the phases.
#pragma once

#include "dataset/DataSeries.h"

#include <QString>

// Percentage points (absolute) a sum may lie from 100, or a given mass share from the
// formulas' one: the rounding of shares written to two decimals stays well inside it.
inline constexpr double CheckTolerance = 0.5;

struct TCheckReport {
  QString Text;    // the report for standard output, lines ending in "\n"
  int Faults = 0;  // how many sums or comparisons lie beyond CheckTolerance
};

// The report on series, named name in its first and last lines. A single data set with
// explicit reference values is checked as its one state; its reference values are the
// state the marks compare with and are not summed.
TCheckReport CheckDataSeries(const TDataSeries& series, const QString& name);
