#include "dataset/DataFile.h"

#include "dataset/DataKind.h"
#include "dataset/JsonReader.h"
#include "dataset/MageminCsv.h"
#include "dataset/MageminMetadata.h"
#include "dataset/Messages.h"
#include "dataset/OpenCalphadReader.h"
#include "dataset/PerplexTable.h"
#include "dataset/RegularFile.h"
#include "dataset/ThermochimicaReader.h"
#include "dataset/SeriesBuilder.h"
#include "dataset/TableText.h"

#include <QDir>

#include <algorithm>
#include <optional>
#include <variant>

namespace {

TDataSeriesResult Refuse(const QString& message) { return {std::nullopt, message}; }

// A table's rows as a series: the reference is the lowest temperature; a component
// that is 0 in a phase at every temperature is left out of that phase.
TDataSeriesResult SeriesFromTable(const TTable& table, const QString& fileName) {
  TRawSeries raw;
  raw.PhaseMol = table.PhaseMol;
  raw.PhaseMass = table.PhaseMass;
  raw.ComponentMol = table.ComponentMol;
  raw.ComponentMass = table.ComponentMass;
  raw.DropZeroComponents = true;
  raw.ReferenceTemperature = table.States.front().Temperature;
  // Every phase lists every component: a basis the table does not give stays 0.
  const std::size_t components = table.Components.size();
  raw.States.reserve(table.States.size());
  for (const TTableState& tableState : table.States) {
    TRawState& state = raw.States.emplace_back();
    state.Temperature = tableState.Temperature;
    state.Phases.reserve(tableState.Phases.size());
    for (const TTablePhase& tablePhase : tableState.Phases) {
      TRawPhase& phase = state.Phases.emplace_back();
      phase.Name = tablePhase.Name;
      phase.Mol = tablePhase.Mol;
      phase.Mass = tablePhase.Mass;
      phase.Components.reserve(components);
      for (std::size_t j = 0; j < components; ++j)
        phase.Components.push_back({table.Components[j], table.ComponentMol ? tablePhase.ComponentMol[j] : 0.0,
                                    table.ComponentMass ? tablePhase.ComponentMass[j] : 0.0});
    }
  }
  auto built = BuildSeries(raw);
  if (auto* series = std::get_if<TDataSeries>(&built)) return {std::move(*series), {}};
  const TBasisProblem& problem = std::get<TBasisProblem>(built);
  const int j = static_cast<int>(std::find(table.Components.begin(), table.Components.end(), problem.Component) -
                                 table.Components.begin());
  // The header names are the table's syntax: filled in, not translated.
  const QString message =
      problem.OfPhases
          ? TMessages::tr("%1: %2: %3; give them in a %4, %5 or %6 column")
                .arg(QDir::toNativeSeparators(fileName), table.ComponentWhere[static_cast<std::size_t>(j)],
                     BasisProblemText(problem), problem.Mass ? QStringLiteral("mass%") : QStringLiteral("mol%"),
                     problem.Mass ? QStringLiteral("mass_frac") : QStringLiteral("mol_frac"),
                     problem.Mass ? QStringLiteral("mass") : QStringLiteral("mol"))
          : TMessages::tr("%1: %2: %3; give them in %4 or %5 columns")
                .arg(QDir::toNativeSeparators(fileName), table.ComponentWhere[static_cast<std::size_t>(j)],
                     BasisProblemText(problem), problem.Mass ? QStringLiteral("mass%(C)") : QStringLiteral("mol%(C)"),
                     problem.Mass ? QStringLiteral("w(C)") : QStringLiteral("x(C)"));
  return Refuse(message);
}

// The one path of a data file's bytes, found what they are: size-checked once against
// their kind's limit (size is the file's real size: the bytes may stop one past the
// largest limit, or be a prefix that decides the file alone), read by their kind's reader.
TDataSeriesResult ReadData(const QByteArray& bytes, const TRecognised& found, qint64 size, const QString& fileName,
                           const TReadOptions& options) {
  if (const QString problem = SizeProblem(found.Kind, size, fileName); !problem.isEmpty()) return Refuse(problem);
  TDataSource source;
  TDataSeriesResult result;
  switch (found.Kind) {
    case TDataKind::DataSet:
    case TDataKind::DataSeries:
    case TDataKind::OtherJson: return ReadJsonSeries(bytes, found, fileName);
    case TDataKind::Thermochimica: result = ParseThermochimicaJson(bytes, fileName, &source); break;
    case TDataKind::Magemin: result = ParseMageminCsv(bytes, fileName, options.Pressure, &source); break;
    case TDataKind::Perplex: result = ParsePerplexTable(bytes, fileName, options.Pressure, &source); break;
    case TDataKind::OpenCalphad: result = ParseOpenCalphadCsv(bytes, fileName, &source); break;
    case TDataKind::Table: {
      const TTableResult table = ReadTableText(bytes, fileName);
      if (!table.Table) return Refuse(table.Error);
      return SeriesFromTable(*table.Table, fileName);
    }
  }
  // The amounts of a table without the phases' make-up are not kept beside the series.
  source.AmountsOnly.reset();
  result.Source = std::move(source);
  return result;
}

}  // namespace

TDataSeriesResult ParseDataBytes(const QByteArray& bytes, const QString& fileName, const TReadOptions& options) {
  return ReadData(bytes, RecogniseData(bytes), bytes.size(), fileName, options);
}

TDataSeriesResult ReadDataFile(const QString& path, const TReadOptions& options) {
  QByteArray bytes;
  qint64 size = 0;
  QString error;
  // A large file's first bytes are enough when the walk of this program's JSON stopped
  // in them at a key its version does not know: the walk of the whole text stops at the
  // same key, and the refusal reads nothing past it. The key's value must have begun
  // within them, so that the walk saw the same text up to where it stopped.
  std::optional<TRecognised> decided;
  const auto enough = [&decided](const QByteArray& prefix) {
    TRecognised found = RecogniseData(prefix);
    if (found.Json.StoppedAt < 0 || found.Json.StoppedAt >= prefix.size()) return false;
    decided = std::move(found);
    return true;
  };
  if (!ReadRegularFile(path, MaxDataFileBytes(), &bytes, &size, &error, enough)) return Refuse(error);
  const TRecognised found = decided ? *decided : RecogniseData(bytes);
  TDataSeriesResult result = ReadData(bytes, found, size, path, options);
  // MAGEMin names its version and database only in a note beside the export.
  if (found.Kind == TDataKind::Magemin && result.Series) {
    if (const std::optional<TMageminMetadata> note = ReadMageminMetadata(path)) {
      result.Source.Version = note->Version;
      result.Source.Database = note->Database;
    }
  }
  return result;
}
