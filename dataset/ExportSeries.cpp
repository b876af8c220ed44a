/*
 * Turns the points of a calculation program's export into one series by temperature.
 * SeriesFromExport keeps the points at the pressure asked for and drops points without a phase. It
 * refuses a temperature that repeats, too many states, clashing or bad names and too many phases,
 * then names the repeated solutions at each point. It sorts the points by temperature, copies them
 * into a TRawSeries and hands that to BuildSeries. A basis problem from BuildSeries is reported at
 * the component's column through ComponentWhere, and every refusal is headed by the file name
 * through Refuse.
 */
#include "dataset/ExportSeries.h"

#include "dataset/Messages.h"
#include "dataset/SeriesBuilder.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// Every refusal of an export goes through here, so each message starts with "file: " and carries
// no series.
TDataSeriesResult Refuse(const TExport& data, const QString& what) {
  return {std::nullopt, data.File + QStringLiteral(": ") + what};
}

// The tolerance grows with b, the second argument: at b = 10 it is 0.001, so 10.0005 matches; at b
// = 0.5 it is 1e-4, the floor that max(1, |b|) gives.
bool SamePressure(double a, double b) { return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b)); }

// "1, 5 and 10": at most ten values, then "…".
QString ListText(const std::vector<double>& values) {
  QStringList parts;
  for (std::size_t i = 0; i < values.size() && i < 10; ++i) parts << ExportNumberText(values[i]);
  if (values.size() > 10) parts << QStringLiteral("…");
  return parts.join(QStringLiteral(", "));
}

// The same cap as ListText, for line numbers: 12 lines show the first ten, then "…".
QString LineList(const std::vector<int>& lines) {
  QStringList parts;
  for (std::size_t i = 0; i < lines.size() && i < 10; ++i) parts << QString::number(lines[i]);
  if (lines.size() > 10) parts << QStringLiteral("…");
  return parts.join(QStringLiteral(", "));
}

}  // namespace

QString ExportNumberText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

QString ExportNameProblem(const QString& name) {
  // Control characters are checked before the length, so a name with both problems reports the
  // control character, its code given as four hex digits.
  for (const QChar c : name)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      return TMessages::tr("the name holds a control character (U+%1)").arg(c.unicode(), 4, 16, QLatin1Char('0'));
  // Code points: a surrogate pair is one (as QString::toUcs4 counts them).
  qsizetype length = name.size();
  // A surrogate pair counts as one, so "A😀" has size 3 but length 2; the ++i skips the pair's low
  // half.
  for (qsizetype i = 0; i + 1 < name.size(); ++i)
    if (name[i].isHighSurrogate() && name[i + 1].isLowSurrogate()) --length, ++i;
  if (length > DataSetLimits::MaxNameLength)
    return TMessages::tr("the name %1 has %2 characters; a name holds at most %3")
        .arg(QuotedText(name))
        .arg(length)
        .arg(DataSetLimits::MaxNameLength);
  return {};
}

std::optional<double> ClampedShare(double value) {
  using ExportLimits::ShareSlack;
  // The negated test also refuses NaN, since every comparison with NaN is false; 100.00005 passes
  // and 100.001 does not.
  if (!(value >= -ShareSlack && value <= 100 + ShareSlack)) return std::nullopt;
  // -1e-17 clamps to 0.0, but -0.0 is not below 0.0 and would stay negative; adding 0.0 turns it
  // into +0.0.
  return std::clamp(value, 0.0, 100.0) + 0.0;
}

QString RepeatedTemperature(const std::vector<const TExportPoint*>& points, const QString& unit) {
  // The map orders temperatures ascending, so the lowest repeated temperature is the one reported;
  // temperatures are grouped by exact equality.
  std::map<double, std::vector<const TExportPoint*>> byTemperature;
  for (const TExportPoint* point : points) byTemperature[point->Temperature].push_back(point);
  for (const auto& [temperature, same] : byTemperature) {
    if (same.size() < 2) continue;
    std::vector<double> pressures;
    std::vector<int> lines;
    for (const TExportPoint* p : same) {
      lines.push_back(p->Line);
      // Pressures within SamePressure of one already kept are counted once, and points without a
      // pressure add none.
      if (p->Pressure &&
          std::none_of(pressures.begin(), pressures.end(), [&](double q) { return SamePressure(q, *p->Pressure); }))
        pressures.push_back(*p->Pressure);
    }
    std::sort(pressures.begin(), pressures.end());
    // More than one pressure at a temperature means the user can pick one with --pressure; the
    // message points at the second point's line.
    if (pressures.size() > 1)
      return TMessages::tr(
                 "line %1: the file holds %2 pressures (%3 %4) at %5 °C (lines %6); a series is by "
                 "temperature: choose one pressure with %7 (in %4)")
          .arg(same[1]->Line)
          .arg(pressures.size())
          .arg(ListText(pressures), unit, ExportNumberText(temperature), LineList(lines),
               QStringLiteral("--pressure P"));
    // No pressure at all: the repeat cannot be resolved by filtering.
    if (pressures.empty())
      return TMessages::tr("line %1: %2 °C occurs at %3 points (lines %4); a series holds each temperature once")
          .arg(same[1]->Line)
          .arg(ExportNumberText(temperature))
          .arg(same.size())
          .arg(LineList(lines));
    // Here the repeat survives at a single pressure, so choosing a pressure would not help.
    return TMessages::tr("line %1: %2 °C occurs at %3 points (lines %4) at the same pressure (%5 %6); a series holds "
                         "each temperature once")
        .arg(same[1]->Line)
        .arg(ExportNumberText(temperature))
        .arg(same.size())
        .arg(LineList(lines), ExportNumberText(pressures.front()), unit);
  }
  return {};
}

TDataSeriesResult SeriesFromExport(const TExport& data, std::optional<double> pressure, TDataSource* source) {
  const QString unit = data.PressureUnit;
  // The points at the pressure asked for.
  std::vector<const TExportPoint*> points;
  // All distinct pressures of the file, gathered before the filter, so the "no point at" message
  // can list what the file does hold.
  std::vector<double> allPressures;
  for (const TExportPoint& point : data.Points) {
    if (point.Pressure && std::none_of(allPressures.begin(), allPressures.end(),
                                       [&](double p) { return SamePressure(p, *point.Pressure); }))
      allPressures.push_back(*point.Pressure);
    // When a pressure is asked for, a point without a pressure is dropped as well.
    if (pressure && !(point.Pressure && SamePressure(*point.Pressure, *pressure))) continue;
    points.push_back(&point);
  }
  std::sort(allPressures.begin(), allPressures.end());
  // A pressure asked of a file without a pressure unit is refused. This check comes after the
  // loop, which kept no point in that case.
  if (pressure && unit.isEmpty())
    return Refuse(data, TMessages::tr("the file gives no pressure, so none can be chosen (%1 asked for)")
                            .arg(ExportNumberText(*pressure)));
  if (pressure && points.empty())
    return Refuse(data, TMessages::tr("no point at %1 %2; the file holds %3 %2")
                            .arg(ExportNumberText(*pressure), unit, ListText(allPressures)));

  // Points without a phase are left out.
  const std::size_t before = points.size();
  // Only points kept by the pressure filter are counted here, so the note in source->Ignored is
  // about the chosen pressure.
  points.erase(std::remove_if(points.begin(), points.end(), [](const TExportPoint* p) { return p->Phases.empty(); }),
               points.end());
  const std::size_t empty = before - points.size();
  if (source && empty > 0)
    source->Ignored.push_back(TMessages::tr("%1 point(s) without a phase whose amount is given").arg(empty));
  if (points.empty()) return Refuse(data, TMessages::tr("no point holds a phase whose amount is given"));

  // Each temperature once.
  if (const QString problem = RepeatedTemperature(points, unit); !problem.isEmpty()) return Refuse(data, problem);
  // This runs after the repeat check, so a duplicate is reported before the size.
  // points[MaxStates] is the first point past the limit and exists because size > MaxStates.
  if (static_cast<int>(points.size()) > DataSeriesLimits::MaxStates)
    return Refuse(data, TMessages::tr("line %1: a %2th temperature; a series holds at most %3 temperatures")
                            .arg(points[static_cast<std::size_t>(DataSeriesLimits::MaxStates)]->Line)
                            .arg(DataSeriesLimits::MaxStates + 1)
                            .arg(DataSeriesLimits::MaxStates));

  // Names: a solution found twice at a point is numbered in the order of its rows; a
  // number must not meet a name the file gives itself.
  std::set<QString> given;  // filled when a solution is first found twice at a point
  // Filled only on the first repeat, with every phase name of every kept point, so a file without
  // repeats never builds the set.
  const auto giveNames = [&] {
    for (const TExportPoint* point : points)
      for (const TExportPhase& phase : point->Phases) given.insert(phase.Name);
  };
  // Each point with the names of its phases, in the order of the rows.
  std::vector<std::pair<const TExportPoint*, std::vector<QString>>> named;
  named.reserve(points.size());
  std::vector<QString> distinct;  // checked and counted
  // Per point, the count of each name met so far. With rows "liq", "fsp", "fsp", the names become
  // "liq", "fsp", "fsp 2".
  std::vector<std::pair<QString, int>> seen;
  for (const TExportPoint* point : points) {
    seen.clear();
    std::vector<QString> names;
    names.reserve(point->Phases.size());
    for (const TExportPhase& phase : point->Phases) {
      auto counted = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == phase.Name; });
      if (counted == seen.end()) counted = seen.insert(seen.end(), {phase.Name, 0});
      const int n = ++counted->second;
      QString name = phase.Name;
      if (n > 1) {
        if (given.empty()) giveNames();
        name = QStringLiteral("%1 %2").arg(phase.Name).arg(n);
        // A number must not take a name the file uses anywhere among the kept points, else two
        // phases would merge into one.
        if (given.count(name))
          return Refuse(data, (n == 2 ? TMessages::tr("line %1: %2 is found %3 times at this point and its second "
                                                      "would be named %4, which the file gives to another phase")
                                      : TMessages::tr("line %1: %2 is found %3 times at this point and its next "
                                                      "would be named %4, which the file gives to another phase"))
                                  .arg(phase.Line)
                                  .arg(QuotedText(phase.Name))
                                  .arg(n)
                                  .arg(QuotedText(name)));

      }
      // A name met before has passed its checks.
      if (std::find(distinct.begin(), distinct.end(), name) == distinct.end()) {
        if (const QString problem = ExportNameProblem(name); !problem.isEmpty())
          return Refuse(data, TMessages::tr("line %1: %2").arg(phase.Line).arg(problem));
        // A name not yet among the distinct ones would exceed MaxPhases when distinct is already
        // full.
        if (static_cast<int>(distinct.size()) == DataSetLimits::MaxPhases)
          return Refuse(data, TMessages::tr("line %1: a 17th phase %2; a series holds at most %3 phases")
                                  .arg(phase.Line)
                                  .arg(QuotedText(name))
                                  .arg(DataSetLimits::MaxPhases));
        distinct.push_back(name);
      }
      names.push_back(std::move(name));
    }
    named.emplace_back(point, std::move(names));
  }

  // Every temperature is found once (above), so the order by temperature is unique.
  std::sort(named.begin(), named.end(),
            [](const auto& a, const auto& b) { return a.first->Temperature < b.first->Temperature; });
  std::vector<const TExportPoint*> ordered;
  ordered.reserve(named.size());
  for (const auto& [point, names] : named) ordered.push_back(point);
  TRawSeries raw;
  raw.PhaseMol = data.PhaseMol;
  raw.PhaseMass = data.PhaseMass;
  raw.ComponentMol = data.ComponentMol;
  raw.ComponentMass = data.ComponentMass;
  raw.DropZeroComponents = true;
  // After the sort, the reference is the lowest temperature of the series.
  raw.ReferenceTemperature = ordered.front()->Temperature;
  raw.States.reserve(named.size());
  for (const auto& [point, names] : named) {
    TRawState state;
    state.Temperature = point->Temperature;
    state.Phases.reserve(point->Phases.size());
    // names[i] belongs to Phases[i], since both follow the order of the point's rows.
    for (std::size_t i = 0; i < point->Phases.size(); ++i) {
      const TExportPhase& phase = point->Phases[i];
      TRawPhase rawPhase;
      rawPhase.Name = names[i];
      rawPhase.Mol = phase.Mol;
      rawPhase.Mass = phase.Mass;
      rawPhase.Components.reserve(data.Components.size());
      for (std::size_t j = 0; j < data.Components.size(); ++j) {
        TRawComponent component;
        component.Name = data.Components[j];
        // Each share vector holds one value per data.Components entry, so j indexes both.
        if (data.ComponentMol) component.Mol = phase.ComponentMol[j];
        if (data.ComponentMass) component.Mass = phase.ComponentMass[j];
        rawPhase.Components.push_back(component);
      }
      state.Phases.push_back(std::move(rawPhase));
    }
    raw.States.push_back(std::move(state));
  }
  auto built = BuildSeries(raw);
  // Pressures are written only when the series is built; a point without a pressure in a file that
  // has a unit gets 0.0.
  if (auto* series = std::get_if<TDataSeries>(&built)) {
    if (source) {
      source->PressureUnit = unit;
      source->Pressures.clear();
      if (!unit.isEmpty())
        for (const TExportPoint* point : ordered) source->Pressures.push_back(point->Pressure.value_or(0.0));
    }
    return {std::move(*series), {}};
  }
  const TBasisProblem& problem = std::get<TBasisProblem>(built);
  // The failing component's position in Components picks its column text in ComponentWhere.
  const auto at = std::find(data.Components.begin(), data.Components.end(), problem.Component);
  const QString where = data.ComponentWhere[static_cast<std::size_t>(at - data.Components.begin())];
  const QString message =
      problem.OfPhases
          ? (problem.Mass ? TMessages::tr("%1: %2; export the phases' amounts in mass as well")
                          : TMessages::tr("%1: %2; export the phases' amounts in moles as well"))
          : (problem.Mass ? TMessages::tr("%1: %2; export the compositions in mass per cent as well")
                          : TMessages::tr("%1: %2; export the compositions in mole per cent as well"));
  // The message's advice follows the kind of share (phase amounts or compositions) and the basis
  // (mass or moles) that BuildSeries found missing.
  return Refuse(data, message.arg(where, BasisProblemText(problem)));

}
