/*
 * Connects the window's keys, drops, file watches and background reads to the form's TShownSeries.
 * Open, Reload and the plain paste go through Read, which starts a TBackgroundRead and then, in
 * the window's thread, either reports the error or shows the series. A new file goes through
 * ShowFile and a reload through Data().Reload; in both cases Adopt follows and records the
 * reader's source together with the series generation. The comparison file has its own reader and
 * watch, and its results go straight to Data().Compare without Adopt. DataChanged runs on every
 * change of the series: it re-points both watches, enables the step keys and rewrites the title.
 */
#include "viewer/DataSetController.h"

#include "dataset/BalanceCheck.h"
#include "dataset/CopiedTable.h"
#include "dataset/DataFile.h"
#include "viewer/CompositionData.h"
#include "viewer/DataSetText.h"
#include "viewer/FigureExport.h"
#include "viewer/SeriesView.h"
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
#include <memory>
#include <utility>

// Exactly one local URL with a listed suffix, matched case-insensitively, is accepted. For
// example, "a.CSV" passes, while two dropped files or a remote URL give an empty string.
QString DroppedDataFile(const QList<QUrl>& urls) {
  if (urls.size() != 1 || !urls.first().isLocalFile()) return {};
  const QString path = urls.first().toLocalFile();
  // This program's JSON and tables, and the calculation programs' files (Perple_X's
  // WERAMI tables end in .tab and .phm); what a file is, its content decides.
  for (const char* suffix : {".json", ".csv", ".tsv", ".tab", ".phm", ".txt"})
    if (path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) return path;
  return {};
}

TDataSetController::TDataSetController(TForm1* form) : QObject(form), form_(form) {
  // Refusals go to the single message box by default; tests replace Report before any read is
  // started.
  Report = [this](const QString& message) { ShowMessage(message); };
  AskOpenPath = [this] {
    return QFileDialog::getOpenFileName(form_, tr("Открыть набор данных"), QFileInfo(Path()).path(),
                                        tr("Наборы данных (*.json *.csv *.tsv *.tab *.phm *.txt);;Все файлы (*)"));
  };

  // Each action is parented to the form and added to it, so its shortcut works while the window
  // has focus. The slot is connected with this as its context object.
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
      // The dialog's suggested name is the file's complete base name, so "run.1.csv" suggests
      // "run.1". Without a file, "phase-viewer" is suggested.
      const QString base = Path().isEmpty() ? QStringLiteral("phase-viewer") : QFileInfo(Path()).completeBaseName();
      return SaveFigureWithDialog(form_, FormFigure(*form_, Source()), base,
                                  [this](const QString& p) { return SavePicture(p); }, Report);
    }
    const QString path = AskSavePath();
    if (!path.isEmpty()) SavePicture(path);
  });
  paste_ = action(QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Paste(); });
  // Up and Down belong to the spin edits and the radio group; with Ctrl held no
  // control of the window uses them, so they step the series from anywhere.
  hotter_ = action(QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { form_->Data().StepShown(+1); });
  colder_ = action(QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { form_->Data().StepShown(-1); });
  print_ = action(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintWithDialog(form_, FormFigure(*form_, Source())); });
  compare_ = action(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), [this] {
    const QString path = AskComparePath();
    if (!path.isEmpty()) OpenComparison(path);
  });
  stopCompare_ = action(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W), [this] { StopComparing(); });
  // This is assigned after compare_ is made, which works because the action's lambda reads
  // AskComparePath only when it is triggered.
  AskComparePath = [this] {
    const QString folder = QFileInfo(Path()).path();
    return QFileDialog::getOpenFileName(form_, tr("Сравнить с набором данных"), folder,
                                        tr("Наборы данных (*.json *.csv *.tsv *.tab *.phm *.txt);;Все файлы (*)"));
  };
  connect(&form_->Data(), &TShownSeries::Changed, this, [this] { DataChanged(); });
  // This call sets the step keys, the watches and the title for whatever the form already shows.
  DataChanged();

  form_->setAcceptDrops(true);
  form_->installEventFilter(this);

  connect(&watch_, &TFileWatch::Changed, this, [this] { Reload(); });
  connect(&compareWatch_, &TFileWatch::Changed, this, [this] {
    const QString path = form_->Data().ComparisonPath();
    if (path.isEmpty()) return;
    // Seen is called before the read starts, so a change that happens while reading is reported
    // again.
    compareWatch_.Seen();
    ReadComparison(path);
  });
  // Each true sets one override cursor and each false restores one; override cursors stack, so the
  // two calls must pair up.
  connect(&reads_, &TBackgroundRead::SlowChanged, this, [this](bool slow) {
    slow_ = slow;
    ShowTitle();
    if (slow)
      QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    else
      QGuiApplication::restoreOverrideCursor();
  });
}

void TDataSetController::Open(const QString& path) {
  Read([path] { return ReadDataFile(path); }, path, false);
}

void TDataSetController::Read(std::function<TDataSeriesResult()> read, const QString& path, bool reload) {
  // What the path names now is what this read sees: a change from here on is told.
  if (reload) watch_.Seen();
  reads_.Start(std::move(read), [this, path, reload](TDataSeriesResult result) {
    // Every result, good or refused, sets lastShown_, and WaitForReading returns it.
    lastShown_ = result.Series.has_value();
    if (!result.Series) {
      Report(result.Error);
      return;
    }
    // The file shows as it is now: a box about an earlier refusal has nothing to say.
    if (box_) box_->close();
    if (reload) {
      form_->Data().Reload(std::move(*result.Series));
      Adopt(result.Source);
    } else {
      ShowFile(std::move(*result.Series), path, -1, -1, result.Source);
    }
  });
}

bool TDataSetController::WaitForReading(int timeoutMs) {
  // The two waits short-circuit and each gets its own timeoutMs, so the call can take up to twice
  // timeoutMs. lastShown_ reflects whichever reader handed back the last result.
  return reads_.Wait(timeoutMs) && compareReads_.Wait(timeoutMs) && lastShown_;
}

// The path is made absolute so that the watch and the title do not depend on the working
// directory.
void TDataSetController::OpenComparison(const QString& path) { ReadComparison(QFileInfo(path).absoluteFilePath()); }

void TDataSetController::ReadComparison(const QString& path) {
  compareReads_.Start([path] { return ReadDataFile(path); }, [this, path](TDataSeriesResult result) {
    lastShown_ = result.Series.has_value();
    if (!result.Series) {
      // The last good comparison stays.
      Report(result.Error);
      return;
    }
    if (box_) box_->close();
    // Compare skips Adopt, so the shown series' source and balance mark stay unchanged.
    form_->Data().Compare(std::move(*result.Series), path);
  });
}

void TDataSetController::Compare(const TDataSeries& series, const QString& path) {
  form_->Data().Compare(series, path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath());
}

void TDataSetController::StopComparing() { form_->Data().StopComparing(); }

void TDataSetController::Show(const TDataSet& set, const QString& path) {
  ShowFile(SeriesFromDataSet(set), path, -1, -1, {});
}

void TDataSetController::Show(TDataSeries series, const QString& path, int shown, int reference,
                              const TDataSource& source) {
  ShowFile(std::move(series), path, shown, reference, source);
}

QString TDataSetController::Path() const { return form_->Data().Path(); }

TDataSource TDataSetController::Source() const {
  // If the form's series has since been replaced by something this controller did not adopt, the
  // generations differ and an empty source is returned.
  return form_->Data().SeriesGeneration() == sourceGeneration_ ? source_ : TDataSource{};
}

void TDataSetController::ShowFile(TDataSeries series, const QString& path, int shown, int reference,
                                  const TDataSource& source) {
  form_->Data().Open(std::move(series), path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath(), shown,
                     reference);
  Adopt(source);
}

void TDataSetController::Adopt(const TDataSource& source) {
  source_ = source;
  // The generation is read after Open or Reload has put the series in place, so it matches that
  // series.
  sourceGeneration_ = form_->Data().SeriesGeneration();
  // The compiled-in tables are the program's own and show as stored, whatever their
  // sums (the command line hands them over to compare them with a file). They are
  // known by their phases: the title depends on the interface's language.
  const TDataSeries& series = form_->Data().Series();
  // The check compares phases, not titles, so a translated title still matches. It rebuilds the
  // compiled-in set on every Adopt.
  const bool compiledIn = series.ExplicitReference && series.States.size() == 1 &&
                          series.States.front().Phases == SeriesFromDataSet(CompiledInDataSet()).States.front().Phases;
  if (!compiledIn) form_->SetBalance(CheckBalance(series));
  form_->SetStatePressures(source.Pressures, source.PressureUnit);
  ShowTitle();
}

void TDataSetController::DataChanged() {
  const bool isSeries = form_->Data().IsSeries();
  hotter_->setEnabled(isSeries);
  colder_->setEnabled(isSeries);
  // Only the file shown is watched; nothing for a paste.
  watch_.SetPath(Path());
  compareWatch_.SetPath(form_->Data().ComparisonPath());
  stopCompare_->setEnabled(form_->Data().Comparing());
  ShowTitle();
}

void TDataSetController::ShowTitle() {
  const QString path = Path();
  // "file — program — caption": the file's name, and the program that wrote it where
  // the file says (a paste has no file, but may have a program).
  QStringList parts;
  // With comparing on, the title is rebuilt below as "shown ↔ other — caption", and the source
  // text is dropped.
  if (!path.isEmpty()) parts << QFileInfo(path).fileName();
  if (const QString source = DataSourceText(Source()); !source.isEmpty()) parts << source;
  parts << TForm1::StoredCaption();
  QString title = parts.join(QStringLiteral(" — "));
  const TShownSeries& data = form_->Data();
  if (data.Comparing()) {
    const QString other = data.ComparisonPath().isEmpty() ? tr("сравнение") : QFileInfo(data.ComparisonPath()).fileName();
    title = (path.isEmpty() ? QString() : QFileInfo(path).fileName()) + QStringLiteral(" ↔ ") + other +
            QStringLiteral(" — ") + TForm1::StoredCaption();
  }
  // The reading prefix goes in front while slow_ is set; SlowChanged toggles it and calls
  // ShowTitle.
  if (slow_) title = tr("Чтение…") + QStringLiteral(" — ") + title;
  form_->SetCaption(title);
}

void TDataSetController::Reload() {
  const QString path = Path();
  // After a paste or with nothing open the path is empty, so F5 and the watch do nothing.
  if (path.isEmpty()) return;
  Read([path] { return ReadDataFile(path); }, path, true);
}

void TDataSetController::ShowMessage(const QString& message) {
  // One box at a time: a later refusal says its message in the box already open.
  if (box_) {
    box_->setText(message);
    return;
  }
  // With Qt::WA_DeleteOnClose the box deletes itself when closed, which nulls the QPointer, and
  // the next refusal then opens a new box.
  box_ = new QMessageBox(QMessageBox::Warning, form_->windowTitle(), message, QMessageBox::Ok, form_);
  box_->setAttribute(Qt::WA_DeleteOnClose);
  box_->setWindowModality(Qt::WindowModal);
  // show() returns at once, unlike exec(), so the read's callback does not block on the box.
  box_->show();
}

QString TDataSetController::CopyText() const {
  // CurrentBar is passed as the selected phase, whose components DataSetAsText writes first.
  return ShownDataAsText(form_->Data(), form_->Ostrel1->CurrentBar(), QLocale());
}

void TDataSetController::Copy() { QGuiApplication::clipboard()->setText(CopyText()); }

void TDataSetController::Paste() { PasteText(QGuiApplication::clipboard()->text()); }

void TDataSetController::PasteText(const QString& text) {
  if (IsCopiedTable(text)) {
    // The window's own copy: it opens on the states it was copied on, when a series.
    auto states = std::make_shared<std::pair<int, int>>(-1, -1);
    reads_.Start(
        [text, states] {
          TCopiedTableResult read = ReadCopiedTable(text, QStringLiteral("clipboard"));
          *states = {read.Shown, read.Reference};
          return TDataSeriesResult(std::move(read.Series), std::move(read.Error));
        },
        [this, states](TDataSeriesResult result) {
          lastShown_ = result.Series.has_value();
          if (!result.Series) {
            Report(result.Error);
            return;
          }
          if (box_) box_->close();
          ShowFile(std::move(*result.Series), QString(), states->first, states->second, TDataSource{});
        });
    return;
  }
  // Text that is not the window's own copy is parsed as UTF-8 bytes under the name "clipboard".
  // With an empty path, nothing is watched and F5 does nothing.
  Read([bytes = text.toUtf8()] { return ParseDataBytes(bytes, QStringLiteral("clipboard")); }, QString(), false);
}

bool TDataSetController::SavePicture(const QString& path) {
  QString error;
  if (SaveWindowPicture(form_, path, &error)) return true;
  Report(error);
  return false;
}

bool TDataSetController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == form_) {
    // DragMove is accepted as well as DragEnter, so the cursor keeps showing that the drop is
    // accepted while moving over the window. Anything other than a single data file is left to the
    // default handling.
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
        // With Shift held the file is compared with the one shown.
        if (drop->modifiers() & Qt::ShiftModifier)
          OpenComparison(path);
        else
          Open(path);
        return true;
      }
    }
  }
  // Events on other objects, and drops not taken above, pass on unchanged.
  return QObject::eventFilter(watched, event);
}
