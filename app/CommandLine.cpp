#include "app/CommandLine.h"

#include "dataset/JsonReader.h"
#include "dataset/JsonWriter.h"
#include "viewer/CompositionData.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

namespace {

TCommandLine Exit(int status) { return TCommandLine{status, std::nullopt, {}}; }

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
      QStringLiteral("Shows the phase composition of an oxide system: the compiled-in data set, or the one in FILE."));
  // Qt's options are single-dash words (-platform offscreen); so are ours then.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Displays this help."));
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Displays the version."));
  const QCommandLineOption writeData(QStringLiteral("write-data"),
                                     QStringLiteral("Writes the compiled-in data set to FILE and exits."),
                                     QStringLiteral("FILE"));
  parser.addOptions({help, version, writeData});
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A phase composition data set (JSON)."),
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
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) return Fail(QStringLiteral("one data file at most, not %1").arg(files.size()));

  if (parser.isSet(writeData)) {
    if (!files.isEmpty()) return Fail(QStringLiteral("--write-data takes no data file to show"));
    QString error;
    if (!WriteDataSetFile(CompiledInDataSet(), parser.value(writeData), &error)) {
      std::fprintf(stderr, "phase-viewer: %s\n", qPrintable(error));
      return Exit(1);
    }
    return Exit(0);
  }

  if (files.isEmpty()) return {};
  TDataSetResult result = ReadDataSetFile(files.first());
  if (!result.DataSet) return Fail(result.Error);
  return TCommandLine{std::nullopt, std::move(result.DataSet), files.first()};
}
