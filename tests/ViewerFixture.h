// The main window with its data-set controller, for tests that open files in it, and
// what its charts hold.
#pragma once

#include "chart/Ostrel.h"
#include "viewer/DataSetController.h"
#include "viewer/Unit1.h"

#include <QApplication>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

// The names of the chart's bars, first to last.
inline QStringList Names(const TOstrel* chart) {
  QStringList names;
  for (int k = 0; k < chart->Bars(); ++k) names << chart->Items[k].Name.Str();
  return names;
}

// The bars' values, or their reference values with `second`.
inline QList<float> Values(const TOstrel* chart, bool second = false) {
  QList<float> values;
  for (int k = 0; k < chart->Bars(); ++k) values << (second ? chart->Items[k].SecondValue : chart->Items[k].Value);
  return values;
}

// A form with its controller; refusals are collected instead of shown in a box.
struct TFixture {
  TForm1 Form;
  TDataSetController* Files = new TDataSetController(&Form);  // owned by the form
  QStringList Reports;
  QTemporaryDir Dir;
  TFixture() {
    Files->Report = [this](const QString& message) { Reports << message; };
  }
  QString Path(const char* name) const { return Dir.filePath(QLatin1String(name)); }
  // Opens, pastes or reloads as the window does (beside its thread) and waits for the
  // read: true when it was shown.
  bool Open(const QString& path) {
    Files->Open(path);
    return Files->WaitForReading();
  }
  bool Paste(const QString& text) {
    Files->PasteText(text);
    return Files->WaitForReading();
  }
  bool Reload() {
    if (Files->Path().isEmpty()) return false;
    Files->Reload();
    return Files->WaitForReading();
  }
  // Shows state `shown` against state `reference` of the series shown.
  void Choose(int shown, int reference) {
    Form.Data().ShowState(shown);
    Form.Data().SetReferenceState(reference);
  }
};

// Drags the file at `path` over the window and drops it there, as a file manager does.
// True when the window took both the drag and the drop.
inline bool DropFile(QWidget& window, const QString& path) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
  return drop.isAccepted();
}
