// libFuzzer target for the reader of Thermochimica's JSON output: any bytes as a file.
// Every input gives a series within its invariants or one message, never both, never
// neither; a present phase has components (the make-up by element), an absent one none
// and shares 0; a series read is written as the program's own JSON and read back the
// same. The reader walks the JSON text itself: QJsonDocument judges it alongside, and
// the reader calls the text broken exactly when QJsonDocument does, at the same line and
// column, with the same rule. A violation aborts.
#include "dataset/DataFile.h"
#include "dataset/JsonReader.h"
#include "dataset/JsonWriter.h"

#include <algorithm>
#include "dataset/Messages.h"
#include "dataset/ThermochimicaReader.h"
#include "fuzz/ReaderChecks.h"

#include <QJsonDocument>

#include <algorithm>
#include <cstdint>

namespace {

// The message for JSON text that QJsonDocument refuses; the line and column of the byte
// offset are counted here on their own (lines by line feeds, columns in characters).
QString BrokenJsonMessage(const QByteArray& text, const QString& file, const QJsonParseError& error) {
  const qsizetype offset = std::clamp<qsizetype>(error.offset, 0, text.size());
  qsizetype line = 1, lineStart = 0;
  for (qsizetype i = 0; i < offset; ++i)
    if (text[i] == '\n') ++line, lineStart = i + 1;
  // The characters before the offset (QString::fromUtf8 would drop a leading U+FEFF).
  const qsizetype column =
      std::count_if(text.begin() + lineStart, text.begin() + offset, [](char b) { return (b & 0xC0) != 0x80; }) + 1;
  return file + QStringLiteral(": line %1, column %2: broken JSON: %3").arg(line).arg(column).arg(JsonErrorText(error));
}

void CheckAgainstQJsonDocument(const QByteArray& bytes, const QString& file, const TDataSeriesResult& result) {
  if (bytes.size() > DataSetLimits::MaxSeriesFileBytes || FirstBadUtf8(bytes) >= 0) return;
  const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
  QJsonParseError error{};
  QJsonDocument::fromJson(text, &error);
  const bool broken = !result.Series && result.Error.startsWith(file + QStringLiteral(": line ")) &&
                      result.Error.contains(QStringLiteral(": broken JSON: "));
  if (error.error == QJsonParseError::NoError) {
    if (broken) Violation("text QJsonDocument reads called broken:", result.Error);
    return;
  }
  const QString expected = BrokenJsonMessage(text, file, error);
  if (result.Error != expected)
    Violation("broken JSON refused otherwise than QJsonDocument:", result.Error + QStringLiteral(" / ") + expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString file = QStringLiteral("fuzz.json");
  LooksLikeThermochimicaJson(bytes);
  const TDataSeriesResult result = ParseThermochimicaJson(bytes, file);
  CheckAgainstQJsonDocument(bytes, file, result);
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
