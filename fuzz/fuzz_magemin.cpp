// libFuzzer target for the reader of MAGEMin's CSV export: any bytes, read once as they
// are and once keeping the points at 5 kbar. Every reading gives a series within its
// invariants, with one pressure per state, or one message naming the file; a series
// read is written as JSON and read back the same. A violation aborts.
#include "dataset/DataFile.h"
#include "dataset/JsonWriter.h"
#include "dataset/MageminCsv.h"
#include "fuzz/SeriesChecks.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString file = QStringLiteral("fuzz.csv");
  for (const std::optional<double> pressure : {std::optional<double>(), std::optional<double>(5.0)}) {
    TDataSource source;
    const TDataSeriesResult result = ParseMageminCsv(bytes, file, pressure, &source);
    if (!result.Series) {
      CheckRefusal(result.Error, file);
      continue;
    }
    if (!result.Error.isEmpty()) Violation("a series and a message:", result.Error);
    CheckSeriesInvariants(*result.Series);
    if (!source.Pressures.empty() && source.Pressures.size() != result.Series->States.size())
      Violation("pressures not one per state");
    const TDataSeriesResult again = ParseDataBytes(DataSeriesToJson(*result.Series), file);
    if (!again.Series) Violation("the written series is refused:", again.Error);
    if (!(*again.Series == *result.Series)) Violation("the written series reads back differently");
  }
  return 0;
}
