#include "viewer/DataSetText.h"

QString DataSetAsText(const TDataSet& set, int selectedPhase, const QLocale& locale) {
  const QString temperature = QString::number(set.ReferenceTemperature);
  // The option panel's words for the units; the reference columns name their temperature.
  const QString units = QStringLiteral("\tмол.%\tмасс.%\tмол.% при %1 C\tмасс.% при %1 C\n").arg(temperature);
  auto row = [&](const TDataRow& r) {
    return r.Name + QLatin1Char('\t') + ShareText(r.Mol, locale) + QLatin1Char('\t') + ShareText(r.Mass, locale) +
           QLatin1Char('\t') + ShareText(r.MolRef, locale) + QLatin1Char('\t') + ShareText(r.MassRef, locale) +
           QLatin1Char('\n');
  };
  QString text = QStringLiteral("Фаза") + units;
  for (const TDataPhase& phase : set.Phases) text += row(phase.Row);
  if (selectedPhase >= 1 && selectedPhase <= static_cast<int>(set.Phases.size())) {
    const TDataPhase& phase = set.Phases[static_cast<std::size_t>(selectedPhase - 1)];
    text += QStringLiteral("\nКомпонент (") + phase.Row.Name + QLatin1Char(')') + units;
    for (const TDataRow& component : phase.Components) text += row(component);
  }
  return text;
}
