#include "dataset/SeriesBuilder.h"

#include "dataset/Chemistry.h"
#include "dataset/Messages.h"

#include "dataset/Palette.h"

#include <algorithm>

namespace {

template <typename T>
int IndexOf(const std::vector<T>& list, const T& value) {
  const auto it = std::find(list.begin(), list.end(), value);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace

QString BasisProblemText(const TBasisProblem& problem) {
  const QString text =
      problem.OfPhases
          ? (problem.Mass ? TMessages::tr("component %1 is not a chemical formula (%2), so the phases' mass shares "
                                          "cannot be computed")
                          : TMessages::tr("component %1 is not a chemical formula (%2), so the phases' mol shares "
                                          "cannot be computed"))
          : (problem.Mass ? TMessages::tr("component %1 is not a chemical formula (%2), so the components' mass "
                                          "shares cannot be computed")
                          : TMessages::tr("component %1 is not a chemical formula (%2), so the components' mol "
                                          "shares cannot be computed"));
  return text.arg(Quoted(problem.Component), problem.Reason);
}

std::variant<TDataSeries, TBasisProblem> BuildSeries(const TRawSeries& raw) {
  // The phases in order of first appearance, each with the union of its components in
  // order of first appearance; all components in order of first appearance (colours).
  std::vector<QString> phases, components;
  std::vector<std::vector<QString>> phaseComponents;
  for (const TRawState& state : raw.States) {
    for (const TRawPhase& phase : state.Phases) {
      int p = IndexOf(phases, phase.Name);
      if (p < 0) {
        p = static_cast<int>(phases.size());
        phases.push_back(phase.Name);
        phaseComponents.emplace_back();
      }
      for (const TRawComponent& c : phase.Components) {
        if (IndexOf(phaseComponents[static_cast<std::size_t>(p)], c.Name) < 0)
          phaseComponents[static_cast<std::size_t>(p)].push_back(c.Name);
        if (IndexOf(components, c.Name) < 0) components.push_back(c.Name);
      }
    }
  }

  // Molar masses, needed only when a basis is missing; then every component's name
  // must be a formula.
  const bool convertComponents = !(raw.ComponentMol && raw.ComponentMass);
  const bool convertPhases = !(raw.PhaseMol && raw.PhaseMass);
  std::map<QString, double> molarMass;
  if (convertComponents || convertPhases) {
    for (const QString& name : components) {
      const TFormulaResult formula = ParseFormula(name);
      if (!formula.Formula) {
        TBasisProblem problem;
        problem.Component = name;
        problem.Reason = formula.Reason;
        problem.OfPhases = !convertComponents;
        problem.Mass = convertComponents ? !raw.ComponentMass : !raw.PhaseMass;
        return problem;
      }
      molarMass[name] = formula.Formula->MolarMass;
    }
  }

  TDataSeries series;
  series.Title = raw.Title;
  series.ReferenceTemperature = raw.ReferenceTemperature;
  series.ExplicitReference = false;
  for (const TRawState& rawState : raw.States) {
    // Both bases of every present phase's components, then of the phases.
    const std::size_t n = rawState.Phases.size();
    std::vector<std::vector<double>> cMol(n), cMass(n);
    std::vector<double> pMol(n), pMass(n);
    std::vector<TPhaseMakeUp> makeUps(n);
    for (std::size_t i = 0; i < n; ++i) {
      const TRawPhase& phase = rawState.Phases[i];
      std::vector<double> masses;
      for (const TRawComponent& c : phase.Components) {
        cMol[i].push_back(c.Mol);
        cMass[i].push_back(c.Mass);
        masses.push_back(molarMass.count(c.Name) ? molarMass[c.Name] : 0.0);
      }
      if (!raw.ComponentMass) cMass[i] = MassSharesFromMol(cMol[i], masses);
      if (!raw.ComponentMol) cMol[i] = MolSharesFromMass(cMass[i], masses);
      pMol[i] = phase.Mol;
      pMass[i] = phase.Mass;
      makeUps[i] = {cMol[i], masses};
    }
    if (!raw.PhaseMass) pMass = PhaseMassSharesFromMol(pMol, makeUps);
    if (!raw.PhaseMol) pMol = PhaseMolSharesFromMass(pMass, makeUps);

    TDataState state;
    state.Temperature = rawState.Temperature;
    for (std::size_t p = 0; p < phases.size(); ++p) {
      TDataPhase phase;
      phase.Row.Name = phases[p];
      const auto color = raw.PhaseColors.find(phases[p]);
      phase.Row.Color = color != raw.PhaseColors.end() ? color->second : PaletteColor(static_cast<int>(p));
      const auto present = std::find_if(rawState.Phases.begin(), rawState.Phases.end(),
                                        [&](const TRawPhase& r) { return r.Name == phases[p]; });
      if (present != rawState.Phases.end()) {
        const std::size_t i = static_cast<std::size_t>(present - rawState.Phases.begin());
        phase.Row.Mol = static_cast<float>(pMol[i]);
        phase.Row.Mass = static_cast<float>(pMass[i]);
        for (const QString& name : phaseComponents[p]) {
          TDataRow row;
          row.Name = name;
          const auto given = raw.ComponentColors.find(name);
          row.Color = given != raw.ComponentColors.end() ? given->second : PaletteColor(IndexOf(components, name));
          const int j = static_cast<int>(std::find_if(present->Components.begin(), present->Components.end(),
                                                      [&](const TRawComponent& c) { return c.Name == name; }) -
                                         present->Components.begin());
          if (j < static_cast<int>(present->Components.size())) {
            row.Mol = static_cast<float>(cMol[i][static_cast<std::size_t>(j)]);
            row.Mass = static_cast<float>(cMass[i][static_cast<std::size_t>(j)]);
          }
          phase.Components.push_back(row);
        }
      }
      state.Phases.push_back(std::move(phase));
    }
    series.States.push_back(std::move(state));
  }

  if (raw.DropZeroComponents) {
    for (std::size_t p = 0; p < phases.size(); ++p) {
      const std::size_t count = phaseComponents[p].size();
      std::vector<bool> used(count, false);
      for (const TDataState& state : series.States) {
        const TDataPhase& phase = state.Phases[p];
        for (std::size_t j = 0; j < phase.Components.size(); ++j)
          used[j] = used[j] || phase.Components[j].Mol != 0 || phase.Components[j].Mass != 0;
      }
      if (std::none_of(used.begin(), used.end(), [](bool u) { return u; })) continue;
      for (TDataState& state : series.States) {
        std::vector<TDataRow>& list = state.Phases[p].Components;
        if (list.empty()) continue;  // absent here
        std::vector<TDataRow> kept;
        for (std::size_t j = 0; j < count; ++j)
          if (used[j]) kept.push_back(list[j]);
        list = std::move(kept);
      }
    }
  }
  return series;
}
