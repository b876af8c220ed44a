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
//   Peer/lines         the same with 16 QLineSeries;
//   Drag/step          one step of a drag on the overview in the main window of 1920 x 1080
//                      showing the largest series (1000 temperatures x 16 phases x 16
//                      components): a pointer move with the left button held, sent to the
//                      overview, until the overview (cursor moved) and both bar charts
//                      (refilled for the new temperature) are painted into the window's
//                      backing store;
//   DragPeer/step      the same job done with Qt Charts: three shown QChartViews at the
//                      places of the window's three charts, the same data; a pointer move
//                      on the stacked-area view moves its cursor line to the nearest
//                      temperature and replaces the values of the two QBarSeries views'
//                      bar sets, until all three are painted into the backing store.
//
// --ratio R runs at device pixel ratio R (QT_SCALE_FACTOR, fixed for the whole process;
// 1 by default). Every body counts the paints it waits for and fails when one is missing.
// Ends with the table of medians and ratios (Markdown).
#include "bench/BenchCommandLine.h"
#include "bench/PaintCounter.h"
#include "bench/PeerBarChart.h"
#include "bench/GeneratedTable.h"
#include "chart/Ostrel.h"
#include "chart/Overview.h"
#include "dataset/DataFile.h"
#include "viewer/DataSetController.h"
#include "viewer/Unit1.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QValueAxis>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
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

// Qt Charts' picture of the series: 16 QAreaSeries stacked (each between the previous
// one's upper line and its own) or 16 QLineSeries, two value axes, the legend on the
// right, and a cursor (a two-point QLineSeries, returned in *cursor) at state `at`.
QChart* MakePeerChart(const TSeries& series, bool stacked, int at, QLineSeries** cursor) {
  const int states = static_cast<int>(series.Temperatures.size());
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
  std::vector<double> below(static_cast<std::size_t>(states), 0.0);
  QLineSeries* lower = nullptr;
  for (const TOverviewCurve& curve : series.Curves) {
    QList<QPointF> points;
    for (int s = 0; s < states; ++s) {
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
  *cursor = new QLineSeries;
  (*cursor)->append(series.Temperatures[static_cast<std::size_t>(at)], 0);
  (*cursor)->append(series.Temperatures[static_cast<std::size_t>(at)], 100);
  (*cursor)->setColor(Qt::black);
  attach(*cursor);
  chart->legend()->setAlignment(Qt::AlignRight);
  return chart;
}

class TShownPeer {
 public:
  TShownPeer(const TSeries& series, bool stacked) {
    QLineSeries* cursor = nullptr;
    view_ = std::make_unique<QChartView>(MakePeerChart(series, stacked, 400, &cursor));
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

// ---------------------------------------------------------------------------
// A drag step

// The posted events, update requests included: the dirty widgets paint into the backing store.
void Deliver() { QCoreApplication::sendPostedEvents(); }

// A mouse event with the left button held (pressed, or moved while held) at `at`.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// The next state of a drag that sweeps across the series and back, kStride states a step.
constexpr int kStride = 7;
int NextState(int state, int count, int* delta) {
  if (state + *delta < 0 || state + *delta >= count) *delta = -*delta;
  return state + *delta;
}

// The main window with its controller showing the largest series at 1920 x 1080, the
// overview pressed on its plot at the first state.
class TDragWindow {
 public:
  explicit TDragWindow(const TDataSeries& series)
      : Form(std::make_unique<TForm1>()), Controller(new TDataSetController(Form.get())) {
    Controller->Report = [](const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); };
    Form->move(0, 0);
    Form->resize(kWidth, kHeight);
    Form->show();
    Controller->Show(series, QString());
    // A series' overview grows the window: back to the size measured at.
    Form->resize(kWidth, kHeight);
    Settle(Form.get());
    TOverview* overview = Form->Overview1;
    row_ = overview->Layout().Plot.Top + overview->Layout().Plot.Height() / 2;
    SendMouse(overview, QEvent::MouseButtonPress, QPoint(overview->StateX(0), row_));
    Settle(Form.get());
    paints_.Watch(overview);
    paints_.Watch(Form->Ostrel1);
    paints_.Watch(Form->Ostrel2);
  }
  bool Ready() const {
    return Form->isVisible() && Form->width() == kWidth && Form->height() == kHeight &&
           Form->devicePixelRatioF() == gRatio && Form->Overview1->isVisible() && Form->Overview1->States() == 1000;
  }
  // Moves the pointer to the next state's column; false when the window did not follow.
  bool Step() {
    state_ = NextState(state_, Form->Overview1->States(), &delta_);
    SendMouse(Form->Overview1, QEvent::MouseMove, QPoint(Form->Overview1->StateX(state_), row_));
    Deliver();
    return Form->Data().Shown() == state_;
  }
  TWidgetPaints& Paints() { return paints_; }
  std::unique_ptr<TForm1> Form;
  TDataSetController* Controller;  // owned by the form

 private:
  int row_ = 0, state_ = 0, delta_ = kStride;
  TWidgetPaints paints_;
};

// A QChartView that hands the pointer's moves with the left button held to OnDrag.
class TDragView : public QChartView {
 public:
  using QChartView::QChartView;
  std::function<void(QPoint)> OnDrag;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override {
    if (OnDrag && (event->buttons() & Qt::LeftButton)) OnDrag(event->position().toPoint());
  }
};

// Qt Charts doing the window's job: at the places of the window's three charts, the
// stacked areas of the same shares with a cursor line (the overview) and two bar charts
// as bench_series' peer draws them: the phases' shares at the cursor's temperature, one
// bar set per phase, and the components of the first phase, one bar set per component.
// A drag on the areas' view moves the cursor to the temperature nearest the pointer and
// refills both bar charts.
class TDragPeer {
 public:
  TDragPeer(const TDataSeries& data, const TSeries& shares, QRect upper, QRect lower, QRect overview)
      : data_(data), temperatures_(shares.Temperatures) {
    window_.move(0, 0);
    window_.resize(kWidth, kHeight);
    upper_ = MakeBars(upper, data.States[0].Phases.size(), &phaseSets_);
    lower_ = MakeBars(lower, data.States[0].Phases[0].Components.size(), &componentSets_);
    overview_ = new TDragView(MakePeerChart(shares, true, 0, &cursor_), &window_);
    overview_->setFrameShape(QFrame::NoFrame);
    overview_->setGeometry(overview);
    overview_->OnDrag = [this](QPoint at) { Drag(at); };
    Show(0);
    window_.show();
    Settle(&window_);
    paints_.Watch(overview_->viewport());
    paints_.Watch(upper_->viewport());
    paints_.Watch(lower_->viewport());
  }
  bool Ready() const {
    return window_.isVisible() && window_.width() == kWidth && window_.height() == kHeight &&
           window_.devicePixelRatioF() == gRatio;
  }
  // The viewport's column of a state's temperature.
  int StateX(int s) const {
    QChart* chart = overview_->chart();
    const QPointF inChart = chart->mapToPosition(QPointF(temperatures_[static_cast<std::size_t>(s)], 50), cursor_);
    return overview_->mapFromScene(chart->mapToScene(inChart)).x();
  }
  bool Step() {
    state_ = NextState(state_, static_cast<int>(temperatures_.size()), &delta_);
    SendMouse(overview_->viewport(), QEvent::MouseMove, QPoint(StateX(state_), overview_->height() / 2));
    Deliver();
    return shown_ == state_;
  }
  TWidgetPaints& Paints() { return paints_; }

 private:
  QChartView* MakeBars(QRect geometry, std::size_t bars, std::vector<QBarSet*>* sets) {
    return MakePeerBarChart(&window_, geometry, bars, sets);
  }
  // The pointer at `at` in the areas' view: the nearest temperature's state shown.
  void Drag(QPoint at) {
    QChart* chart = overview_->chart();
    const double t = chart->mapToValue(chart->mapFromScene(overview_->mapToScene(at)), cursor_).x();
    const auto next = std::lower_bound(temperatures_.begin(), temperatures_.end(), t);
    int s = static_cast<int>(next - temperatures_.begin());
    if (s == static_cast<int>(temperatures_.size()) ||
        (s > 0 && t - temperatures_[static_cast<std::size_t>(s - 1)] <= *next - t))
      --s;
    if (s != shown_) Show(s);
  }
  void Show(int s) {
    shown_ = s;
    const double t = temperatures_[static_cast<std::size_t>(s)];
    cursor_->replace({QPointF(t, 0), QPointF(t, 100)});
    const TDataState& state = data_.States[static_cast<std::size_t>(s)];
    for (std::size_t p = 0; p < phaseSets_.size(); ++p) phaseSets_[p]->replace(0, state.Phases[p].Row.Mol);
    const auto& components = state.Phases[0].Components;
    for (std::size_t c = 0; c < componentSets_.size(); ++c)
      componentSets_[c]->replace(0, c < components.size() ? components[c].Mol : 0.0);
  }

  TDataSeries data_;
  std::vector<double> temperatures_;  // ascending
  QWidget window_;
  TDragView* overview_;
  QChartView* upper_;
  QChartView* lower_;
  QLineSeries* cursor_ = nullptr;
  std::vector<QBarSet*> phaseSets_, componentSets_;
  int shown_ = -1, state_ = 0, delta_ = kStride;
  TWidgetPaints paints_;
};

struct TFixtures {
  TSeries Series = MakeSeries();
  std::map<std::string, std::unique_ptr<TShownOverview>> Charts;
  std::map<std::string, std::unique_ptr<TShownPeer>> Peers;
  std::unique_ptr<TDataSeries> Largest;
  std::unique_ptr<TDragWindow> DragWindow;
  std::unique_ptr<TDragPeer> DragPeer;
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

// The largest series the reader takes: 1000 temperatures x 16 phases x 16 components.
const TDataSeries* Largest() {
  if (!Fixtures->Largest) {
    TDataSeriesResult read = ParseDataBytes(BenchTable::GeneratedTable(1000, 16, 16), QStringLiteral("largest.csv"));
    if (!read.Series) {
      std::fprintf(stderr, "%s\n", qPrintable(read.Error));
      return nullptr;
    }
    Fixtures->Largest = std::make_unique<TDataSeries>(*read.Series);
  }
  return Fixtures->Largest.get();
}

template <typename TDragged>
void Drag(benchmark::State& state, TDragged& dragged) {
  if (!dragged.Ready()) return Fail(state, "not shown at 1920x1080 at the asked ratio");
  dragged.Paints().Reset();
  for (auto _ : state)
    if (!dragged.Step()) return Fail(state, "the shown state did not follow the pointer");
  if (dragged.Paints().Fewest() < static_cast<long>(state.iterations())) return Fail(state, "a chart missed a paint");
}

void BM_Drag(benchmark::State& state) {
  const TDataSeries* series = Largest();
  if (series == nullptr) return Fail(state, "the largest table was refused");
  auto& w = Fixtures->DragWindow;
  if (!w) w = std::make_unique<TDragWindow>(*series);
  Drag(state, *w);
}

void BM_DragPeer(benchmark::State& state) {
  const TDataSeries* series = Largest();
  if (series == nullptr) return Fail(state, "the largest table was refused");
  auto& f = Fixtures->DragPeer;
  if (!f) {
    // The places of the window's charts and the overview's shares, from a window showing the series.
    TDragWindow places(*series);
    const auto at = [&](QWidget* chart) { return QRect(chart->mapTo(places.Form.get(), QPoint()), chart->size()); };
    const TSeries shares{places.Form->Overview1->Temperatures(), places.Form->Overview1->Curves()};
    f = std::make_unique<TDragPeer>(*series, shares, at(places.Form->Ostrel1), at(places.Form->Ostrel2),
                                    at(places.Form->Overview1));
  }
  Drag(state, *f);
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
    std::printf("| Drag step on the overview at ratio %g, largest series (1000 × 16 × 16): cursor moved, both bar "
                "charts refilled, all three painted | %s | %s |\n",
                gRatio, ms(time("Drag/step")).c_str(), ratio(time("Drag/step"), time("DragPeer/step")).c_str());
    std::printf("| Qt Charts: stacked-area view's cursor moved, two QBarSeries views' values replaced, all three "
                "painted (peer) | %s | 1.00× |\n",
                ms(time("DragPeer/step")).c_str());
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
  reg("Drag/step", BM_Drag);
  reg("DragPeer/step", BM_DragPeer);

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
