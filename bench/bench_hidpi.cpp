// bench_hidpi: what a user waits for at device pixel ratio 2, and for a figure, each
// against its peer measured in the same run (Google Benchmark, repetitions interleaved):
//
//   EndToEnd@2/1920x1080  Invalidate() and repaint() of the upper chart shown as a window
//                         of 1920 x 1080 logical pixels (3840 x 2160 device pixels) with
//                         the viewer's content, to its picture in the backing store;
//   Peer@2/1920x1080      repaint() of a shown QChartView of the same size and content;
//   Figure/svg, Figure/pdf  writing the two charts of the viewer's window (578 x 551
//                         logical pixels) as SVG and as PDF;
//   Figure/png@1          the same figure as a PNG at ratio 1, for scale.
//
// The ratio comes from QT_SCALE_FACTOR=2, set here before Qt starts: a screen's ratio is
// fixed for the whole process. Ends with the table of medians and ratios (Markdown).
#include "bench/BenchCommandLine.h"
#include "bench/EndToEnd.h"

#include "chart/Ostrel.h"
#include "viewer/FigureExport.h"
#include "viewer/Unit1.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

struct TFixtures {
  std::unique_ptr<TShownChart> Chart;
  std::unique_ptr<TShownPeer> Peer;
  std::unique_ptr<TViewerContent> Content;
  QTemporaryDir Folder;
};
TFixtures* Fixtures = nullptr;

void Settle() {
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

void BM_EndToEnd(benchmark::State& state) {
  auto& f = Fixtures->Chart;
  if (!f) {
    f = std::make_unique<TShownChart>(kWidth, kHeight);
    Settle();
  }
  if (!f->Ready() || f->Chart()->devicePixelRatioF() != 2) return state.SkipWithError("the chart is not shown at ratio 2");
  for (auto _ : state) f->Repaint();
}

void BM_Peer(benchmark::State& state) {
  auto& f = Fixtures->Peer;
  if (!f) {
    if (!Fixtures->Content) Fixtures->Content = std::make_unique<TViewerContent>();
    f = std::make_unique<TShownPeer>(Fixtures->Content->UpperChart(), kWidth, kHeight);
    Settle();
  }
  if (!f->Ready()) return state.SkipWithError("the peer is not shown");
  for (auto _ : state) f->Repaint();
}

void BM_Figure(benchmark::State& state, const std::string& suffix) {
  if (!Fixtures->Content) Fixtures->Content = std::make_unique<TViewerContent>();
  TForm1& form = Fixtures->Content->Form();
  const QString path = Fixtures->Folder.filePath(QStringLiteral("figure.") + QString::fromStdString(suffix));
  QString error;
  for (auto _ : state)
    if (!SaveCharts(FormFigure(form), path, 1, &error)) return state.SkipWithError(qPrintable(error));
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}

// Collects the medians of the repetitions and prints them as a table at the end.
class TTableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.aggregate_name != "median") continue;
      medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
      if (auto it = run.counters.find("bytes"); it != run.counters.end()) bytes_[run.run_name.function_name] = it->second;
    }
  }
  void PrintTable() const {
    const auto time = [&](const std::string& name) { auto it = medians_.find(name); return it == medians_.end() ? -1.0 : it->second; };
    const auto ms = [](double us) { char b[32]; std::snprintf(b, sizeof b, "%.2f ms", us / 1000); return std::string(b); };
    const auto ratio = [](double a, double b) { char r[32]; if (a < 0 || b <= 0) return std::string("–"); std::snprintf(r, sizeof r, "%.2f×", a / b); return std::string(r); };
    std::printf("\n<!-- hidpi table -->\n");
    std::printf("| At device pixel ratio 2, %dx%d logical | time (median) | against the peer |\n|---|---:|---:|\n", kWidth, kHeight);
    std::printf("| Chart repaint, end to end | %s | %s |\n", ms(time("EndToEnd@2/1920x1080")).c_str(),
                ratio(time("EndToEnd@2/1920x1080"), time("Peer@2/1920x1080")).c_str());
    std::printf("| Qt Charts QChartView repaint (peer) | %s | 1.00× |\n\n", ms(time("Peer@2/1920x1080")).c_str());
    std::printf("| Figure of the two charts (578x551) | time (median) | size | against the PNG at ratio 1 |\n|---|---:|---:|---:|\n");
    for (const char* kind : {"svg", "pdf", "png@1"}) {
      const std::string name = std::string("Figure/") + kind;
      const auto b = bytes_.find(name);
      std::printf("| %s | %s | %s | %s |\n", kind, ms(time(name)).c_str(),
                  b == bytes_.end() ? "–" : (std::to_string(static_cast<long>(b->second / 1024)) + " KiB").c_str(),
                  ratio(time(name), time("Figure/png@1")).c_str());
    }
  }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, double> bytes_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "2");
  qunsetenv("QT_ENABLE_HIGHDPI_SCALING");

  TBenchCommandLine line(argc, argv);

  QApplication app(argc, argv);
  const auto reg = [&](const std::string& name, auto body) {
    benchmark::RegisterBenchmark(name.c_str(), body)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(line.MinTime());
  };
  reg("EndToEnd@2/1920x1080", BM_EndToEnd);
  reg("Peer@2/1920x1080", BM_Peer);
  reg("Figure/svg", [](benchmark::State& s) { BM_Figure(s, "svg"); });
  reg("Figure/pdf", [](benchmark::State& s) { BM_Figure(s, "pdf"); });
  reg("Figure/png@1", [](benchmark::State& s) { BM_Figure(s, "png"); });

  benchmark::Initialize(line.Argc(), line.Argv());
  if (benchmark::ReportUnrecognizedArguments(*line.Argc(), line.Argv())) return 1;
  TFixtures fixtures;
  Fixtures = &fixtures;
  TTableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable();
  std::fflush(stdout);
  benchmark::Shutdown();
  Fixtures = nullptr;
  return 0;
}
