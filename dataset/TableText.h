// The table text that calculation programs and spreadsheets write: one row per
// temperature and phase, the phase's amount and its make-up by component, as
// comma-, semicolon- or tab-separated UTF-8 text. This layer reads the text into a
// TTable, every number converted to per cent and °C, every rule checked; it leaves
// the other basis (mol from mass or mass from mol) to the caller. Qt Core only.
#pragma once

#include "dataset/DataSeries.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The limits of a table: those of a series (DataSetLimits, DataSeriesLimits), under
// the names the table reader uses.
namespace TableLimits {
inline constexpr int MaxTemperatures = DataSeriesLimits::MaxStates;
inline constexpr int MaxPhases = DataSetLimits::MaxPhases;
inline constexpr int MaxComponents = DataSetLimits::MaxComponents;
inline constexpr int MaxNameLength = DataSetLimits::MaxNameLength;
inline constexpr qint64 MaxTableBytes = DataSetLimits::MaxTableBytes;
}  // namespace TableLimits

// One phase at one temperature. Shares are per cent; each vector is present only for
// a basis that the table gives (TTable's flags) and then holds one share for each of
// TTable::Components, 0 for an empty cell.
struct TTablePhase {
  QString Name;
  int Line = 0;                       // the row's first line in the text, for later messages
  double Mol = 0;                     // the phase's share of the whole, mol %, when PhaseMol
  double Mass = 0;                    // mass %, when PhaseMass
  std::vector<double> ComponentMol;   // the components' shares in the phase, mol %
  std::vector<double> ComponentMass;  // mass %
  friend bool operator==(const TTablePhase&, const TTablePhase&) = default;
};

// The phases at one temperature, in the order of their rows.
struct TTableState {
  double Temperature = 0;  // °C
  std::vector<TTablePhase> Phases;
  friend bool operator==(const TTableState&, const TTableState&) = default;
};

struct TTable {
  // The bases the table gives: at least one for the phases' amounts and one for the
  // components. A component basis covers every component.
  bool PhaseMol = false, PhaseMass = false;
  bool ComponentMol = false, ComponentMass = false;
  std::vector<QString> Phases;      // every phase name once, in order of first appearance
  std::vector<QString> Components;  // every component name once, in order of the header
  // Where each component's first column is, for messages about the component:
  // "line 1, column 4 (header "mol%(SiO2)")".
  std::vector<QString> ComponentWhere;
  std::vector<TTableState> States;  // by rising temperature, 1 ... MaxTemperatures
  friend bool operator==(const TTable&, const TTable&) = default;
};

// A table, or the one message that says why there is none.
struct TTableResult {
  std::optional<TTable> Table;
  QString Error;  // "FILE: line L, column C (header "x"): what is wrong"; empty with a table
};

// Reads table text. Separator: the first tab, semicolon or comma (in that order of
// precedence) outside quotes on the header line; with none, a comma. Quoting as RFC
// 4180 (quoted separators and line breaks, "" for a quote); lines end with LF or CRLF
// (a text whose lines end otherwise is refused, the message naming its line end);
// empty lines are skipped; spaces around a cell are not part of it. Headers are matched
// without regard to case (a component keeps the header's spelling); empty header cells
// at the end of the header name no column, and their cells must be empty (a row may
// leave them out). Unknown headers are refused in one message that names each with the
// known header nearest to it, when one is near. Numbers: decimal
// with "." (or "," when the separator is not a comma), an optional sign and exponent.
// Temperatures in kelvin become °C (rounded to 1e-6 °C, so 1473.15 K is 1200 °C);
// fractions become per cent; "mol" and "mass" amounts become per cent of their
// temperature's sum (all 0 when the sum is 0). fileName only heads the messages.
// At most MaxTableBytes (DataKind.h's message past them).
TTableResult ParseTableText(const QByteArray& bytes, const QString& fileName);
// The same for bytes whose size the caller has checked (the data file's one path).
TTableResult ReadTableText(const QByteArray& bytes, const QString& fileName);
