// bench_paint: what a user waits for when the upper chart repaints, at the stored size of
// the chart (578 x 279), at 1920 x 1080 and at 3840 x 2160, set beside two yardsticks of
// the same size measured in the same run (see EndToEnd.h for the fixtures):
//
//   EndToEnd/WxH  Invalidate() and repaint() of the upper chart with the viewer's content
//                 (phase 3, legend and reference marks on), shown as a window of WxH on
//                 the offscreen platform: the paint and the copy of its picture into the
//                 window's backing store;
//   PaintOnly/WxH TOstrel::PaintNow() on the same content in the hidden main window:
//                 the paint into the control's picture, without the way to the screen;
//   Floor/WxH     one fill of a WxH image and one copy of it into a screen image;
//   Peer/WxH      repaint() of a shown QChartView of WxH with the same content.
//
// and, for the scaling table, the end-to-end repaint at more sizes (Pixels/WxH) and, at
// 578 x 279, of a chart with the control's defaults showing 1 ... 16 bars (Bars/N).
//
// EndToEnd, PaintOnly and Peer entries carry the counter faults_per_100: the minor page
// faults (getrusage ru_minflt) over 100 consecutive paints after a warm-up; a paint that
// maps no fresh memory shows 0.
//
// Every entry runs --repetitions times (default 7), the repetitions of all entries
// shuffled together so that slow phases of a shared machine spread over all of them. At
// the end the program prints two Markdown tables: the paint against the floor and the
// peer (medians, with the spread of the repetitions), and the scaling with a
// least-squares fit.
//
//   bench_paint [--repetitions N] [--min-time SECONDS] [--quick] [Google Benchmark flags]
//
// --quick: one repetition of 0.01 s each, for a smoke run. Runs on the offscreen
// platform, which it selects itself.
#include "bench/BenchCommandLine.h"
#include "bench/EndToEnd.h"

#include "chart/Ostrel.h"
#include "viewer/Unit1.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TSize {
  int Width;
  int Height;
  std::string Name() const { return std::to_string(Width) + "x" + std::to_string(Height); }
  double Pixels() const { return static_cast<double>(Width) * Height; }
};

const std::vector<TSize> kSizes = {{578, 279}, {1920, 1080}, {3840, 2160}};
// The scaling sizes beyond kSizes, which count too.
const std::vector<TSize> kScalingSizes = {{200, 150}, {400, 300}, {800, 600}, {1280, 720}, {2560, 1440}};
// Below this plot width the chart shows only the notice "Enlarge Me.." (PaintNow() leaves
// PlotWidth behind): such sizes are listed, but left out of the fit.
constexpr int kMinContentWidth = 120;
const TSize kBarsSize = {578, 279};
constexpr int kMaxBars = 16;

// Minor page faults over 100 calls of paint after 5 unmeasured ones.
template <class F>
long FaultsOver100(F&& paint) {
  for (int i = 0; i < 5; ++i) paint();
  const long before = MinorFaults();
  for (int i = 0; i < 100; ++i) paint();
  return MinorFaults() - before;
}

// Google Benchmark calls a benchmark function several times while it settles the
// iteration count; the fault count is taken once per entry.
long CachedFaults(const std::string& key, const std::function<void()>& paint) {
  static std::map<std::string, long> faults;
  auto it = faults.find(key);
  if (it == faults.end()) it = faults.emplace(key, FaultsOver100(paint)).first;
  return it->second;
}

// A chart with the control's own defaults (border, button-face paper, legend on) showing
// `bars` bars, as a window of its own.
struct TShownDefaultChart {
  TShownDefaultChart(int bars, const TSize& size) {
    Chart.SetBars(static_cast<std::uint8_t>(bars));
    Chart.move(0, 0);
    Chart.SetWidth(size.Width);
    Chart.SetHeight(size.Height);
    Chart.show();
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
  }
  void Repaint() {
    Chart.Invalidate();
    Chart.repaint();
  }
  TOstrel Chart;
};

// Everything the benchmarks build with Qt, made at first use and freed before the
// application object.
struct TFixtures {
  std::map<std::string, std::unique_ptr<TViewerContent>> Hidden;  // for PaintOnly, one per size
  std::map<std::string, std::unique_ptr<TShownChart>> Shown;
  std::map<std::string, std::unique_ptr<TShownPeer>> Peers;
  std::map<std::string, std::unique_ptr<TFloor>> Floors;
  std::map<int, std::unique_ptr<TShownDefaultChart>> BarCharts;

  TShownChart& ShownAt(const TSize& size) {
    auto& p = Shown[size.Name()];
    if (!p) p = std::make_unique<TShownChart>(size.Width, size.Height);
    return *p;
  }
};
TFixtures* Fixtures = nullptr;

void BM_EndToEnd(benchmark::State& state, TSize size) {
  TShownChart& shown = Fixtures->ShownAt(size);
  if (!shown.Ready() || !shown.Chart()->Painted) {
    state.SkipWithError("the chart is not shown at the requested size, or did not paint");
    return;
  }
  for (auto _ : state) {
    shown.Repaint();
    benchmark::DoNotOptimize(shown.BackingStore());
  }
  state.counters["faults_per_100"] =
      static_cast<double>(CachedFaults("EndToEnd/" + size.Name(), [&shown] { shown.Repaint(); }));
  state.counters["content"] = shown.Chart()->PlotWidth > kMinContentWidth ? 1 : 0;
}

void BM_PaintOnly(benchmark::State& state, TSize size) {
  auto& hidden = Fixtures->Hidden[size.Name()];
  if (!hidden) {
    hidden = std::make_unique<TViewerContent>();
    hidden->UpperChart()->SetWidth(size.Width);
    hidden->UpperChart()->SetHeight(size.Height);
  }
  TOstrel* chart = hidden->UpperChart();
  chart->PaintNow();
  if (chart->Width() != size.Width || chart->Height() != size.Height || !chart->Painted) {
    state.SkipWithError("the chart did not take the requested size, or did not paint");
    return;
  }
  for (auto _ : state) {
    chart->PaintNow();
    benchmark::DoNotOptimize(chart->ScreenImage().constBits());
  }
  state.counters["faults_per_100"] =
      static_cast<double>(CachedFaults("PaintOnly/" + size.Name(), [chart] { chart->PaintNow(); }));
}

void BM_Floor(benchmark::State& state, TSize size) {
  auto& floor = Fixtures->Floors[size.Name()];
  if (!floor) floor = std::make_unique<TFloor>(size.Width, size.Height);
  for (auto _ : state) {
    floor->Run();
    benchmark::DoNotOptimize(floor->Screen());
  }
}

void BM_Peer(benchmark::State& state, TSize size) {
  auto& peer = Fixtures->Peers[size.Name()];
  if (!peer) peer = std::make_unique<TShownPeer>(Fixtures->ShownAt(kSizes.front()).Chart(), size.Width, size.Height);
  if (!peer->Ready()) {
    state.SkipWithError("the chart view is not shown at the requested size");
    return;
  }
  for (auto _ : state) peer->Repaint();
  TShownPeer* p = peer.get();
  state.counters["faults_per_100"] = static_cast<double>(CachedFaults("Peer/" + size.Name(), [p] { p->Repaint(); }));
}

void BM_Bars(benchmark::State& state, int bars) {
  auto& chart = Fixtures->BarCharts[bars];
  if (!chart) chart = std::make_unique<TShownDefaultChart>(bars, kBarsSize);
  if (chart->Chart.Bars() != bars || !chart->Chart.isVisible()) {
    state.SkipWithError("the chart does not show the bars asked for");
    return;
  }
  for (auto _ : state) chart->Repaint();
}

// ---------------------------------------------------------------------------------------
// The repetitions of every entry, for the closing tables.
class TSummaryReporter : public benchmark::ConsoleReporter {
 public:
  struct TEntry {
    std::vector<double> Microseconds;  // one per repetition
    double Faults = -1;
    bool NoticeOnly = false;  // the chart showed only the notice "Enlarge Me.."
    double Median() const {
      std::vector<double> v = Microseconds;
      std::sort(v.begin(), v.end());
      const std::size_t n = v.size();
      return n == 0 ? 0 : n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    // Half the range of the repetitions, relative to the median.
    double Spread() const {
      if (Microseconds.size() < 2) return 0;
      const auto [lo, hi] = std::minmax_element(Microseconds.begin(), Microseconds.end());
      return (*hi - *lo) / 2 / Median();
    }
  };

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      TEntry& e = entries_[run.run_name.function_name];
      e.Microseconds.push_back(run.GetAdjustedRealTime() * Scale(run.time_unit));
      auto faults = run.counters.find("faults_per_100");
      if (faults != run.counters.end()) e.Faults = faults->second.value;
      auto content = run.counters.find("content");
      if (content != run.counters.end()) e.NoticeOnly = content->second.value == 0;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintTables() const {
    std::printf("\n<!-- paint table -->\n");
    std::printf(
        "| size | paint end-to-end | paint only | true floor | peer | end-to-end / floor | end-to-end / peer | "
        "faults per 100 paints |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const TSize& size : kSizes) {
      const TEntry* e2e = Find("EndToEnd/" + size.Name());
      if (e2e == nullptr) continue;
      const TEntry* paint = Find("PaintOnly/" + size.Name());
      const TEntry* floor = Find("Floor/" + size.Name());
      const TEntry* peer = Find("Peer/" + size.Name());
      std::printf("| %d × %d | %s | %s | %s | %s | %s | %s | %s |\n", size.Width, size.Height, Time(e2e).c_str(),
                  Time(paint).c_str(), Time(floor).c_str(), Time(peer).c_str(), Ratio(e2e, floor).c_str(),
                  Ratio(e2e, peer).c_str(), e2e->Faults < 0 ? "–" : std::to_string(std::lround(e2e->Faults)).c_str());
    }

    std::printf("\n<!-- scaling table -->\n");
    std::vector<TSize> sizes = kSizes;
    sizes.insert(sizes.end(), kScalingSizes.begin(), kScalingSizes.end());
    std::sort(sizes.begin(), sizes.end(), [](const TSize& a, const TSize& b) { return a.Pixels() < b.Pixels(); });
    std::vector<std::pair<double, double>> byPixels, byBars;
    std::string pixelRows, barRows;
    for (const TSize& size : sizes) {
      const TEntry* e = Find("EndToEnd/" + size.Name());
      if (e == nullptr) e = Find("Pixels/" + size.Name());
      if (e == nullptr) continue;
      if (!e->NoticeOnly) byPixels.emplace_back(size.Pixels() / 1e6, e->Median());
      pixelRows += "| " + std::to_string(size.Width) + " × " + std::to_string(size.Height) +
                   (e->NoticeOnly ? " (notice only, not fitted)" : "") + " | " + Fixed(size.Pixels() / 1e6, 3) + " | " +
                   Time(e) + " |\n";
    }
    for (int bars = 1; bars <= kMaxBars; ++bars) {
      const TEntry* e = Find("Bars/" + std::to_string(bars));
      if (e == nullptr) continue;
      byBars.emplace_back(bars, e->Median());
      barRows += "| " + std::to_string(bars) + " | " + Time(e) + " |\n";
    }
    if (!byPixels.empty()) {
      std::printf("| size (viewer's content) | megapixels | paint end-to-end |\n|---|---:|---:|\n%s",
                  pixelRows.c_str());
      const auto [fixed, perMp] = Fit(byPixels);
      std::printf(
          "\nFit (least squares of the relative error): %s fixed per paint + %s per megapixel (%.2f ns per pixel).\n",
          Time(fixed).c_str(), Time(perMp).c_str(), perMp * 1e3 / 1e6);
    }
    if (!byBars.empty()) {
      std::printf("\n| Bars (control defaults, %d × %d) | paint end-to-end |\n|---:|---:|\n%s", kBarsSize.Width,
                  kBarsSize.Height, barRows.c_str());
      const auto [fixed, perBar] = Fit(byBars);
      std::printf("\nFit (least squares of the relative error): %s fixed per paint + %s per bar.\n",
                  Time(fixed).c_str(), Time(perBar).c_str());
    }
  }

 private:
  static double Scale(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1e-3;
      case benchmark::kMicrosecond:
        return 1.0;
      case benchmark::kMillisecond:
        return 1e3;
      case benchmark::kSecond:
        return 1e6;
    }
    return 1.0;
  }
  // y = a + b x over the points (x, y), least squares of the relative error (weights
  // 1 / y^2): the times span three orders of magnitude, and a plain fit would follow the
  // largest sizes alone and could give a negative fixed cost.
  static std::pair<double, double> Fit(const std::vector<std::pair<double, double>>& points) {
    double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [x, y] : points) {
      const double w = y > 0 ? 1 / (y * y) : 0;
      sw += w;
      sx += w * x;
      sy += w * y;
      sxx += w * x * x;
      sxy += w * x * y;
    }
    const double d = sw * sxx - sx * sx;
    if (sw == 0) return {0, 0};
    if (d == 0) return {sy / sw, 0};
    const double b = (sw * sxy - sx * sy) / d;
    return {(sy - b * sx) / sw, b};
  }
  const TEntry* Find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() || it->second.Microseconds.empty() ? nullptr : &it->second;
  }
  static std::string Fixed(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
  }
  static std::string Time(double microseconds) {
    if (std::fabs(microseconds) >= 1000) return Fixed(microseconds / 1000, 2) + " ms";
    if (std::fabs(microseconds) >= 10) return Fixed(microseconds, 0) + " µs";
    return Fixed(microseconds, 1) + " µs";
  }
  static std::string Time(const TEntry* e) {
    if (e == nullptr) return "–";
    std::string s = Time(e->Median());
    if (e->Microseconds.size() > 1) s += " ±" + Fixed(e->Spread() * 100, 0) + " %";
    return s;
  }
  static std::string Ratio(const TEntry* a, const TEntry* b) {
    if (a == nullptr || b == nullptr || b->Median() <= 0) return "–";
    return Fixed(a->Median() / b->Median(), 2) + "×";
  }

  std::map<std::string, TEntry> entries_;
};

void Register(const std::string& name, std::function<void(benchmark::State&)> body, double minTime) {
  benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) { body(state); })
      ->Unit(benchmark::kMicrosecond)
      ->UseRealTime()
      ->MinWarmUpTime(minTime / 5)
      ->MinTime(minTime);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");

  TBenchCommandLine line(argc, argv);

  QApplication app(argc, argv);

  for (const TSize& size : kSizes) {
    Register(
        "EndToEnd/" + size.Name(), [size](benchmark::State& s) { BM_EndToEnd(s, size); }, line.MinTime());
    Register(
        "PaintOnly/" + size.Name(), [size](benchmark::State& s) { BM_PaintOnly(s, size); }, line.MinTime());
    Register(
        "Floor/" + size.Name(), [size](benchmark::State& s) { BM_Floor(s, size); }, line.MinTime());
    Register(
        "Peer/" + size.Name(), [size](benchmark::State& s) { BM_Peer(s, size); }, line.MinTime());
  }
  // The scaling entries are one column each: less time per repetition.
  for (const TSize& size : kScalingSizes)
    Register(
        "Pixels/" + size.Name(), [size](benchmark::State& s) { BM_EndToEnd(s, size); }, line.MinTime() / 2);
  for (int bars = 1; bars <= kMaxBars; ++bars)
    Register(
        "Bars/" + std::to_string(bars), [bars](benchmark::State& s) { BM_Bars(s, bars); }, line.MinTime() / 2);

  benchmark::Initialize(line.Argc(), line.Argv());
  if (benchmark::ReportUnrecognizedArguments(*line.Argc(), line.Argv())) return 1;
  TFixtures fixtures;
  Fixtures = &fixtures;
  TSummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTables();
  std::fflush(stdout);
  benchmark::Shutdown();
  Fixtures = nullptr;
  return 0;
}
