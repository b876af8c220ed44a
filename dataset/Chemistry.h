// Chemical formulas of components, their molar masses, and the conversions between
// mole and mass shares that a component's formula makes possible. Pure functions of
// Qt Core only.
//
// Units: atomic weights and molar masses in g/mol; shares in per cent. A share vector
// that goes in may be on any common scale (per cent, fractions, amounts): each
// conversion normalises, so what comes out always sums to 100 (or is all zeros).
#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

// The standard atomic weight of the element with this symbol ("Fe"), the abridged
// value of IUPAC's table of 2021, g/mol; nothing for a symbol that names no element
// and for an element that has no standard atomic weight (Tc, Pm, Po ... Ac, Np ... Og:
// no stable nuclide, no characteristic terrestrial isotopic composition).
std::optional<double> StandardAtomicWeight(QStringView symbol);
// True for the symbol of any of the 118 elements, whether it has a standard atomic
// weight or not.
bool IsElementSymbol(QStringView symbol);

// One element of a formula and its number of atoms per formula unit (> 0; decimal
// subscripts such as the 1.5 of "AlO1.5" are kept as written).
struct TFormulaAtom {
  QString Symbol;
  double Count = 0;
  friend bool operator==(const TFormulaAtom&, const TFormulaAtom&) = default;
};

// A parsed formula: each element once, in the order of its first appearance, and the
// molar mass of one formula unit.
struct TFormula {
  std::vector<TFormulaAtom> Atoms;
  double MolarMass = 0;  // g/mol, > 0
};

// A formula, or a short reason why the text is none ("\"Xy\" is not an element
// symbol", "an empty group at character 5").
struct TFormulaResult {
  std::optional<TFormula> Formula;
  QString Reason;  // empty when Formula holds a value
};

// Reads a component name as a chemical formula: element symbols (an upper-case letter
// and at most one lower-case letter), each optionally followed by a subscript, and
// parenthesised groups, nested to any depth, each optionally followed by a subscript.
// A subscript is decimal ("2", "0.5", "1.5"), greater than 0, digits on both sides of
// a point. Nothing else is allowed: no spaces, charges, leading coefficients, commas,
// hydrate dots or letters of other scripts. An element without a standard atomic
// weight (Tc) makes the text no usable formula: its molar mass is unknown.
TFormulaResult ParseFormula(QStringView text);

// Component shares within one phase.
// Mass shares, per cent, from mole shares: w_i = x_i·M_i / Σ x_j·M_j. molarMass[i] is
// component i's molar mass (> 0, g/mol), one for each share. When Σ x_j·M_j is 0
// every share is 0.
std::vector<double> MassSharesFromMol(const std::vector<double>& mol, const std::vector<double>& molarMass);
// Mole shares, per cent, from mass shares: x_i = (w_i/M_i) / Σ (w_j/M_j); all zeros
// when the sum is 0.
std::vector<double> MolSharesFromMass(const std::vector<double>& mass, const std::vector<double>& molarMass);

// The make-up of one phase for converting the phases' shares: its components' mole
// shares (any common scale) and their molar masses, g/mol.
struct TPhaseMakeUp {
  std::vector<double> ComponentMol;
  std::vector<double> MolarMass;
};

// The mass of one mole of a phase, g/mol. A phase's amount in moles counts moles of its
// components (formula units), so n moles of it weigh n·Σ x_j·M_j with x_j its
// components' mole fractions (the shares normalised to sum 1). 0 for a phase whose
// component shares sum to 0.
double PhaseMolarMass(const TPhaseMakeUp& phase);

// The phases' shares of the whole in mass per cent from their shares in mole per
// cent: W_i = X_i·M_i / Σ X_k·M_k with M_i = PhaseMolarMass(phases[i]). All zeros when
// the sum is 0; a phase of molar mass 0 weighs nothing.
std::vector<double> PhaseMassSharesFromMol(const std::vector<double>& mol, const std::vector<TPhaseMakeUp>& phases);
// And back: X_i = (W_i/M_i) / Σ (W_k/M_k). A phase of molar mass 0 has no moles
// (share 0) whatever its mass share; all zeros when the sum is 0.
std::vector<double> PhaseMolSharesFromMass(const std::vector<double>& mass, const std::vector<TPhaseMakeUp>& phases);

// Reads a component's name as calculation programs spell it. A name with a lower-case
// letter is read as written (ParseFormula). A name in capitals only ("SIO2", "AL2O3",
// "FE2O3", "AL") is read case-insensitively: each run of capitals is split into element
// symbols of one or two letters. A name with exactly one such reading is that formula.
// One pair has a fixed reading: "SI" standing for two one-letter symbols (sulfur and
// iodine) is not read, so "SI" is always silicon ("SIO2" is SiO2). Any other name with
// more than one reading ("CO": cobalt or carbon monoxide; "CO2", "NO", "SN", "CS",
// "HF", "NB", "NI", "CACO3") is refused with a reason that names two readings and asks
// for the usual spelling: such a name is never guessed. The name shown stays the name
// the file gives; only its chemistry is read this way.
TFormulaResult ParseComponentName(QStringView name);
