// libFuzzer target for the data-file entry point as tables reach it: the input bytes
// are a file's or a paste's contents, read by ParseDataBytes (table text unless the
// first byte that is neither blank nor a byte-order mark is "{" or "[", then JSON). Every input either gives
// a series within its invariants or one message, never both, never neither; a series
// read is written and read again and must come back the same. A violation aborts.
#include "dataset/DataFile.h"
#include "dataset/JsonWriter.h"
#include "fuzz/DataChecks.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void CheckRow(const TDataRow& row, bool explicitReference) {
  ::CheckRow(row);
  if (!explicitReference && (row.MolRef != 0 || row.MassRef != 0)) Violation("reference values in a series:", row.Name);
}

// The series' invariants (DataSeries.h).
void CheckSeries(const TDataSeries& series) {
  using namespace DataSetLimits;
  if (!NameOk(series.Title, MaxTitleLength)) Violation("title beyond the limits:", series.Title);
  const std::size_t states = series.States.size();
  if (states == 0 || states > static_cast<std::size_t>(DataSeriesLimits::MaxStates)) Violation("state count");
  if (series.ExplicitReference && states != 1) Violation("explicit reference values in a series of several states");
  if (!series.ExplicitReference && StateIndex(series, series.ReferenceTemperature) < 0)
    Violation("the reference temperature is no state's");
  const std::vector<TDataPhase>& first = series.States.front().Phases;
  if (first.empty() || first.size() > static_cast<std::size_t>(MaxPhases)) Violation("phase count");
  for (std::size_t s = 0; s < states; ++s) {
    const TDataState& state = series.States[s];
    if (!(state.Temperature >= MinTemperature && state.Temperature <= MaxTemperature))
      Violation("temperature outside its range");
    if (s > 0 && !(state.Temperature > series.States[s - 1].Temperature)) Violation("temperatures not rising");
    if (state.Phases.size() != first.size()) Violation("states of different phases");
    bool anyPresent = false;
    for (std::size_t p = 0; p < first.size(); ++p) {
      const TDataPhase& phase = state.Phases[p];
      if (phase.Row.Name != first[p].Row.Name || phase.Row.Color != first[p].Row.Color)
        Violation("a phase's name or colour differs between states:", phase.Row.Name);
      CheckRow(phase.Row, series.ExplicitReference);
      if (IsAbsent(phase)) {
        if (phase.Row.Mol != 0 || phase.Row.Mass != 0) Violation("an absent phase with a share:", phase.Row.Name);
        continue;
      }
      anyPresent = true;
      if (phase.Components.size() > static_cast<std::size_t>(MaxComponents))
        Violation("component count of", phase.Row.Name);
      for (const TDataRow& component : phase.Components) CheckRow(component, series.ExplicitReference);
      // The same components wherever the phase is present.
      for (const TDataState& other : series.States) {
        const TDataPhase& same = other.Phases[p];
        if (IsAbsent(same)) continue;
        if (same.Components.size() != phase.Components.size()) Violation("components differ between states");
        for (std::size_t j = 0; j < phase.Components.size(); ++j)
          if (same.Components[j].Name != phase.Components[j].Name) Violation("components differ between states");
      }
    }
    if (!anyPresent) Violation("a state without a phase");
  }
}

void CheckMessage(const QString& error, const QString& file) {
  if (!error.startsWith(file + QStringLiteral(": ")) || error.size() <= file.size() + 2)
    Violation("refusal without a message naming the file:", error);
  // One line of real characters: text echoed from the input is escaped.
  for (qsizetype i = 0; i < error.size(); ++i) {
    const QChar c = error[i];
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) Violation("control character in the message:", error);
    if (c.isHighSurrogate() && i + 1 < error.size() && error[i + 1].isLowSurrogate())
      ++i;
    else if (c.isSurrogate())
      Violation("lone surrogate in the message");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString file = QStringLiteral("fuzz.csv");
  const TDataSeriesResult result = ParseDataBytes(bytes, file);
  if (!result.Series) {
    CheckMessage(result.Error, file);
    return 0;
  }
  if (!result.Error.isEmpty()) Violation("a series and a message:", result.Error);
  CheckSeries(*result.Series);
  const TDataSeriesResult again = ParseDataBytes(DataSeriesToJson(*result.Series), file);
  if (!again.Series) Violation("the written series is refused:", again.Error);
  if (!(*again.Series == *result.Series)) Violation("the written series reads back differently");
  return 0;
}
