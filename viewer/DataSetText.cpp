#include "viewer/DataSetText.h"

#include "dataset/CopiedTable.h"
#include "viewer/SeriesView.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// A reference value; an empty cell where the reference state lacks the phase or the
// component (a spreadsheet then leaves it out of sums and charts, where 0 would count).
QString ReferenceText(float value, const QLocale& locale) {
  return HasReference(value) ? ShareText(value, locale) : QString();
}

}  // namespace

QString DataSetAsText(const TDataSet& set, int selectedPhase, const QLocale& locale, const TCopySources* sources) {
  const QString temperature = QString::number(set.ReferenceTemperature);
  // The option panel's words for the units; the reference columns name their
  // temperature, and with a comparison each column its file.
  const QString units =
      sources ? QStringLiteral("\t%1\t%2\t%3\t%4\n")
                    .arg(QCoreApplication::translate("DataSetText", "мол.% (%1)").arg(sources->Shown),
                         QCoreApplication::translate("DataSetText", "масс.% (%1)").arg(sources->Shown),
                         QCoreApplication::translate("DataSetText", "мол.% при %1 C (%2)").arg(temperature, sources->Compared),
                         QCoreApplication::translate("DataSetText", "масс.% при %1 C (%2)").arg(temperature, sources->Compared))
              : QStringLiteral("\t%1\t%2\t%3\t%4\n")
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
  auto components = [&](const TDataPhase& phase) {
    if (phase.Components.empty()) return;  // a phase absent at the shown temperature
    text += QLatin1Char('\n') + QCoreApplication::translate("DataSetText", "Компонент (%1)").arg(phase.Row.Name) + units;
    for (const TDataRow& component : phase.Components) text += row(component);
  };
  // The selected phase's components first, where a spreadsheet user looks for them.
  const bool selected = selectedPhase >= 1 && selectedPhase <= static_cast<int>(set.Phases.size());
  if (selected) components(set.Phases[static_cast<std::size_t>(selectedPhase - 1)]);
  for (std::size_t p = 0; p < set.Phases.size(); ++p)
    if (!selected || static_cast<int>(p) != selectedPhase - 1) components(set.Phases[p]);
  return text;
}

QString ShownDataAsText(const TShownSeries& data, int selectedPhase, const QLocale& locale) {
  const TDataSeries& series = data.Series();
  auto titleLine = [](const QString& title) { return title.isEmpty() ? QString() : title + QLatin1Char('\n'); };
  if (data.Comparing()) {
    // What is shown, both data sets side by side; it reads back as what is shown.
    const TCopySources sources{
        data.Path().isEmpty() ? QCoreApplication::translate("DataSetText", "показано")
                              : QFileInfo(data.Path()).fileName(),
        data.ComparisonPath().isEmpty() ? QCoreApplication::translate("DataSetText", "сравнение")
                                        : QFileInfo(data.ComparisonPath()).fileName()};
    return titleLine(data.ShownSet().Title) + DataSetAsText(data.ShownSet(), selectedPhase, locale, &sources);
  }
  // A single data set's title is the chart's; a series' own title, when it has one,
  // names no temperature.
  QString text = titleLine(series.ExplicitReference ? data.ShownSet().Title : series.Title) +
                 DataSetAsText(data.ShownSet(), selectedPhase, locale);
  if (data.IsSeries()) text += QLatin1Char('\n') + SeriesSharesText(series, locale);
  if (!series.ExplicitReference)
    if (const QString table = SeriesTableText(series, locale); !table.isEmpty()) text += QLatin1Char('\n') + table;
  return text;
}
