// TDataSetController: the main window's data-set file. It reads files and pastes into
// the form's series (TForm1::Data, ShownSeries.h, which holds the series, its path and
// the shown and reference states), and owns the watcher that reloads the file when it
// changes on disk, the window's keys (Ctrl+O open, F5
// reload, Ctrl+C copy the numbers, Ctrl+V paste a table, Ctrl+S save a picture or
// figure, Ctrl+P print, Ctrl+Up / Ctrl+Down step the shown temperature of a series), the dropping of a data
// file on the window and the dialogs. A file that breaks a rule is reported and the
// data set on screen stays.
//
// Every file goes through ReadDataFile, which refuses anything but a regular file at
// once (a named pipe, a socket, a device): no path of the window waits on one.
#pragma once

#include "dataset/DataSeries.h"

#include <QCoreApplication>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <functional>

class QAction;
class TForm1;

class TDataSetController : public QObject {
  // The dialogs' texts are translated in the context "TDataSetController".
  Q_DECLARE_TR_FUNCTIONS(TDataSetController)

 public:
  // Adds the actions to the form (shortcuts of the window) and accepts drops on it.
  explicit TDataSetController(TForm1* form);

  // Reads path and shows it, or reports the message and keeps what is shown.
  bool Open(const QString& path);
  // Shows a data set already read from path (the command line reads it before the
  // window exists) and watches the file.
  void Show(const TDataSet& set, const QString& path);
  // The same for a series, at state `shown` against state `reference` (indices into
  // series.States; -1 for the default: DefaultShownState, DefaultReferenceState).
  // An empty path shows the series with no file behind it (a paste).
  void Show(const TDataSeries& series, const QString& path, int shown = -1, int reference = -1);
  // Reads the open file again (F5, and the watcher after a change); keeps the
  // selected phase and the unit where they still exist, and the shown and reference
  // temperatures where the file still has them (else the nearest states).
  bool Reload();
  QString Path() const;

  // The numbers of the data set shown, as tab-separated text (Ctrl+C puts it on the
  // clipboard), with the default locale's decimal point. With a series of more than
  // one temperature a third block follows after an empty line: every phase's share
  // against temperature in both units (SeriesSharesText).
  QString CopyText() const;
  void Copy();
  // Ctrl+V: the clipboard's text read as a data file (a table copied from a
  // spreadsheet is tab separated) and shown as a new data set with no file behind it;
  // a refusal is reported and what is shown stays.
  bool Paste();
  bool PasteText(const QString& text);
  // Saves the window's picture as PNG (Ctrl+S asks for the path).
  bool SavePicture(const QString& path);

  // How a refusal reaches the user: a message box unless replaced (tests).
  std::function<void(const QString& message)> Report;
  // The file dialogs: return an empty path when the user cancels. Replaceable (tests).
  std::function<QString()> AskOpenPath;
  // Empty: Ctrl+S opens the figure dialog (FigureExport.h). When set, Ctrl+S asks it
  // for the window picture's path instead.
  std::function<QString()> AskSavePath;

  QAction* OpenAction() const { return open_; }
  QAction* ReloadAction() const { return reload_; }
  QAction* CopyAction() const { return copy_; }
  QAction* SaveAction() const { return save_; }
  QAction* PasteAction() const { return paste_; }
  QAction* HotterAction() const { return hotter_; }
  QAction* ColderAction() const { return colder_; }
  QAction* PrintAction() const { return print_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch();
  void Changed();
  void ShowFile(const TDataSeries& series, const QString& path, int shown, int reference);
  // The form's series changed: the window title, the keys that step a series, the
  // watch.
  void DataChanged();

  TForm1* form_;
  QFileSystemWatcher watcher_;
  // Editors write a file in steps; a change is read once it has been quiet a moment.
  QTimer settle_;
  bool reporting_ = false;
  QAction* open_;
  QAction* reload_;
  QAction* copy_;
  QAction* save_;
  QAction* paste_;
  QAction* hotter_;
  QAction* colder_;
  QAction* print_;
};

// The local path of a single data file (.json, .csv, .tsv) among dropped URLs, or an
// empty string.
QString DroppedDataFile(const QList<QUrl>& urls);
