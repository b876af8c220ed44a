#include "app/CheckCommand.h"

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
  QString text = QString::number(value, 'f', 2);
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

bool Beyond(double sumOrDifference) { return !(std::abs(sumOrDifference) <= CheckTolerance); }

// The largest difference of given mass shares from those computed, and where it lies.
struct TDeviation {
  double Points = 0;  // given less computed, percentage points, the largest in size
  int At = -1;        // its index; -1 when nothing was compared
};

// The computed shares sum to 100; they are compared on the scale of the given ones
// (scaled to the given sum), so that a sum already reported off 100 is not counted again.
TDeviation LargestDeviation(const std::vector<double>& given, std::vector<double>& computed) {
  double sum = 0;
  for (double share : given) sum += share;
  for (double& share : computed) share *= sum / 100;
  TDeviation deviation;
  for (std::size_t i = 0; i < given.size() && i < computed.size(); ++i)
    if (deviation.At < 0 || std::abs(given[i] - computed[i]) > std::abs(deviation.Points)) {
      deviation.Points = given[i] - computed[i];
      deviation.At = static_cast<int>(i);
    }
  return deviation;
}

// The molar masses of a phase's components, or the first reason why a name is no formula.
std::optional<std::vector<double>> MolarMasses(const TDataPhase& phase, QString* reason) {
  std::vector<double> masses;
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

}  // namespace

TCheckReport CheckDataSeries(const TDataSeries& series, const QString& name) {
  TCheckReport report;
  QStringList faults;
  const bool mol = series.MolShares, mass = series.MassShares, both = mol && mass;
  report.Text += (both  ? TMessages::tr("%1: shares given in mol and in mass")
                  : mol ? TMessages::tr("%1: shares given in mol (mass from the formulas)")
                        : TMessages::tr("%1: shares given in mass (mol from the formulas)"))
                     .arg(name) +
                 QLatin1Char('\n');

  for (const TDataState& state : series.States) {
    // A single data set's one state is named as the data set (its temperature is the
    // reference's, not one of its own).
    const QString at = series.ExplicitReference ? TMessages::tr("in the data set")
                                                : TMessages::tr("at %1 °C").arg(TemperatureText(state.Temperature));
    // The phases' level.
    double molSum = 0, massSum = 0;
    std::vector<double> phaseMol, phaseMass;
    std::vector<TPhaseMakeUp> makeUps;
    std::vector<QString> phaseNames;
    QString noFormula;  // why the phases' mass shares are not compared
    for (const TDataPhase& phase : state.Phases) {
      if (IsAbsent(phase)) continue;
      molSum += phase.Row.Mol;
      massSum += phase.Row.Mass;
      if (!both) continue;
      phaseMol.push_back(phase.Row.Mol);
      phaseMass.push_back(phase.Row.Mass);
      phaseNames.push_back(phase.Row.Name);
      QString reason;
      const std::optional<std::vector<double>> masses = MolarMasses(phase, &reason);
      if (phase.Components.empty()) reason = TMessages::tr("%1 has no components").arg(phase.Row.Name);
      if (!masses || phase.Components.empty()) {
        if (noFormula.isEmpty()) noFormula = reason;
        continue;
      }
      TPhaseMakeUp makeUp{{}, *masses};
      for (const TDataRow& component : phase.Components) makeUp.ComponentMol.push_back(component.Mol);
      makeUps.push_back(std::move(makeUp));
    }
    QStringList sums;
    if (mol) sums << TMessages::tr("%1 mol%").arg(Number(molSum));
    if (mass) sums << TMessages::tr("%1 mass%").arg(Number(massSum));
    const QString sumText = sums.join(QStringLiteral(", "));
    QString line = TMessages::tr("%1: the phases' shares sum to %2").arg(at, sumText);
    if (mol && Beyond(molSum - 100))
      faults << TMessages::tr("%1: the phases' mol shares sum to %2 %").arg(at, Number(molSum));
    if (mass && Beyond(massSum - 100))
      faults << TMessages::tr("%1: the phases' mass shares sum to %2 %").arg(at, Number(massSum));
    if (both && noFormula.isEmpty() && !phaseMol.empty()) {
      std::vector<double> computed = PhaseMassSharesFromMol(phaseMol, makeUps);
      const TDeviation d = LargestDeviation(phaseMass, computed);
      const QString phaseName = phaseNames[static_cast<std::size_t>(d.At)];
      line = TMessages::tr("%1: the phases' shares sum to %2; their mass shares lie up to %3 percentage points "
                           "from the formulas' (%4)")
                 .arg(at, sumText, Number(std::abs(d.Points)), phaseName);
      if (Beyond(d.Points))
        faults << TMessages::tr("%1: the phases' mass shares lie %2 percentage points from those the formulas give "
                                "(%3: %4 % given, %5 % from the formulas)")
                      .arg(at, Number(std::abs(d.Points)), phaseName,
                           Number(phaseMass[static_cast<std::size_t>(d.At)]),
                           Number(computed[static_cast<std::size_t>(d.At)]));
    } else if (both && !noFormula.isEmpty()) {
      line = TMessages::tr("%1: the phases' shares sum to %2; their mass shares are not compared with the "
                           "formulas (%3)")
                 .arg(at, sumText, noFormula);
    }
    report.Text += line + QLatin1Char('\n');

    // Each present phase's components.
    for (const TDataPhase& phase : state.Phases) {
      if (IsAbsent(phase) || phase.Components.empty()) continue;
      const QString& phaseName = phase.Row.Name;
      std::vector<double> componentMol, componentMass;
      for (const TDataRow& component : phase.Components) {
        componentMol.push_back(component.Mol);
        componentMass.push_back(component.Mass);
      }
      double cMol = 0, cMass = 0;
      for (double v : componentMol) cMol += v;
      for (double v : componentMass) cMass += v;
      QString text = TMessages::tr("%1: the components' shares sum to %2 mol%, %3 mass%")
                         .arg(phaseName, Number(cMol), Number(cMass));
      if (Beyond(cMol - 100))
        faults << TMessages::tr("%1, %2: the components' mol shares sum to %3 %").arg(at, phaseName, Number(cMol));
      if (Beyond(cMass - 100))
        faults << TMessages::tr("%1, %2: the components' mass shares sum to %3 %").arg(at, phaseName, Number(cMass));
      if (both) {
        QString reason;
        if (const std::optional<std::vector<double>> masses = MolarMasses(phase, &reason)) {
          std::vector<double> computed = MassSharesFromMol(componentMol, *masses);
          const TDeviation d = LargestDeviation(componentMass, computed);
          const QString component = phase.Components[static_cast<std::size_t>(d.At)].Name;
          text = TMessages::tr("%1: the components' shares sum to %2 mol%, %3 mass%; their mass shares lie up to %4 "
                               "percentage points from the formulas' (%5)")
                     .arg(phaseName, Number(cMol), Number(cMass), Number(std::abs(d.Points)), component);
          if (Beyond(d.Points))
            faults << TMessages::tr("%1, %2: the components' mass shares lie %3 percentage points from those the "
                                    "formulas give (%4: %5 % given, %6 % from the formulas)")
                          .arg(at, phaseName, Number(std::abs(d.Points)), component,
                               Number(componentMass[static_cast<std::size_t>(d.At)]),
                               Number(computed[static_cast<std::size_t>(d.At)]));
        } else {
          text = TMessages::tr("%1: the components' shares sum to %2 mol%, %3 mass%; their mass shares are not "
                               "compared with the formulas (%4)")
                     .arg(phaseName, Number(cMol), Number(cMass), reason);
        }
      }
      report.Text += QStringLiteral("  ") + text + QLatin1Char('\n');
    }
  }

  report.Faults = static_cast<int>(faults.size());
  const QString tolerance = Number(CheckTolerance);
  if (faults.isEmpty()) {
    report.Text += TMessages::tr("%1: balanced within %2 percentage points").arg(name, tolerance) + QLatin1Char('\n');
  } else {
    report.Text += TMessages::tr("%1: faults beyond %2 percentage points (%3):")
                       .arg(name, tolerance)
                       .arg(report.Faults) +
                   QLatin1Char('\n');
    for (const QString& fault : faults) report.Text += QStringLiteral("  ") + fault + QLatin1Char('\n');
  }
  return report;
}
