/*
 * Builds the text of --check for one data series: a header naming the bases given, then for each
 * state the sums of the phases' shares and, when the series carries compositions, one line per
 * present phase with its components' sums and the largest gap between its given mass shares and
 * those its formulas give. The closing verdict and the fault count come from CheckBalance alone,
 * so the per-state lines describe but never add a fault. Every figure goes through Number, so
 * shares, gaps and the tolerance all read alike.
 */
#include "app/CheckCommand.h"

#include "dataset/BalanceCheck.h"
#include "dataset/Chemistry.h"
#include "dataset/Messages.h"
#include "viewer/SeriesView.h"

#include <QStringList>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// A share or a difference as the report writes it: to the hundredth, without trailing
// zeros ("100", "90", "12.35").
QString Number(double value) {
  // Rounds to two places before trimming, e.g. 90.004 gives "90.00" and then "90", while 12.35
  // stays "12.35"; zeros are chopped only in text holding a point, so the integer zeros of "100"
  // survive.
  QString text = QString::number(value, 'f', 2);
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  // A small negative value rounds to "-0.00" and trims to "-0"; it is printed as "0" so that a gap
  // of nothing carries no sign.
  return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// The molar masses of a phase's components, or why a name is no formula.
std::optional<std::vector<double>> MolarMasses(const TDataPhase& phase, QString* reason) {
  std::vector<double> masses;
  // Masses follow the order of phase.Components, which the caller relies on when it pairs them by
  // index with the mole shares; the first name that does not parse ends the walk, sets *reason and
  // drops the masses found so far.
  for (const TDataRow& component : phase.Components) {
    const TFormulaResult formula = ParseComponentName(component.Name);
    if (!formula.Formula) {
      *reason = TMessages::tr("\"%1\" reads as no formula: %2").arg(component.Name, formula.Reason);
      return std::nullopt;
    }
    masses.push_back(formula.Formula->MolarMass);
  }
  return masses;
}

// The line of one phase's components: their sums and, with both bases given, how far
// the given mass shares lie from the formulas' (compared as CheckBalance compares them:
// only when both sums are within the tolerance, else the sum is the fault).
QString ComponentsLine(const TDataPhase& phase, bool both) {
  // One pass gives both sums and the per-component lists; the lists keep component order, so index
  // i names the same component in componentMass, computed and phase.Components.
  double mol = 0, mass = 0;
  std::vector<double> componentMol, componentMass;
  for (const TDataRow& component : phase.Components) {
    componentMol.push_back(component.Mol);
    componentMass.push_back(component.Mass);
    mol += component.Mol;
    mass += component.Mass;
  }
  const QString& name = phase.Row.Name;
  // With only one basis given, the other was derived from the formulas, so there is nothing to
  // compare and only the sums are shown.
  if (!both)
    return TMessages::tr("%1: the components' shares sum to %2 mol%, %3 mass%").arg(name, Number(mol), Number(mass));
  // The same gate as CheckBalance: with a tolerance of 0.5, sums of 99.7 mol% and 100.8 mass% skip
  // the comparison, because the mass sum is already off.
  if (std::abs(mol - 100) > BalanceTolerance || std::abs(mass - 100) > BalanceTolerance)
    return TMessages::tr("%1: the components' shares sum to %2 mol%, %3 mass%; their mass shares are not compared "
                         "with the formulas, the sums being off")
        .arg(name, Number(mol), Number(mass));
  QString reason;
  const std::optional<std::vector<double>> masses = MolarMasses(phase, &reason);
  if (!masses)
    return TMessages::tr("%1: the components' shares sum to %2 mol%, %3 mass%; their mass shares are not compared "
                         "with the formulas (%4)")
        .arg(name, Number(mol), Number(mass), reason);
  // The mass shares that the given mole shares and the formulas' molar masses imply, one per
  // component.
  const std::vector<double> computed = MassSharesFromMol(componentMol, *masses);
  // Starts at component 0, which exists because the caller passes only phases with components;
  // only a strictly larger gap moves at, so for gaps 0.1, 0.4, 0.4 the second component is named,
  // at 0.4.
  std::size_t at = 0;
  for (std::size_t i = 1; i < computed.size(); ++i)
    if (std::abs(componentMass[i] - computed[i]) > std::abs(componentMass[at] - computed[at])) at = i;
  return TMessages::tr("%1: the components' shares sum to %2 mol%, %3 mass%; their mass shares lie up to %4 "
                       "percentage points from the formulas' (%5)")
      .arg(name, Number(mol), Number(mass), Number(std::abs(componentMass[at] - computed[at])),
           phase.Components[at].Name);
}

}  // namespace

TCheckReport CheckDataSeries(const TDataSeries& series, const QString& name) {
  TCheckReport report;
  // With neither flag set, both and mol are false, so every basis choice below falls to the mass
  // wording.
  const bool mol = series.MolShares, mass = series.MassShares, both = mol && mass;
  report.Text += (both  ? TMessages::tr("%1: shares given in mol and in mass")
                  : mol ? TMessages::tr("%1: shares given in mol (mass from the formulas)")
                        : TMessages::tr("%1: shares given in mass (mol from the formulas)"))
                     .arg(name) +
                 QLatin1Char('\n');

  for (const TDataState& state : series.States) {
    // Every phase counts toward these sums, absent ones included, unlike the component lines
    // below, which skip phases that IsAbsent reports.
    double molSum = 0, massSum = 0;
    for (const TDataPhase& phase : state.Phases) {
      molSum += phase.Row.Mol;
      massSum += phase.Row.Mass;
    }
    const QString t = TemperatureText(state.Temperature);
    report.Text += (both  ? TMessages::tr("at %1 °C: the phases' shares sum to %2 mol%, %3 mass%")
                                .arg(t, Number(molSum), Number(massSum))
                    : mol ? TMessages::tr("at %1 °C: the phases' shares sum to %2 mol%").arg(t, Number(molSum))
                          : TMessages::tr("at %1 °C: the phases' shares sum to %2 mass%").arg(t, Number(massSum))) +
                   QLatin1Char('\n');
    // Without compositions the phases have no make-up to sum, so each state gets only its phase
    // totals.
    if (!series.Compositions) continue;
    for (const TDataPhase& phase : state.Phases)
      if (!IsAbsent(phase) && !phase.Components.empty())
        report.Text += QStringLiteral("  ") + ComponentsLine(phase, both) + QLatin1Char('\n');
  }

  // Only this result sets Faults, which the caller turns into the exit status; the sums printed
  // above never change it.
  const TBalanceResult balance = CheckBalance(series);
  report.Faults = static_cast<int>(balance.Faults.size());
  // Printed through Number, so a tolerance of 0.5 reads "0.5" and not "0.50".
  const QString tolerance = Number(BalanceTolerance);
  if (balance.Balanced()) {
    report.Text += TMessages::tr("%1: balanced within %2 percentage points").arg(name, tolerance) + QLatin1Char('\n');
  } else {
    // The first arg fills %1 and %2 with strings, and a separate arg fills %3 with the integer
    // count, because the multi-argument overload takes only strings.
    report.Text += TMessages::tr("%1: faults beyond %2 percentage points (%3):")
                       .arg(name, tolerance)
                       .arg(report.Faults) +
                   QLatin1Char('\n');
    for (const TBalanceFault& fault : balance.Faults)
      report.Text += QStringLiteral("  ") + BalanceFaultText(fault) + QLatin1Char('\n');
  }
  return report;
}
