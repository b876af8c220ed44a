// What the readers of calculation programs' exports share (MageminCsv.h, PerplexTable.h):
// the points an export holds, each a temperature, perhaps a pressure, and the phases
// found there, made into a series by temperature. The rules kept here are the same for
// every such format:
//
//   - a pressure filter keeps the points within 1e-4 × max(1, |P|) of the pressure
//     asked for, in the file's own pressure unit;
//   - a temperature that occurs at more than one kept point refuses the file, naming
//     the pressures it occurs at (the user then chooses one);
//   - one solution model found twice at one point (two compositions across a
//     miscibility gap) is two phases: the first row keeps the name, the second is
//     "name 2", the third "name 3", in the order of the rows at that point;
//   - a point without a phase (every row's amount missing) is left out.
//
// Qt Core only.
#pragma once

#include "dataset/DataSeries.h"
#include "dataset/DataSource.h"

#include <QString>
#include <optional>
#include <vector>

// The byte limit of a program's export: a MAGEMin CSV of 1000 points with 16 phases, 16
// oxides in both bases and its twenty property columns is about 24 MB at worst
// (17 000 rows of 59 cells of up to 24 characters).
namespace ExportLimits {
inline constexpr qint64 MaxExportBytes = qint64{32} << 20;  // 32 MiB
// A share may stray this far outside 0 ... 100 % by rounding in the program that wrote
// it (100.00000000000001, -1e-17); it is then clamped. Beyond it the file is refused.
inline constexpr double ShareSlack = 1e-4;
}  // namespace ExportLimits

// One phase at one point as a row gives it. Shares are per cent: Mol and Mass of the
// whole (the bases TExport says), the component vectors one share per
// TExport::Components (0 for a missing cell).
struct TExportPhase {
  QString Name;
  int Line = 0;
  double Mol = 0, Mass = 0;
  std::vector<double> ComponentMol, ComponentMass;
};

struct TExportPoint {
  int Line = 0;                      // the line of the point's first row
  double Temperature = 0;            // °C
  std::optional<double> Pressure;    // TExport::PressureUnit
  std::vector<TExportPhase> Phases;  // in the order of the rows
};

struct TExport {
  QString File;  // as it heads every message (native separators)
  bool PhaseMol = false, PhaseMass = false, ComponentMol = false, ComponentMass = false;
  std::vector<QString> Components;
  // Where each component's column is, for a message about its formula:
  // "line 1, column 9 (header "SiO2[mol%]")".
  std::vector<QString> ComponentWhere;
  std::vector<TExportPoint> Points;  // in the order of the file
  QString PressureUnit;              // "kbar", "bar"; empty when the file has no pressure
};

// The series the points make, or the one message why not. source, when given, receives
// the pressure of every state and a note for every point left out.
TDataSeriesResult SeriesFromExport(const TExport& data, std::optional<double> pressure, TDataSource* source);

// The message ("line L: ...") for the lowest temperature found at more than one of
// points, naming the pressures it is found at; empty when every temperature is found
// once. unit is the pressures' unit.
QString RepeatedTemperature(const std::vector<const TExportPoint*>& points, const QString& unit);

// "800", "0.5", "1e-05": the shortest text that reads back as value.
QString ExportNumberText(double value);

// What is wrong with a phase's or a component's name, or empty: control characters and
// more than DataSetLimits::MaxNameLength code points.
QString ExportNameProblem(const QString& name);

// A share read from a cell checked against 0 ... 100 % with ShareSlack and clamped;
// nothing when it lies outside.
std::optional<double> ClampedShare(double value);
