#include "dataset/JsonWriter.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

QByteArray JsonString(const QString& text) {
  // One string through Qt's own writer: ["..."] less the brackets.
  QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  // U+FEFF escaped: Qt's reader drops it, written as itself, at the start of a string,
  // so a name that holds one would not read back the same.
  array.replace("\xEF\xBB\xBF", "\\ufeff");
  return array.mid(1, array.size() - 2);
}

// The keys of a phase's or a component's row, in the file's order, on one line.
QByteArray Fields(const TDataRow& row) {
  auto share = [](float v) { return ShareText(v).toLatin1(); };
  return "\"name\": " + JsonString(row.Name) + ", \"color\": \"" + DataColorName(row.Color).toLatin1() +
         "\", \"mol\": " + share(row.Mol) + ", \"mass\": " + share(row.Mass) + ", \"molRef\": " + share(row.MolRef) +
         ", \"massRef\": " + share(row.MassRef);
}

QByteArray Number(double value) { return QByteArray::number(value, 'g', QLocale::FloatingPointShortest); }

// The colours of a series by name, each name once in order of first appearance (its
// first row's colour).
void CollectColors(const TDataSeries& series, std::vector<std::pair<QString, TDataColor>>* phases,
                   std::vector<std::pair<QString, TDataColor>>* components) {
  auto add = [](std::vector<std::pair<QString, TDataColor>>* list, const TDataRow& row) {
    for (const auto& [name, color] : *list)
      if (name == row.Name) return;
    list->emplace_back(row.Name, row.Color);
  };
  for (const TDataState& state : series.States) {
    for (const TDataPhase& phase : state.Phases) {
      add(phases, phase.Row);
      for (const TDataRow& c : phase.Components) add(components, c);
    }
  }
}

QByteArray ColorObject(const std::vector<std::pair<QString, TDataColor>>& list) {
  QByteArray out = "{";
  for (std::size_t i = 0; i < list.size(); ++i)
    out += (i ? ", " : "") + JsonString(list[i].first) + ": \"" + DataColorName(list[i].second).toLatin1() + "\"";
  return out + "}";
}

QByteArray Shares(const TDataRow& row) {
  return "\"name\": " + JsonString(row.Name) + ", \"mol\": " + ShareText(row.Mol).toLatin1() +
         ", \"mass\": " + ShareText(row.Mass).toLatin1();
}

// A text of the source as the reader takes it back: a control character (a tab in a
// title line) as a space, at most MaxTitleLength characters (code points).
QString SourceText(const QString& text) {
  QString out;
  qsizetype characters = 0;
  for (qsizetype i = 0; i < text.size() && characters < DataSetLimits::MaxTitleLength; ++i, ++characters) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out += c;
      out += text[++i];
    } else if (c.isSurrogate() || c.unicode() < 0x20 || c.unicode() == 0x7F) {
      out += QLatin1Char(' ');
    } else {
      out += c;
    }
  }
  return out;
}

// Where the series came from, as an object of the texts given; empty without a program.
QByteArray SourceObject(const TDataSource& source) {
  if (source.Program.isEmpty()) return {};
  QByteArray out = "{\"program\": " + JsonString(SourceText(source.Program));
  for (const auto& [key, text] : {std::pair{"version", &source.Version}, std::pair{"database", &source.Database},
                                  std::pair{"title", &source.Title}})
    if (!text->isEmpty()) out += ", \"" + QByteArray(key) + "\": " + JsonString(SourceText(*text));
  return out + "}";
}

// A series as "phase-composition/2": both bases, every colour by name, the phases
// present at each temperature, and its source when it names a program.
QByteArray SeriesJson(const TDataSeries& series, const TDataSource& source) {
  std::vector<std::pair<QString, TDataColor>> phaseColors, componentColors;
  CollectColors(series, &phaseColors, &componentColors);
  QByteArray out;
  out += "{\n";
  out += "  \"format\": \"" + QByteArray(DataSeriesFormat) + "\",\n";
  out += "  \"title\": " + JsonString(series.Title) + ",\n";
  if (const QByteArray object = SourceObject(source); !object.isEmpty()) out += "  \"source\": " + object + ",\n";
  out += "  \"referenceTemperature\": " + Number(series.ReferenceTemperature) + ",\n";
  out += "  \"colors\": {\n    \"phases\": " + ColorObject(phaseColors) +
         ",\n    \"components\": " + ColorObject(componentColors) + "\n  },\n";
  out += "  \"states\": [\n";
  for (std::size_t s = 0; s < series.States.size(); ++s) {
    const TDataState& state = series.States[s];
    out += "    {\n      \"temperature\": " + Number(state.Temperature) + ",\n      \"phases\": [\n";
    std::vector<const TDataPhase*> present;
    for (const TDataPhase& phase : state.Phases)
      if (!IsAbsent(phase)) present.push_back(&phase);
    for (std::size_t p = 0; p < present.size(); ++p) {
      out += "        {" + Shares(present[p]->Row) + ", \"components\": [\n";
      const std::vector<TDataRow>& components = present[p]->Components;
      for (std::size_t j = 0; j < components.size(); ++j)
        out += "          {" + Shares(components[j]) + (j + 1 < components.size() ? "},\n" : "}\n");
      out += p + 1 < present.size() ? "        ]},\n" : "        ]}\n";
    }
    out += s + 1 < series.States.size() ? "      ]\n    },\n" : "      ]\n    }\n";
  }
  out += "  ]\n}\n";
  return out;
}

// Writes json to path through a temporary file and a rename: a reader never sees half
// a file. On failure returns false and sets *error (when not null).
bool WriteJson(const QByteArray& json, const QString& path, QString* error) {
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(json) < 0 || !out.commit()) {
    if (error)
      *error = QDir::toNativeSeparators(path) + QStringLiteral(": cannot write the file: ") + out.errorString();
    return false;
  }
  return true;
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
  return WriteJson(DataSetToJson(set), path, error);
}

QByteArray DataSeriesToJson(const TDataSeries& series, const TDataSource& source) {
  // A single set with explicit reference values is this program's own (the compiled-in
  // set, a version 1 file): no program's export, no source.
  if (const std::optional<TDataSet> set = DataSetFromSeries(series)) return DataSetToJson(*set);
  return SeriesJson(series, source);
}

bool WriteDataSeriesFile(const TDataSeries& series, const QString& path, QString* error, const TDataSource& source) {
  return WriteJson(DataSeriesToJson(series, source), path, error);
}
