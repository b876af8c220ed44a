/*
 * Builds the pictures the end-to-end benchmarks time. TViewerContent creates the viewer's form
 * with its controls set, and TShownChart takes that form's upper chart out into a top-level
 * window, repaints it, and hands it back to the form when destroyed. TShownPeer copies the same
 * chart's title, bars and limit into a Qt Charts view. TFloor pays for its buffers once at
 * construction, so that each later Run() times only the fill and the copy.
 */
#include "bench/EndToEnd.h"

#include "viewer/Unit1.h"
#include "viewer/WindowPicture.h"

#include <QBackingStore>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QValueAxis>

#include <cstring>
#include <cwchar>

#include <sys/resource.h>

// wmemset writes whole wchar_t units, so one unit is one 32-bit pixel only when wchar_t has
// exactly that size; elsewhere this fails to compile.
static_assert(sizeof(wchar_t) == sizeof(std::uint32_t), "the floor fills 32-bit pixels with wmemset");

// The struct is zero-initialised, so a failing getrusage yields 0 rather than garbage.
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// ---------------------------------------------------------------------------------------

TViewerContent::TViewerContent() : form_(std::make_unique<TForm1>()) {
  form_->CheckBox1->SetChecked(true);  // legend
  form_->CheckBox3->SetChecked(true);  // reference marks
  form_->Ostrel1->SetCurrentBar(3);
}

TViewerContent::~TViewerContent() = default;

TOstrel* TViewerContent::UpperChart() { return form_->Ostrel1; }

// ---------------------------------------------------------------------------------------

TShownChart::TShownChart(int width, int height)
    : chart_(content_.UpperChart()), home_(chart_->parentWidget()), width_(width), height_(height) {
  // Out of the (hidden) form into a window of its own: the chart is then the whole window
  // and its size is not bound by the form's layout.
  chart_->setParent(nullptr);
  // chart_ was set from content_ in the initialiser list, which works because content_ is declared
  // before chart_ in the class.
  chart_->move(0, 0);
  chart_->SetWidth(width);
  chart_->SetHeight(height);
  chart_->show();
  Settle(chart_);
  Repaint();
}

TShownChart::~TShownChart() {
  // Back into the form, which owns and frees it.
  chart_->hide();
  // home_ is a QPointer: if the form's inner parent is already gone it reads null, and the chart
  // is left without a parent.
  if (home_) chart_->setParent(home_);
}

void TShownChart::Repaint() {
  chart_->Invalidate();
  chart_->repaint();
}

// Yields null when there is no backing store yet, or when its device is not a QImage; the cast
// happens only after the type check.
QImage* TShownChart::BackingStore() {
  QBackingStore* store = chart_->backingStore();
  if (store == nullptr) return nullptr;
  QPaintDevice* device = store->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  return static_cast<QImage*>(device);
}

// A window system may give the window another size than the one asked for, so readiness compares
// both dimensions against width_ and height_.
bool TShownChart::Ready() const {
  return chart_->isVisible() && chart_->width() == width_ && chart_->height() == height_;
}

// ---------------------------------------------------------------------------------------

TShownPeer::TShownPeer(TOstrel* source, int width, int height) : width_(width), height_(height) {
  // The sets go to the series, the series and axes to the chart, and the chart to the view, so
  // freeing view_ frees all of them.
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
  // A single category makes each phase's set draw one bar side by side under the same label.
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

  view_ = std::make_unique<QChartView>(chart);  // the view owns the chart
  view_->setFrameShape(QFrame::NoFrame);
  view_->move(0, 0);
  view_->resize(width, height);
  view_->show();
  Settle(view_.get());
  Repaint();
}

TShownPeer::~TShownPeer() = default;

void TShownPeer::Repaint() { view_->viewport()->repaint(); }

QWidget* TShownPeer::Viewport() { return view_->viewport(); }

// With no frame, the viewport alone must have the requested size.
bool TShownPeer::Ready() const {
  return view_->isVisible() && view_->viewport()->width() == width_ && view_->viewport()->height() == height_;
}

// ---------------------------------------------------------------------------------------

TFloor::TFloor(int width, int height)
    : image_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u),
      screen_(image_.size(), 0u),
      colour_(ColorToRgb(clBtnFace) | 0xFF000000u) {
  // Writing both buffers here faults their pages in now, so timed calls to Run() see no
  // first-touch faults.
  Run();
}

void TFloor::Run() {
  const std::size_t n = image_.size();
  // The colour was made opaque with alpha 0xFF; each 32-bit pixel of the n pixels gets one wchar_t
  // write.
  std::wmemset(reinterpret_cast<wchar_t*>(image_.data()), static_cast<wchar_t>(colour_), n);
  std::memcpy(screen_.data(), image_.data(), n * sizeof(std::uint32_t));
}
