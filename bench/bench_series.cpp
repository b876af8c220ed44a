// bench_series: series over temperature in the viewer's window, each against a yardstick
// measured in the same run (Google Benchmark, repetitions interleaved):
//
//   Step/1920x1080       Ctrl+Up / Ctrl+Down as the window's controller runs it
//                        (StepShown(±1)) in a main window of 1920 x 1080 showing a series
//                        of 50 temperatures, 5 phases, 9 components, stepping back and forth,
//                        until both charts' pictures are in the window's backing store;
//   StepPeer/1920x1080   two shown QChartViews at the charts' places in a window of the
//                        same size, their QBarSets' values replaced with the next
//                        temperature's, until both views' pictures are in the backing store;
//   Largest/read         ReadDataFile of the largest table the reader takes (1000
//                        temperatures x 16 phases x 16 components, both bases);
//   Largest/read+show    the same, then the window's controller showing it, until the
//                        window's picture is in the backing store;
//   Largest/json         QJsonDocument parsing the same series written as
//                        phase-composition/2, from bytes in memory (a yardstick only: no
//                        checks, no series built);
//   Magemin/read         ParseMageminCsv of the largest MAGEMin export the limits allow
//                        (1000 points x 16 phases x 16 oxides in both bases, a system row
//                        per point and twenty property columns, numbers at full precision
//                        as Julia writes them), from bytes in memory, the series built;
//   Magemin/read+show    the same, then the window's controller showing the series and its
//                        source, until the window's picture is in the backing store (likewise
//                        Perplex/, Thermochimica/ and OpenCalphad/read+show);
//   Magemin/json         QJsonDocument parsing that series as phase-composition/2;
//   Perplex/read         ParsePerplexTable of the largest WERAMI .phm (1000 nodes x 16
//                        phases x 16 components, mass basis, the mole basis computed);
//   Perplex/json         QJsonDocument parsing that series as phase-composition/2;
//   Thermochimica/read   ParseThermochimicaJson of the largest output the limits allow (1000
//                        calculations, 8 solution and 8 pure condensed phases of 16
//                        elements, numbers as Thermochimica writes them), the series built;
//   Thermochimica/json   QJsonDocument parsing that series as phase-composition/2;
//   OpenCalphad/read     ParseOpenCalphadCsv of the largest STEP table (1000 steps x 16
//                        phases' amounts, Fortran numbers, empty cells where a phase is not
//                        stable), the series built;
//   OpenCalphad/json     QJsonDocument parsing that series as phase-composition/2.
//   Refused/long-row     ReadDataFile of a table just under 8 MiB whose first row holds 8.38
//                        million separators: refused at the first cell past the header's;
//   Refused/unknown-key  ReadDataFile of a 60 MB phase-composition/2 file whose first key,
//                        unknown, holds an array of 30 million numbers: refused before any
//                        JSON value is built.
//
// "Until in the backing store" is the event loop's own way: the change posts the widgets'
// update requests, and sending the posted events paints the dirty widgets into the
// window's backing store. Every paint body counts the paints of the widgets it waits for
// and fails when one of them did not paint. Ends with the table of medians and ratios
// (Markdown).
#include "bench/BenchCommandLine.h"
#include "bench/PaintCounter.h"
#include "bench/PeerBarChart.h"
#include "bench/GeneratedTable.h"
#include "chart/Ostrel.h"
#include "dataset/DataFile.h"
#include "dataset/JsonWriter.h"
#include "dataset/MageminCsv.h"
#include "dataset/OpenCalphadReader.h"
#include "dataset/PerplexTable.h"
#include "dataset/ThermochimicaReader.h"
#include "viewer/DataSetController.h"
#include "viewer/Unit1.h"
#include "viewer/WindowPicture.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLegend>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QValueAxis>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using BenchTable::GeneratedTable;
using BenchTable::kComponents;

constexpr int kWidth = 1920, kHeight = 1080;

// Sixteen shares of a phase at a point, per cent, summing to 100.
std::vector<double> Shares(int t, int p, int components) {
  std::vector<double> weights(static_cast<std::size_t>(components));
  double sum = 0;
  for (int c = 0; c < components; ++c)
    sum += weights[static_cast<std::size_t>(c)] = 2 + std::cos(0.05 * t + 0.3 * p + c);
  for (double& w : weights) w = 100 * w / sum;
  return weights;
}

// The largest MAGEMin export: per point a system row and one row per phase, twenty
// property columns, every oxide in mol% and wt%, numbers at 17 significant digits.
QByteArray GeneratedMagemin(int points, int phases, int components) {
  static const char* const kProperties[] = {
      "log10(fO2)",     "log10(dQFM)",     "aH2O",    "aSiO2",      "aTiO2",  "aAl2O3",        "aMgO",
      "aFeO",           "density[kg/m3]",  "volume[cm3/mol]", "heatCapacity[J/kg/K]", "alpha[1/K]",
      "Entropy[J/K]",   "Enthalpy[J]",     "Vp[km/s]", "Vs[km/s]",  "Vp_S[km/s]", "Vs_S[km/s]", "BulkMod[GPa]",
      "ShearMod[GPa]"};
  const auto full = [](double v) { return QByteArray::number(v, 'g', 17); };
  QByteArray text = "point[#],X[0.0-1.0],P[kbar],T[\xC2\xB0" "C],phase,mode[mol%],mode[wt%]";
  for (const char* property : kProperties) text += QByteArray(",") + property;
  for (const char* unit : {"[mol%]", "[wt%]"})
    for (int c = 0; c < components; ++c) text += QByteArray(",") + kComponents[c] + unit;
  text += '\n';
  for (int t = 0; t < points; ++t) {
    const QByteArray head = QByteArray::number(t + 1) + ",0.0,5.0," + full(600 + 0.5 * t + 1e-3 / 3) + ',';
    for (int p = -1; p < phases; ++p) {
      const double amount = p < 0 ? 100.0 : 100.0 / phases * (1 + 0.2 * std::sin(0.07 * t + p));
      text += head + (p < 0 ? QByteArray("system") : "ph" + QByteArray::number(p + 1)) + ',' + full(amount) + ',' +
              full(p < 0 ? 100.0 : amount * 1.01);
      for (int k = 0; k < 20; ++k) text += ',' + full(-1234.5678 / (k + 1.3) * (1 + 1e-3 * t));
      const std::vector<double> shares = Shares(t, p, components);
      for (int basis = 0; basis < 2; ++basis)  // the same numbers serve as mol% and wt%
        for (double share : shares) text += ',' + full(share);
      text += '\n';
    }
  }
  return text;
}

// The largest WERAMI .phm along an isobar: one row per phase and node, mass basis.
QByteArray GeneratedPhm(int nodes, int phases, int components) {
  QByteArray text = "|6.6.6\nlargest\n1\nT(K)\n873.15\n0.5\n" + QByteArray::number(nodes) + '\n' +
                    QByteArray::number(6 + components) + "\nName node# P(bar) T(K) phase,wt% rho,kg/m3";
  for (int c = 0; c < components; ++c) text += QByteArray(" ") + kComponents[c] + ",wt%";
  text += '\n';
  for (int t = 0; t < nodes; ++t) {
    const QByteArray head = QByteArray::number(t + 1).rightJustified(6) + "      5000.0 " +
                            QByteArray::number(873.15 + 0.5 * t, 'f', 2).rightJustified(10);
    for (int p = 0; p < phases; ++p) {
      text += ("Ph" + QByteArray::number(p + 1) + "(HP)").leftJustified(14) + head + ' ' +
              QByteArray::number(100.0 / phases, 'f', 4).rightJustified(11) + "     3300.0";
      for (double share : Shares(t, p, components)) text += ' ' + QByteArray::number(share, 'f', 4).rightJustified(11);
      text += '\n';
    }
  }
  return text;
}

// The largest Thermochimica output: numbered calculations, each with its temperature
// (K) and its phases, half solution phases and half pure condensed phases, each with
// its moles and its make-up by the system's `components` elements; numbers in Fortran's
// E format with 16 digits, indented as the program writes them. The species of the
// solution phases, which the reader passes over, are left out: with them a file of this
// size would exceed the 64 MiB a JSON file may have.
QByteArray GeneratedThermochimica(int calculations, int phases, int components) {
  static const char* const kElements[] = {"Si", "Ca", "Mg", "Al", "Fe", "Na", "K",  "Ti",
                                          "Mn", "Cr", "P",  "Zr", "U",  "Ni", "Ba", "O"};
  const auto e = [](double v) { return QByteArray::number(v, 'E', 16); };
  QByteArray text = "{\n";
  const auto phase = [&](int t, int p, const QByteArray& indent) {
    const double moles = 1.0 + 0.2 * std::sin(0.07 * t + p);
    QByteArray block = indent + "\"moles\": " + e(moles) + ",\n" + indent + "\"chemical potential\": " +
                       e(-7.0E5 - p) + ",\n" + indent + "\"elements\": {\n";
    const std::vector<double> shares = Shares(t, p, components);
    for (int c = 0; c < components; ++c) {
      const double x = shares[static_cast<std::size_t>(c)] / 100;
      block += indent + "  \"" + kElements[c % 16] + "\": {\n" + indent +
               "    \"moles of element in phase\": " + e(x * moles) + ",\n" + indent +
               "    \"mole fraction of phase by element\": " + e(x) + ",\n" + indent +
               "    \"mole fraction of element by phase\": " + e(x / phases) + "\n" + indent + "  }" +
               (c + 1 < components ? "," : "") + "\n";
    }
    return block + indent + "}\n";
  };
  for (int t = 0; t < calculations; ++t) {
    text += "  \"" + QByteArray::number(t + 1) + "\": {\n    \"solution phases\": {\n";
    for (int p = 0; p < phases / 2; ++p)
      text += "      \"SOLN" + QByteArray::number(p + 1) + "\": {\n        \"phase model\": \"QKTO\",\n" +
              phase(t, p, "        ") + "      }" + (p + 1 < phases / 2 ? "," : "") + "\n";
    text += "    },\n    \"pure condensed phases\": {\n";
    for (int p = phases / 2; p < phases; ++p)
      text += "      \"PURE" + QByteArray::number(p + 1) + "(s)\": {\n" + phase(t, p, "        ") + "      }" +
              (p + 1 < phases ? "," : "") + "\n";
    text += "    },\n    \"temperature\": " + e(873.15 + 0.5 * t) + ",\n    \"pressure\": " + e(1.0) +
            "\n  }" + (t + 1 < calculations ? "," : "") + "\n";
  }
  return text + "}\n";
}

// The largest OpenCalphad STEP table: quoted headers, one NP(...) column per phase,
// numbers in Fortran's E format, an empty cell where a phase is not stable.
QByteArray GeneratedOpenCalphad(int steps, int phases, int /*components*/) {
  QByteArray text = "\"T\"";
  for (int p = 0; p < phases; ++p) text += ",\"NP(PHASE" + QByteArray::number(p + 1) + ")\"";
  text += '\n';
  for (int t = 0; t < steps; ++t) {
    text += "  " + QByteArray::number(873.15 + 0.5 * t, 'E', 5);
    for (int p = 0; p < phases; ++p) {
      text += ',';
      if ((t + p) % 7 != 0) text += "  " + QByteArray::number(0.06 + 0.01 * std::sin(0.07 * t + p), 'E', 5);
    }
    text += '\n';
  }
  return text;
}

// The main window with its controller, shown at 1920 x 1080.
struct TShownWindow {
  TShownWindow() : Form(std::make_unique<TForm1>()), Controller(new TDataSetController(Form.get())) {
    Controller->Report = [](const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); };
    Form->move(0, 0);
    Form->resize(kWidth, kHeight);
    Form->show();
    Settle(Form.get());
    Paints.Watch(Form->Ostrel1);
    Paints.Watch(Form->Ostrel2);
  }
  bool Ready() const { return Form->isVisible() && Form->width() == kWidth && Form->height() == kHeight; }
  std::unique_ptr<TForm1> Form;
  TDataSetController* Controller;  // owned by the form
  TWidgetPaints Paints;
};

// Qt Charts in the viewer's place: the upper view shows the phases' shares (one bar set
// per phase), the lower one the components of phase 1 (one bar set per component), both
// on a 0 ... 100 value axis with ten bands and the legend on the right, at the geometry
// of the viewer's two charts in a window of the same size.
class TStepPeer {
 public:
  TStepPeer(const TDataSeries& series, QRect upper, QRect lower) : series_(series) {
    window_.move(0, 0);
    window_.resize(kWidth, kHeight);
    upper_ = MakeView(upper, series.States[0].Phases.size(), &phaseSets_);
    lower_ = MakeView(lower, series.States[0].Phases[0].Components.size(), &componentSets_);
    Show(0);
    window_.show();
    Settle(&window_);
    paints_.Watch(upper_->viewport());
    paints_.Watch(lower_->viewport());
  }
  // Puts state s's values into the bar sets (mol %).
  void Show(int s) {
    const TDataState& state = series_.States[static_cast<std::size_t>(s)];
    for (std::size_t p = 0; p < phaseSets_.size(); ++p) phaseSets_[p]->replace(0, state.Phases[p].Row.Mol);
    const auto& components = state.Phases[0].Components;
    for (std::size_t c = 0; c < componentSets_.size(); ++c)
      componentSets_[c]->replace(0, c < components.size() ? components[c].Mol : 0.0);
  }
  bool Ready() const { return window_.isVisible() && window_.width() == kWidth && window_.height() == kHeight; }
  TWidgetPaints& Paints() { return paints_; }

 private:
  QChartView* MakeView(QRect geometry, std::size_t bars, std::vector<QBarSet*>* sets) {
    return MakePeerBarChart(&window_, geometry, bars, sets);
  }

  TDataSeries series_;
  QWidget window_;
  QChartView* upper_;
  QChartView* lower_;
  std::vector<QBarSet*> phaseSets_, componentSets_;
  TWidgetPaints paints_;
};

struct TFixtures {
  TDataSeries StepSeries;
  std::unique_ptr<TShownWindow> StepWindow;
  std::unique_ptr<TStepPeer> Peer;
  QTemporaryDir Folder;
  QString LargestPath;
  QByteArray LargestTable, LargestJson;
  QByteArray MageminCsv, MageminJson, PerplexPhm, PerplexJson;
  QByteArray ThermochimicaText, ThermochimicaJson, OpenCalphadCsv, OpenCalphadJson;
  QString LongRowPath, UnknownKeyPath;
  std::unique_ptr<TShownWindow> LargestWindow, ExportWindow;
};
TFixtures* Fixtures = nullptr;
bool Failed = false;

void Fail(benchmark::State& state, const std::string& why) {
  Failed = true;
  state.SkipWithError(why.c_str());
}

// The posted events, update requests included: the dirty widgets paint into the backing store.
void Deliver() { QCoreApplication::sendPostedEvents(); }

// Steps one state towards the end it is heading for and turns at either end.
int NextState(int shown, int count, int* delta) {
  if (shown + *delta < 0 || shown + *delta >= count) *delta = -*delta;
  return shown + *delta;
}

const TDataSeries* StepSeries() {
  if (Fixtures->StepSeries.States.empty()) {
    TDataSeriesResult read = ParseDataBytes(GeneratedTable(50, 5, 9), QStringLiteral("step.csv"));
    if (!read.Series) {
      std::fprintf(stderr, "%s\n", qPrintable(read.Error));
      return nullptr;
    }
    Fixtures->StepSeries = *read.Series;
  }
  return &Fixtures->StepSeries;
}

void BM_Step(benchmark::State& state) {
  const TDataSeries* series = StepSeries();
  if (series == nullptr) return Fail(state, "the step table was refused");
  auto& w = Fixtures->StepWindow;
  if (!w) {
    w = std::make_unique<TShownWindow>();
    w->Controller->Show(*series, QString(), 0, 0);
    // A series' overview grows the window: back to the size measured at.
    w->Form->resize(kWidth, kHeight);
    Settle(w->Form.get());
  }
  if (!w->Ready() || w->Form->devicePixelRatioF() != 1) return Fail(state, "the window is not shown at 1920x1080");
  int delta = 1;
  w->Paints.Reset();
  for (auto _ : state) {
    NextState(w->Form->Data().Shown(), static_cast<int>(series->States.size()), &delta);
    w->Form->Data().StepShown(delta);
    Deliver();
  }
  if (w->Paints.Fewest() < static_cast<long>(state.iterations())) return Fail(state, "a chart missed a paint");
  state.counters["pixels"] = benchmark::Counter(w->Paints.Pixels(), benchmark::Counter::kAvgIterations);
}

void BM_StepPeer(benchmark::State& state) {
  const TDataSeries* series = StepSeries();
  if (series == nullptr) return Fail(state, "the step table was refused");
  auto& f = Fixtures->Peer;
  if (!f) {
    // The viewer's chart places, from a window of the same size.
    TShownWindow places;
    const QRect upper(places.Form->Ostrel1->mapTo(places.Form.get(), QPoint()), places.Form->Ostrel1->size());
    const QRect lower(places.Form->Ostrel2->mapTo(places.Form.get(), QPoint()), places.Form->Ostrel2->size());
    f = std::make_unique<TStepPeer>(*series, upper, lower);
  }
  if (!f->Ready()) return Fail(state, "the peer is not shown at 1920x1080");
  int shown = 0, delta = 1;
  f->Paints().Reset();
  for (auto _ : state) {
    shown = NextState(shown, static_cast<int>(series->States.size()), &delta);
    f->Show(shown);
    Deliver();
  }
  if (f->Paints().Fewest() < static_cast<long>(state.iterations())) return Fail(state, "a view missed a paint");
  state.counters["pixels"] = benchmark::Counter(f->Paints().Pixels(), benchmark::Counter::kAvgIterations);
}

// The largest table on disk and its series as phase-composition/2 in memory.
bool LargestData() {
  if (!Fixtures->LargestPath.isEmpty()) return true;
  Fixtures->LargestTable = GeneratedTable(1000, 16, 16);
  const QString path = Fixtures->Folder.filePath(QStringLiteral("largest.csv"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(Fixtures->LargestTable) != Fixtures->LargestTable.size()) return false;
  file.close();
  TDataSeriesResult read = ReadDataFile(path);
  if (!read.Series) {
    std::fprintf(stderr, "%s\n", qPrintable(read.Error));
    return false;
  }
  Fixtures->LargestJson = DataSeriesToJson(*read.Series);
  Fixtures->LargestPath = path;
  return true;
}

void BM_LargestRead(benchmark::State& state) {
  if (!LargestData()) return Fail(state, "the largest table was refused");
  for (auto _ : state) {
    TDataSeriesResult read = ReadDataFile(Fixtures->LargestPath);
    if (!read.Series) return Fail(state, qPrintable(read.Error));
    benchmark::DoNotOptimize(read);
  }
  state.counters["bytes"] = static_cast<double>(Fixtures->LargestTable.size());
}

void BM_LargestReadShow(benchmark::State& state) {
  if (!LargestData()) return Fail(state, "the largest table was refused");
  auto& w = Fixtures->LargestWindow;
  if (!w) {
    w = std::make_unique<TShownWindow>();
    // Once before, so that the overview (which grows the window when it appears) is
    // there and the window back at the size measured at.
    TDataSeriesResult read = ParseDataBytes(Fixtures->LargestTable, QStringLiteral("largest.csv"));
    if (read.Series) w->Controller->Show(*read.Series, QString());
    w->Form->resize(kWidth, kHeight);
    Settle(w->Form.get());
  }
  if (!w->Ready()) return Fail(state, "the window is not shown at 1920x1080");
  w->Paints.Reset();
  for (auto _ : state) {
    TDataSeriesResult read = ReadDataFile(Fixtures->LargestPath);
    if (!read.Series) return Fail(state, qPrintable(read.Error));
    // As the window's read hands its result over.
    w->Controller->Show(std::move(*read.Series), QString());
    Deliver();
  }
  if (w->Paints.Fewest() < static_cast<long>(state.iterations())) return Fail(state, "a chart missed a paint");
  if (w->Form->Data().Series().States.size() != 1000 || w->Form->Ostrel1->Bars() != 16)
    return Fail(state, "the window does not show the largest table");
}

void BM_LargestJson(benchmark::State& state) {
  if (!LargestData()) return Fail(state, "the largest table was refused");
  for (auto _ : state) {
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(Fixtures->LargestJson, &error);
    if (error.error != QJsonParseError::NoError) return Fail(state, qPrintable(error.errorString()));
    benchmark::DoNotOptimize(document);
  }
  state.counters["bytes"] = static_cast<double>(Fixtures->LargestJson.size());
}

// A program's largest export in memory and its series as phase-composition/2.
bool ExportData(QByteArray* bytes, QByteArray* json, QByteArray (*generate)(int, int, int),
                TDataSeriesResult (*parse)(const QByteArray&, const QString&, std::optional<double>, TDataSource*)) {
  if (!bytes->isEmpty()) return true;
  *bytes = generate(1000, 16, 16);
  const TDataSeriesResult read = parse(*bytes, QStringLiteral("largest"), std::nullopt, nullptr);
  if (!read.Series) {
    std::fprintf(stderr, "%s\n", qPrintable(read.Error));
    bytes->clear();
    return false;
  }
  *json = DataSeriesToJson(*read.Series);
  return true;
}

bool MageminData() {
  return ExportData(&Fixtures->MageminCsv, &Fixtures->MageminJson, GeneratedMagemin, ParseMageminCsv);
}
bool PerplexData() {
  return ExportData(&Fixtures->PerplexPhm, &Fixtures->PerplexJson, GeneratedPhm, ParsePerplexTable);
}
// The readers of files of one pressure, in the shape the others have.
TDataSeriesResult ParseThermochimica(const QByteArray& bytes, const QString& file, std::optional<double>,
                                     TDataSource* source) {
  return ParseThermochimicaJson(bytes, file, source);
}
TDataSeriesResult ParseOpenCalphad(const QByteArray& bytes, const QString& file, std::optional<double>,
                                   TDataSource* source) {
  return ParseOpenCalphadCsv(bytes, file, source);
}
bool ThermochimicaData() {
  return ExportData(&Fixtures->ThermochimicaText, &Fixtures->ThermochimicaJson, GeneratedThermochimica,
                    ParseThermochimica);
}
bool OpenCalphadData() {
  return ExportData(&Fixtures->OpenCalphadCsv, &Fixtures->OpenCalphadJson, GeneratedOpenCalphad, ParseOpenCalphad);
}

void ParseBody(benchmark::State& state, const QByteArray& bytes,
               TDataSeriesResult (*parse)(const QByteArray&, const QString&, std::optional<double>, TDataSource*)) {
  for (auto _ : state) {
    TDataSeriesResult read = parse(bytes, QStringLiteral("largest"), std::nullopt, nullptr);
    if (!read.Series || read.Series->States.size() != 1000) return Fail(state, qPrintable(read.Error));
    benchmark::DoNotOptimize(read);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

// The same, then the window showing the series and where it came from, as a read in
// the window hands them over; until the charts are painted into the backing store.
void ParseShowBody(benchmark::State& state, const QByteArray& bytes,
                   TDataSeriesResult (*parse)(const QByteArray&, const QString&, std::optional<double>, TDataSource*)) {
  auto& w = Fixtures->ExportWindow;
  if (!w) w = std::make_unique<TShownWindow>();
  // Once before, so that the overview is there and the window back at the size measured at.
  TDataSource source;
  TDataSeriesResult first = parse(bytes, QStringLiteral("largest"), std::nullopt, &source);
  if (!first.Series) return Fail(state, qPrintable(first.Error));
  w->Controller->Show(std::move(*first.Series), QString(), -1, -1, source);
  w->Form->resize(kWidth, kHeight);
  Settle(w->Form.get());
  if (!w->Ready()) return Fail(state, "the window is not shown at 1920x1080");
  w->Paints.Reset();
  for (auto _ : state) {
    TDataSeriesResult read = parse(bytes, QStringLiteral("largest"), std::nullopt, &source);
    if (!read.Series) return Fail(state, qPrintable(read.Error));
    w->Controller->Show(std::move(*read.Series), QString(), -1, -1, source);
    Deliver();
  }
  if (w->Paints.Fewest() < static_cast<long>(state.iterations())) return Fail(state, "a chart missed a paint");
  if (w->Form->Data().Series().States.size() != 1000 || w->Form->Ostrel1->Bars() != 16)
    return Fail(state, "the window does not show the largest export");
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void JsonBody(benchmark::State& state, const QByteArray& json) {
  for (auto _ : state) {
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) return Fail(state, qPrintable(error.errorString()));
    benchmark::DoNotOptimize(document);
  }
  state.counters["bytes"] = static_cast<double>(json.size());
}

void BM_MageminRead(benchmark::State& state) {
  if (!MageminData()) return Fail(state, "the largest MAGEMin export was refused");
  ParseBody(state, Fixtures->MageminCsv, ParseMageminCsv);
}
void BM_MageminReadShow(benchmark::State& state) {
  if (!MageminData()) return Fail(state, "the largest MAGEMin export was refused");
  ParseShowBody(state, Fixtures->MageminCsv, ParseMageminCsv);
}
void BM_MageminJson(benchmark::State& state) {
  if (!MageminData()) return Fail(state, "the largest MAGEMin export was refused");
  JsonBody(state, Fixtures->MageminJson);
}
void BM_PerplexRead(benchmark::State& state) {
  if (!PerplexData()) return Fail(state, "the largest Perple_X table was refused");
  ParseBody(state, Fixtures->PerplexPhm, ParsePerplexTable);
}
void BM_PerplexReadShow(benchmark::State& state) {
  if (!PerplexData()) return Fail(state, "the largest Perple_X table was refused");
  ParseShowBody(state, Fixtures->PerplexPhm, ParsePerplexTable);
}
void BM_PerplexJson(benchmark::State& state) {
  if (!PerplexData()) return Fail(state, "the largest Perple_X table was refused");
  JsonBody(state, Fixtures->PerplexJson);
}

void BM_ThermochimicaRead(benchmark::State& state) {
  if (!ThermochimicaData()) return Fail(state, "the largest Thermochimica output was refused");
  ParseBody(state, Fixtures->ThermochimicaText, ParseThermochimica);
}
void BM_ThermochimicaReadShow(benchmark::State& state) {
  if (!ThermochimicaData()) return Fail(state, "the largest Thermochimica output was refused");
  ParseShowBody(state, Fixtures->ThermochimicaText, ParseThermochimica);
}
void BM_ThermochimicaJson(benchmark::State& state) {
  if (!ThermochimicaData()) return Fail(state, "the largest Thermochimica output was refused");
  JsonBody(state, Fixtures->ThermochimicaJson);
}
void BM_OpenCalphadRead(benchmark::State& state) {
  if (!OpenCalphadData()) return Fail(state, "the largest OpenCalphad table was refused");
  ParseBody(state, Fixtures->OpenCalphadCsv, ParseOpenCalphad);
}
void BM_OpenCalphadReadShow(benchmark::State& state) {
  if (!OpenCalphadData()) return Fail(state, "the largest OpenCalphad table was refused");
  ParseShowBody(state, Fixtures->OpenCalphadCsv, ParseOpenCalphad);
}
void BM_OpenCalphadJson(benchmark::State& state) {
  if (!OpenCalphadData()) return Fail(state, "the largest OpenCalphad table was refused");
  JsonBody(state, Fixtures->OpenCalphadJson);
}

// Writes bytes to name in the fixtures' folder; the path, or empty on failure.
QString WriteFixture(const char* name, const QByteArray& bytes) {
  const QString path = Fixtures->Folder.filePath(QLatin1String(name));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
  return path;
}

// Reads path, which must be refused with a message that holds expected.
void ReadRefused(benchmark::State& state, const QString& path, const char* expected) {
  if (path.isEmpty()) return Fail(state, "cannot write the refused file");
  for (auto _ : state) {
    TDataSeriesResult read = ReadDataFile(path);
    if (read.Series || !read.Error.contains(QLatin1String(expected))) return Fail(state, qPrintable(read.Error));
    benchmark::DoNotOptimize(read);
  }
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}

void BM_RefusedLongRow(benchmark::State& state) {
  if (Fixtures->LongRowPath.isEmpty())
    Fixtures->LongRowPath =
        WriteFixture("long-row.csv", "T_C,phase,mol%,x(SiO2)\n1200,L,100,1" + QByteArray(8'380'000, ',') + '\n');
  ReadRefused(state, Fixtures->LongRowPath, "a cell past the header's 4 columns");
}

void BM_RefusedUnknownKey(benchmark::State& state) {
  if (Fixtures->UnknownKeyPath.isEmpty()) {
    QByteArray text = "{\"format\": \"phase-composition/2\", \"extra\": [";
    text += QByteArray(60'000'000, '0').replace("00", "0,");
    text += "0], \"referenceTemperature\": 1, \"states\": []}";
    Fixtures->UnknownKeyPath = WriteFixture("unknown-key.json", text);
  }
  ReadRefused(state, Fixtures->UnknownKeyPath, "unknown key \"extra\"");
}

// Collects the medians of the repetitions and prints them as a table at the end.
class TTableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // The median of the repetitions; a single repetition has no aggregate and stands for itself.
      const bool median = run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration && medians_.count(run.run_name.function_name) == 0;
      if (!median && !single) continue;
      medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
      if (auto it = run.counters.find("bytes"); it != run.counters.end()) bytes_[run.run_name.function_name] = it->second;
      if (auto it = run.counters.find("pixels"); it != run.counters.end()) pixels_[run.run_name.function_name] = it->second;
    }
  }
  void PrintTable() const {
    const auto time = [&](const std::string& name) { auto it = medians_.find(name); return it == medians_.end() ? -1.0 : it->second; };
    const auto ms = [](double us) { char b[32]; if (us < 0) return std::string("–"); std::snprintf(b, sizeof b, "%.2f ms", us / 1000); return std::string(b); };
    const auto ratio = [](double a, double b) { char r[32]; if (a < 0 || b <= 0) return std::string("–"); std::snprintf(r, sizeof r, "%.2f×", a / b); return std::string(r); };
    const auto mib = [&](const std::string& name) {
      char b[32];
      auto it = bytes_.find(name);
      if (it == bytes_.end()) return std::string("–");
      std::snprintf(b, sizeof b, "%.1f MiB", it->second / (1024.0 * 1024.0));
      return std::string(b);
    };
    std::printf("\n<!-- series table -->\n");
    const auto mpx = [&](const std::string& name) {
      char b[40];
      auto it = pixels_.find(name);
      if (it == pixels_.end()) return std::string("–");
      std::snprintf(b, sizeof b, "%.2f Mpx painted", it->second / 1e6);
      return std::string(b);
    };
    std::printf("| Series over temperature, window %dx%d | time (median) | data | against |\n|---|---:|---:|---:|\n", kWidth, kHeight);
    std::printf("| Step of the shown temperature (50 × 5 × 9), both charts on screen | %s | %s | %s the peer |\n",
                ms(time("Step/1920x1080")).c_str(), mpx("Step/1920x1080").c_str(),
                ratio(time("Step/1920x1080"), time("StepPeer/1920x1080")).c_str());
    std::printf("| Qt Charts: two QChartViews' QBarSets replaced, both on screen (peer) | %s | %s | 1.00× |\n",
                ms(time("StepPeer/1920x1080")).c_str(), mpx("StepPeer/1920x1080").c_str());
    std::printf("| Largest table (1000 × 16 × 16, both bases): ReadDataFile | %s | %s | %s the JSON parse |\n",
                ms(time("Largest/read")).c_str(), mib("Largest/read").c_str(), ratio(time("Largest/read"), time("Largest/json")).c_str());
    std::printf("| The same, and the window showing it | %s | %s | %s the JSON parse |\n",
                ms(time("Largest/read+show")).c_str(), mib("Largest/read").c_str(),
                ratio(time("Largest/read+show"), time("Largest/json")).c_str());
    std::printf("| QJsonDocument::fromJson of the same series as phase-composition/2 (yardstick) | %s | %s | 1.00× |\n",
                ms(time("Largest/json")).c_str(), mib("Largest/json").c_str());
    std::printf("| Largest MAGEMin export (1000 × 16 × 16, 20 properties): ParseMageminCsv | %s | %s | %s its JSON "
                "parse |\n",
                ms(time("Magemin/read")).c_str(), mib("Magemin/read").c_str(),
                ratio(time("Magemin/read"), time("Magemin/json")).c_str());
    std::printf("| The same, and the window showing it | %s | %s | %s its JSON parse |\n",
                ms(time("Magemin/read+show")).c_str(), mib("Magemin/read").c_str(),
                ratio(time("Magemin/read+show"), time("Magemin/json")).c_str());
    std::printf("| QJsonDocument::fromJson of that series (yardstick) | %s | %s | 1.00× |\n",
                ms(time("Magemin/json")).c_str(), mib("Magemin/json").c_str());
    std::printf("| Largest Perple_X .phm (1000 × 16 × 16, mass basis): ParsePerplexTable | %s | %s | %s its JSON "
                "parse |\n",
                ms(time("Perplex/read")).c_str(), mib("Perplex/read").c_str(),
                ratio(time("Perplex/read"), time("Perplex/json")).c_str());
    std::printf("| The same, and the window showing it | %s | %s | %s its JSON parse |\n",
                ms(time("Perplex/read+show")).c_str(), mib("Perplex/read").c_str(),
                ratio(time("Perplex/read+show"), time("Perplex/json")).c_str());
    std::printf("| QJsonDocument::fromJson of that series (yardstick) | %s | %s | 1.00× |\n",
                ms(time("Perplex/json")).c_str(), mib("Perplex/json").c_str());
    std::printf("| Largest Thermochimica output (1000 × 16 phases × 16 elements): ParseThermochimicaJson | %s | %s | %s "
                "its JSON parse |\n",
                ms(time("Thermochimica/read")).c_str(), mib("Thermochimica/read").c_str(),
                ratio(time("Thermochimica/read"), time("Thermochimica/json")).c_str());
    std::printf("| The same, and the window showing it | %s | %s | %s its JSON parse |\n",
                ms(time("Thermochimica/read+show")).c_str(), mib("Thermochimica/read").c_str(),
                ratio(time("Thermochimica/read+show"), time("Thermochimica/json")).c_str());
    std::printf("| QJsonDocument::fromJson of that series (yardstick) | %s | %s | 1.00× |\n",
                ms(time("Thermochimica/json")).c_str(), mib("Thermochimica/json").c_str());
    std::printf("| Largest OpenCalphad STEP table (1000 × 16 amounts): ParseOpenCalphadCsv | %s | %s | %s its JSON "
                "parse |\n",
                ms(time("OpenCalphad/read")).c_str(), mib("OpenCalphad/read").c_str(),
                ratio(time("OpenCalphad/read"), time("OpenCalphad/json")).c_str());
    std::printf("| The same, and the window showing it | %s | %s | %s its JSON parse |\n",
                ms(time("OpenCalphad/read+show")).c_str(), mib("OpenCalphad/read").c_str(),
                ratio(time("OpenCalphad/read+show"), time("OpenCalphad/json")).c_str());
    std::printf("| QJsonDocument::fromJson of that series (yardstick) | %s | %s | 1.00× |\n",
                ms(time("OpenCalphad/json")).c_str(), mib("OpenCalphad/json").c_str());
    std::printf("| A table row of 8.38 million separators refused: ReadDataFile | %s | %s | %s the largest table's read |\n",
                ms(time("Refused/long-row")).c_str(), mib("Refused/long-row").c_str(),
                ratio(time("Refused/long-row"), time("Largest/read")).c_str());
    std::printf("| A phase-composition/2 file, an unknown key holding 30 million numbers, refused: ReadDataFile | %s | "
                "%s | %s the largest table's read |\n",
                ms(time("Refused/unknown-key")).c_str(), mib("Refused/unknown-key").c_str(),
                ratio(time("Refused/unknown-key"), time("Largest/read")).c_str());
  }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, double> bytes_;
  std::map<std::string, double> pixels_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");

  TBenchCommandLine line(argc, argv);

  QApplication app(argc, argv);
  const auto reg = [&](const std::string& name, auto body) {
    benchmark::RegisterBenchmark(name.c_str(), body)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(line.MinTime());
  };
  reg("Step/1920x1080", BM_Step);
  reg("StepPeer/1920x1080", BM_StepPeer);
  reg("Largest/read", BM_LargestRead);
  reg("Largest/read+show", BM_LargestReadShow);
  reg("Largest/json", BM_LargestJson);
  reg("Magemin/read", BM_MageminRead);
  reg("Magemin/read+show", BM_MageminReadShow);
  reg("Magemin/json", BM_MageminJson);
  reg("Perplex/read", BM_PerplexRead);
  reg("Perplex/read+show", BM_PerplexReadShow);
  reg("Perplex/json", BM_PerplexJson);
  reg("Thermochimica/read", BM_ThermochimicaRead);
  reg("Thermochimica/read+show", BM_ThermochimicaReadShow);
  reg("Thermochimica/json", BM_ThermochimicaJson);
  reg("OpenCalphad/read", BM_OpenCalphadRead);
  reg("OpenCalphad/read+show", BM_OpenCalphadReadShow);
  reg("OpenCalphad/json", BM_OpenCalphadJson);
  reg("Refused/long-row", BM_RefusedLongRow);
  reg("Refused/unknown-key", BM_RefusedUnknownKey);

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
