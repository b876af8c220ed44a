// libFuzzer target for the reader of Perple_X's WERAMI tables (.tab and .phm): any bytes,
// read once as they are and once keeping the rows at 10000 bar. Every reading gives a
// series within its invariants or one message naming the file; a table of amounts only
// leaves amounts within their limits; a series read is written as JSON and read back
// the same. A violation aborts.
#include "dataset/DataFile.h"
#include "dataset/JsonWriter.h"
#include "dataset/PerplexTable.h"
#include "fuzz/SeriesChecks.h"

#include <cmath>
#include <cstdint>

namespace {

void CheckAmounts(const TAmountTable& table) {
  if (table.Phases.empty() || table.Phases.size() > static_cast<std::size_t>(DataSetLimits::MaxPhases))
    Violation("amount table's phase count");
  if (table.Amounts.size() != table.Temperatures.size()) Violation("amounts not one row per temperature");
  if (!table.Pressures.empty() && table.Pressures.size() != table.Temperatures.size())
    Violation("pressures not one per temperature");
  for (std::size_t s = 0; s < table.Amounts.size(); ++s) {
    if (s > 0 && !(table.Temperatures[s] > table.Temperatures[s - 1])) Violation("amount table not rising");
    if (table.Amounts[s].size() != table.Phases.size()) Violation("amount row of another width");
    double sum = 0;
    for (double a : table.Amounts[s]) {
      if (!(a >= 0 && a <= 100)) Violation("amount outside 0 ... 100");
      sum += a;
    }
    if (sum != 0 && std::fabs(sum - 100) > 1e-6) Violation("amounts do not make 100 %");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString file = QStringLiteral("fuzz.phm");
  for (const std::optional<double> pressure : {std::optional<double>(), std::optional<double>(10000.0)}) {
    TDataSource source;
    const TDataSeriesResult result = ParsePerplexTable(bytes, file, pressure, &source);
    if (source.AmountsOnly) {
      // A table of amounts alone gives a series without compositions, or is refused.
      if (result.Series && result.Series->Compositions) Violation("compositions from a table of amounts only");
      CheckAmounts(*source.AmountsOnly);
    }
    if (!result.Series) {
      CheckRefusal(result.Error, file);
      continue;
    }
    if (!result.Error.isEmpty()) Violation("a series and a message:", result.Error);
    CheckSeriesInvariants(*result.Series);
    if (!source.Pressures.empty() && source.Pressures.size() != result.Series->States.size())
      Violation("pressures not one per state");
    // A series without compositions has no file of this program's to be written to.
    if (!result.Series->Compositions) continue;
    const TDataSeriesResult again = ParseDataBytes(DataSeriesToJson(*result.Series), file);
    if (!again.Series) Violation("the written series is refused:", again.Error);
    if (!(*again.Series == *result.Series)) Violation("the written series reads back differently");
  }
  return 0;
}
