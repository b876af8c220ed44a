// bench_overview: the full repaint of the overview chart (shares against temperature) of
// 1000 states x 16 curves shown as a window of 1920 x 1080, against Qt Charts showing the
// same series, measured side by side in one run (Google Benchmark, repetitions
// interleaved):
//
//   Overview/stacked   Invalidate() and repaint() of the chart in its stacked mode: the
//                      picture in the window's backing store;
//   Overview/lines     the same in its lines mode;
//   Peer/stacked       repaint() of a shown QChartView of the same size: 16 QAreaSeries
//                      stacked (each between the previous one's upper line and its own),
//                      two value axes, the legend, and a cursor (a two-point QLineSeries);
//   Peer/lines         the same with 16 QLineSeries.
//
// --ratio R runs at device pixel ratio R (QT_SCALE_FACTOR, fixed for the whole process;
// 1 by default). Every body counts the paints it waits for and fails when one is missing.
// Ends with the table of medians and ratios (Markdown).
#include "bench/BenchCommandLine.h"
#include "chart/Overview.h"

#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kStates = 1000, kCurves = 16;
qreal gRatio = 1;

// Counts the paint events of the widgets it watches.
class TPaintCounter : public QObject {
 public:
  void Watch(QObject* object) { object->installEventFilter(this); }
  long Count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Count;
    return QObject::eventFilter(watched, event);
  }
};

// 16 phases over 1000 states from 600 to 1599 °C: smooth shares that sum to 100 %, each
// phase absent over a stretch of its own (its share going to the first phase there).
struct TSeries {
  std::vector<double> Temperatures;
  std::vector<TOverviewCurve> Curves;
};
TSeries MakeSeries() {
  TSeries series;
  const TColor colors[kCurves] = {clRed,    clBlue,   clLime,   clYellow, clTeal,   clPurple, clOlive,  clNavy,
                                  clMaroon, clGreen,  clFuchsia, clAqua,  clGray,   clSilver, 0x004080FF, 0x00FF8040};
  for (int c = 0; c < kCurves; ++c)
    series.Curves.push_back(TOverviewCurve{QStringLiteral("Phase %1").arg(c + 1), colors[c], {}});
  for (int s = 0; s < kStates; ++s) {
    series.Temperatures.push_back(600 + s);
    std::vector<double> w(kCurves);
    double sum = 0;
    for (int c = 0; c < kCurves; ++c) {
      const bool absent = c > 0 && s >= 60 * c && s < 60 * c + 40;
      w[static_cast<std::size_t>(c)] = absent ? 0 : 1.5 + std::sin(0.01 * s * (1 + c % 5) + c);
      sum += w[static_cast<std::size_t>(c)];
    }
    for (int c = 0; c < kCurves; ++c) {
      const double v = w[static_cast<std::size_t>(c)];
      series.Curves[static_cast<std::size_t>(c)].Values.push_back(v == 0 ? std::numeric_limits<double>::quiet_NaN()
                                                                         : 100 * v / sum);
    }
  }
  return series;
}

void Settle(QWidget* widget) {
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  (void)widget;
}

class TShownOverview {
 public:
  TShownOverview(const TSeries& series, TOverview::TOverviewMode mode) {
    chart_.resize(kWidth, kHeight);
    chart_.SetSeries(series.Temperatures, series.Curves);
    chart_.SetMode(mode);
    chart_.SetShownState(400);
    chart_.SetReferenceState(700);
    chart_.SetSelectedCurve(mode == TOverview::omLines ? 3 : -1);
    chart_.show();
    Settle(&chart_);
    paints_.Watch(&chart_);
  }
  bool Ready() const {
    return chart_.isVisible() && chart_.width() == kWidth && chart_.height() == kHeight &&
           chart_.devicePixelRatioF() == gRatio;
  }
  void Repaint() {
    chart_.Invalidate();
    chart_.repaint();
  }
  long Paints() const { return paints_.Count; }

 private:
  TOverview chart_;
  TPaintCounter paints_;
};

class TShownPeer {
 public:
  TShownPeer(const TSeries& series, bool stacked) {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* x = new QValueAxis;
    x->setRange(series.Temperatures.front(), series.Temperatures.back());
    x->setTitleText(QStringLiteral("Temperature, °C"));
    auto* y = new QValueAxis;
    y->setRange(0, 100);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    auto attach = [&](QAbstractSeries* s) {
      chart->addSeries(s);
      s->attachAxis(x);
      s->attachAxis(y);
    };
    std::vector<double> below(kStates, 0.0);
    QLineSeries* lower = nullptr;
    for (const TOverviewCurve& curve : series.Curves) {
      QList<QPointF> points;
      for (int s = 0; s < kStates; ++s) {
        const double v = curve.Values[static_cast<std::size_t>(s)];
        const double share = std::isfinite(v) ? v : 0;
        if (stacked) below[static_cast<std::size_t>(s)] += share;
        points.append(QPointF(series.Temperatures[static_cast<std::size_t>(s)],
                              stacked ? below[static_cast<std::size_t>(s)] : share));
      }
      auto* line = new QLineSeries;
      line->replace(points);
      if (stacked) {
        auto* area = new QAreaSeries(line, lower);
        area->setName(curve.Name);
        area->setColor(ColorToQColor(curve.Color));
        attach(area);
        lower = line;
      } else {
        line->setName(curve.Name);
        line->setColor(ColorToQColor(curve.Color));
        attach(line);
      }
    }
    auto* cursor = new QLineSeries;
    cursor->append(series.Temperatures[400], 0);
    cursor->append(series.Temperatures[400], 100);
    cursor->setColor(Qt::black);
    attach(cursor);
    chart->legend()->setAlignment(Qt::AlignRight);
    view_ = std::make_unique<QChartView>(chart);
    view_->setFrameShape(QFrame::NoFrame);
    view_->resize(kWidth, kHeight);
    view_->show();
    Settle(view_.get());
    paints_.Watch(view_->viewport());
  }
  bool Ready() const {
    return view_->isVisible() && view_->width() == kWidth && view_->height() == kHeight &&
           view_->devicePixelRatioF() == gRatio;
  }
  void Repaint() { view_->viewport()->repaint(); }
  long Paints() const { return paints_.Count; }

 private:
  std::unique_ptr<QChartView> view_;
  TPaintCounter paints_;
};

struct TFixtures {
  TSeries Series = MakeSeries();
  std::map<std::string, std::unique_ptr<TShownOverview>> Charts;
  std::map<std::string, std::unique_ptr<TShownPeer>> Peers;
};
TFixtures* Fixtures = nullptr;
bool Failed = false;

void Fail(benchmark::State& state, const char* why) {
  Failed = true;
  state.SkipWithError(why);
}

template <typename TShown>
void Run(benchmark::State& state, TShown& shown) {
  if (!shown.Ready()) return Fail(state, "not shown at 1920x1080 at the asked ratio");
  const long before = shown.Paints();
  for (auto _ : state) shown.Repaint();
  if (shown.Paints() - before < static_cast<long>(state.iterations())) return Fail(state, "a repaint did not paint");
}

void BM_Overview(benchmark::State& state, TOverview::TOverviewMode mode, const std::string& key) {
  auto& f = Fixtures->Charts[key];
  if (!f) f = std::make_unique<TShownOverview>(Fixtures->Series, mode);
  Run(state, *f);
}

void BM_Peer(benchmark::State& state, bool stacked, const std::string& key) {
  auto& f = Fixtures->Peers[key];
  if (!f) f = std::make_unique<TShownPeer>(Fixtures->Series, stacked);
  Run(state, *f);
}

// Collects the medians of the repetitions and prints them as a table at the end.
class TTableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration && medians_.count(run.run_name.function_name) == 0;
      if (median || single) medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  void PrintTable() const {
    const auto time = [&](const std::string& name) {
      auto it = medians_.find(name);
      return it == medians_.end() ? -1.0 : it->second;
    };
    const auto ms = [](double us) {
      char b[32];
      if (us < 0) return std::string("–");
      std::snprintf(b, sizeof b, "%.2f ms", us / 1000);
      return std::string(b);
    };
    const auto ratio = [](double a, double b) {
      char r[32];
      if (a < 0 || b <= 0) return std::string("–");
      std::snprintf(r, sizeof r, "%.2f×", a / b);
      return std::string(r);
    };
    std::printf("\n<!-- overview table -->\n");
    std::printf("| Overview repaint, %d states × %d curves, %dx%d at ratio %g | time (median) | against the peer |\n"
                "|---|---:|---:|\n",
                kStates, kCurves, kWidth, kHeight, gRatio);
    for (const char* mode : {"stacked", "lines"}) {
      const std::string ours = std::string("Overview/") + mode, peer = std::string("Peer/") + mode;
      std::printf("| Overview chart, %s | %s | %s |\n", mode, ms(time(ours)).c_str(),
                  ratio(time(ours), time(peer)).c_str());
      std::printf("| Qt Charts QChartView, %s (peer) | %s | 1.00× |\n", mode, ms(time(peer)).c_str());
    }
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The ratio is the screen's, fixed before Qt starts.
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--ratio") == 0 && i + 1 < argc) {
      gRatio = std::atof(argv[++i]);
      continue;
    }
    rest.push_back(argv[i]);
  }
  if (!(gRatio > 0)) gRatio = 1;
  qputenv("QT_SCALE_FACTOR", QByteArray::number(gRatio));
  qputenv("QT_ENABLE_HIGHDPI_SCALING", gRatio == 1 ? "0" : "1");
  int restCount = static_cast<int>(rest.size());
  rest.push_back(nullptr);

  TBenchCommandLine line(restCount, rest.data());
  QApplication app(restCount, rest.data());
  const auto reg = [&](const std::string& name, auto body) {
    benchmark::RegisterBenchmark(name.c_str(), body)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->MinTime(line.MinTime());
  };
  reg("Overview/stacked", [](benchmark::State& s) { BM_Overview(s, TOverview::omStacked, "stacked"); });
  reg("Peer/stacked", [](benchmark::State& s) { BM_Peer(s, true, "stacked"); });
  reg("Overview/lines", [](benchmark::State& s) { BM_Overview(s, TOverview::omLines, "lines"); });
  reg("Peer/lines", [](benchmark::State& s) { BM_Peer(s, false, "lines"); });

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
  return Failed ? 1 : 0;
}
