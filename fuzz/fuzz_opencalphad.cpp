// libFuzzer target for the reader of OpenCalphad's STEP table: any bytes as a file.
// Every input gives amounts within their invariants or one message, never both, never
// neither: 1 ... MaxPhases phases, each present at some temperature; 1 ... MaxStates
// states by strictly rising temperature; at each state finite shares 0 ... 100 that
// add up to 100. The series made of them keeps the shares. A violation aborts.
#include "dataset/OpenCalphadReader.h"
#include "fuzz/ReaderChecks.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace DataSetLimits;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString file = QStringLiteral("fuzz.csv");
  LooksLikeOpenCalphadCsv(bytes);
  const TAmountSeriesResult result = ParseOpenCalphadAmounts(bytes, file);
  if (!result.Series) {
    CheckReaderMessage(result.Error, file);
    return 0;
  }
  if (!result.Error.isEmpty()) Violation("amounts and a message:", result.Error);
  const TAmountSeries& amounts = *result.Series;
  const std::size_t phases = amounts.Phases.size();
  if (phases == 0 || phases > static_cast<std::size_t>(MaxPhases)) Violation("phase count");
  for (const QString& name : amounts.Phases)
    if (name.isEmpty() || !NameOk(name, MaxNameLength)) Violation("phase name beyond the limits:", name);
  if (amounts.States.empty() || amounts.States.size() > static_cast<std::size_t>(DataSeriesLimits::MaxStates))
    Violation("state count");
  if (amounts.ReferenceTemperature != amounts.States.front().Temperature) Violation("reference not the lowest");
  std::vector<bool> present(phases, false);
  for (std::size_t s = 0; s < amounts.States.size(); ++s) {
    const TAmountState& state = amounts.States[s];
    if (!(state.Temperature >= MinTemperature && state.Temperature <= MaxTemperature))
      Violation("temperature outside its range");
    if (s > 0 && !(state.Temperature > amounts.States[s - 1].Temperature)) Violation("temperatures not rising");
    if (state.Mol.size() != phases) Violation("a state of other phases");
    double sum = 0;
    for (std::size_t p = 0; p < phases; ++p) {
      if (!(std::isfinite(state.Mol[p]) && state.Mol[p] >= 0 && state.Mol[p] <= 100)) Violation("share outside 0 ... 100");
      present[p] = present[p] || state.Mol[p] > 0;
      sum += state.Mol[p];
    }
    if (!(std::abs(sum - 100) < 1e-6)) Violation("shares not adding up to 100");
  }
  for (bool p : present)
    if (!p) Violation("a phase present at no temperature");
  const TDataSeries series = SeriesFromAmounts(amounts);
  CheckReaderSeries(series);
  for (std::size_t s = 0; s < amounts.States.size(); ++s)
    for (std::size_t p = 0; p < phases; ++p)
      if (series.States[s].Phases[p].Row.Mol != static_cast<float>(amounts.States[s].Mol[p]))
        Violation("the series changes a share");
  return 0;
}
