/*
 * Composes the data set the window shows for one state of a series. StateDataSet gives the shown
 * state's phases and title, and SetReferences fills in the reference values by name from a
 * reference state of the same series or from a state of another series. FindPhase and FindRow do
 * the name lookup, and an absent phase counts as missing. The same file formats temperatures, and
 * maps a spin edit's value to a state, with a step size drawn from the smallest spacing. It also
 * writes the shares table as tab-separated text.
 */
#include "viewer/SeriesView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QCoreApplication>
#include <QStringList>

namespace {

// The row or phase named name: the same name, else (with foldCase) the same name
// without regard to case; null when there is none, or when the phase does not exist
// at that state.
const TDataRow* FindRow(const std::vector<TDataRow>& rows, const QString& name, bool foldCase) {
  // The first row with exactly this name wins; the case-insensitive pass runs only when no exact
  // name exists.
  for (const TDataRow& row : rows)
    if (row.Name == name) return &row;
  if (foldCase)
    for (const TDataRow& row : rows)
      if (row.Name.compare(name, Qt::CaseInsensitive) == 0) return &row;
  return nullptr;
}

const TDataPhase* FindPhase(const std::vector<TDataPhase>& phases, const QString& name, bool foldCase) {
  const TDataPhase* found = nullptr;
  // No break here, so of several phases with exactly this name the last one is found; in the
  // case-insensitive pass the first one is.
  for (const TDataPhase& phase : phases)
    if (phase.Row.Name == name) found = &phase;
  if (!found && foldCase)
    for (const TDataPhase& phase : phases)
      if (phase.Row.Name.compare(name, Qt::CaseInsensitive) == 0) {
        found = &phase;
        break;
      }
  // An absent phase gives null, so its references become NoReference rather than the absent
  // phase's zero shares.
  return found && !IsAbsent(*found) ? found : nullptr;
}

// Ref values from ref; absent (NoReference) without one.
void SetReference(TDataRow* row, const TDataRow* ref) {
  row->MolRef = ref ? ref->Mol : NoReference;
  row->MassRef = ref ? ref->Mass : NoReference;
}

// The reference values of every phase and component of set from state ref.
void SetReferences(TDataSet* set, const TDataState& ref, bool foldCase) {
  for (TDataPhase& phase : set->Phases) {
    const TDataPhase* refPhase = FindPhase(ref.Phases, phase.Row.Name, foldCase);
    SetReference(&phase.Row, refPhase ? &refPhase->Row : nullptr);
    for (TDataRow& component : phase.Components)
      SetReference(&component, refPhase ? FindRow(refPhase->Components, component.Name, foldCase) : nullptr);
  }
}

// The data set of state `shown` without its reference values, titled.
TDataSet StateDataSet(const TDataSeries& series, int shown) {
  // When DataSetFromSeries gives a data set, it is returned as it stands and shown is not used.
  if (std::optional<TDataSet> set = DataSetFromSeries(series)) return *set;
  TDataSet set;
  if (series.States.empty()) {
    set.Title = series.Title;
    return set;
  }
  const int last = static_cast<int>(series.States.size()) - 1;
  // An index out of range is clamped: shown 7 in a three-state series shows state 2, and -1 shows
  // state 0.
  const TDataState& state = series.States[static_cast<std::size_t>(std::clamp(shown, 0, last))];
  const QString t = TemperatureText(state.Temperature);
  set.Title = series.Title.isEmpty() ? QCoreApplication::translate("SeriesView", "Соотношение фаз при T=%1C").arg(t)
                                     : series.Title + QStringLiteral(", T=%1 °C").arg(t);
  set.Phases = state.Phases;
  return set;
}

}  // namespace

QString TemperatureText(double celsius) {
  // Non-finite values and values at or beyond 1e9 skip the rounding and are written with 15
  // significant digits.
  if (!std::isfinite(celsius) || std::abs(celsius) >= 1e9) return QString::number(celsius, 'g', 15);
  // To the hundredth, without trailing zeros: the title, the spin edits and the
  // command line's messages write one temperature alike.
  const long long hundredths = std::llround(celsius * 100);
  if (hundredths % 100 == 0) return QString::number(hundredths / 100);
  QString text = QString::number(static_cast<double>(hundredths) / 100, 'f', 2);
  if (text.endsWith(QLatin1Char('0'))) text.chop(1);
  return text;
}

TDataSet ShownDataSet(const TDataSeries& series, int shown, int reference) {
  TDataSet set = StateDataSet(series, shown);
  // A single data set keeps the reference values it came with, and an empty series has no state to
  // take them from.
  if (series.ExplicitReference || series.States.empty()) return set;
  const int last = static_cast<int>(series.States.size()) - 1;
  const TDataState& ref = series.States[static_cast<std::size_t>(std::clamp(reference, 0, last))];
  // For example, a reference state at 1099.6 °C gives 1100.
  set.ReferenceTemperature = static_cast<int>(std::lround(ref.Temperature));
  // Within one series the names are its own, so only exact names match; a comparison folds case.
  SetReferences(&set, ref, false);
  return set;
}

TDataSet ComparedDataSet(const TDataSeries& series, int shown, const TDataSeries& other, int compared) {
  TDataSet set = StateDataSet(series, shown);
  if (other.States.empty()) return set;
  const int last = static_cast<int>(other.States.size()) - 1;
  const TDataState& ref = other.States[static_cast<std::size_t>(std::clamp(compared, 0, last))];
  // Against a single data set, the reference temperature stays the one StateDataSet gave the set.
  if (!other.ExplicitReference) set.ReferenceTemperature = static_cast<int>(std::lround(ref.Temperature));
  SetReferences(&set, ref, true);
  return set;
}

int ChooseState(const std::vector<double>& temperatures, int current, int value, int increment) {
  if (temperatures.empty()) return -1;
  const int n = static_cast<int>(temperatures.size());
  // Step detection. With states 1000, 1010, 1100, current 1 and increment 10, the value 1020
  // chooses state 2 even though 1100 lies far off; at the last state a step up stays on it.
  if (current >= 0 && current < n) {
    const long long at = std::llround(temperatures[static_cast<std::size_t>(current)]);
    if (value == at + increment) return std::min(current + 1, n - 1);
    if (value == at - increment) return std::max(current - 1, 0);
  }
  int nearest = 0;
  // The strict comparison keeps the earlier index on a tie. With 1000 and 1100, the value 1050
  // chooses state 0.
  for (int i = 1; i < n; ++i)
    if (std::abs(temperatures[static_cast<std::size_t>(i)] - value) <
        std::abs(temperatures[static_cast<std::size_t>(nearest)] - value))
      nearest = i;
  return nearest;
}

int TemperatureIncrement(const std::vector<double>& temperatures) {
  double step = 0;
  for (std::size_t i = 1; i < temperatures.size(); ++i) {
    const double d = temperatures[i] - temperatures[i - 1];
    // The step restarts whenever it is 0, so a zero spacing is replaced by the next one. For 1000,
    // 1050, 1075 the step becomes 50, then 25. A spacing of 0.4 rounds to 0 and gives 1.
    if (step == 0 || d < step) step = d;
  }
  return std::max(1, static_cast<int>(std::lround(step)));
}

std::vector<double> SeriesTemperatures(const TDataSeries& series) {
  std::vector<double> temperatures;
  temperatures.reserve(series.States.size());
  for (const TDataState& state : series.States) temperatures.push_back(state.Temperature);
  return temperatures;
}

QString SeriesSharesText(const TDataSeries& series, const QLocale& locale) {
  QString text = QStringLiteral("T, C");
  if (series.States.empty()) return text + QLatin1Char('\n');
  const std::vector<TDataPhase>& phases = series.States.front().Phases;
  // The units in the option panel's words.
  for (const QString& unit : {QCoreApplication::translate("SeriesView", "мол.%"),
                              QCoreApplication::translate("SeriesView", "масс.%")})
    for (const TDataPhase& phase : phases) text += QLatin1Char('\t') + phase.Row.Name + QStringLiteral(", ") + unit;
  text += QLatin1Char('\n');
  for (const TDataState& state : series.States) {
    // TemperatureText always writes a dot, which is swapped for the locale's decimal point.
    text += TemperatureText(state.Temperature).replace(QLatin1Char('.'), locale.decimalPoint());
    for (const TDataPhase& phase : state.Phases) text += QLatin1Char('\t') + ShareText(phase.Row.Mol, locale);
    for (const TDataPhase& phase : state.Phases) text += QLatin1Char('\t') + ShareText(phase.Row.Mass, locale);
    text += QLatin1Char('\n');
  }
  return text;
}
