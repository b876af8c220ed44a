// Figures of chart controls: one render routine for every paint device, the format by
// the file's extension, the budgets, and the dialogs of Ctrl+S and Ctrl+P.
#include "viewer/FigureExport.h"

#include "platform/GraphicControl.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSettings>
#include <QSpinBox>
#include <QSvgGenerator>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr qreal kLogicalDpi = 96;
constexpr qreal kMmPerInch = 25.4;

// Builds the message for every SaveCharts failure: the path with the platform's separators, then
// the reason, so each error names the file. PrintCharts does not use it, since a print-out has no
// path.
QString FileError(const QString& path, const QString& reason) {
  return QDir::toNativeSeparators(path) + QStringLiteral(": cannot write the figure: ") + reason;
}

// Each call makes a QSettings with the same organization and application names, so the dialog's
// reads and its writes in accept and Remember share one store.
QSettings Settings() { return QSettings(QStringLiteral("phase-viewer"), QStringLiteral("phase-viewer")); }

// Indexed by TFigureRequest::TKind (ChartsPng, ChartsSvg, ChartsPdf, WindowPng), so the fourth
// entry is the window picture's png. A new kind needs an entry here, in kFilters and in the combo
// box, all in the same order.
const char* const kSuffixes[] = {"png", "svg", "pdf", "png"};

// A raster request is checked first against the total pixel count and then against each side; a
// vector request only against the sides. Example raster 20000x100: 2000000 pixels pass, then 20000
// > 16384 gives "... is 20000 pixels wide; at most 16384 a side are drawn".
QString BudgetError(const QString& what, long long width, long long height, bool raster) {
  using namespace FigureLimits;
  // Sides come from parsed text or a rounded-up scale: at most 1e9 each, so the product fits.
  if (raster && width * height > MaxPixels)
    return QStringLiteral("%1 is %2 pixels; at most %3 are drawn").arg(what).arg(width * height).arg(MaxPixels);
  // The larger side is named, and "wide" wins a tie.
  if (width > MaxSide || height > MaxSide)
    return QStringLiteral("%1 is %2 %3 %4; at most %5 a side are drawn")
        .arg(what)
        .arg(std::max(width, height))
        .arg(raster ? QStringLiteral("pixels") : QStringLiteral("logical pixels"),
             width >= height ? QStringLiteral("wide") : QStringLiteral("high"))
        .arg(MaxSide);
  // An empty string means the size is within the budget; callers test isEmpty.
  return {};
}

}  // namespace

QString RasterBudgetError(const QString& what, long long width, long long height) {
  return BudgetError(what, width, height, true);
}

QString VectorBudgetError(const QString& what, long long width, long long height) {
  return BudgetError(what, width, height, false);
}

QStringList FigureSuffixes() { return {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")}; }

// Null controls and controls with no width or height are skipped. Each rectangle is the control's
// top-left mapped into window's coordinates with its current size. The list order is kept, and
// RenderCharts draws in that order.
TFigure FigureOf(QWidget* window, const QList<TGraphicControl*>& controls, const TFigureInfo& info) {
  TFigure figure;
  figure.Info = info;
  for (TGraphicControl* control : controls)
    if (control != nullptr && control->width() > 0 && control->height() > 0)
      figure.Parts.append({control, QRect(control->mapTo(window, QPoint(0, 0)), control->size())});
  return figure;
}

// A default QRect is null, and uniting with it yields the other rectangle; a figure with no parts
// gives an empty rectangle, which SaveCharts and PrintCharts refuse.
QRect ChartsRect(const TFigure& figure) {
  QRect area;
  for (const TFigurePart& part : figure.Parts) area |= part.Rect;
  return area;
}

// The union's top-left becomes the device origin, so the figure starts at (0,0) whatever plane its
// rectangles share.
void RenderCharts(const TFigure& figure, QPainter& painter) {
  const QPoint origin = ChartsRect(figure).topLeft();
  for (const TFigurePart& part : figure.Parts) {
    if (part.Rect.isEmpty()) continue;
    // Save and restore keep each part's translation and clip from leaking into the next part.
    painter.save();
    painter.translate(part.Rect.topLeft() - origin);
    // IntersectClip keeps any clip the caller set and confines the control to its own rectangle,
    // so it cannot paint over its neighbours.
    painter.setClipRect(QRect(QPoint(0, 0), part.Rect.size()), Qt::IntersectClip);
    part.Control->Render(painter);
    painter.restore();
  }
}

// Refused sizes return a null image before any allocation; callers test isNull. Gaps between parts
// stay black, and each control contributes its own RenderPixels picture, not a painter render.
QImage ChartsPicture(const TFigure& figure) {
  const QRect area = ChartsRect(figure);
  if (!RasterBudgetError(QString(), area.width(), area.height()).isEmpty()) return {};
  QImage picture(area.size(), QImage::Format_RGB32);
  // A failed allocation also yields a null image, returned as it is.
  if (picture.isNull()) return picture;
  picture.fill(Qt::black);
  QPainter painter(&picture);
  for (const TFigurePart& part : figure.Parts)
    if (!part.Rect.isEmpty()) painter.drawImage(part.Rect.topLeft() - area.topLeft(), part.Control->RenderPixels());
  return picture;
}

// Physical width in inches times dpi gives the device pixels, divided by the logical width.
// Example: 160 mm at 300 dpi for 800 logical pixels gives 160/25.4*300 = 1889.8 pixels, so the
// scale is 2.362. A width of zero or less returns 1 rather than dividing by zero.
qreal ScaleFor(const TFigure& figure, qreal dpi, qreal widthMm) {
  const int width = ChartsRect(figure).width();
  if (width <= 0) return 1;
  return widthMm / kMmPerInch * dpi / width;
}

// Each side is rounded up separately: 801 logical pixels at scale 2.362 is 1891.96, so 1892.
QSize PngSize(const TFigure& figure, qreal scale) {
  const QRect area = ChartsRect(figure);
  // Clamped so that an absurd scale still gives a size that the budget refuses.
  const auto side = [scale](int logical) {
    // 1e9 fits an int, so the cast cannot overflow, and BudgetError then refuses that side.
    return static_cast<int>(std::min<qreal>(std::ceil(logical * scale), 1e9));
  };
  return {side(area.width()), side(area.height())};
}

// The parts come in the order temperature, unit, reference, source, joined by "; ". Empty fields
// are left out, and all empty gives an empty string, which SaveCharts then leaves out of the
// metadata.
QString FigureDescription(const TFigureInfo& info) {
  QStringList parts;
  if (!info.Temperature.isEmpty())
    parts << QCoreApplication::translate("TFigureDialog", "T = %1").arg(info.Temperature);
  if (!info.Unit.isEmpty()) parts << info.Unit;
  if (!info.Reference.isEmpty())
    parts << QCoreApplication::translate("TFigureDialog", "относительно T = %1").arg(info.Reference);
  if (!info.Source.isEmpty()) parts << QCoreApplication::translate("TFigureDialog", "данные: %1").arg(info.Source);
  return parts.join(QStringLiteral("; "));
}

// Only ASCII letters and digits, '-' and '.' are kept, and U+2212 becomes '-'. Spaces, the degree
// sign and other letters are dropped. Example: "−12.5 °C" with base "system" gives
// "system--12.5C". If nothing is kept, the base name is returned unchanged.
QString FigureBaseName(const QString& baseName, const TFigureInfo& info) {
  // "1100 °C" -> "1100C", "-12.5 °C" -> "-12.5C": digits, signs, the point and letters.
  QString temperature;
  for (const QChar c : info.Temperature)
    if (c.isLetterOrNumber() ? c.unicode() < 128 : (c == QLatin1Char('-') || c == QLatin1Char('.')))
      temperature += c;
    else if (c == QChar(0x2212))  // the minus sign
      temperature += QLatin1Char('-');
  if (temperature.isEmpty()) return baseName;
  return baseName + QLatin1Char('-') + temperature;
}

bool SaveCharts(const TFigure& figure, const QString& path, qreal scale, QString* error, qreal dpi) {
  const QRect area = ChartsRect(figure);
  const QString suffix = QFileInfo(path).suffix().toLower();
  const auto fail = [&](const QString& reason) {
    if (error != nullptr) *error = FileError(path, reason);
    return false;
  };
  // The suffix was lower-cased, so "figure.PNG" is written as PNG.
  if (!FigureSuffixes().contains(suffix))
    return fail(QStringLiteral("cannot write \"%1\" files; the figure is written as %2")
                    .arg(suffix, FigureSuffixes().join(QStringLiteral(", "))));
  if (area.isEmpty()) return fail(QStringLiteral("the figure has no area"));
  const TFigureInfo& info = figure.Info;
  const QString description = FigureDescription(info);

  if (suffix == QLatin1String("png")) {
    // !(scale > 0) also catches NaN, and isfinite catches infinity, before PngSize multiplies by
    // it.
    if (!(scale > 0) || !std::isfinite(scale)) return fail(QStringLiteral("the scale must be positive"));
    const QSize size = PngSize(figure, scale);
    if (const QString refusal = RasterBudgetError(
            QStringLiteral("the figure at scale %1 (%2x%3)").arg(scale).arg(size.width()).arg(size.height()),
            size.width(), size.height());
        !refusal.isEmpty())
      return fail(refusal);
    QImage picture;
    // At scale 1 the picture is built from the controls' screen pixels. Any other scale paints
    // through a painter whose device pixel ratio maps logical coordinates onto the larger image.
    if (scale == 1) {
      picture = ChartsPicture(figure);
    } else {
      picture = QImage(size, QImage::Format_RGB32);
      if (picture.isNull()) return fail(QStringLiteral("not enough memory for %1 x %2 pixels").arg(size.width()).arg(size.height()));
      picture.fill(Qt::black);
      picture.setDevicePixelRatio(scale);
      QPainter painter(&picture);
      RenderCharts(figure, painter);
      painter.end();
      // The ratio goes back to 1 so the written image carries plain pixels.
      picture.setDevicePixelRatio(1);
    }
    // This also catches ChartsPicture's null result.
    if (picture.isNull()) return fail(QStringLiteral("not enough memory for %1 x %2 pixels").arg(size.width()).arg(size.height()));
    if (dpi > 0) {
      // Dots per metre are dpi / 25.4 * 1000, rounded: 300 dpi gives 11811.
      const int perMetre = static_cast<int>(std::lround(dpi / kMmPerInch * 1000));
      picture.setDotsPerMeterX(perMetre);
      picture.setDotsPerMeterY(perMetre);
    }
    // PNG text chunks: empty fields get no chunk.
    if (!info.Title.isEmpty()) picture.setText(QStringLiteral("Title"), info.Title);
    if (!description.isEmpty()) picture.setText(QStringLiteral("Description"), description);
    if (!info.Creator.isEmpty()) picture.setText(QStringLiteral("Software"), info.Creator);
    QImageWriter writer(path, "png");
    if (!writer.write(picture)) return fail(writer.errorString());
    return true;
  }

  // Reached only by svg and pdf, since png has returned. These are checked at their logical size,
  // because scale does not apply to them.
  if (const QString refusal = VectorBudgetError(
          QStringLiteral("the figure (%1x%2)").arg(area.width()).arg(area.height()), area.width(), area.height());
      !refusal.isEmpty())
    return fail(refusal);

  if (suffix == QLatin1String("svg")) {
    // A logical pixel is a user unit of the file (its viewBox) and 1/96 inch.
    QSvgGenerator generator;
    // The SVG is built in memory and then written through QSaveFile, which replaces the file only
    // when commit succeeds.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    generator.setOutputDevice(&buffer);
    // Size and viewBox are both the logical size at 96 dpi, so one user unit is one logical pixel.
    generator.setSize(area.size());
    generator.setViewBox(QRect(QPoint(0, 0), area.size()));
    generator.setResolution(static_cast<int>(kLogicalDpi));
    generator.setTitle(info.Title);
    // SVG has no creator of its own: the program follows the description on a line of its own.
    QStringList desc{description, info.Creator};
    // An empty QString compares equal to QString(), so empty descriptions and creators are dropped
    // and no stray newline is left.
    desc.removeAll(QString());
    generator.setDescription(desc.join(QLatin1Char('\n')));
    QPainter painter;
    if (!painter.begin(&generator)) return fail(QStringLiteral("cannot start the picture"));
    RenderCharts(figure, painter);
    painter.end();
    QSaveFile file(path);
    // A short write counts as a failure, the same as a failed open or commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.size() || !file.commit())
      return fail(file.errorString());
    return true;
  }

  // PDF: the document's title names what it shows (PDF keeps no description of its own).
  if (!QFileInfo(QFileInfo(path).absolutePath()).isWritable()) return fail(QStringLiteral("the folder is not writable"));
  QPdfWriter writer(path);
  // At 96 dpi a device unit is one logical pixel, so RenderCharts draws without scaling. The page
  // in points is logical pixels * 72/96: 800x600 gives 600x450 pt, with no margins.
  writer.setResolution(static_cast<int>(kLogicalDpi));
  writer.setPageLayout(QPageLayout(QPageSize(QSizeF(area.width() * 72 / kLogicalDpi, area.height() * 72 / kLogicalDpi),
                                             QPageSize::Point, QString(), QPageSize::ExactMatch),
                                   QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  // Title and description are joined with ", ", and whichever is empty is dropped.
  QStringList title{info.Title};
  if (!description.isEmpty()) title << description;
  title.removeAll(QString());
  writer.setTitle(title.join(QStringLiteral(", ")));
  writer.setCreator(info.Creator);
  QPainter painter;
  if (!painter.begin(&writer)) return fail(QStringLiteral("cannot open the file"));
  RenderCharts(figure, painter);
  if (!painter.end()) return fail(QStringLiteral("cannot finish the file"));
  return true;
}

// Unlike SaveCharts, the error is the bare reason with no file name.
bool PrintCharts(const TFigure& figure, QPrinter& printer, QString* error) {
  const QRect area = ChartsRect(figure);
  const auto fail = [&](const QString& reason) {
    if (error != nullptr) *error = reason;
    return false;
  };
  if (area.isEmpty()) return fail(QStringLiteral("the figure has no area"));
  if (const QString refusal = VectorBudgetError(
          QStringLiteral("the figure (%1x%2)").arg(area.width()).arg(area.height()), area.width(), area.height());
      !refusal.isEmpty())
    return fail(refusal);
  QPainter painter;
  if (!painter.begin(&printer)) return fail(QStringLiteral("cannot start printing"));
  // The painter's origin is the printable area's top-left, in the printer's device pixels.
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  // The smaller ratio keeps the whole figure on the page with its aspect. Example: a 4800x6600
  // printable area and an 800x600 figure give min(6, 11) = 6, so the width is filled.
  const qreal scale = std::min(page.width() / area.width(), page.height() / area.height());
  painter.scale(scale, scale);
  RenderCharts(figure, painter);
  if (!painter.end()) return fail(QStringLiteral("cannot finish printing"));
  return true;
}

// ---------------------------------------------------------------------------
// Dialogs

TFigureDialog::TFigureDialog(QWidget* parent, const TFigure& figure, const QString& baseName)
    : QDialog(parent), figure_(figure) {
  setWindowTitle(tr("Сохранить рисунок"));
  QSettings settings = Settings();

  kind_ = new QComboBox(this);
  kind_->addItems({tr("Диаграммы, PNG"), tr("Диаграммы, SVG (вектор)"), tr("Диаграммы, PDF (вектор)"),
                   tr("Окно целиком, PNG")});
  // The stored kind is clamped to 0..3 because it indexes kSuffixes below.
  kind_->setCurrentIndex(std::clamp(settings.value(QStringLiteral("figure/kind"), 0).toInt(), 0, 3));

  byScale_ = new QRadioButton(tr("Масштаб"), this);
  byPrint_ = new QRadioButton(tr("Разрешение и ширина"), this);
  scale_ = new QDoubleSpinBox(this);
  scale_->setRange(0.25, 16);
  scale_->setSingleStep(0.25);
  scale_->setSuffix(QStringLiteral(" ×"));
  // Stored scale, dpi and width pass through the spin boxes, which clamp them to their ranges.
  scale_->setValue(settings.value(QStringLiteral("figure/scale"), 2.0).toDouble());
  dpi_ = new QSpinBox(this);
  dpi_->setRange(72, 2400);
  dpi_->setSuffix(QStringLiteral(" dpi"));
  dpi_->setValue(settings.value(QStringLiteral("figure/dpi"), 300).toInt());
  widthMm_ = new QDoubleSpinBox(this);
  widthMm_->setRange(10, 1000);
  widthMm_->setDecimals(1);
  widthMm_->setSuffix(tr(" мм"));
  widthMm_->setValue(settings.value(QStringLiteral("figure/width-mm"), 160.0).toDouble());
  (settings.value(QStringLiteral("figure/by-print"), false).toBool() ? byPrint_ : byScale_)->setChecked(true);
  pixels_ = new QLabel(this);

  const QString folder = settings.value(QStringLiteral("figure/folder"), QDir::homePath()).toString();
  // The proposal is the last folder, the base name with its temperature, and the current kind's
  // extension.
  path_ = new QLineEdit(QDir(folder).filePath(FigureBaseName(baseName, figure_.Info) + QLatin1Char('.') +
                                              QLatin1String(kSuffixes[kind_->currentIndex()])),
                        this);
  auto* browse = new QPushButton(tr("Обзор…"), this);

  auto* scaleRow = new QHBoxLayout;
  scaleRow->addWidget(byScale_);
  scaleRow->addWidget(scale_);
  scaleRow->addStretch();
  auto* printRow = new QHBoxLayout;
  printRow->addWidget(byPrint_);
  printRow->addWidget(dpi_);
  printRow->addWidget(widthMm_);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(path_, 1);
  fileRow->addWidget(browse);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
  // Kept so Update can disable Save while a PNG is past the budget.
  save_ = buttons->button(QDialogButtonBox::Save);

  auto* layout = new QFormLayout(this);
  layout->addRow(tr("Что:"), kind_);
  layout->addRow(QStringLiteral("PNG:"), scaleRow);
  layout->addRow(QString(), printRow);
  layout->addRow(QString(), pixels_);
  layout->addRow(tr("Файл:"), fileRow);
  layout->addRow(buttons);

  connect(browse, &QPushButton::clicked, this, &TFigureDialog::Browse);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // completeBaseName drops only the last suffix, so "a.b.png" becomes "a.b.svg", and the chosen
  // folder is kept.
  connect(kind_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The file's extension follows the kind.
    const QFileInfo file(path_->text());
    path_->setText(QDir(file.path()).filePath(file.completeBaseName() + QLatin1Char('.') + QLatin1String(kSuffixes[index])));
    Update();
  });
  for (QRadioButton* b : {byScale_, byPrint_}) connect(b, &QRadioButton::toggled, this, &TFigureDialog::Update);
  connect(scale_, &QDoubleSpinBox::valueChanged, this, &TFigureDialog::Update);
  connect(dpi_, &QSpinBox::valueChanged, this, &TFigureDialog::Update);
  connect(widthMm_, &QDoubleSpinBox::valueChanged, this, &TFigureDialog::Update);
  // Run once so the enabled states and the pixel label match the restored values.
  Update();
}

// In the resolution mode the scale comes from dpi and width, and Dpi is set. In the scale mode Dpi
// stays 0, so SaveCharts writes no resolution. SVG and PDF requests carry a scale that SaveFigure
// ignores.
TFigureRequest TFigureDialog::Request() const {
  TFigureRequest request;
  request.Kind = static_cast<TFigureRequest::TKind>(kind_->currentIndex());
  request.Path = path_->text();
  if (byPrint_->isChecked()) {
    request.Scale = ScaleFor(figure_, dpi_->value(), widthMm_->value());
    request.Dpi = dpi_->value();
  } else {
    request.Scale = scale_->value();
  }
  return request;
}

// Only the folder and kind are stored here; accept stores the other choices.
void TFigureDialog::Remember(const TFigureRequest& request) {
  QSettings settings = Settings();
  settings.setValue(QStringLiteral("figure/folder"), QFileInfo(request.Path).absolutePath());
  settings.setValue(QStringLiteral("figure/kind"), static_cast<int>(request.Kind));
}

// The filters follow the kind order of kSuffixes. QT_TR_NOOP only marks them, and tr translates at
// the call. A cancelled dialog returns an empty path, which keeps the field as it was.
void TFigureDialog::Browse() {
  static const char* const kFilters[] = {QT_TR_NOOP("PNG (*.png)"), QT_TR_NOOP("SVG (*.svg)"),
                                         QT_TR_NOOP("PDF (*.pdf)"), QT_TR_NOOP("PNG (*.png)")};
  const QString path = QFileDialog::getSaveFileName(this, windowTitle(), path_->text(),
                                                    tr(kFilters[kind_->currentIndex()]));
  if (!path.isEmpty()) path_->setText(path);
}

// Only ChartsPng is checked here; the other kinds get no refusal from this method.
QString TFigureDialog::Refusal() const {
  if (kind_->currentIndex() != TFigureRequest::ChartsPng) return {};
  const QSize size = PngSize(figure_, Request().Scale);
  return RasterBudgetError(tr("%1 × %2 пикселей").arg(size.width()).arg(size.height()), size.width(), size.height());
}

// All PNG widgets are enabled or disabled together, and then each input is narrowed to its radio
// button. The pixel count is computed even when another kind is chosen.
void TFigureDialog::Update() {
  const bool png = kind_->currentIndex() == TFigureRequest::ChartsPng;
  for (QWidget* w : std::initializer_list<QWidget*>{byScale_, byPrint_, scale_, dpi_, widthMm_, pixels_})
    w->setEnabled(png);
  scale_->setEnabled(png && byScale_->isChecked());
  dpi_->setEnabled(png && byPrint_->isChecked());
  widthMm_->setEnabled(png && byPrint_->isChecked());
  const QSize size = PngSize(figure_, Request().Scale);
  const bool within = RasterBudgetError(QString(), size.width(), size.height()).isEmpty();
  // Past the budget the label says so and Save waits for a smaller choice.
  pixels_->setText(within ? tr("%1 × %2 пикселей").arg(size.width()).arg(size.height())
                          : tr("%1 × %2 пикселей: больше предела (%3 пикселей по стороне, %4 всего)")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(FigureLimits::MaxSide)
                                .arg(FigureLimits::MaxPixels));
  // Save is held back only for a PNG figure past the budget.
  save_->setEnabled(!png || within);
}

void TFigureDialog::accept() {
  // Checked again so the dialog never closes on a refused PNG. The settings below are written only
  // on acceptance, so a cancel keeps the previous choices.
  if (!Refusal().isEmpty()) return;
  const TFigureRequest request = Request();
  Remember(request);
  QSettings settings = Settings();
  settings.setValue(QStringLiteral("figure/scale"), scale_->value());
  settings.setValue(QStringLiteral("figure/dpi"), dpi_->value());
  settings.setValue(QStringLiteral("figure/width-mm"), widthMm_->value());
  settings.setValue(QStringLiteral("figure/by-print"), byPrint_->isChecked());
  QDialog::accept();
}

bool SaveFigure(const TFigure& figure, const TFigureRequest& request,
                const std::function<bool(const QString&)>& saveWindow, QString* error) {
  QString path = request.Path;
  // A path with no extension gets the kind's extension: "plot" saved as ChartsSvg becomes
  // "plot.svg".
  if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + QLatin1String(kSuffixes[request.Kind]);
  switch (request.Kind) {
    case TFigureRequest::WindowPng:
      // The window picture is left to the caller, and error is not set on this path.
      return saveWindow(path);
    case TFigureRequest::ChartsPng:
      return SaveCharts(figure, path, request.Scale, error, request.Dpi);
    case TFigureRequest::ChartsSvg:
    case TFigureRequest::ChartsPdf:
      // Vector formats are drawn at their logical size, so the scale is 1 and no dpi is passed.
      return SaveCharts(figure, path, 1, error);
  }
  // Returned only for a kind outside the enum, with error left untouched.
  return false;
}

void SaveFigureWithDialog(QWidget* parent, const TFigure& figure, const QString& baseName,
                          const std::function<bool(const QString&)>& saveWindow,
                          const std::function<void(const QString&)>& report) {
  TFigureDialog dialog(parent, figure, baseName);
  if (dialog.exec() != QDialog::Accepted) return;
  const TFigureRequest request = dialog.Request();
  if (request.Path.isEmpty()) return;
  QString error;
  // Only a nonempty error is reported, so a false from saveWindow, which sets none, shows nothing
  // here.
  if (!SaveFigure(figure, request, saveWindow, &error) && !error.isEmpty()) report(error);
}

void PrintWithDialog(QWidget* parent, const TFigure& figure) {
  // The message box below reads parent's window title, so parent must not be null.
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return;
  QString error;
  if (!PrintCharts(figure, printer, &error))
    QMessageBox::warning(parent, parent->windowTitle(),
                         QCoreApplication::translate("TFigureDialog", "Не удалось напечатать диаграммы.") +
                             QLatin1Char('\n') + error);
}
