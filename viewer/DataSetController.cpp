#include "viewer/DataSetController.h"

#include "dataset/DataFile.h"
#include "viewer/DataSetText.h"
#include "viewer/SeriesView.h"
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

#include <algorithm>
#include <cmath>

QString DroppedDataFile(const QList<QUrl>& urls) {
  if (urls.size() != 1 || !urls.first().isLocalFile()) return {};
  const QString path = urls.first().toLocalFile();
  for (const char* suffix : {".json", ".csv", ".tsv"})
    if (path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) return path;
  return {};
}

TDataSetController::TDataSetController(TForm1* form) : QObject(form), form_(form) {
  Report = [this](const QString& message) {
    QMessageBox::warning(form_, form_->windowTitle(), message);
  };
  AskOpenPath = [this] {
    return QFileDialog::getOpenFileName(form_, tr("Открыть набор данных"), QFileInfo(Path()).path(),
                                        tr("Наборы данных (*.json *.csv *.tsv);;Все файлы (*)"));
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
      const QString base = Path().isEmpty() ? QStringLiteral("phase-viewer") : QFileInfo(Path()).completeBaseName();
      return SaveFigureWithDialog(form_, base, [this](const QString& p) { return SavePicture(p); }, Report);
    }
    const QString path = AskSavePath();
    if (!path.isEmpty()) SavePicture(path);
  });
  paste_ = action(QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Paste(); });
  // Up and Down belong to the spin edits and the radio group; with Ctrl held no
  // control of the window uses them, so they step the series from anywhere.
  hotter_ = action(QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { form_->Data().StepShown(+1); });
  colder_ = action(QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { form_->Data().StepShown(-1); });
  print_ = action(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintWithDialog(form_); });
  connect(&form_->Data(), &TShownSeries::Changed, this, [this] { DataChanged(); });
  DataChanged();

  form_->setAcceptDrops(true);
  form_->installEventFilter(this);

  settle_.setSingleShot(true);
  settle_.setInterval(200);
  connect(&settle_, &QTimer::timeout, this, [this] {
    // Removed and not yet back (a save by rename in progress, or deleted): wait for
    // the folder to show it again.
    if (!QFileInfo::exists(Path())) {
      Watch();
      return;
    }
    Reload();
  });
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Changed(); });
  // The folder is watched too: a file replaced by a rename drops out of the watch
  // list, and a file deleted and written anew comes back only as a folder change.
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
    if (!Path().isEmpty() && !watcher_.files().contains(Path()) && QFileInfo::exists(Path())) Changed();
  });
}

bool TDataSetController::Open(const QString& path) {
  TDataSeriesResult result = ReadDataFile(path);
  if (!result.Series) {
    Report(result.Error);
    return false;
  }
  ShowFile(*result.Series, path, -1, -1);
  return true;
}

void TDataSetController::Show(const TDataSet& set, const QString& path) {
  ShowFile(SeriesFromDataSet(set), path, -1, -1);
}

void TDataSetController::Show(const TDataSeries& series, const QString& path, int shown, int reference) {
  ShowFile(series, path, shown, reference);
}

QString TDataSetController::Path() const { return form_->Data().Path(); }

void TDataSetController::ShowFile(const TDataSeries& series, const QString& path, int shown, int reference) {
  form_->Data().Open(series, path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath(), shown, reference);
}

void TDataSetController::DataChanged() {
  const bool isSeries = form_->Data().IsSeries();
  hotter_->setEnabled(isSeries);
  colder_->setEnabled(isSeries);
  const QString path = Path();
  if (path.isEmpty()) {
    // Nothing on disk behind it: nothing to watch or reload.
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    settle_.stop();
    form_->SetCaption(TForm1::StoredCaption());
    return;
  }
  form_->SetCaption(QFileInfo(path).fileName() + QStringLiteral(" — ") + TForm1::StoredCaption());
  Watch();
}

bool TDataSetController::Reload() {
  const QString path = Path();
  if (path.isEmpty()) return false;
  TDataSeriesResult result = ReadDataFile(path);
  Watch();
  if (!result.Series) {
    // One message box at a time: a change seen while one is open is not reported
    // again, and the data set on screen stays.
    if (!reporting_) {
      reporting_ = true;
      Report(result.Error);
      reporting_ = false;
    }
    return false;
  }
  form_->Data().Reload(std::move(*result.Series));
  return true;
}

void TDataSetController::Watch() {
  const QString path = Path();
  if (path.isEmpty()) return;
  if (!watcher_.files().contains(path) && QFileInfo::exists(path)) watcher_.addPath(path);
  const QString folder = QFileInfo(path).absolutePath();
  if (!watcher_.directories().contains(folder)) {
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    watcher_.addPath(folder);
  }
  // Only the open file's path stays watched after another file is opened.
  for (const QString& file : watcher_.files())
    if (file != path) watcher_.removePath(file);
}

void TDataSetController::Changed() { settle_.start(); }

QString TDataSetController::CopyText() const {
  const TShownSeries& data = form_->Data();
  QString text = DataSetAsText(data.ShownSet(), form_->Ostrel1->CurrentBar(), QLocale());
  if (data.IsSeries()) text += QLatin1Char('\n') + SeriesSharesText(data.Series(), QLocale());
  return text;
}

void TDataSetController::Copy() { QGuiApplication::clipboard()->setText(CopyText()); }

bool TDataSetController::Paste() { return PasteText(QGuiApplication::clipboard()->text()); }

bool TDataSetController::PasteText(const QString& text) {
  TDataSeriesResult result = ParseDataBytes(text.toUtf8(), QStringLiteral("clipboard"));
  if (!result.Series) {
    Report(result.Error);
    return false;
  }
  ShowFile(*result.Series, QString(), -1, -1);
  return true;
}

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
