#include "app/CommandLine.h"

#include "dataset/DataFile.h"
#include "dataset/JsonWriter.h"
#include "viewer/CompositionData.h"
#include "viewer/SeriesView.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

namespace {

TCommandLine Exit(int status) { return TCommandLine{status, std::nullopt, {}, -1, -1, std::nullopt, std::nullopt, {}}; }

TCommandLine Fail(const QString& message) {
  std::fprintf(stderr, "phase-viewer: %s\n", qPrintable(message));
  return Exit(2);
}

}  // namespace

TCommandLine ReadCommandLine(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Shows the phase composition of a multicomponent system: the compiled-in data set, or the "
                     "one in FILE."));
  // Qt's options are single-dash words (-platform offscreen); so are ours then.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Displays this help."));
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Displays the version."));
  const QCommandLineOption writeData(QStringLiteral("write-data"),
                                     QStringLiteral("Writes the data set (FILE's, else the compiled-in one) to OUT "
                                                    "as JSON with both bases filled, and exits."),
                                     QStringLiteral("OUT"));
  const QCommandLineOption temperature(QStringLiteral("temperature"),
                                       QStringLiteral("Opens a series at its state of T °C."), QStringLiteral("T"));
  const QCommandLineOption reference(QStringLiteral("reference"),
                                     QStringLiteral("Compares with the series' state of T °C."), QStringLiteral("T"));
  const QCommandLineOption lang(QStringLiteral("lang"),
                                QStringLiteral("The interface's language: ru or en (default: the system's; "
                                               "Russian for Russian and the C locale, else English)."),
                                QStringLiteral("LANG"));
  const QCommandLineOption compare(QStringLiteral("compare"),
                                   QStringLiteral("Compares with the data set in FILE2 (another calculation): its "
                                                  "state at the shown temperature gives the reference marks."),
                                   QStringLiteral("FILE2"));
  parser.addOptions({help, version, writeData, temperature, reference, lang, compare});
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("A phase composition data set: JSON, or a CSV/TSV table."),
                               QStringLiteral("[FILE]"));
  // The application object reads these itself.
  for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "style", "stylesheet",
                           "display", "geometry", "qwindowgeometry", "qwindowicon", "qwindowtitle", "session"}) {
    QCommandLineOption option(QLatin1String(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : {"reverse", "nograb", "dograb", "sync", "widgetcount"}) {
    QCommandLineOption option{QString::fromLatin1(name)};
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }

  if (!parser.parse(arguments)) return Fail(parser.errorText() + QStringLiteral(" (see --help)"));
  if (parser.isSet(help)) {
    // Usage names the program as it is installed, not as argv[0] happens to read.
    std::fputs(qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                    QStringLiteral("phase-viewer"))),
               stdout);
    return Exit(0);
  }
  if (parser.isSet(version)) {
    std::printf("phase-viewer %s\n", PHASE_VERSION);
    return Exit(0);
  }
  std::optional<TLanguage> language;
  if (parser.isSet(lang)) {
    language = LanguageFromName(parser.value(lang));
    if (!language)
      return Fail(QStringLiteral("--lang must be one of %1, not \"%2\"").arg(LanguageNames(), parser.value(lang)));
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) return Fail(QStringLiteral("one data file at most, not %1").arg(files.size()));

  // The data: FILE's, else the compiled-in set.
  TDataSeries series;
  TDataSource source;
  if (!files.isEmpty()) {
    TDataSeriesResult result = ReadDataFile(files.first());
    if (!result.Series) return Fail(result.Error);
    series = std::move(*result.Series);
    source = std::move(result.Source);
  } else {
    series = SeriesFromDataSet(CompiledInDataSet());
  }

  if (parser.isSet(writeData)) {
    if (parser.isSet(compare)) return Fail(QStringLiteral("--write-data writes one data set: no --compare"));
    if (parser.isSet(temperature) || parser.isSet(reference))
      return Fail(QStringLiteral("--write-data writes the whole data set: no --temperature or --reference"));
    // A single data set with its own reference values is written as phase-composition/1,
    // exactly as before; a series (a table, a version 2 file) as phase-composition/2.
    if (!series.Compositions)
      return Fail(QStringLiteral("%1 gives the phases' amounts only, without their make-up, which the data-set file "
                                 "format does not hold: --write-data writes nothing")
                      .arg(files.first()));
    QString error;
    if (!WriteDataSeriesFile(series, parser.value(writeData), &error, source)) {
      std::fprintf(stderr, "phase-viewer: %s\n", qPrintable(error));
      return Exit(1);
    }
    return Exit(0);
  }

  TCommandLine line{std::nullopt, std::nullopt, {}, -1, -1, language, std::nullopt, {}};
  if (parser.isSet(compare)) {
    if (parser.isSet(reference))
      return Fail(QStringLiteral("--compare takes the reference from FILE2: no --reference"));
    TDataSeriesResult other = ReadDataFile(parser.value(compare));
    if (!other.Series) return Fail(other.Error);
    line.Comparison = std::move(other.Series);
    line.ComparisonPath = parser.value(compare);
  }
  const QString name = files.isEmpty() ? QStringLiteral("the compiled-in data set") : files.first();
  if (const QString error = ChooseStatesByTemperature(series, name, parser.value(temperature),
                                                      parser.value(reference), &line.Shown, &line.Reference);
      !error.isEmpty())
    return Fail(error);
  if (files.isEmpty()) {
    if (line.Comparison) line.Series = std::move(series);
    return line;
  }
  line.Series = std::move(series);
  line.Path = files.first();
  line.Source = std::move(source);
  return line;
}
