// bench_paint: the cost of one full paint of the upper chart, at the stored size of the
// chart (578 x 279), at 1920 x 1080 and at 3840 x 2160, set beside two yardsticks of the
// same size measured in the same run:
//
//   Floor/WxH  the memory passes a paint cannot avoid, as plain loops over preallocated
//              pixels: black-out of the output and the working bitmap, the working
//              bitmap's fill, the XOR of the working bitmap into the output, and the copy
//              of the output into the control's on-screen image;
//   Peer/WxH   Qt Charts rendering the same five phases (bars in their colours, a 0 ... 100
//              value axis with ten bands, the legend on the right, the title) into an
//              image of the same size, laid out before timing (only when built with Qt
//              Charts);
//   Paint/WxH  TOstrel::PaintNow() on the upper chart of a TForm1 as the viewer fills it,
//              with phase 3 current, legend and reference marks on, resized to WxH.
//
// Every Paint and Peer entry carries the counter faults_per_100: the minor page faults
// (getrusage ru_minflt) over 100 consecutive paints after a warm-up; a paint that maps no
// fresh memory shows 0. At the end the program prints a Markdown table with the ratios
// paint / floor and paint / peer of each size (medians when run with repetitions).
//
// Runs on the offscreen platform, which it selects itself.
#include "viewer/Unit1.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

#ifdef PHASE_HAVE_QTCHARTS
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QLegend>
#include <QPainter>
#include <QValueAxis>
#endif

namespace {

struct TSize {
  int Width;
  int Height;
  std::string Name;
};

const std::vector<TSize>& Sizes() {
  static const std::vector<TSize> sizes = {{578, 279, "578x279"}, {1920, 1080, "1920x1080"}, {3840, 2160, "3840x2160"}};
  return sizes;
}

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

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

// ---------------------------------------------------------------------------------------
// The viewer's main window, filled at start-up, then phase 3 selected and reference marks
// switched on through the window's own controls and handlers. The legend is on as stored.
//
// Everything the benchmarks build with Qt lives here and is freed before the
// application object.
struct TFixtures {
  std::unique_ptr<TForm1> Form;
#ifdef PHASE_HAVE_QTCHARTS
  std::map<std::string, std::unique_ptr<class TPeer>> Peers;
#endif
};
TFixtures* Fixtures = nullptr;

TForm1& Viewer() {
  if (!Fixtures->Form) {
    Fixtures->Form = std::make_unique<TForm1>();
    TForm1& f = *Fixtures->Form;
    f.CheckBox1->SetChecked(true);
    f.CheckBox3->SetChecked(true);
    f.Ostrel1->SetCurrentBar(3);
  }
  return *Fixtures->Form;
}

TOstrel* UpperChart(const TSize& size) {
  TOstrel* chart = Viewer().Ostrel1;
  if (chart->Width() != size.Width || chart->Height() != size.Height) {
    chart->SetWidth(size.Width);
    chart->SetHeight(size.Height);
  }
  return chart;
}

void BM_Paint(benchmark::State& state, const TSize& size) {
  TOstrel* chart = UpperChart(size);
  if (chart->Width() != size.Width || chart->Height() != size.Height) {
    state.SkipWithError("the chart did not take the requested size");
    return;
  }
  chart->PaintNow();
  if (!chart->Painted) {
    state.SkipWithError("the paint failed");
    return;
  }
  for (auto _ : state) {
    chart->PaintNow();
    benchmark::DoNotOptimize(chart->ScreenImage().constBits());
  }
  state.counters["faults_per_100"] = static_cast<double>(CachedFaults("Paint/" + size.Name, [chart] { chart->PaintNow(); }));
}

// ---------------------------------------------------------------------------------------
// The floor: the full-size passes of the paint pipeline as plain loops over pixels that
// stay allocated, so that no page is touched for the first time while timing.
struct TFloorPixels {
  explicit TFloorPixels(const TSize& size)
      : Count(static_cast<size_t>(size.Width) * static_cast<size_t>(size.Height)),
        Output(Count, 0u),
        Working(Count, 0u),
        Screen(Count, 0u) {}
  size_t Count;
  std::vector<std::uint32_t> Output;
  std::vector<std::uint32_t> Working;
  std::vector<std::uint32_t> Screen;
};

void FloorPasses(TFloorPixels& px, std::uint32_t windowFrame) {
  constexpr std::uint32_t kBlack = 0xFF000000u;
  std::uint32_t* out = px.Output.data();
  std::uint32_t* work = px.Working.data();
  std::uint32_t* screen = px.Screen.data();
  const size_t n = px.Count;
  // The barriers keep every pass: without them the compiler may merge the two fills of
  // the working bitmap, as a paint cannot.
  std::fill_n(out, n, kBlack);  // black-out of the output bitmap
  benchmark::ClobberMemory();
  std::fill_n(work, n, windowFrame);  // the working bitmap's fill
  benchmark::ClobberMemory();
  std::fill_n(work, n, kBlack);  // black-out of the working bitmap
  benchmark::ClobberMemory();
  for (size_t i = 0; i < n; ++i) out[i] = (out[i] ^ work[i]) | kBlack;  // XOR, kept opaque
  benchmark::ClobberMemory();
  std::copy_n(out, n, screen);  // the output onto the screen image
  benchmark::ClobberMemory();
}

void BM_Floor(benchmark::State& state, const TSize& size) {
  TFloorPixels px(size);
  benchmark::DoNotOptimize(px.Output.data());
  benchmark::DoNotOptimize(px.Working.data());
  benchmark::DoNotOptimize(px.Screen.data());
  const std::uint32_t windowFrame = ColorToRgb(clWindowFrame);
  FloorPasses(px, windowFrame);
  for (auto _ : state) FloorPasses(px, windowFrame);
}

// ---------------------------------------------------------------------------------------
#ifdef PHASE_HAVE_QTCHARTS
// Qt Charts drawing what the upper chart draws: the same phases, values, colours and
// title, read from the viewer's chart; one bar set per phase so that each bar has its
// colour and its legend entry.
class TPeer {
 public:
  explicit TPeer(const TSize& size) : image_(size.Width, size.Height, QImage::Format_RGB32) {
    const TOstrel* source = Viewer().Ostrel1;
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(source->Title());
    auto* series = new QBarSeries;
    for (int i = 0; i < source->Bars(); ++i) {
      const TBarRecord& bar = source->Items[i];
      auto* set = new QBarSet(bar.Name.Str());
      set->append(bar.Value);
      set->setColor(QColor::fromRgb(ColorToRgb(bar.Color)));
      series->append(set);
    }
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(QStringLiteral("1200 °C"));
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* values = new QValueAxis;
    values->setRange(0, source->UpperLimit());
    values->setTickCount(11);  // ten bands
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignRight);
    scene_.addItem(chart);  // the scene owns the chart
    scene_.setSceneRect(0, 0, size.Width, size.Height);
    chart->setGeometry(0, 0, size.Width, size.Height);
    // Layout requests are posted: let them run, then render once so that every item
    // has its geometry before timing.
    QApplication::processEvents();
    Render();
    QApplication::processEvents();
  }

  void Render() {
    QPainter painter(&image_);
    scene_.render(&painter, QRectF(image_.rect()), scene_.sceneRect());
  }
  const QImage& Image() const { return image_; }

 private:
  QGraphicsScene scene_;
  QImage image_;
};

void BM_Peer(benchmark::State& state, const TSize& size) {
  auto& peer = Fixtures->Peers[size.Name];
  if (!peer) peer = std::make_unique<TPeer>(size);
  for (auto _ : state) {
    peer->Render();
    benchmark::DoNotOptimize(peer->Image().constBits());
  }
  TPeer* p = peer.get();
  state.counters["faults_per_100"] = static_cast<double>(CachedFaults("Peer/" + size.Name, [p] { p->Render(); }));
}
#endif

// ---------------------------------------------------------------------------------------
// Keeps the per-iteration real time of every entry for the closing table; with
// repetitions, the median row of each entry wins over the single runs.
class TSummaryReporter : public benchmark::ConsoleReporter {
 public:
  struct TEntry {
    double Microseconds = 0;
    double Faults = -1;
    bool Median = false;
  };

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate;
      if (median && run.aggregate_name != "median") continue;
      TEntry& e = entries_[run.run_name.function_name];
      if (e.Median && !median) continue;
      e.Median = median;
      e.Microseconds = run.GetAdjustedRealTime() * Scale(run.time_unit);
      auto faults = run.counters.find("faults_per_100");
      if (faults != run.counters.end()) e.Faults = faults->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintTable() const {
    std::printf("\nPaint of the upper chart against the floor and the peer, same run:\n\n");
    std::printf("| size | paint | floor | peer (Qt Charts) | paint / floor | paint / peer | page faults per 100 paints |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    for (const TSize& size : Sizes()) {
      const TEntry* paint = Find("Paint/" + size.Name);
      if (paint == nullptr) continue;
      const TEntry* floor = Find("Floor/" + size.Name);
      const TEntry* peer = Find("Peer/" + size.Name);
      std::printf("| %d × %d | %s | %s | %s | %s | %s | %s |\n", size.Width, size.Height, Time(paint).c_str(),
                  Time(floor).c_str(), Time(peer).c_str(), Ratio(paint, floor).c_str(), Ratio(paint, peer).c_str(),
                  paint->Faults < 0 ? "–" : std::to_string(static_cast<long>(paint->Faults)).c_str());
    }
  }

 private:
  static double Scale(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond: return 1e-3;
      case benchmark::kMicrosecond: return 1.0;
      case benchmark::kMillisecond: return 1e3;
      case benchmark::kSecond: return 1e6;
    }
    return 1.0;
  }
  const TEntry* Find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
  }
  static std::string Time(const TEntry* e) {
    if (e == nullptr) return "–";
    char buf[32];
    if (e->Microseconds >= 1000)
      std::snprintf(buf, sizeof buf, "%.2f ms", e->Microseconds / 1000);
    else
      std::snprintf(buf, sizeof buf, "%.0f µs", e->Microseconds);
    return buf;
  }
  static std::string Ratio(const TEntry* a, const TEntry* b) {
    if (a == nullptr || b == nullptr || b->Microseconds <= 0) return "–";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f×", a->Microseconds / b->Microseconds);
    return buf;
  }

  std::map<std::string, TEntry> entries_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);

  // Per size: floor, paint, peer one after another, so that the three figures of a row
  // are taken close together in time.
  for (const TSize& size : Sizes()) {
    benchmark::RegisterBenchmark(("Floor/" + size.Name).c_str(), BM_Floor, size)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Paint/" + size.Name).c_str(), BM_Paint, size)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
#ifdef PHASE_HAVE_QTCHARTS
    benchmark::RegisterBenchmark(("Peer/" + size.Name).c_str(), BM_Peer, size)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
#endif
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TFixtures fixtures;
  Fixtures = &fixtures;
  TSummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable();
  std::fflush(stdout);
  benchmark::Shutdown();
  Fixtures = nullptr;
  return 0;
}
