/*
 * Holds the compiled-in phase and component tables and turns them into a TDataSet.
 * CompiledInDataSet walks PhaseData in order and, for each phase, copies only the first
 * ComponentCount rows of that phase's ComponentData. Each component takes its colour from its
 * position in ComponentColors, not from its name. The title is kept as untranslated source text
 * and is translated only when the set is built, so the language loaded at that call decides it.
 */
#include "viewer/CompositionData.h"

#include <QCoreApplication>

// Every number is the single-precision value nearest to the decimal written.

const std::array<TPhaseRow, PhaseCount> PhaseData = {{
    {QStringLiteral("Жидкость"), clBlue, 53.73f, 34.97f, 7.6f, 2.8f},
    {QStringLiteral("(Zr,U,Ca)O2 (тетр.) тв.р-р."), clGreen, 14.17f, 17.33f, 0.0f, 0.0f},
    {QStringLiteral("0.25Na2ZrSiO5"), clGreen, 7.52f, 4.31f, 8.02f, 4.6f},
    {QStringLiteral("0.5(Ca,Fe,Mg)BO2.5 тв.р-р."), clGreen, 8.47f, 4.01f, 9.5f, 4.46f},
    {QStringLiteral("Уранит (U,Zr,Ca,Fe,Mg)O2 тв.р-р."), clGreen, 16.11f, 39.39f, 18.58f, 46.91f},
}};

// Each count must stay within MaxComponentCount, since it bounds the index into a phase's row
// array. Phase 1 uses all 9 rows, and the other phases leave their later rows default-constructed.
const std::array<int, PhaseCount> ComponentCount = {9, 2, 3, 4, 2};

const std::array<TColor, MaxComponentCount> ComponentColors = {
    clAqua, clLime, clYellow, clBlue, clGreen, clOlive, clTeal, clNavy, clMaroon,
};

const std::array<std::array<TComponentRow, MaxComponentCount>, PhaseCount> ComponentData = {{
    // Phase 1, the liquid.
    {{
        {QStringLiteral("AlO1.5"), 2.88f, 2.11f, 15.0f, 19.4f},
        {QStringLiteral("BO1.5"), 6.29f, 3.14f, 0.0f, 0.0f},
        {QStringLiteral("CaO"), 14.14f, 11.38f, 0.0f, 0.0f},
        {QStringLiteral("FeO"), 34.78f, 35.88f, 0.0f, 0.0f},
        {QStringLiteral("MgO"), 1.95f, 1.13f, 0.0f, 0.0f},
        {QStringLiteral("NaO0.5"), 5.96f, 2.65f, 33.55f, 26.38f},
        {QStringLiteral("SiO2"), 28.49f, 24.58f, 13.68f, 20.86f},
        {QStringLiteral("UO2"), 4.45f, 17.25f, 0.0f, 0.0f},
        {QStringLiteral("ZrO2"), 1.06f, 1.88f, 0.0f, 0.0f},
    }},
    // Phase 2.
    {{
        {QStringLiteral("UO2"), 5.19f, 10.71f, 0.0f, 0.0f},
        {QStringLiteral("ZrO2"), 84.81f, 89.29f, 0.0f, 0.0f},
    }},
    // Phase 3.
    {{
        {QStringLiteral("NaO0.5"), 50.0f, 25.27f, 50.0f, 25.27f},
        {QStringLiteral("SiO2"), 25.0f, 24.5f, 25.0f, 24.5f},
        {QStringLiteral("ZrO2"), 25.0f, 50.24f, 25.0f, 50.24f},
    }},
    // Phase 4.
    {{
        {QStringLiteral("BO0.5"), 50.0f, 34.36f, 50.0f, 50.0f},
        {QStringLiteral("CaO"), 16.74f, 18.53f, 17.18f, 19.19f},
        {QStringLiteral("FeO"), 33.15f, 47.02f, 31.51f, 45.09f},
        {QStringLiteral("MgO"), 0.11f, 0.09f, 1.31f, 1.05f},
    }},
    // Phase 5.
    {{
        {QStringLiteral("CaO"), 3.92f, 0.84f, 0.0f, 0.0f},
        {QStringLiteral("UO2"), 96.08f, 99.16f, 100.0f, 100.0f},
    }},
}};

namespace {

// The title is an interface text, translated when the data set is made; the phase and
// component names are data and never are.
const char* const kCompiledInTitle = QT_TRANSLATE_NOOP("CompositionData", "Соотношение фаз при T=1200C");

}  // namespace

const QString CompiledInTitle = QString::fromUtf8(kCompiledInTitle);

TDataSet CompiledInDataSet() {
  TDataSet set;
  // The context "CompositionData" must match the one given to QT_TRANSLATE_NOOP, or the lookup
  // finds no translation and the source text comes back.
  set.Title = QCoreApplication::translate("CompositionData", kCompiledInTitle);
  set.ReferenceTemperature = ReferenceTemperature;
  for (std::size_t p = 0; p < PhaseData.size(); ++p) {
    const TPhaseRow& row = PhaseData[p];
    TDataPhase phase{{row.Name, row.Color, row.MolPercent, row.MassPercent, row.MolPercentRef, row.MassPercentRef}, {}};
    // The loop is bounded by ComponentCount, so the empty trailing rows never enter the set. For
    // phase 2, j runs over 0 and 1 only: UO2 and ZrO2.
    for (std::size_t j = 0; j < static_cast<std::size_t>(ComponentCount[p]); ++j) {
      const TComponentRow& c = ComponentData[p][j];
      // Colour by position means the same oxide can differ between phases. UO2 is at index 7 in
      // phase 1 (clNavy) but at index 0 in phase 2 (clAqua).
      phase.Components.push_back(
          {c.Name, ComponentColors[j], c.MolPercent, c.MassPercent, c.MolPercentRef, c.MassPercentRef});
    }
    set.Phases.push_back(std::move(phase));
  }
  return set;
}
