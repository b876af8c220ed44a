// TDataSetController: the main window's data-set file. It owns the series shown and
// which of its states is shown and which is the reference, the path of the file, the
// watcher that reloads it when it changes on disk, the window's keys (Ctrl+O open, F5
// reload, Ctrl+C copy the numbers, Ctrl+V paste a table, Ctrl+S save a picture or
// figure, Ctrl+P print, Ctrl+Up / Ctrl+Down step the shown temperature of a series), the dropping of a data
// file on the window and the dialogs. The form only shows what it is given
// (TForm1::ShowDataSet, composed by ShownDataSet): a file that breaks a rule is
// reported and the data set on screen stays.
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
  QString Path() const { return path_; }

  // The series shown and its chosen states.
  const TDataSeries& Series() const { return series_; }
  int ShownState() const { return shown_; }
  int ReferenceState() const { return reference_; }
  // Shows state `shown` against state `reference` (clamped into the series).
  void Choose(int shown, int reference);
  // Ctrl+Up / Ctrl+Down: the next higher or lower shown temperature (delta +1 / -1);
  // nothing at either end or without a series.
  void StepShown(int delta);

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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch();
  void Changed();
  void ShowFile(const TDataSeries& series, const QString& path, int shown, int reference);
  void ShowChosen();

  TForm1* form_;
  QString path_;
  QFileSystemWatcher watcher_;
  // Editors write a file in steps; a change is read once it has been quiet a moment.
  QTimer settle_;
  TDataSeries series_;
  int shown_ = 0;
  int reference_ = 0;
  bool reporting_ = false;
  QAction* open_;
  QAction* reload_;
  QAction* copy_;
  QAction* save_;
  QAction* paste_;
  QAction* hotter_;
  QAction* colder_;
};

// The state a series opens on: the highest temperature (the compiled-in set, too,
// shows its hotter state against a cooler reference).
int DefaultShownState(const TDataSeries& series);
// The state of the series' reference temperature; the first state if none has it.
int DefaultReferenceState(const TDataSeries& series);

// The local path of a single data file (.json, .csv, .tsv) among dropped URLs, or an
// empty string.
QString DroppedDataFile(const QList<QUrl>& urls);
