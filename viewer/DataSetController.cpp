#include "viewer/DataSetController.h"

#include "viewer/FigureExport.h"
#include "viewer/Unit1.h"
#include "viewer/WindowPicture.h"

#include <QAction>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

QString DroppedDataFile(const QList<QUrl>& urls) {
  if (urls.size() != 1 || !urls.first().isLocalFile()) return {};
  const QString path = urls.first().toLocalFile();
  return path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) ? path : QString();
}

TDataSetController::TDataSetController(TForm1* form) : QObject(form), form_(form) {
  Report = [this](const QString& message) {
    QMessageBox::warning(form_, form_->windowTitle(), message);
  };
  AskOpenPath = [this] {
    return QFileDialog::getOpenFileName(form_, QStringLiteral("Открыть набор данных"), QFileInfo(path_).path(),
                                        QStringLiteral("Наборы данных (*.json);;Все файлы (*)"));
  };

  auto action = [this](const QKeySequence& keys, auto slot) {
    auto* a = new QAction(form_);
    a->setShortcut(keys);
    connect(a, &QAction::triggered, this, slot);
    form_->addAction(a);
    return a;
  };
  open_ = action(QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
    const QString path = AskOpenPath();
    if (!path.isEmpty()) Open(path);
  });
  reload_ = action(QKeySequence(Qt::Key_F5), [this] { Reload(); });
  copy_ = action(QKeySequence(Qt::CTRL | Qt::Key_C), [this] { Copy(); });
  save_ = action(QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
    if (!AskSavePath) {
      const QString base = path_.isEmpty() ? QStringLiteral("phase-viewer") : QFileInfo(path_).completeBaseName();
      return SaveFigureWithDialog(form_, base, [this](const QString& p) { return SavePicture(p); }, Report);
    }
    const QString path = AskSavePath();
    if (!path.isEmpty()) SavePicture(path);
  });

  AddPrintAction(form_);
  form_->setAcceptDrops(true);
  form_->installEventFilter(this);

  settle_.setSingleShot(true);
  settle_.setInterval(200);
  connect(&settle_, &QTimer::timeout, this, [this] {
    // Removed and not yet back (a save by rename in progress, or deleted): wait for
    // the folder to show it again.
    if (!QFileInfo::exists(path_)) {
      Watch();
      return;
    }
    Reload();
  });
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Changed(); });
  // The folder is watched too: a file replaced by a rename drops out of the watch
  // list, and a file deleted and written anew comes back only as a folder change.
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
    if (!path_.isEmpty() && !watcher_.files().contains(path_) && QFileInfo::exists(path_)) Changed();
  });
}

bool TDataSetController::Open(const QString& path) {
  const TDataSetResult result = ReadDataSetFile(path);
  if (!result.DataSet) {
    Report(result.Error);
    return false;
  }
  ShowFile(*result.DataSet, path);
  return true;
}

void TDataSetController::Show(const TDataSet& set, const QString& path) { ShowFile(set, path); }

void TDataSetController::ShowFile(const TDataSet& set, const QString& path) {
  form_->ShowDataSet(set);
  path_ = QFileInfo(path).absoluteFilePath();
  form_->SetCaption(QFileInfo(path).fileName() + QStringLiteral(" — ") + TForm1::StoredCaption());
  Watch();
}

bool TDataSetController::Reload() {
  if (path_.isEmpty()) return false;
  const TDataSetResult result = ReadDataSetFile(path_);
  Watch();
  if (!result.DataSet) {
    // One message box at a time: a change seen while one is open is not reported
    // again, and the data set on screen stays.
    if (!reporting_) {
      reporting_ = true;
      Report(result.Error);
      reporting_ = false;
    }
    return false;
  }
  form_->ShowDataSet(*result.DataSet);
  return true;
}

void TDataSetController::Watch() {
  if (path_.isEmpty()) return;
  if (!watcher_.files().contains(path_) && QFileInfo::exists(path_)) watcher_.addPath(path_);
  const QString folder = QFileInfo(path_).absolutePath();
  if (!watcher_.directories().contains(folder)) {
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    watcher_.addPath(folder);
  }
  // Only the open file's path stays watched after another file is opened.
  for (const QString& file : watcher_.files())
    if (file != path_) watcher_.removePath(file);
}

void TDataSetController::Changed() { settle_.start(); }

QString TDataSetController::CopyText() const {
  return DataSetAsText(form_->DataSet(), form_->Ostrel1->CurrentBar(), QLocale());
}

void TDataSetController::Copy() { QGuiApplication::clipboard()->setText(CopyText()); }

bool TDataSetController::SavePicture(const QString& path) {
  QString error;
  if (SaveWindowPicture(form_, path, &error)) return true;
  Report(error);
  return false;
}

bool TDataSetController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == form_) {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      auto* drag = static_cast<QDropEvent*>(event);
      if (drag->mimeData()->hasUrls() && !DroppedDataFile(drag->mimeData()->urls()).isEmpty()) {
        drag->acceptProposedAction();
        return true;
      }
    } else if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString path = drop->mimeData()->hasUrls() ? DroppedDataFile(drop->mimeData()->urls()) : QString();
      if (!path.isEmpty()) {
        drop->acceptProposedAction();
        // After the drop has ended: a message box must not run inside the drag.
        QTimer::singleShot(0, this, [this, path] { Open(path); });
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}
