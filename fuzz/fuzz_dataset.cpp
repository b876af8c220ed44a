// libFuzzer target for the data-set reader. The input bytes are a file's contents.
// Every input either gives a data set within the limits or a message, never both,
// never neither; a data set read is written and read again and must come back the
// same. A violation aborts.
#include "dataset/JsonReader.h"
#include "dataset/JsonWriter.h"
#include "fuzz/DataChecks.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace DataSetLimits;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString file = QStringLiteral("fuzz.json");
  const TDataSetResult result = ParseDataSet(bytes, file);
  if (!result.DataSet) {
    if (!result.Error.startsWith(file + QStringLiteral(": ")) || result.Error.size() <= file.size() + 2)
      Violation("refusal without a message naming the file:", result.Error);
    // One line of real characters: text echoed from the file is escaped.
    for (qsizetype i = 0; i < result.Error.size(); ++i) {
      const QChar c = result.Error[i];
      if (c.unicode() < 0x20 || c.unicode() == 0x7F) Violation("control character in the message:", result.Error);
      if (c.isHighSurrogate() && i + 1 < result.Error.size() && result.Error[i + 1].isLowSurrogate()) ++i;
      else if (c.isSurrogate()) Violation("lone surrogate in the message");
    }
    return 0;
  }
  if (!result.Error.isEmpty()) Violation("a data set and a message:", result.Error);
  const TDataSet& set = *result.DataSet;
  if (!NameOk(set.Title, MaxTitleLength)) Violation("title beyond the limits:", set.Title);
  if (set.ReferenceTemperature < MinTemperature || set.ReferenceTemperature > MaxTemperature)
    Violation("reference temperature outside its range");
  if (set.Phases.empty() || set.Phases.size() > static_cast<std::size_t>(MaxPhases)) Violation("phase count");
  for (const TDataPhase& phase : set.Phases) {
    CheckRow(phase.Row);
    if (phase.Components.empty() || phase.Components.size() > static_cast<std::size_t>(MaxComponents))
      Violation("component count of", phase.Row.Name);
    for (const TDataRow& component : phase.Components) CheckRow(component);
  }
  const TDataSetResult again = ParseDataSet(DataSetToJson(set), file);
  if (!again.DataSet) Violation("the written data set is refused:", again.Error);
  if (!(*again.DataSet == set)) Violation("the written data set reads back differently");
  return 0;
}
