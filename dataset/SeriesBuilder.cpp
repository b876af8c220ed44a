#include "dataset/SeriesBuilder.h"

#include "dataset/Chemistry.h"
#include "dataset/Messages.h"

#include "dataset/Palette.h"

#include <algorithm>

namespace {

// Two names alike; names copied from one another share their characters.
bool SameText(const QString& a, const QString& b) {
  return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

int IndexOf(const std::vector<QString>& list, const QString& value) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (SameText(list[i], value)) return static_cast<int>(i);
  return -1;
}

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }
const QString& NameOf(const QString& name) { return name; }
const QString& NameOf(const TRawComponent& component) { return component.Name; }

// The same names in the same order.
template <typename A, typename B>
bool SameNames(const std::vector<A>& a, const std::vector<B>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t j = 0; j < a.size(); ++j)
    if (!SameText(NameOf(a[j]), NameOf(b[j]))) return false;
  return true;
}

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
  // Every raw phase's index among the phases (at[state][i]).
  std::vector<QString> phases, components;
  std::vector<std::vector<QString>> phaseComponents;
  std::vector<std::vector<int>> at(raw.States.size());
  // The components of the raw phase met last under each phase: a phase mostly lists the
  // same components at every state, which then add nothing to the unions.
  std::vector<const std::vector<TRawComponent>*> lastComponents;
  for (std::size_t s = 0; s < raw.States.size(); ++s) {
    for (const TRawPhase& phase : raw.States[s].Phases) {
      int p = IndexOf(phases, phase.Name);
      if (p < 0) {
        p = static_cast<int>(phases.size());
        phases.push_back(phase.Name);
        phaseComponents.emplace_back();
        lastComponents.push_back(nullptr);
      }
      at[s].push_back(p);
      const std::size_t pp = static_cast<std::size_t>(p);
      if (lastComponents[pp] && SameNames(*lastComponents[pp], phase.Components)) continue;
      lastComponents[pp] = &phase.Components;
      for (const TRawComponent& c : phase.Components) {
        if (IndexOf(phaseComponents[pp], c.Name) < 0) phaseComponents[pp].push_back(c.Name);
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

  // What does not change from state to state: each phase's colour, and the colours of
  // its components.
  std::vector<TDataColor> phaseColors;
  std::vector<std::vector<TDataColor>> componentColors(phases.size());
  for (std::size_t p = 0; p < phases.size(); ++p) {
    const auto color = raw.PhaseColors.find(phases[p]);
    phaseColors.push_back(color != raw.PhaseColors.end() ? color->second : PaletteColor(static_cast<int>(p)));
    for (const QString& name : phaseComponents[p]) {
      const auto given = raw.ComponentColors.find(name);
      componentColors[p].push_back(given != raw.ComponentColors.end() ? given->second
                                                                      : PaletteColor(IndexOf(components, name)));
    }
  }

  TDataSeries series;
  series.Title = raw.Title;
  series.ReferenceTemperature = raw.ReferenceTemperature;
  series.ExplicitReference = false;
  series.States.reserve(raw.States.size());
  for (std::size_t s = 0; s < raw.States.size(); ++s) {
    const TRawState& rawState = raw.States[s];
    // Both bases of every present phase's components, then of the phases. A basis the
    // file gives is read from the raw phase itself.
    const std::size_t n = rawState.Phases.size();
    std::vector<std::vector<double>> cMol(n), cMass(n);
    std::vector<double> pMol(n), pMass(n);
    std::vector<TPhaseMakeUp> makeUps(n);
    for (std::size_t i = 0; i < n; ++i) {
      const TRawPhase& phase = rawState.Phases[i];
      pMol[i] = phase.Mol;
      pMass[i] = phase.Mass;
      if (!convertComponents && !convertPhases) continue;
      std::vector<double> masses;
      for (const TRawComponent& c : phase.Components) {
        cMol[i].push_back(c.Mol);
        cMass[i].push_back(c.Mass);
        const auto found = molarMass.find(c.Name);
        masses.push_back(found != molarMass.end() ? found->second : 0.0);
      }
      if (!raw.ComponentMass) cMass[i] = MassSharesFromMol(cMol[i], masses);
      if (!raw.ComponentMol) cMol[i] = MolSharesFromMass(cMass[i], masses);
      makeUps[i] = {cMol[i], std::move(masses)};
    }
    if (!raw.PhaseMass) pMass = PhaseMassSharesFromMol(pMol, makeUps);
    if (!raw.PhaseMol) pMol = PhaseMolSharesFromMass(pMass, makeUps);
    const auto componentMol = [&](std::size_t i, std::size_t j) {
      return convertComponents || convertPhases ? cMol[i][j] : rawState.Phases[i].Components[j].Mol;
    };
    const auto componentMass = [&](std::size_t i, std::size_t j) {
      return convertComponents || convertPhases ? cMass[i][j] : rawState.Phases[i].Components[j].Mass;
    };

    // Each phase's raw phase at this state: the first of its name.
    std::vector<int> present(phases.size(), -1);
    for (std::size_t i = n; i-- > 0;) present[static_cast<std::size_t>(at[s][i])] = static_cast<int>(i);

    TDataState state;
    state.Temperature = rawState.Temperature;
    state.Phases.resize(phases.size());
    for (std::size_t p = 0; p < phases.size(); ++p) {
      TDataPhase& phase = state.Phases[p];
      phase.Row.Name = phases[p];
      phase.Row.Color = phaseColors[p];
      if (present[p] < 0) continue;
      const std::size_t i = static_cast<std::size_t>(present[p]);
      const TRawPhase& rawPhase = rawState.Phases[i];
      phase.Row.Mol = static_cast<float>(pMol[i]);
      phase.Row.Mass = static_cast<float>(pMass[i]);
      const std::vector<QString>& names = phaseComponents[p];
      // The raw phase lists the union itself (its names are then each there once), or
      // each name is looked up: the first component of the name, if any.
      const bool sameOrder = SameNames(rawPhase.Components, names);
      phase.Components.resize(names.size());
      for (std::size_t k = 0; k < names.size(); ++k) {
        TDataRow& row = phase.Components[k];
        row.Name = names[k];
        row.Color = componentColors[p][k];
        const std::size_t j =
            sameOrder ? k
                      : static_cast<std::size_t>(std::find_if(rawPhase.Components.begin(), rawPhase.Components.end(),
                                                              [&](const TRawComponent& c) { return c.Name == names[k]; }) -
                                                 rawPhase.Components.begin());
        if (j < rawPhase.Components.size()) {
          row.Mol = static_cast<float>(componentMol(i, j));
          row.Mass = static_cast<float>(componentMass(i, j));
        }
      }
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
      // None used: the phase keeps them all; all used: nothing to leave out.
      if (std::none_of(used.begin(), used.end(), [](bool u) { return u; }) ||
          std::all_of(used.begin(), used.end(), [](bool u) { return u; }))
        continue;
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
