/*
 * Turns argv into a TCommandLine that holds either an exit status after a one-shot action (help,
 * version, --check, --write-data or a refusal) or what the window opens with: the data, the chosen
 * states, the language and a comparison set. The order is fixed. The language catalogue is
 * installed before any option text is built. Option values and conflicts are refused before the
 * data file is read. The file is then read once and serves --check, --write-data or the window.
 * Refused options and files go through Fail, one line on stderr and status 2.
 */
#include "app/CommandLine.h"

#include "app/CheckCommand.h"
#include "app/ToolOptions.h"
#include "dataset/DataFile.h"
#include "dataset/JsonWriter.h"
#include "dataset/Messages.h"
#include "viewer/CompositionData.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

// A line with only ExitStatus set; main returns that status at once, before it probes the display.
TCommandLine Exit(int status) {
  TCommandLine line;
  line.ExitStatus = status;
  return line;
}

TCommandLine Fail(const QString& message) {
  std::fprintf(stderr, "phase-viewer: %s\n", qPrintable(message));
  return Exit(2);
}

}  // namespace

TCommandLine ReadCommandLine(int argc, char* argv[]) {
  QStringList arguments;
  // Arguments are decoded in the local 8-bit encoding; argv[0] stays first, which both the --lang
  // scan and the --help rewrite below rely on.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // The language first: every text below, --help's included, is made in it. Only the
  // messages' catalogue: the English one is the window's, which would also translate the
  // compiled-in data set's title that --write-data writes as it is in either language.
  if (CommandLineLanguage(arguments) == TLanguage::Russian) InstallLanguage(TLanguage::Russian);

  QCommandLineParser parser;
  parser.setApplicationDescription(
      TMessages::tr("Shows the phase composition of a multicomponent system: the compiled-in data set, or the one "
                    "in FILE."));
  // Qt's options are single-dash words (-platform offscreen); so are ours then.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                TMessages::tr("Displays this help."));
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                   TMessages::tr("Displays the version."));
  const QCommandLineOption writeData(QStringLiteral("write-data"),
                                     TMessages::tr("Writes the data set (FILE's, else the compiled-in one) to OUT as "
                                                   "JSON with both bases filled, and exits."),
                                     QStringLiteral("OUT"));
  const QCommandLineOption check(
      QStringLiteral("check"),
      TMessages::tr("Checks that the data set (FILE's, else the compiled-in one) balances and exits: per state, the "
                    "sums of the phases' shares and of each phase's components, and how far given mass shares lie "
                    "from those the formulas give. Exit status 0 when all lie within 0.5 percentage points "
                    "(absolute), 1 when one does not, 2 when the file cannot be read."));
  const QCommandLineOption temperature(QStringLiteral("temperature"),
                                       TMessages::tr("Opens a series at its state of T °C."), QStringLiteral("T"));
  const QCommandLineOption reference(QStringLiteral("reference"),
                                     TMessages::tr("Compares with the series' state of T °C."), QStringLiteral("T"));
  const QCommandLineOption pressure(
      QStringLiteral("pressure"),
      TMessages::tr("Reads a calculation program's export of several pressures at pressure P, in the file's own "
                    "unit (kbar for MAGEMin, bar for Perple_X); FILE2 of --compare too."),
      QStringLiteral("P"));
  const QCommandLineOption lang(QStringLiteral("lang"),
                                TMessages::tr("The language of the interface and of the messages: ru or en "
                                              "(default: the system's; Russian for Russian and the C locale, else "
                                              "English)."),
                                QStringLiteral("LANG"));
  const QCommandLineOption compare(QStringLiteral("compare"),
                                   TMessages::tr("Compares with the data set in FILE2 (another calculation): its "
                                                 "state at the shown temperature gives the reference marks."),
                                   QStringLiteral("FILE2"));
  // The options are built after the catalogue is installed, so their descriptions are translated;
  // --help lists them in this order.
  parser.addOptions({help, version, writeData, check, temperature, reference, pressure, lang, compare});
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               TMessages::tr("A phase composition data set: JSON, a CSV/TSV table, or a calculation "
                                             "program's export."),
                               QStringLiteral("[FILE]"));
  // The application object reads these itself.
  for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "style", "stylesheet",
                           "display", "geometry", "qwindowgeometry", "qwindowicon", "qwindowtitle", "session"}) {
    // Hidden options taking a value, so that the parser does not refuse Qt's own window options as
    // unknown; QApplication reads them itself later.
    QCommandLineOption option(QLatin1String(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  // The same for Qt's options that take no value.
  for (const char* name : {"reverse", "nograb", "dograb", "sync", "widgetcount"}) {
    QCommandLineOption option{QString::fromLatin1(name)};
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }

  // A parse error, such as an unknown option or a missing value, ends with status 2 and points at
  // --help.
  if (!parser.parse(arguments)) return Fail(TMessages::tr("%1 (see --help)").arg(parser.errorText()));
  if (parser.isSet(help)) {
    // Usage names the program as it is installed, not as argv[0] happens to read.
    const QString usage = QCoreApplication::translate("QCommandLineParser", "Usage: %1");
    // helpText's usage line carries argv[0] as typed, e.g. a build path; the translated "Usage:
    // %1" from the parser's own context is rebuilt with that path and replaced, so the match works
    // in either language.
    const QString text =
        parser.helpText().replace(usage.arg(arguments.first()), usage.arg(QStringLiteral("phase-viewer")));
    std::fputs(qPrintable(text), stdout);
    return Exit(0);
  }
  if (parser.isSet(version)) {
    std::printf("phase-viewer %s\n", PHASE_VERSION);
    return Exit(0);
  }
  // CommandLineLanguage only skips an unknown --lang value, so the value is refused here, in the
  // language already installed.
  if (parser.isSet(lang) && !LanguageFromName(parser.value(lang))) return Fail(LanguageRefusal(parser.value(lang)));
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) return Fail(TMessages::tr("one data file at most, not %1").arg(files.size()));
  // --pressure is checked before any file is read, so a bad number gets status 2 without touching
  // the file; the same value is later used for FILE2 too.
  std::optional<double> atPressure;
  if (parser.isSet(pressure)) {
    QString error;
    atPressure = PressureOption(parser.value(pressure), &error);
    if (!atPressure) return Fail(error);
    if (files.isEmpty())
      return Fail(TMessages::tr("--pressure chooses among the pressures of a data file: no FILE is given"));
  }
  // --check's conflicts are refused before the file is read, so a wrong combination gets status 2
  // even when the file is unreadable.
  if (parser.isSet(check)) {
    if (parser.isSet(writeData) || parser.isSet(compare))
      return Fail(TMessages::tr("--check checks one data set and exits: no --write-data or --compare"));
    if (parser.isSet(temperature) || parser.isSet(reference))
      return Fail(TMessages::tr("--check checks every state: no --temperature or --reference"));
  }

  // The data: FILE's, else the compiled-in set.
  TDataSeries series;
  TDataSource source;
  if (!files.isEmpty()) {
    // The reader's message already names the file and goes out unchanged.
    TDataSeriesResult result = ReadDataOption(files.first(), atPressure);
    if (!result.Series) return Fail(result.Error);
    series = std::move(*result.Series);
    source = std::move(result.Source);
  } else {
    // source stays default-constructed for the compiled-in set.
    series = SeriesFromDataSet(CompiledInDataSet());
  }
  // The name heads --check's report and the temperature messages; a file is named by its path as
  // typed.
  const QString name = files.isEmpty() ? TMessages::tr("the compiled-in data set") : files.first();

  if (parser.isSet(check)) {
    const TCheckReport report = CheckDataSeries(series, name);
    std::fputs(qPrintable(report.Text), stdout);
    // Exit 0 only when CheckBalance finds no fault; a file that cannot be read has already ended
    // with 2.
    return Exit(report.Faults == 0 ? 0 : 1);
  }

  // Unlike --check, these conflicts are refused only after FILE has been read.
  if (parser.isSet(writeData)) {
    if (parser.isSet(compare)) return Fail(TMessages::tr("--write-data writes one data set: no --compare"));
    if (parser.isSet(temperature) || parser.isSet(reference))
      return Fail(TMessages::tr("--write-data writes the whole data set: no --temperature or --reference"));
    // A single data set with its own reference values is written as phase-composition/1,
    // exactly as before; a series (a table, a version 2 file) as phase-composition/2.
    if (!series.Compositions)
      return Fail(TMessages::tr("%1 gives the phases' amounts only, without their make-up, which the data-set file "
                                "format does not hold: --write-data writes nothing")
                      .arg(files.first()));
    QString error;
    // A failed write is a failed action, not a refused input: status 1, with the writer's message.
    if (!WriteDataSeriesFile(series, parser.value(writeData), &error, source)) {
      std::fprintf(stderr, "phase-viewer: %s\n", qPrintable(error));
      return Exit(1);
    }
    return Exit(0);
  }

  TCommandLine line;
  // The value was validated above, so LanguageFromName yields a language here.
  if (parser.isSet(lang)) line.Language = LanguageFromName(parser.value(lang));
  if (parser.isSet(compare)) {
    if (parser.isSet(reference))
      return Fail(TMessages::tr("--compare takes the reference from FILE2: no --reference"));
    // FILE2 is read at the same --pressure as FILE.
    TDataSeriesResult other = ReadDataOption(parser.value(compare), atPressure);
    if (!other.Series) return Fail(other.Error);
    line.Comparison = std::move(other.Series);
    line.ComparisonPath = parser.value(compare);
  }
  // Temperatures are looked up in FILE's series only, not FILE2's; empty option values leave Shown
  // and Reference at -1.
  if (const QString error = ChooseStatesByTemperature(series, name, parser.value(temperature),
                                                      parser.value(reference), &line.Shown, &line.Reference);
      !error.isEmpty())
    return Fail(error);
  // For the compiled-in set, Series is filled only when a comparison is given; otherwise it and
  // Path stay empty.
  if (files.isEmpty()) {
    if (line.Comparison) line.Series = std::move(series);
    return line;
  }
  line.Series = std::move(series);
  line.Path = files.first();
  line.Source = std::move(source);
  return line;
}
