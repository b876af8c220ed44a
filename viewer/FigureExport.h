// Figures of the window's two charts, without the option panel: a PNG at any scale or
// resolution, SVG and PDF as vector graphics with the texts as text, and print-outs.
// One routine draws the two charts onto any paint device (RenderCharts); a file's
// extension chooses its format (SaveCharts). Also the save dialog of Ctrl+S and the
// print dialog of Ctrl+P.
#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPrinter;
class QRadioButton;
class QSpinBox;
class TForm1;

// The two charts' rectangle in the form's client area, in logical pixels.
QRect ChartsRect(TForm1& form);

// Draws the two charts with painter, whose transform maps ChartsRect's logical pixels
// (its top-left at the origin) onto the painter's device: the charts as they stand now
// (unit, selection, marks, legend), at the device's resolution, with no raster operation.
void RenderCharts(TForm1& form, QPainter& painter);

// The charts' picture at ratio 1, pixel for pixel as the screen shows them at ratio 1.
QImage ChartsPicture(TForm1& form);

// The scale that makes the charts widthMm millimetres wide at dpi dots per inch.
qreal ScaleFor(TForm1& form, qreal dpi, qreal widthMm);

// Writes the two charts to path, the format by its extension (case ignored): .png at
// scale device pixels per logical pixel (1: the screen's pixels at ratio 1), with dpi as
// the picture's resolution when given (> 0); .svg and .pdf at their logical size (a
// logical pixel is 1/96 inch), where scale does not enter. On failure returns false and
// sets *error to a one-line message that names the file.
bool SaveCharts(TForm1& form, const QString& path, qreal scale, QString* error, qreal dpi = 0);

// Prints the two charts on printer: the page's width filled (or its height, when the
// charts would not fit on it otherwise), the aspect kept. False when printing fails.
bool PrintCharts(TForm1& form, QPrinter& printer);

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

// The save dialog of Ctrl+S: what to save (the charts as PNG, SVG or PDF, or the window
// as PNG), the PNG's scale or its resolution and physical width, and the file. The
// folder and the choices of the last save are remembered (QSettings).
class TFigureDialog : public QDialog {
  Q_OBJECT

 public:
  // baseName: the file name the dialog proposes, without extension.
  TFigureDialog(TForm1* form, const QString& baseName);
  // The request as the dialog's fields stand.
  TFigureRequest Request() const;
  // Remembers the folder and the choices of request for the next dialog.
  static void Remember(const TFigureRequest& request);

 private:
  void Browse();
  void Update();

  TForm1* form_;
  QComboBox* kind_;
  QRadioButton* byScale_;
  QRadioButton* byPrint_;
  QDoubleSpinBox* scale_;
  QSpinBox* dpi_;
  QDoubleSpinBox* widthMm_;
  QLabel* pixels_;
  QLineEdit* path_;
};

// Ctrl+S: the dialog, then the save. saveWindow writes the window's PNG; report shows a
// failure.
void SaveFigureWithDialog(TForm1* form, const QString& baseName, const std::function<bool(const QString&)>& saveWindow,
                          const std::function<void(const QString&)>& report);
// Saves what request asks for; false with *error set on failure.
bool SaveFigure(TForm1& form, const TFigureRequest& request, const std::function<bool(const QString&)>& saveWindow,
                QString* error);
// Adds Ctrl+P (the print dialog, then the print-out of the two charts) to the form.
void AddPrintAction(TForm1* form);
// Ctrl+P: the print dialog, then the print-out of the two charts; a failure is shown
// in a message box.
void PrintWithDialog(TForm1* form);
