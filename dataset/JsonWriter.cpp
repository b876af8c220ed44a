#include "dataset/JsonWriter.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

QByteArray JsonString(const QString& text) {
  // One string through Qt's own writer: ["..."] less the brackets.
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return array.mid(1, array.size() - 2);
}

// The keys of a phase's or a component's row, in the file's order, on one line.
QByteArray Fields(const TDataRow& row) {
  auto share = [](float v) { return ShareText(v).toLatin1(); };
  return "\"name\": " + JsonString(row.Name) + ", \"color\": \"" + DataColorName(row.Color).toLatin1() +
         "\", \"mol\": " + share(row.Mol) + ", \"mass\": " + share(row.Mass) + ", \"molRef\": " + share(row.MolRef) +
         ", \"massRef\": " + share(row.MassRef);
}

}  // namespace

QByteArray DataSetToJson(const TDataSet& set) {
  QByteArray out;
  out += "{\n";
  out += "  \"format\": \"" + QByteArray(DataSetFormat) + "\",\n";
  out += "  \"title\": " + JsonString(set.Title) + ",\n";
  out += "  \"referenceTemperature\": " + QByteArray::number(set.ReferenceTemperature) + ",\n";
  out += "  \"phases\": [\n";
  for (std::size_t p = 0; p < set.Phases.size(); ++p) {
    const TDataPhase& phase = set.Phases[p];
    out += "    {\n      " + Fields(phase.Row) + ",\n      \"components\": [\n";
    for (std::size_t j = 0; j < phase.Components.size(); ++j)
      out += "        {" + Fields(phase.Components[j]) + (j + 1 < phase.Components.size() ? "},\n" : "}\n");
    out += p + 1 < set.Phases.size() ? "      ]\n    },\n" : "      ]\n    }\n";
  }
  out += "  ]\n}\n";
  return out;
}

bool WriteDataSetFile(const TDataSet& set, const QString& path, QString* error) {
  // Through a temporary file and a rename: a reader never sees half a file.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(DataSetToJson(set)) < 0 || !out.commit()) {
    if (error) *error = QDir::toNativeSeparators(path) + QStringLiteral(": cannot write the file: ") + out.errorString();
    return false;
  }
  return true;
}
