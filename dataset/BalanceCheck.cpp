#include "dataset/BalanceCheck.h"

#include "dataset/Chemistry.h"
#include "dataset/Messages.h"

#include <cmath>
#include <optional>

namespace {

// The molar masses of a phase's components, g/mol, or nothing when a name is no
// formula; read once for each list of names. A series lists the same components in the
// same order at every state where a phase is present, so each phase keeps the list it
// read last and reads the names again only when they differ.
class TMolarMasses {
 public:
  const std::optional<std::vector<double>>& Of(std::size_t phase, const std::vector<TDataRow>& components) {
    if (phase >= known_.size()) known_.resize(phase + 1);
    TKnown& known = known_[phase];
    if (!known.Read || !SameNames(known.Names, components)) {
      known.Read = true;
      known.Names.clear();
      for (const TDataRow& c : components) known.Names.push_back(c.Name);
      known.Masses = Read(components);
    }
    return known.Masses;
  }

 private:
  struct TKnown {
    bool Read = false;
    std::vector<QString> Names;
    std::optional<std::vector<double>> Masses;
  };
  static bool SameNames(const std::vector<QString>& names, const std::vector<TDataRow>& components) {
    if (names.size() != components.size()) return false;
    for (std::size_t j = 0; j < names.size(); ++j) {
      const QString& a = names[j];
      const QString& b = components[j].Name;
      // Names copied from one another share their characters.
      if (!(a.size() == b.size() && (a.constData() == b.constData() || a == b))) return false;
    }
    return true;
  }
  static std::optional<std::vector<double>> Read(const std::vector<TDataRow>& components) {
    std::vector<double> masses;
    for (const TDataRow& c : components) {
      const TFormulaResult formula = ParseComponentName(c.Name);
      if (!formula.Formula) return std::nullopt;
      masses.push_back(formula.Formula->MolarMass);
    }
    return masses;
  }
  std::vector<TKnown> known_;  // by the phase's index in the states
};

// The given share less the computed one where they differ most: its index and the
// difference (0 and 0 for empty lists). Of two that differ alike (two components
// always do) the first.
std::pair<std::size_t, double> LargestDifference(const std::vector<double>& given, const std::vector<double>& computed) {
  std::size_t at = 0;
  double difference = 0;
  for (std::size_t i = 0; i < given.size() && i < computed.size(); ++i) {
    const double d = given[i] - computed[i];
    if (std::abs(d) > std::abs(difference) + 1e-9) {
      at = i;
      difference = d;
    }
  }
  return {at, difference};
}

// A number for a message: to the hundredth, without trailing zeros.
QString Hundredths(double value) {
  QString text = QString::number(value, 'f', 2);
  while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
    text.chop(1);
  return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

}  // namespace

std::vector<TBalanceFault> TBalanceResult::AtState(int state) const {
  std::vector<TBalanceFault> found;
  for (const TBalanceFault& fault : Faults)
    if (fault.State == state) found.push_back(fault);
  return found;
}

TBalanceResult CheckBalance(const TDataSeries& series, double tolerance) {
  TBalanceResult result;
  TMolarMasses molarMasses;
  std::vector<double> cMol, cMass;
  for (std::size_t s = 0; s < series.States.size(); ++s) {
    const TDataState& state = series.States[s];
    const auto fault = [&](int phase, TBalanceWhat what, TBalanceBasis basis, double value, const QString& name = {}) {
      TBalanceFault f;
      f.State = static_cast<int>(s);
      f.Temperature = state.Temperature;
      f.Phase = phase;
      if (phase >= 0) f.PhaseName = state.Phases[static_cast<std::size_t>(phase)].Row.Name;
      f.What = what;
      f.Basis = basis;
      f.Value = value;
      f.Name = name;
      result.Faults.push_back(std::move(f));
    };

    // The phases' shares: their sums in the bases given.
    double mol = 0, mass = 0;
    bool anyMol = false, anyMass = false;
    for (const TDataPhase& phase : state.Phases) {
      mol += phase.Row.Mol;
      mass += phase.Row.Mass;
      anyMol = anyMol || phase.Row.Mol != 0;
      anyMass = anyMass || phase.Row.Mass != 0;
    }
    if (series.MolShares && anyMol && std::abs(mol - 100) > tolerance)
      fault(-1, TBalanceWhat::PhaseSum, TBalanceBasis::Mol, mol);
    if (series.MassShares && anyMass && std::abs(mass - 100) > tolerance)
      fault(-1, TBalanceWhat::PhaseSum, TBalanceBasis::Mass, mass);

    if (!series.Compositions) continue;

    // Each phase present with components: its sums, then its mass shares from its mole shares.
    for (std::size_t p = 0; p < state.Phases.size(); ++p) {
      const TDataPhase& phase = state.Phases[p];
      if (IsAbsent(phase) || phase.Components.empty()) continue;
      cMol.clear();
      cMass.clear();
      for (const TDataRow& c : phase.Components) {
        cMol.push_back(c.Mol);
        cMass.push_back(c.Mass);
      }
      const int index = static_cast<int>(p);
      double sumMol = 0, sumMass = 0;
      for (std::size_t j = 0; j < cMol.size(); ++j) {
        sumMol += cMol[j];
        sumMass += cMass[j];
      }
      const bool molSum = std::abs(sumMol - 100) <= tolerance, massSum = std::abs(sumMass - 100) <= tolerance;
      if (!molSum) fault(index, TBalanceWhat::ComponentSum, TBalanceBasis::Mol, sumMol);
      if (!massSum) fault(index, TBalanceWhat::ComponentSum, TBalanceBasis::Mass, sumMass);
      // Shares that do not sum to 100 say nothing the formulas could confirm: the sum is
      // the fault, and the comparison would only repeat it.
      if (!molSum || !massSum) continue;
      if (const std::optional<std::vector<double>>& masses = molarMasses.Of(p, phase.Components)) {
        const auto [at, difference] = LargestDifference(cMass, MassSharesFromMol(cMol, *masses));
        if (std::abs(difference) > tolerance)
          fault(index, TBalanceWhat::MassFromFormulas, TBalanceBasis::Mass, difference, phase.Components[at].Name);
      }
    }
  }
  return result;
}

QString BalanceFaultText(const TBalanceFault& fault) {
  const QString t = Hundredths(fault.Temperature);
  const QString value = Hundredths(fault.Value);
  const QString phase = QuotedText(fault.PhaseName);
  const bool mol = fault.Basis == TBalanceBasis::Mol;
  switch (fault.What) {
    case TBalanceWhat::PhaseSum:
      return mol ? TMessages::tr("at %1 °C the phases' mol shares sum to %2 %").arg(t, value)
                 : TMessages::tr("at %1 °C the phases' mass shares sum to %2 %").arg(t, value);
    case TBalanceWhat::ComponentSum:
      return mol ? TMessages::tr("at %1 °C the mol shares of the components of phase %2 sum to %3 %").arg(t, phase, value)
                 : TMessages::tr("at %1 °C the mass shares of the components of phase %2 sum to %3 %")
                       .arg(t, phase, value);
    case TBalanceWhat::MassFromFormulas:
      return TMessages::tr("at %1 °C the mass share of %2 in phase %3 differs by %4 points from the one the "
                           "formulas give from the mol shares")
          .arg(t, QuotedText(fault.Name), phase, value);
  }
  return {};
}
