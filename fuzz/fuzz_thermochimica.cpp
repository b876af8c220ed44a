// libFuzzer target for the reader of Thermochimica's JSON output: any bytes as a file.
// Every input gives a series within its invariants or one message, never both, never
// neither; a present phase has components (the make-up by element), an absent one none
// and shares 0; a series read is written as the program's own JSON and read back the
// same. A violation aborts.
#include "dataset/DataFile.h"
#include "dataset/JsonWriter.h"
#include "dataset/ThermochimicaReader.h"
#include "fuzz/ReaderChecks.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString file = QStringLiteral("fuzz.json");
  LooksLikeThermochimicaJson(bytes);
  const TDataSeriesResult result = ParseThermochimicaJson(bytes, file);
  if (!result.Series) {
    CheckReaderMessage(result.Error, file);
    return 0;
  }
  if (!result.Error.isEmpty()) Violation("a series and a message:", result.Error);
  CheckReaderSeries(*result.Series);
  for (const TDataState& state : result.Series->States) {
    bool anyPresent = false;
    for (const TDataPhase& phase : state.Phases) {
      if (IsAbsent(phase) && (phase.Row.Mol != 0 || phase.Row.Mass != 0))
        Violation("an absent phase with a share:", phase.Row.Name);
      anyPresent = anyPresent || !IsAbsent(phase);
    }
    if (!anyPresent) Violation("a state without a phase");
  }
  const TDataSeriesResult again = ParseDataBytes(DataSeriesToJson(*result.Series), file);
  if (!again.Series) Violation("the written series is refused:", again.Error);
  if (!(*again.Series == *result.Series)) Violation("the written series reads back differently");
  return 0;
}
