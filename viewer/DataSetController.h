// TDataSetController: the main window's data-set file. It owns the path of the file
// shown, the watcher that reloads it when it changes on disk, the window's keys
// (Ctrl+O open, F5 reload, Ctrl+C copy the numbers, Ctrl+S save a picture or figure,
// Ctrl+P print), the dropping of a .json file on the window and the dialogs. The form only shows what
// it is given (TForm1::ShowDataSet): a file that breaks a rule is reported and the
// data set on screen stays.
#pragma once

#include "dataset/DataSet.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <functional>

class QAction;
class TForm1;

class TDataSetController : public QObject {
 public:
  // Adds the actions to the form (shortcuts of the window) and accepts drops on it.
  explicit TDataSetController(TForm1* form);

  // Reads path and shows it, or reports the message and keeps what is shown.
  bool Open(const QString& path);
  // Shows a data set already read from path (the command line reads it before the
  // window exists) and watches the file.
  void Show(const TDataSet& set, const QString& path);
  // Reads the open file again (F5, and the watcher after a change); keeps the
  // selected phase and the unit where they still exist.
  bool Reload();
  QString Path() const { return path_; }

  // The numbers of the data set shown, as tab-separated text (Ctrl+C puts it on the
  // clipboard), with the default locale's decimal point.
  QString CopyText() const;
  void Copy();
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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch();
  void Changed();
  void ShowFile(const TDataSet& set, const QString& path);

  TForm1* form_;
  QString path_;
  QFileSystemWatcher watcher_;
  // Editors write a file in steps; a change is read once it has been quiet a moment.
  QTimer settle_;
  bool reporting_ = false;
  QAction* open_;
  QAction* reload_;
  QAction* copy_;
  QAction* save_;
};

// The local path of a single .json file among dropped URLs, or an empty string.
QString DroppedDataFile(const QList<QUrl>& urls);
