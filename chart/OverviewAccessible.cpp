// The accessible view of TOverview (OverviewAccessible.h): a QAccessibleWidget of role
// Slider with a value interface, and a light interface per curve, created on first use,
// registered with Qt and kept for the chart's life.
#include "chart/OverviewAccessible.h"

#include "chart/Overview.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Curve Curve (0-based) of a chart. Valid while the chart lives and has that curve.
class TCurveAccessible : public QAccessibleInterface, public QAccessibleValueInterface {
 public:
  TCurveAccessible(TOverview* Chart, int Curve) : chart_(Chart), curve_(Curve) {}

  bool isValid() const override { return chart_ && curve_ < static_cast<int>(chart_->Curves().size()); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return chart_ ? chart_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(chart_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  void setText(QAccessible::Text, const QString&) override {}

  // Indexes Curves() without a bounds check; callers test isValid() first.
  const TOverviewCurve& Curve() const { return chart_->Curves()[static_cast<std::size_t>(curve_)]; }
  bool Present() const { return OverviewPresent(Curve(), chart_->ShownState()); }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    switch (t) {
      case QAccessible::Name:
        return Curve().Name;
      case QAccessible::Description:
      case QAccessible::Value: {
        // The call-out's line without the name: its first line is the temperature.
        const QString line = chart_->CalloutLines(chart_->ShownState()).value(curve_ + 1);
        // Drops the name and the two characters after it, so a line "Ice: 40 %" for a curve named
        // "Ice" yields "40 %".
        return line.mid(Curve().Name.size() + 2);
      }
      default:
        return {};
    }
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.invisible = !chart_->isVisible();
    s.selectable = true;
    // Selection is by index: this child is selected only when the chart's SelectedCurve equals its
    // curve index.
    s.selected = chart_->SelectedCurve() == curve_;
    return s;
  }

  // The curve's legend entry on screen (the series' curves are the legend's first
  // entries, in any of its columns); empty without a legend or without room for it.
  QRect rect() const override {
    if (!isValid()) return {};
    const TRect row = chart_->LegendRow(curve_);
    // A zero or negative size from LegendRow means the entry has no room on screen; the empty
    // QRect keeps childAt from ever hitting it.
    if (row.Width() <= 0 || row.Height() <= 0) return {};
    // LegendRow is in the chart's own pixels; Qt expects accessible rectangles in screen
    // coordinates, hence mapToGlobal on the top-left corner.
    return QRect(chart_->mapToGlobal(QPoint(row.Left, row.Top)), QSize(row.Width(), row.Height()));
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return nullptr;
  }

  // The share in per cent at the shown state; none while the curve is absent there.
  QVariant currentValue() const override {
    if (!isValid() || !Present()) return {};
    // Present() has already checked that the shown state is inside Values and that the value is
    // finite, so this index is in range.
    return QVariant(Curve().Values[static_cast<std::size_t>(chart_->ShownState())]);
  }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return QVariant(100.0); }
  QVariant minimumValue() const override { return QVariant(0.0); }
  QVariant minimumStepSize() const override { return QVariant(0.0); }

 private:
  QPointer<TOverview> chart_;
  int curve_;
};

class TOverviewAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  // The lambdas capture the raw chart pointer; they stay connected only as long as this interface,
  // because the destructor disconnects them.
  explicit TOverviewAccessible(TOverview* Chart) : QAccessibleWidget(Chart, QAccessible::Slider) {
    // The chart's changes, told to assistive technology while this view lives.
    shown_ = QObject::connect(Chart, &TOverview::ShownStateChanged, [Chart] { OverviewAccessibleShownChanged(Chart); });
    series_ = QObject::connect(Chart, &TOverview::SeriesChanged, [Chart] { OverviewAccessibleDataChanged(Chart); });
  }
  ~TOverviewAccessible() override {
    // Disconnects before deleting the children, so a signal can no longer reach the notification
    // functions for a chart whose interface is being torn down.
    QObject::disconnect(shown_);
    QObject::disconnect(series_);
    // Slots still 0 were never requested and hold no interface; every other id was registered by
    // child() and is deleted here.
    for (QAccessible::Id id : ids_)
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
  }

  TOverview* Chart() const { return static_cast<TOverview*>(widget()); }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Description:
        return Chart()->AxisTitle();
      case QAccessible::Value:
        // With no states there is no shown state to index, so the value is empty.
        return Chart()->States() == 0 ? QString() : Chart()->CalloutLines(Chart()->ShownState()).value(0);
      default:
        return QAccessibleWidget::text(t);  // the name: the widget's accessibleName
    }
  }

  int childCount() const override { return static_cast<int>(Chart()->Curves().size()); }

  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // ids_ grows lazily to the current curve count and never shrinks; mutable because Qt calls
    // child() through const.
    if (ids_.size() < static_cast<std::size_t>(childCount())) ids_.resize(static_cast<std::size_t>(childCount()), 0);
    QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
    // Each curve's interface is created on its first request, registered with Qt, and reused
    // through its id afterwards.
    if (id == 0) id = QAccessible::registerAccessibleInterface(new TCurveAccessible(Chart(), index));
    return QAccessible::accessibleInterface(id);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    // Bounded by childCount so ids left over from a larger series are not reported as children.
    for (std::size_t k = 0; k < ids_.size() && k < static_cast<std::size_t>(childCount()); ++k)
      if (ids_[k] != 0 && QAccessible::accessibleInterface(ids_[k]) == child) return static_cast<int>(k);
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    for (int k = 0; k < childCount(); ++k)
      if (QAccessibleInterface* curve = child(k); curve->rect().contains(x, y)) return curve;
    return nullptr;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The shown temperature in °C.
  QVariant currentValue() const override {
    const TOverview* chart = Chart();
    if (chart->States() == 0) return {};
    // Indexes Temperatures by the shown state without a bounds check.
    return QVariant(chart->Temperatures()[static_cast<std::size_t>(chart->ShownState())]);
  }
  // Moves the cursor to the state nearest the value, as the user would.
  void setCurrentValue(const QVariant& value) override {
    TOverview* chart = Chart();
    bool ok = false;
    const double t = value.toDouble(&ok);
    // Non-numeric, NaN or infinite input, or a chart without states, leaves the cursor where it
    // is.
    if (!ok || !std::isfinite(t) || chart->States() == 0) return;
    int best = 0;
    // Strict < keeps the lower state on a tie: with temperatures 10 and 20 and a target of 15,
    // state 0 is chosen.
    for (int s = 1; s < chart->States(); ++s)
      if (std::fabs(chart->Temperatures()[static_cast<std::size_t>(s)] - t) <
          std::fabs(chart->Temperatures()[static_cast<std::size_t>(best)] - t))
        best = s;
    // Setting the current state again changes nothing and fires no OnShownChange.
    if (best == chart->ShownState()) return;
    chart->SetShownState(best);
    // The callback is optional and runs only after the state has actually changed.
    if (chart->OnShownChange) chart->OnShownChange(best);
  }
  QVariant maximumValue() const override {
    return Chart()->States() ? QVariant(Chart()->HighTemperature()) : QVariant();
  }
  QVariant minimumValue() const override {
    return Chart()->States() ? QVariant(Chart()->LowTemperature()) : QVariant();
  }
  // The smallest spacing of two neighbouring temperatures (0 for fewer than two states
  // or only equal ones).
  QVariant minimumStepSize() const override {
    const TOverview* chart = Chart();
    // The gaps are taken between consecutive states in ScreenOrder; only positive gaps count, so
    // temperatures 5, 5, 7.5 and 10 give a step of 2.5.
    const std::vector<int>& order = chart->ScreenOrder();
    double step = std::numeric_limits<double>::infinity();
    for (std::size_t k = 1; k < order.size(); ++k) {
      const double d = chart->Temperatures()[static_cast<std::size_t>(order[k])] -
                       chart->Temperatures()[static_cast<std::size_t>(order[k - 1])];
      if (d > 0) step = std::min(step, d);
    }
    // Infinity survives only when no positive gap exists, and is reported as 0.
    return QVariant(std::isfinite(step) ? step : 0.0);
  }

 private:
  mutable std::vector<QAccessible::Id> ids_;
  QMetaObject::Connection shown_, series_;
};

QAccessibleInterface* OverviewFactory(const QString&, QObject* object) {
  // Any other object gets nullptr, leaving it to Qt's other factories.
  if (auto* chart = qobject_cast<TOverview*>(object)) return new TOverviewAccessible(chart);
  return nullptr;
}

// nullptr routes events to Qt through updateAccessibility.
TOverviewEventSink gSink = nullptr;

void Send(QAccessibleEvent* event) {
  if (gSink != nullptr)
    gSink(event);
  else
    QAccessible::updateAccessibility(event);
}

// The chart's interface, or nullptr while nothing listens (then no event is built).
TOverviewAccessible* Listening(TOverview* Chart) {
  // Without a sink and with Qt's accessibility inactive, nobody would receive an event, so none is
  // built.
  if (gSink == nullptr && !QAccessible::isActive()) return nullptr;
  // dynamic_cast yields nullptr if the chart's interface did not come from this factory.
  return dynamic_cast<TOverviewAccessible*>(QAccessible::queryAccessibleInterface(Chart));
}

void SendValues(TOverviewAccessible* chart) {
  // The chart's value goes out first, then each curve's share; child() may create interfaces here.
  QAccessibleValueChangeEvent event(chart, chart->currentValue());
  Send(&event);
  for (int k = 0; k < chart->childCount(); ++k) {
    QAccessibleInterface* curve = chart->child(k);
    QAccessibleValueChangeEvent change(curve, curve->valueInterface()->currentValue());
    Send(&change);
  }
}

}  // namespace

void SetOverviewAccessibleEventSink(TOverviewEventSink Sink) { gSink = Sink; }

void InstallOverviewAccessible() {
  // A function-local static runs its initialiser once, even under concurrent calls, so the factory
  // is installed a single time.
  static const bool installed = [] {
    QAccessible::installFactory(OverviewFactory);
    return true;
  }();
  (void)installed;
}

void OverviewAccessibleShownChanged(TOverview* Chart) {
  if (TOverviewAccessible* chart = Listening(Chart)) SendValues(chart);
}

void OverviewAccessibleDataChanged(TOverview* Chart) {
  TOverviewAccessible* chart = Listening(Chart);
  if (chart == nullptr) return;
  // The reorder comes before the value changes, so listeners rebuild their children before they
  // read the new values.
  QAccessibleEvent reorder(chart, QAccessible::ObjectReorder);
  Send(&reorder);
  SendValues(chart);
}
