// Figures of chart controls without the rest of their window: a PNG at any scale or
// resolution, SVG and PDF as vector graphics with the texts as text, and print-outs.
// One routine draws a figure's controls onto any paint device (RenderCharts); a file's
// extension chooses its format (SaveCharts). Also the save dialog of Ctrl+S and the
// print dialog of Ctrl+P.
//
// A figure is what the caller hands over (TFigure): the controls and their places, and
// the texts that say what it shows. Nothing here knows the window the controls sit in.
#pragma once

#include <QDialog>
#include <QList>
#include <QRect>
#include <QString>

#include "dataset/DataSource.h"

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class TForm1;
class TGraphicControl;

// What a figure shows, in words, for its file's metadata (PNG text chunks, SVG <title>
// and <desc>, PDF title and creator) and for the name the save dialog proposes. The
// data's source goes into the description (FigureDescription), so every format keeps it. The
// caller fills it in the interface's language; empty fields are left out.
struct TFigureInfo {
  QString Title;        // the data's title, as the upper chart shows it
  QString Temperature;  // the shown temperature, with its unit ("1100 °C")
  QString Unit;         // the unit of the shares ("Мольная доля в %")
  QString Reference;    // the reference temperature, when its marks are shown ("700 °C")
  QString Creator;      // the program that wrote the figure
  // Where the data came from: the file's name and the program that wrote the file, those
  // known ("basalt-cooling.csv — MAGEMin"); empty for the compiled-in set.
  QString Source = {};
};

// One control of a figure and its rectangle in logical pixels, in any plane common to
// the figure's parts (the window's client area): only the parts' places relative to
// each other matter. A control drawn by a figure keeps its own size; Rect's size is
// that size when the figure is made.
struct TFigurePart {
  TGraphicControl* Control = nullptr;
  QRect Rect;
};

// The controls a figure draws (in this order, a later one over an earlier one) and
// what it shows. The controls must outlive every use of the figure.
struct TFigure {
  QList<TFigurePart> Parts;
  TFigureInfo Info;
};

// The figure of controls as they stand in window now (each control a descendant of
// window; a control without area is left out).
TFigure FigureOf(QWidget* window, const QList<TGraphicControl*>& controls, const TFigureInfo& info = {});

// ---------------------------------------------------------------------------
// Budgets. Past them a figure or a window picture is refused at once, with the number
// and the limit in the message, before any picture is allocated.
//
// A raster picture (a PNG figure, a window picture) has at most MaxSide device pixels a
// side and MaxPixels device pixels in all: 128 Mi pixels are 512 MiB as a 32-bit
// picture; at that size the window picture of phase-viewer-snapshot peaks at about
// 1.6 GB and takes seconds, a PNG figure of the charts at about 0.6 GB. A vector figure
// (SVG, PDF, a print-out) has at most MaxSide logical pixels a side, 170 inches (PDF
// readers refuse pages over 200 inches).
namespace FigureLimits {
inline constexpr long long MaxSide = 16384;
inline constexpr long long MaxPixels = 1LL << 27;  // 134217728
}  // namespace FigureLimits

// Empty when a raster picture of width x height device pixels is within the budget;
// otherwise why not, "what" naming the request: "--size 99999x99999 is 9999800001
// pixels; at most 134217728 are drawn".
QString RasterBudgetError(const QString& what, long long width, long long height);
// The same for a vector figure of width x height logical pixels.
QString VectorBudgetError(const QString& what, long long width, long long height);

// The extensions SaveCharts writes (lower case, without the dot): png, svg, pdf.
QStringList FigureSuffixes();

// ---------------------------------------------------------------------------
// Drawing and saving

// The figure's rectangle, the union of its parts' rectangles, in their plane.
QRect ChartsRect(const TFigure& figure);

// Draws the figure's controls with painter, whose transform maps ChartsRect's logical
// pixels (its top-left at the origin) onto the painter's device: the controls as they
// stand now, at the device's resolution, with no raster operation.
void RenderCharts(const TFigure& figure, QPainter& painter);

// The figure's picture at ratio 1, pixel for pixel as the screen shows the controls at
// ratio 1.
QImage ChartsPicture(const TFigure& figure);

// The scale that makes the figure widthMm millimetres wide at dpi dots per inch.
qreal ScaleFor(const TFigure& figure, qreal dpi, qreal widthMm);

// The PNG's size in device pixels at scale (the logical size times scale, rounded up).
QSize PngSize(const TFigure& figure, qreal scale);

// Writes the figure to path, the format by its extension (case ignored): .png at scale
// device pixels per logical pixel (1: the screen's pixels at ratio 1), with dpi as the
// picture's resolution when given (> 0); .svg and .pdf at their logical size (a logical
// pixel is 1/96 inch), where scale does not enter. The figure's info goes into the
// file's metadata. A size past the budgets is refused before anything is drawn. On
// failure returns false and sets *error to a one-line message that names the file.
bool SaveCharts(const TFigure& figure, const QString& path, qreal scale, QString* error, qreal dpi = 0);

// Prints the figure on printer: the page's width filled (or its height, when the figure
// would not fit on it otherwise), the aspect kept. False, with *error set when given,
// when the figure is past the vector budget or printing fails.
bool PrintCharts(const TFigure& figure, QPrinter& printer, QString* error = nullptr);

// The metadata texts: Title is the info's title; Description names the shown
// temperature, the unit and, when given, the reference temperature and the data's
// source ("данные: basalt-cooling.csv — MAGEMin").
QString FigureDescription(const TFigureInfo& info);

// The file name the save dialog proposes, without extension: baseName and the shown
// temperature ("system-1100C"), in characters every file system takes.
QString FigureBaseName(const QString& baseName, const TFigureInfo& info);

// ---------------------------------------------------------------------------
// Dialogs

// What the save dialog asks for.
struct TFigureRequest {
  enum TKind { ChartsPng, ChartsSvg, ChartsPdf, WindowPng };
  TKind Kind = ChartsPng;
  QString Path;
  // For ChartsPng: device pixels per logical pixel, and the resolution written into the
  // file (0: none).
  qreal Scale = 1;
  qreal Dpi = 0;
};

// The save dialog of Ctrl+S: what to save (the figure as PNG, SVG or PDF, or the window
// as PNG), the PNG's scale or its resolution and physical width, and the file. A PNG
// past the budget is refused in the dialog (Save disabled, the reason shown). The
// folder and the choices of the last accepted save are remembered (QSettings), written
// when the dialog is accepted.
class TFigureDialog : public QDialog {
  Q_OBJECT

 public:
  // baseName: the file name the dialog proposes, without extension, to which the shown
  // temperature of figure.Info is added (FigureBaseName).
  TFigureDialog(QWidget* parent, const TFigure& figure, const QString& baseName);
  // The request as the dialog's fields stand.
  TFigureRequest Request() const;
  // Empty when the request can be saved; otherwise the reason (a PNG past the budget).
  QString Refusal() const;
  // Remembers the folder and the kind of request for the next dialog.
  static void Remember(const TFigureRequest& request);

  void accept() override;

 private:
  void Browse();
  void Update();

  TFigure figure_;
  QComboBox* kind_;
  QRadioButton* byScale_;
  QRadioButton* byPrint_;
  QDoubleSpinBox* scale_;
  QSpinBox* dpi_;
  QDoubleSpinBox* widthMm_;
  QLabel* pixels_;
  QLineEdit* path_;
  QPushButton* save_;
};

// Ctrl+S: the dialog, then the save. saveWindow writes the window's PNG; report shows a
// failure.
void SaveFigureWithDialog(QWidget* parent, const TFigure& figure, const QString& baseName,
                          const std::function<bool(const QString&)>& saveWindow,
                          const std::function<void(const QString&)>& report);
// Saves what request asks for; false with *error set on failure.
bool SaveFigure(const TFigure& figure, const TFigureRequest& request,
                const std::function<bool(const QString&)>& saveWindow, QString* error);
// Ctrl+P: the print dialog over parent, then the print-out of figure; a failure is
// shown in a message box.
void PrintWithDialog(QWidget* parent, const TFigure& figure);

// The main window's figure (FormFigure.cpp): its charts and what they show, read from
// the form as it stands; source: where the data shown came from, as its reader said
// (the window's controller keeps it), which with the file's name makes Info.Source.
TFigure FormFigure(TForm1& form, const TDataSource& source = {});
