#include "viewer/DataSetText.h"

#include <QCoreApplication>

QString DataSetAsText(const TDataSet& set, int selectedPhase, const QLocale& locale) {
  const QString temperature = QString::number(set.ReferenceTemperature);
  // The option panel's words for the units; the reference columns name their temperature.
  const QString units = QStringLiteral("\t%1\t%2\t%3\t%4\n")
                            .arg(QCoreApplication::translate("DataSetText", "мол.%"),
                                 QCoreApplication::translate("DataSetText", "масс.%"),
                                 QCoreApplication::translate("DataSetText", "мол.% при %1 C").arg(temperature),
                                 QCoreApplication::translate("DataSetText", "масс.% при %1 C").arg(temperature));
  auto row = [&](const TDataRow& r) {
    return r.Name + QLatin1Char('\t') + ShareText(r.Mol, locale) + QLatin1Char('\t') + ShareText(r.Mass, locale) +
           QLatin1Char('\t') + ShareText(r.MolRef, locale) + QLatin1Char('\t') + ShareText(r.MassRef, locale) +
           QLatin1Char('\n');
  };
  QString text = QCoreApplication::translate("DataSetText", "Фаза") + units;
  for (const TDataPhase& phase : set.Phases) text += row(phase.Row);
  if (selectedPhase >= 1 && selectedPhase <= static_cast<int>(set.Phases.size())) {
    const TDataPhase& phase = set.Phases[static_cast<std::size_t>(selectedPhase - 1)];
    text += QLatin1Char('\n') + QCoreApplication::translate("DataSetText", "Компонент (%1)").arg(phase.Row.Name) + units;
    for (const TDataRow& component : phase.Components) text += row(component);
  }
  return text;
}
