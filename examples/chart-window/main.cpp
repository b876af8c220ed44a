// A window with one TOstrel bar chart, laid out in ChartWindow.ui: five bars set from
// code, and OnBarDown printing the bar a click chose.
//
//   chart-window            shows the window; click a bar
//   chart-window PICTURE    writes the window's picture to PICTURE (PNG) and exits
#include "ui_ChartWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  Ui::ChartWindow ui;
  ui.setupUi(&window);
  TOstrel* chart = ui.Ostrel1;

  // Bar records live inside the chart: write them in place, then say how many show.
  struct Bar {
    const char* Name;
    TColor Color;  // 0x00BBGGRR
    float Value;   // in chart units; UpperLimit (100) stands at the plot's top
  };
  const Bar bars[] = {{"Melt", clBlue, 42.5f},
                      {"Olivine", clLime, 21.0f},
                      {"Spinel", clRed, 14.5f},
                      {"Pyroxene", clYellow, 12.0f},
                      {"Plagioclase", clAqua, 10.0f}};
  for (int i = 0; i < 5; ++i) {
    TBarRecord& record = chart->Items.at(i);
    record.Name = QString::fromUtf8(bars[i].Name);
    record.Color = bars[i].Color;
    record.Value = bars[i].Value;
  }
  chart->SetBars(5);

  // A left click on a bar makes it the current bar and fires OnBarDown.
  chart->SetOnBarDown([chart](TObject*) {
    const int bar = chart->CurrentBar();
    if (bar < 1 || bar > chart->Bars()) return;
    const TBarRecord& record = chart->Items.at(bar - 1);
    std::printf("bar %d: %s, %s\n", bar, qPrintable(record.Name.Str()), qPrintable(TOstrel::ValueText(record.Value, 1)));
    std::fflush(stdout);
  });
  chart->Invalidate();
  window.show();

  if (argc < 2) return application.exec();

  // The picture: once the chart has painted, the window as it shows.
  QElapsedTimer clock;
  clock.start();
  while (!chart->Painted && clock.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  if (!chart->Painted || !window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "chart-window: no picture written to %s\n", argv[1]);
    return 1;
  }
  return 0;
}
