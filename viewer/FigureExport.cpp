// Figures of the two charts: one render routine for every paint device, the format by
// the file's extension, and the dialogs of Ctrl+S and Ctrl+P.
#include "viewer/FigureExport.h"

#include "chart/Ostrel.h"
#include "viewer/Unit1.h"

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

std::array<TOstrel*, 2> Charts(TForm1& form) { return {form.Ostrel1, form.Ostrel2}; }

// A chart's top-left relative to ChartsRect's.
QPoint ChartOffset(TForm1& form, TOstrel* chart) {
  return chart->mapTo(&form, QPoint(0, 0)) - ChartsRect(form).topLeft();
}

QString FileError(const QString& path, const QString& reason) {
  return QDir::toNativeSeparators(path) + QStringLiteral(": cannot write the figure: ") + reason;
}

QSettings Settings() { return QSettings(QStringLiteral("phase-viewer"), QStringLiteral("phase-viewer")); }

const char* const kSuffixes[] = {"png", "svg", "pdf", "png"};

}  // namespace

QRect ChartsRect(TForm1& form) {
  QRect area;
  for (TOstrel* chart : Charts(form))
    if (chart->width() > 0 && chart->height() > 0) area |= QRect(chart->mapTo(&form, QPoint(0, 0)), chart->size());
  return area;
}

void RenderCharts(TForm1& form, QPainter& painter) {
  for (TOstrel* chart : Charts(form)) {
    if (chart->width() <= 0 || chart->height() <= 0) continue;
    painter.save();
    painter.translate(ChartOffset(form, chart));
    painter.setClipRect(QRect(QPoint(0, 0), chart->size()), Qt::IntersectClip);
    chart->Render(painter);
    painter.restore();
  }
}

QImage ChartsPicture(TForm1& form) {
  QImage picture(ChartsRect(form).size(), QImage::Format_RGB32);
  if (picture.isNull()) return picture;
  picture.fill(Qt::black);
  QPainter painter(&picture);
  for (TOstrel* chart : Charts(form))
    if (chart->width() > 0 && chart->height() > 0) painter.drawImage(ChartOffset(form, chart), chart->RenderPixels());
  return picture;
}

qreal ScaleFor(TForm1& form, qreal dpi, qreal widthMm) {
  const int width = ChartsRect(form).width();
  if (width <= 0) return 1;
  return widthMm / kMmPerInch * dpi / width;
}

bool SaveCharts(TForm1& form, const QString& path, qreal scale, QString* error, qreal dpi) {
  const QRect area = ChartsRect(form);
  const QString suffix = QFileInfo(path).suffix().toLower();
  const auto fail = [&](const QString& reason) {
    if (error != nullptr) *error = FileError(path, reason);
    return false;
  };
  if (area.isEmpty()) return fail(QStringLiteral("the charts have no area"));

  if (suffix == QLatin1String("png")) {
    if (!(scale > 0) || !std::isfinite(scale)) return fail(QStringLiteral("the scale must be positive"));
    QImage picture;
    if (scale == 1) {
      picture = ChartsPicture(form);
    } else {
      const QSize size(static_cast<int>(std::ceil(area.width() * scale)),
                       static_cast<int>(std::ceil(area.height() * scale)));
      picture = QImage(size, QImage::Format_RGB32);
      if (picture.isNull()) return fail(QStringLiteral("not enough memory for %1 x %2 pixels").arg(size.width()).arg(size.height()));
      picture.fill(Qt::black);
      picture.setDevicePixelRatio(scale);
      QPainter painter(&picture);
      RenderCharts(form, painter);
      painter.end();
      picture.setDevicePixelRatio(1);
    }
    if (dpi > 0) {
      const int perMetre = static_cast<int>(std::lround(dpi / kMmPerInch * 1000));
      picture.setDotsPerMeterX(perMetre);
      picture.setDotsPerMeterY(perMetre);
    }
    QImageWriter writer(path, "png");
    if (!writer.write(picture)) return fail(writer.errorString());
    return true;
  }

  if (suffix == QLatin1String("svg")) {
    // A logical pixel is a user unit of the file (its viewBox) and 1/96 inch.
    QSvgGenerator generator;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    generator.setOutputDevice(&buffer);
    generator.setSize(area.size());
    generator.setViewBox(QRect(QPoint(0, 0), area.size()));
    generator.setResolution(static_cast<int>(kLogicalDpi));
    generator.setTitle(form.windowTitle());
    QPainter painter;
    if (!painter.begin(&generator)) return fail(QStringLiteral("cannot start the picture"));
    RenderCharts(form, painter);
    painter.end();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.size() || !file.commit())
      return fail(file.errorString());
    return true;
  }

  if (suffix == QLatin1String("pdf")) {
    if (!QFileInfo(QFileInfo(path).absolutePath()).isWritable()) return fail(QStringLiteral("the folder is not writable"));
    QPdfWriter writer(path);
    writer.setResolution(static_cast<int>(kLogicalDpi));
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(area.width() * 72 / kLogicalDpi, area.height() * 72 / kLogicalDpi),
                                               QPageSize::Point, QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(form.windowTitle());
    writer.setCreator(QStringLiteral("phase-viewer"));
    QPainter painter;
    if (!painter.begin(&writer)) return fail(QStringLiteral("cannot open the file"));
    RenderCharts(form, painter);
    if (!painter.end()) return fail(QStringLiteral("cannot finish the file"));
    return true;
  }

  return fail(QStringLiteral("unknown format \"%1\" (png, svg or pdf)").arg(suffix));
}

bool PrintCharts(TForm1& form, QPrinter& printer) {
  const QRect area = ChartsRect(form);
  if (area.isEmpty()) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The painter's origin is the printable area's top-left, in the printer's device pixels.
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  const qreal scale = std::min(page.width() / area.width(), page.height() / area.height());
  painter.scale(scale, scale);
  RenderCharts(form, painter);
  return painter.end();
}

// ---------------------------------------------------------------------------
// Dialogs

TFigureDialog::TFigureDialog(TForm1* form, const QString& baseName) : QDialog(form), form_(form) {
  setWindowTitle(tr("Сохранить рисунок"));
  QSettings settings = Settings();

  kind_ = new QComboBox(this);
  kind_->addItems({tr("Диаграммы, PNG"), tr("Диаграммы, SVG (вектор)"), tr("Диаграммы, PDF (вектор)"),
                   tr("Окно целиком, PNG")});
  kind_->setCurrentIndex(std::clamp(settings.value(QStringLiteral("figure/kind"), 0).toInt(), 0, 3));

  byScale_ = new QRadioButton(tr("Масштаб"), this);
  byPrint_ = new QRadioButton(tr("Разрешение и ширина"), this);
  scale_ = new QDoubleSpinBox(this);
  scale_->setRange(0.25, 16);
  scale_->setSingleStep(0.25);
  scale_->setSuffix(QStringLiteral(" ×"));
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
  path_ = new QLineEdit(QDir(folder).filePath(baseName + QLatin1Char('.') +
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
  Update();
}

TFigureRequest TFigureDialog::Request() const {
  TFigureRequest request;
  request.Kind = static_cast<TFigureRequest::TKind>(kind_->currentIndex());
  request.Path = path_->text();
  if (byPrint_->isChecked()) {
    request.Scale = ScaleFor(*form_, dpi_->value(), widthMm_->value());
    request.Dpi = dpi_->value();
  } else {
    request.Scale = scale_->value();
  }
  return request;
}

void TFigureDialog::Remember(const TFigureRequest& request) {
  QSettings settings = Settings();
  settings.setValue(QStringLiteral("figure/folder"), QFileInfo(request.Path).absolutePath());
  settings.setValue(QStringLiteral("figure/kind"), static_cast<int>(request.Kind));
}

void TFigureDialog::Browse() {
  static const char* const kFilters[] = {QT_TR_NOOP("PNG (*.png)"), QT_TR_NOOP("SVG (*.svg)"),
                                         QT_TR_NOOP("PDF (*.pdf)"), QT_TR_NOOP("PNG (*.png)")};
  const QString path = QFileDialog::getSaveFileName(this, windowTitle(), path_->text(),
                                                    tr(kFilters[kind_->currentIndex()]));
  if (!path.isEmpty()) path_->setText(path);
}

void TFigureDialog::Update() {
  const bool png = kind_->currentIndex() == TFigureRequest::ChartsPng;
  for (QWidget* w : std::initializer_list<QWidget*>{byScale_, byPrint_, scale_, dpi_, widthMm_, pixels_})
    w->setEnabled(png);
  scale_->setEnabled(png && byScale_->isChecked());
  dpi_->setEnabled(png && byPrint_->isChecked());
  widthMm_->setEnabled(png && byPrint_->isChecked());
  const QRect area = ChartsRect(*form_);
  const qreal scale = Request().Scale;
  pixels_->setText(tr("%1 × %2 пикселей")
                       .arg(static_cast<int>(std::ceil(area.width() * scale)))
                       .arg(static_cast<int>(std::ceil(area.height() * scale))));
  QSettings settings = Settings();
  settings.setValue(QStringLiteral("figure/scale"), scale_->value());
  settings.setValue(QStringLiteral("figure/dpi"), dpi_->value());
  settings.setValue(QStringLiteral("figure/width-mm"), widthMm_->value());
  settings.setValue(QStringLiteral("figure/by-print"), byPrint_->isChecked());
}

bool SaveFigure(TForm1& form, const TFigureRequest& request, const std::function<bool(const QString&)>& saveWindow,
                QString* error) {
  QString path = request.Path;
  if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + QLatin1String(kSuffixes[request.Kind]);
  switch (request.Kind) {
    case TFigureRequest::WindowPng:
      return saveWindow(path);
    case TFigureRequest::ChartsPng:
      return SaveCharts(form, path, request.Scale, error, request.Dpi);
    case TFigureRequest::ChartsSvg:
    case TFigureRequest::ChartsPdf:
      return SaveCharts(form, path, 1, error);
  }
  return false;
}

void SaveFigureWithDialog(TForm1* form, const QString& baseName, const std::function<bool(const QString&)>& saveWindow,
                          const std::function<void(const QString&)>& report) {
  TFigureDialog dialog(form, baseName);
  if (dialog.exec() != QDialog::Accepted) return;
  const TFigureRequest request = dialog.Request();
  if (request.Path.isEmpty()) return;
  TFigureDialog::Remember(request);
  QString error;
  if (!SaveFigure(*form, request, saveWindow, &error) && !error.isEmpty()) report(error);
}

void AddPrintAction(TForm1* form) {
  auto* print = new QAction(form);
  print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  QObject::connect(print, &QAction::triggered, form, [form] {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, form);
    if (dialog.exec() != QDialog::Accepted) return;
    if (!PrintCharts(*form, printer))
      QMessageBox::warning(form, form->windowTitle(),
                           QCoreApplication::translate("TFigureDialog", "Не удалось напечатать диаграммы."));
  });
  form->addAction(print);
}

void PrintWithDialog(TForm1* form) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, form);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!PrintCharts(*form, printer))
    QMessageBox::warning(form, form->windowTitle(),
                         QCoreApplication::translate("TFigureDialog", "Не удалось напечатать диаграммы."));
}
