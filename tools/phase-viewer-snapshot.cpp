// phase-viewer-snapshot: builds the viewer's main window off screen in a chosen
// state, lets it lay out and paint, and saves its client area as a PNG, or the two
// charts alone as a figure.
//
//   phase-viewer-snapshot [--data FILE] [--temperature T] [--reference T]
//                         [--unit mol|mass] [--phase N] [--legend on|off]
//                         [--marks on|off] [--size WxH] [--charts [--scale S]] [-o PATH]
//
// With --charts the two charts alone are saved, as PNG, SVG or PDF by the output's
// extension (FigureExport.h), a PNG at S device pixels per logical pixel.
// The state is reached the way a user reaches it: the data set as the window shows
// a file, the unit through the unit group's item, the phase by making it the upper
// chart's current bar, the switches through their check boxes. The picture is the
// one the window's Ctrl+S saves. Prints the path written; exit status 2 on bad
// options or a refused data file, 1 when the picture cannot be saved. The interface
// is in the system's language, as the viewer's without --lang (viewer/Language.h).
#include "dataset/DataFile.h"
#include "viewer/CompositionData.h"
#include "viewer/DataSetController.h"
#include "viewer/SeriesView.h"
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
  // The interface's language as the viewer chooses it without --lang: the system's.
  InstallLanguage(SystemLanguage());

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Saves a picture of the phase viewer's main window."));
  parser.addHelpOption();
  const QCommandLineOption unitOption(QStringLiteral("unit"), QStringLiteral("mol or mass (default mol)."),
                                      QStringLiteral("unit"), QStringLiteral("mol"));
  const QCommandLineOption dataOption(QStringLiteral("data"),
                                      QStringLiteral("Data set file (default: the compiled-in data set)."),
                                      QStringLiteral("FILE"));
  const QCommandLineOption phaseOption(QStringLiteral("phase"),
                                       QStringLiteral("Selected phase, 1 to the phase count (default 1)."),
                                       QStringLiteral("n"), QStringLiteral("1"));
  const QCommandLineOption legendOption(QStringLiteral("legend"), QStringLiteral("on or off (default on)."),
                                        QStringLiteral("state"), QStringLiteral("on"));
  const QCommandLineOption marksOption(QStringLiteral("marks"),
                                       QStringLiteral("Reference-value marks, on or off (default off)."),
                                       QStringLiteral("state"), QStringLiteral("off"));
  const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Client size (default 772x565)."),
                                     QStringLiteral("WxH"), QStringLiteral("772x565"));
  const QCommandLineOption outputOption(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                        QStringLiteral("File to write: .png, with --charts .png, .svg or .pdf (default viewer.png)."),
                                        QStringLiteral("path"), QStringLiteral("viewer.png"));
  parser.addOptions({dataOption, unitOption, phaseOption, legendOption, marksOption, sizeOption, outputOption});
  // The states of a series: the shown temperature and the reference.
  const QCommandLineOption temperatureOption(QStringLiteral("temperature"),
                                             QStringLiteral("Shown state of a series, T in °C (default the highest)."),
                                             QStringLiteral("T"));
  const QCommandLineOption referenceOption(QStringLiteral("reference"),
                                           QStringLiteral("Reference state of a series, T in °C (default the file's)."),
                                           QStringLiteral("T"));
  parser.addOptions({temperatureOption, referenceOption});
  // Figures: the two charts alone, at a scale, in the format of the output's extension.
  const QCommandLineOption chartsOption(QStringLiteral("charts"),
                                        QStringLiteral("Save the two charts alone; PNG, SVG or PDF by the output's "
                                                       "extension."));
  const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                       QStringLiteral("With --charts and PNG: device pixels per pixel (default 1)."),
                                       QStringLiteral("S"), QStringLiteral("1"));
  parser.addOptions({chartsOption, scaleOption});
  if (!parser.parse(QCoreApplication::arguments())) return Fail(parser.errorText());
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
  if (!parser.positionalArguments().isEmpty())
    return Fail(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));

  const QString unit = parser.value(unitOption);
  if (unit != QLatin1String("mol") && unit != QLatin1String("mass"))
    return Fail(QStringLiteral("--unit must be mol or mass"));
  std::optional<TDataSeries> data;
  if (parser.isSet(dataOption)) {
    TDataSeriesResult result = ReadDataFile(parser.value(dataOption));
    if (!result.Series) return Fail(result.Error);
    data = std::move(result.Series);
  }
  // The series' states by temperature.
  int shownState = -1, referenceState = -1;
  if (const QString error = ChooseStatesByTemperature(
          data ? *data : SeriesFromDataSet(CompiledInDataSet()),
          data ? parser.value(dataOption) : QStringLiteral("the compiled-in data set"),
          parser.value(temperatureOption), parser.value(referenceOption), &shownState, &referenceState);
      !error.isEmpty())
    return Fail(error);
  const int phases = data ? static_cast<int>(data->States.front().Phases.size()) : PhaseCount;
  bool ok = false;
  const int phase = parser.value(phaseOption).toInt(&ok);
  if (!ok || phase < 1 || phase > phases) return Fail(QStringLiteral("--phase must be 1 to %1").arg(phases));
  bool legend = true, marks = false;
  if (!OnOff(parser.value(legendOption), &legend)) return Fail(QStringLiteral("--legend must be on or off"));
  if (!OnOff(parser.value(marksOption), &marks)) return Fail(QStringLiteral("--marks must be on or off"));
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("^(\\d{1,9})x(\\d{1,9})$")).match(parser.value(sizeOption));
  if (!size.hasMatch() || size.captured(1).toInt() < 1 || size.captured(2).toInt() < 1)
    return Fail(QStringLiteral("--size must be WxH, e.g. 772x565"));
  const int width = size.captured(1).toInt(), height = size.captured(2).toInt();
  // The window's picture has its device pixels: the size at the screen's ratio (1 unless
  // QT_SCALE_FACTOR says otherwise).
  const qreal ratio = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1;
  if (const QString refusal = RasterBudgetError(
          QStringLiteral("--size %1x%2").arg(width).arg(height) +
              (ratio == 1 ? QString() : QStringLiteral(" at ratio %1").arg(ratio)),
          static_cast<long long>(std::ceil(width * ratio)), static_cast<long long>(std::ceil(height * ratio)));
      !refusal.isEmpty())
    return Fail(refusal);
  const QString path = parser.value(outputOption);
  const bool charts = parser.isSet(chartsOption);
  const qreal scale = parser.value(scaleOption).toDouble(&ok);
  if (!ok || !(scale >= 0.1 && scale <= 16)) return Fail(QStringLiteral("--scale must be a number from 0.1 to 16"));
  const QString suffix = QFileInfo(path).suffix().toLower();
  const QStringList suffixes = charts ? FigureSuffixes() : QStringList{QStringLiteral("png")};
  if (!suffixes.contains(suffix))
    return Fail(QStringLiteral("%1: cannot write %2; %3 the output is %4")
                    .arg(path, suffix.isEmpty() ? QStringLiteral("a name without extension")
                                                : QStringLiteral(".%1 files").arg(suffix),
                         charts ? QStringLiteral("with --charts") : QStringLiteral("without --charts"),
                         QStringLiteral(".") + suffixes.join(QStringLiteral(", ."))));
  const bool vector = suffix != QLatin1String("png");
  if (parser.isSet(scaleOption) && (!charts || vector))
    return Fail(QStringLiteral("--scale applies to --charts with a .png output"));

  TForm1 form;
  if (data) (new TDataSetController(&form))->Show(*data, parser.value(dataOption), shownState, referenceState);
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
            QStringLiteral("the figure at --scale %1 (%2x%3)").arg(scale).arg(png.width()).arg(png.height()),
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
