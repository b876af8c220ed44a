// phase-viewer-snapshot: builds the viewer's main window off screen in a chosen
// state, lets it lay out and paint, and saves its client area as a PNG, or the two
// charts alone as a figure.
//
//   phase-viewer-snapshot [--data FILE] [--pressure P] [--temperature T] [--reference T]
//                         [--compare FILE2] [--unit mol|mass] [--phase N] [--legend on|off]
//                         [--marks on|off] [--size WxH] [--charts [--scale S]]
//                         [--lang ru|en] [-o PATH]
//
// With --charts the charts alone are saved (the two bar charts, and a series' overview
// below them), as PNG, SVG or PDF by the output's extension (FigureExport.h), a PNG at S
// device pixels per logical pixel. A series' window is by default as much taller than a
// single data set's as the window grows by for its overview, so that the bar charts
// keep their size.
// The state is reached the way a user reaches it: the data set as the window shows
// a file, the unit through the unit group's item, the phase by making it the upper
// chart's current bar, the switches through their check boxes. The picture is the
// one the window's Ctrl+S saves. Prints the path written; exit status 2 on bad
// options or a refused data file, 1 when the picture cannot be saved. The interface
// and the messages are in the language of --lang, else the system's, as the viewer's
// (viewer/Language.h).
#include "app/ToolOptions.h"
#include "dataset/DataFile.h"
#include "dataset/Messages.h"
#include "viewer/CompositionData.h"
#include "viewer/DataSetController.h"
#include "viewer/FigureExport.h"
#include "viewer/Language.h"
#include "viewer/Unit1.h"
#include "viewer/WindowPicture.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>

#include <cmath>
#include <cstdio>

namespace {

int Fail(const QString& message) {
  std::fprintf(stderr, "phase-viewer-snapshot: %s\n", qPrintable(message));
  return 2;
}

bool OnOff(const QString& text, bool* value) {
  if (text == QLatin1String("on")) *value = true;
  else if (text == QLatin1String("off")) *value = false;
  else return false;
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("phase-viewer-snapshot"));
  // The language first, as the viewer chooses it: --lang, else the system's. The window's
  // texts and every message below, --help's included, are made in it.
  InstallLanguage(CommandLineLanguage(QCoreApplication::arguments()));

  QCommandLineParser parser;
  parser.setApplicationDescription(TMessages::tr("Saves a picture of the phase viewer's main window."));
  parser.addHelpOption();
  const QCommandLineOption unitOption(QStringLiteral("unit"), TMessages::tr("mol or mass (default mol)."),
                                      QStringLiteral("unit"), QStringLiteral("mol"));
  const QCommandLineOption dataOption(QStringLiteral("data"),
                                      TMessages::tr("Data set file: JSON, a CSV/TSV table or a calculation "
                                                    "program's export (default: the compiled-in data set)."),
                                      QStringLiteral("FILE"));
  const QCommandLineOption phaseOption(QStringLiteral("phase"),
                                       TMessages::tr("Selected phase, 1 to the phase count (default 1)."),
                                       QStringLiteral("n"), QStringLiteral("1"));
  const QCommandLineOption legendOption(QStringLiteral("legend"), TMessages::tr("The legend, on or off (default on)."),
                                        QStringLiteral("state"), QStringLiteral("on"));
  const QCommandLineOption marksOption(QStringLiteral("marks"),
                                       TMessages::tr("Reference-value marks, on or off (default off)."),
                                       QStringLiteral("state"), QStringLiteral("off"));
  const QCommandLineOption sizeOption(QStringLiteral("size"),
                                      TMessages::tr("Client size (default 772x565; a series' window 180 pixels "
                                                    "taller, 772x745, for its overview)."),
                                      QStringLiteral("WxH"));
  const QCommandLineOption outputOption(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                        TMessages::tr("File to write: .png, with --charts .png, .svg or .pdf (default "
                                                      "viewer.png)."),
                                        QStringLiteral("path"), QStringLiteral("viewer.png"));
  parser.addOptions({dataOption, unitOption, phaseOption, legendOption, marksOption, sizeOption, outputOption});
  // The states of a series: the shown temperature and the reference.
  const QCommandLineOption temperatureOption(QStringLiteral("temperature"),
                                             TMessages::tr("Shown state of a series, T in °C (default the highest)."),
                                             QStringLiteral("T"));
  const QCommandLineOption referenceOption(QStringLiteral("reference"),
                                           TMessages::tr("Reference state of a series, T in °C (default the file's)."),
                                           QStringLiteral("T"));
  const QCommandLineOption pressureOption(
      QStringLiteral("pressure"),
      TMessages::tr("Reads a calculation program's export of several pressures at pressure P, in the file's own "
                    "unit (kbar for MAGEMin, bar for Perple_X); FILE2 of --compare too."),
      QStringLiteral("P"));
  const QCommandLineOption compareOption(QStringLiteral("compare"),
                                         TMessages::tr("Compares with the data set in FILE2 (another calculation): "
                                                       "its state at the shown temperature gives the reference "
                                                       "marks."),
                                         QStringLiteral("FILE2"));
  const QCommandLineOption langOption(QStringLiteral("lang"),
                                      TMessages::tr("The language of the window and of the messages: ru or en "
                                                    "(default: the system's; Russian for Russian and the C "
                                                    "locale, else English)."),
                                      QStringLiteral("LANG"));
  parser.addOptions({temperatureOption, referenceOption, pressureOption, compareOption, langOption});
  // Figures: the two charts alone, at a scale, in the format of the output's extension.
  const QCommandLineOption chartsOption(QStringLiteral("charts"),
                                        TMessages::tr("Save the charts alone (a series' overview too, below the "
                                                     "bars); PNG, SVG or PDF by the output's extension."));
  const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                       TMessages::tr("With --charts and PNG: device pixels per pixel (default 1)."),
                                       QStringLiteral("S"), QStringLiteral("1"));
  parser.addOptions({chartsOption, scaleOption});
  if (!parser.parse(QCoreApplication::arguments()))
    return Fail(TMessages::tr("%1 (see --help)").arg(parser.errorText()));
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
  if (parser.isSet(langOption) && !LanguageFromName(parser.value(langOption)))
    return Fail(LanguageRefusal(parser.value(langOption)));
  if (!parser.positionalArguments().isEmpty())
    return Fail(TMessages::tr("unexpected argument: %1").arg(parser.positionalArguments().first()));

  const QString unit = parser.value(unitOption);
  if (unit != QLatin1String("mol") && unit != QLatin1String("mass"))
    return Fail(TMessages::tr("--unit must be mol or mass"));
  std::optional<double> pressure;
  if (parser.isSet(pressureOption)) {
    QString error;
    pressure = PressureOption(parser.value(pressureOption), &error);
    if (!pressure) return Fail(error);
    if (!parser.isSet(dataOption))
      return Fail(TMessages::tr("--pressure chooses among the pressures of a data file: no --data is given"));
  }
  std::optional<TDataSeries> data;
  TDataSource source;  // where the data came from, for the window's title and the figure
  if (parser.isSet(dataOption)) {
    TDataSeriesResult result = ReadDataOption(parser.value(dataOption), pressure);
    if (!result.Series) return Fail(result.Error);
    data = std::move(result.Series);
    source = std::move(result.Source);
  }
  std::optional<TDataSeries> comparison;
  if (parser.isSet(compareOption)) {
    if (parser.isSet(referenceOption))
      return Fail(TMessages::tr("--compare takes the reference from FILE2: no --reference"));
    TDataSeriesResult result = ReadDataOption(parser.value(compareOption), pressure);
    if (!result.Series) return Fail(result.Error);
    comparison = std::move(result.Series);
  }
  // The series' states by temperature.
  int shownState = -1, referenceState = -1;
  if (const QString error = ChooseStatesByTemperature(
          data ? *data : SeriesFromDataSet(CompiledInDataSet()),
          data ? parser.value(dataOption) : TMessages::tr("the compiled-in data set"),
          parser.value(temperatureOption), parser.value(referenceOption), &shownState, &referenceState);
      !error.isEmpty())
    return Fail(error);
  const int phases = data ? static_cast<int>(data->States.front().Phases.size()) : PhaseCount;
  bool ok = false;
  const int phase = parser.value(phaseOption).toInt(&ok);
  if (!ok || phase < 1 || phase > phases) return Fail(TMessages::tr("--phase must be 1 to %1").arg(phases));
  bool legend = true, marks = false;
  if (!OnOff(parser.value(legendOption), &legend)) return Fail(TMessages::tr("--legend must be on or off"));
  if (!OnOff(parser.value(marksOption), &marks)) return Fail(TMessages::tr("--marks must be on or off"));
  // A series' window grows by its overview's height (as the viewer's does when it opens
  // one), so that the bar charts keep the size they have in a single data set's window.
  const bool series = data && !data->ExplicitReference;
  const QString sizeText = parser.isSet(sizeOption) ? parser.value(sizeOption)
                                                    : series ? QStringLiteral("772x745") : QStringLiteral("772x565");
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("^(\\d{1,9})x(\\d{1,9})$")).match(sizeText);
  if (!size.hasMatch() || size.captured(1).toInt() < 1 || size.captured(2).toInt() < 1)
    return Fail(TMessages::tr("--size must be WxH, e.g. 772x565"));
  const int width = size.captured(1).toInt(), height = size.captured(2).toInt();
  // The window's picture has its device pixels: the size at the screen's ratio (1 unless
  // QT_SCALE_FACTOR says otherwise).
  const qreal ratio = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1;
  if (const QString refusal = RasterBudgetError(
          ratio == 1 ? TMessages::tr("--size %1x%2").arg(width).arg(height)
                     : TMessages::tr("--size %1x%2 at ratio %3").arg(width).arg(height).arg(ratio),
          static_cast<long long>(std::ceil(width * ratio)), static_cast<long long>(std::ceil(height * ratio)));
      !refusal.isEmpty())
    return Fail(refusal);
  const QString path = parser.value(outputOption);
  const bool charts = parser.isSet(chartsOption);
  const qreal scale = parser.value(scaleOption).toDouble(&ok);
  if (!ok || !(scale >= 0.1 && scale <= 16)) return Fail(TMessages::tr("--scale must be a number from 0.1 to 16"));
  const QString suffix = QFileInfo(path).suffix().toLower();
  const QStringList suffixes = charts ? FigureSuffixes() : QStringList{QStringLiteral("png")};
  if (!suffixes.contains(suffix)) {
    const QString what =
        suffix.isEmpty() ? TMessages::tr("a name without extension") : TMessages::tr(".%1 files").arg(suffix);
    const QString allowed = QStringLiteral(".") + suffixes.join(QStringLiteral(", ."));
    return Fail(charts ? TMessages::tr("%1: cannot write %2; with --charts the output is %3").arg(path, what, allowed)
                       : TMessages::tr("%1: cannot write %2; without --charts the output is %3")
                             .arg(path, what, allowed));
  }
  const bool vector = suffix != QLatin1String("png");
  if (parser.isSet(scaleOption) && (!charts || vector))
    return Fail(TMessages::tr("--scale applies to --charts with a .png output"));

  TForm1 form;
  if (data || comparison) {
    auto* controller = new TDataSetController(&form);  // owned by the form
    if (data) controller->Show(*data, parser.value(dataOption), shownState, referenceState, source);
    if (comparison) controller->Compare(*comparison, parser.value(compareOption));
  }
  if (unit == QLatin1String("mass")) form.RadioGroup1->Button(1)->click();
  form.Ostrel1->SetCurrentBar(static_cast<std::uint8_t>(phase));
  form.CheckBox1->SetChecked(legend);
  form.CheckBox3->SetChecked(marks);
  form.resize(width, height);
  form.show();
  Settle(&form);

  const TFigure figure = FormFigure(form);
  if (charts && !vector) {
    // The charts' area is known once the window is laid out; the PNG is refused before it is drawn.
    const QSize png = PngSize(figure, scale);
    if (const QString refusal = RasterBudgetError(
            TMessages::tr("the figure at --scale %1 (%2x%3)").arg(scale).arg(png.width()).arg(png.height()),
            png.width(), png.height());
        !refusal.isEmpty())
      return Fail(refusal);
  }
  QString error;
  if (charts ? !SaveCharts(figure, path, scale, &error) : !SaveWindowPicture(&form, path, &error)) {
    std::fprintf(stderr, "phase-viewer-snapshot: %s\n", qPrintable(error));
    return 1;
  }
  std::printf("%s\n", qPrintable(path));
  return 0;
}
