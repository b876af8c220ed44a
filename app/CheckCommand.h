// phase-viewer --check [FILE]: whether a data set balances, state by state. For each
// state it writes the sum of the phases' shares of the whole and, for each phase, of its
// components' shares, in each basis the data gives; where both bases are given, how far
// each phase's given mass shares lie from those its components' formulas give from the
// mole shares (dataset/Chemistry.h). Then the faults that CheckBalance
// (dataset/BalanceCheck.h) finds, the window's own check, one line each: a sum further
// than BalanceTolerance from 100 %, a given mass share further than that from the
// formulas' one (absolute, in percentage points). The shares are never corrected.
#pragma once

#include "dataset/DataSeries.h"

#include <QString>

struct TCheckReport {
  QString Text;    // the report for standard output, lines ending in "\n"
  int Faults = 0;  // how many faults CheckBalance finds
};

// The report on series, named name in its first and last lines. A single data set with
// explicit reference values is checked as its one state; its reference values are the
// state the marks compare with and are not summed.
TCheckReport CheckDataSeries(const TDataSeries& series, const QString& name);
