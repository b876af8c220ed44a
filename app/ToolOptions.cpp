/*
 * Holds the helpers that the command lines share: a scan for --lang that runs before the parser
 * exists, the checks of --lang and --pressure values, a wrapper that reads a data file at a
 * pressure, and the mapping of --temperature and --reference texts to state indices. The scan lets
 * unknown language values pass, and the parser's caller refuses them later. Failures come back as
 * translated strings, either returned or written through an out-parameter; nothing here prints.
 */
#include "app/ToolOptions.h"

#include "dataset/Messages.h"
#include "viewer/SeriesView.h"

#include <cmath>

namespace {

// QCommandLineParser's own texts, which it translates in the context "QCommandLineParser":
// named here so that they are in the messages' catalogue, and --help and the parser's
// refusals read in the command line's language.
[[maybe_unused]] constexpr const char* kParserTexts[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Usage: %1"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "[options]"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Options:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Arguments:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help on commandline options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help including Qt specific options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown option '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown options: %1."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Missing value after '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unexpected value after '%1'."),
};

}  // namespace

TLanguage CommandLineLanguage(const QStringList& arguments) {
  std::optional<TLanguage> chosen;
  // Starts at 1 to skip the program name; after "--" every word is positional, so the scan stops.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QLatin1String("--")) break;
    // Both spellings are scanned because the parser reads single-dash words as long options.
    for (const QLatin1String name : {QLatin1String("--lang"), QLatin1String("-lang")}) {
      QString value;
      // A bare --lang in last place has no value and is ignored. In "--lang ru --lang=xx", ru is
      // kept, because the later unknown value leaves chosen as it was.
      if (argument == name && i + 1 < arguments.size()) value = arguments[i + 1];
      else if (argument.startsWith(name + QLatin1Char('='))) value = argument.mid(name.size() + 1);
      else continue;
      // A value we do not know leaves the choice as it was; the parser refuses it.
      if (const std::optional<TLanguage> language = LanguageFromName(value)) chosen = language;
    }
  }
  return chosen.value_or(SystemLanguage());
}

QString LanguageRefusal(const QString& value) {
  return TMessages::tr("--lang must be one of %1, not \"%2\"").arg(LanguageNames(), value);
}

std::optional<double> PressureOption(const QString& text, QString* error) {
  bool ok = false;
  const double pressure = text.toDouble(&ok);
  // isfinite refuses infinite and NaN results even when the text converts.
  if (ok && std::isfinite(pressure)) return pressure;
  *error = TMessages::tr("--pressure must be a number in the file's pressure unit, not \"%1\"").arg(text);
  return std::nullopt;
}

TDataSeriesResult ReadDataOption(const QString& path, std::optional<double> pressure) {
  TReadOptions options;
  options.Pressure = pressure;
  return ReadDataFile(path, options);
}

QString ChooseStatesByTemperature(const TDataSeries& series, const QString& name, const QString& shownText,
                                  const QString& referenceText, int* shown, int* reference) {
  *shown = *reference = -1;
  // When nothing is asked for there is no message, even for a single data set.
  if (shownText.isEmpty() && referenceText.isEmpty()) return {};
  if (series.ExplicitReference)
    return TMessages::tr("%1: a single data set, not a series over temperature: --temperature and --reference "
                         "choose among a series' temperatures")
        .arg(name);
  QStringList all;
  for (const TDataState& state : series.States) all << TemperatureText(state.Temperature);
  // A long series is named by its ends.
  if (all.size() > 12) all = all.mid(0, 5) + QStringList{QStringLiteral("…")} + all.mid(all.size() - 5);
  auto find = [&](const QString& option, const QString& text, int* index) -> QString {
    if (text.isEmpty()) return {};
    bool ok = false;
    const double t = text.toDouble(&ok);
    if (!ok || !std::isfinite(t)) return TMessages::tr("%1 must be a temperature in °C, not \"%2\"").arg(option, text);
    for (std::size_t i = 0; i < series.States.size(); ++i)
      // Within half a hundredth: a temperature as the window writes it chooses its state.
      if (std::abs(series.States[i].Temperature - t) <= 0.005 + 1e-9) {
        *index = static_cast<int>(i);
        return {};
      }
    return TMessages::tr("%1: no state at %2 °C; the temperatures are %3 °C")
        .arg(name, TemperatureText(t), all.join(QStringLiteral(", ")));
  };
  // --temperature is checked first, and its error is returned alone even when --reference is wrong
  // too.
  if (QString error = find(QStringLiteral("--temperature"), shownText, shown); !error.isEmpty()) return error;
  return find(QStringLiteral("--reference"), referenceText, reference);
}
