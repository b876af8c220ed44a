// TDataSetController: the main window's data-set file. It reads files and pastes into
// the form's series (TForm1::Data, ShownSeries.h, which holds the series, its path and
// the shown and reference states), and owns the watcher that reloads the file when it
// changes on disk (FileWatch.h), the window's keys (Ctrl+O open, F5
// reload, Ctrl+C copy the numbers, Ctrl+V paste a table, Ctrl+S save a picture or
// figure, Ctrl+P print, Ctrl+Up / Ctrl+Down step the shown temperature of a series), the dropping of a data
// file on the window and the dialogs. A file that breaks a rule is reported and the
// data set on screen stays.
//
// Where the data came from (the reader's TDataSource) shows in the window title and goes
// into the figures' metadata. A series from a file or a paste that does not balance
// (BalanceCheck.h) is marked in the window (TForm1::SetBalance); the compiled-in set is
// shown as stored, unmarked.
//
// Every file goes through ReadDataFile, which refuses anything but a regular file at
// once (a named pipe, a socket, a device): no path of the window waits on one. Files
// and pastes are read beside the window's thread (BackgroundRead.h): the window keeps
// painting and taking keys, and only the newest read is shown.
#pragma once

#include "dataset/DataSeries.h"
#include "viewer/BackgroundRead.h"
#include "viewer/FileWatch.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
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

  // Reads path beside the window and shows it, or reports the message and keeps what
  // is shown. Returns at once.
  void Open(const QString& path);
  // Shows a data set already read from path (the command line reads it before the
  // window exists) and watches the file.
  void Show(const TDataSet& set, const QString& path);
  // The same for a series, at state `shown` against state `reference` (indices into
  // series.States; -1 for the default: DefaultShownState, DefaultReferenceState).
  // An empty path shows the series with no file behind it (a paste). source: where it
  // came from, as its reader said.
  void Show(TDataSeries series, const QString& path, int shown = -1, int reference = -1,
            const TDataSource& source = {});
  // Reads the open file again (F5, and the watch after a change); keeps the selected
  // phase and the unit where they still exist, and the shown and reference
  // temperatures where the file still has them (else the nearest states). Nothing
  // without a file. Returns at once.
  void Reload();
  QString Path() const;
  // Where the series shown came from, as its reader said: from the file or paste this
  // controller showed last, while the form still shows that series (read again or not);
  // empty once the series is replaced otherwise (the compiled-in set, a test).
  TDataSource Source() const;

  // Compares the data set shown with the one in path (any format the viewer reads),
  // in place of the reference state: read beside the window, watched and reloaded like
  // the open file (a bad rewrite keeps the last good comparison and is reported).
  // Ctrl+Shift+O asks for the file; a file dropped with Shift held is compared too.
  void OpenComparison(const QString& path);
  // The same for a series already read from path (the command line's --compare).
  void Compare(const TDataSeries& series, const QString& path);
  // Ctrl+Shift+W: back to the reference temperature of the shown series.
  void StopComparing();

  // Runs the event loop until nothing is being read (at most timeoutMs). True when
  // the newest read was shown, false when it was refused, nothing was read, or time
  // ran out.
  bool WaitForReading(int timeoutMs = 30000);
  bool Reading() const { return reads_.Busy() || compareReads_.Busy(); }

  // The numbers of the data set shown, as tab-separated text (Ctrl+C puts it on the
  // clipboard), with the default locale's decimal point. With a series of more than
  // one temperature a third block follows after an empty line: every phase's share
  // against temperature in both units (SeriesSharesText).
  QString CopyText() const;
  void Copy();
  // Ctrl+V: the clipboard's text read as a data file (a table copied from a
  // spreadsheet is tab separated) and shown as a new data set with no file behind it;
  // a refusal is reported and what is shown stays. Returns at once.
  void Paste();
  void PasteText(const QString& text);
  // Saves the window's picture as PNG (Ctrl+S asks for the path).
  bool SavePicture(const QString& path);

  // How a refusal reaches the user. By default a message box over the window that a
  // later refusal updates and a later good read of the file closes (MessageBox);
  // replaceable (tests).
  std::function<void(const QString& message)> Report;
  // The message box of the last refusal while it is open; null otherwise.
  QMessageBox* MessageBox() const { return box_; }
  // The file dialogs: return an empty path when the user cancels. Replaceable (tests).
  std::function<QString()> AskOpenPath;
  // The same for the file to compare with (Ctrl+Shift+O).
  std::function<QString()> AskComparePath;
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
  QAction* CompareAction() const { return compare_; }
  QAction* StopCompareAction() const { return stopCompare_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Reads beside the window; then shows the result (as a new series from path, or as
  // the open file read again) or reports it.
  void Read(std::function<TDataSeriesResult()> read, const QString& path, bool reload);
  void ReadComparison(const QString& path);
  // The series is taken over (a read's result moves in; a caller's is copied once).
  void ShowFile(TDataSeries series, const QString& path, int shown, int reference, const TDataSource& source);
  // The form shows a series this controller read (or was given): keeps its source and
  // marks whether it balances.
  void Adopt(const TDataSource& source);
  // The form's series changed: the window title, the keys that step a series, the
  // watch.
  void DataChanged();
  // The window title: the file's name, and while a read is slow, that it reads.
  void ShowTitle();
  void ShowMessage(const QString& message);

  TForm1* form_;
  TFileWatch watch_;
  TBackgroundRead reads_;
  // The comparison's file has a watch and reads of its own: reading it never
  // supersedes a read of the open file.
  TFileWatch compareWatch_;
  TBackgroundRead compareReads_;
  bool lastShown_ = false;
  // The source of the series shown, valid while the series' generation is sourceGeneration_.
  TDataSource source_;
  quint64 sourceGeneration_ = 0;
  bool slow_ = false;
  QPointer<QMessageBox> box_;
  QAction* open_;
  QAction* reload_;
  QAction* copy_;
  QAction* save_;
  QAction* paste_;
  QAction* hotter_;
  QAction* colder_;
  QAction* print_;
  QAction* compare_;
  QAction* stopCompare_;
};

// The local path of a single data file (.json, .csv, .tsv, .tab, .phm, .txt) among
// dropped URLs, or an empty string.
QString DroppedDataFile(const QList<QUrl>& urls);
