#include "viewer/DataSetText.h"

#include "viewer/SeriesView.h"

#include <QCoreApplication>

namespace {

// A reference value; an empty cell where the reference state lacks the phase or the
// component (a spreadsheet then leaves it out of sums and charts, where 0 would count).
QString ReferenceText(float value, const QLocale& locale) {
  return HasReference(value) ? ShareText(value, locale) : QString();
}

}  // namespace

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
           QLatin1Char('\t') + ReferenceText(r.MolRef, locale) + QLatin1Char('\t') + ReferenceText(r.MassRef, locale) +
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
