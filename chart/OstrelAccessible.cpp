// The accessible view of TOstrel (OstrelAccessible.h): a QAccessibleWidget for the
// chart and a light interface per bar, created on first use, registered with Qt and
// kept for the chart's life (at most kBarRecords of them).
#include "chart/OstrelAccessible.h"

#include "chart/Ostrel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <array>
#include <vector>

namespace {

class TOstrelAccessible;

// Bar Bar (1-based) of a chart. Valid while the chart lives and shows that bar.
class TBarAccessible : public QAccessibleInterface, public QAccessibleValueInterface {
 public:
  TBarAccessible(TOstrel* Chart, int Bar) : chart_(Chart), bar_(Bar) {}

  bool isValid() const override { return chart_ && bar_ <= chart_->Bars(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return chart_ ? chart_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(chart_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    switch (t) {
      case QAccessible::Name:
        return chart_->Items.at(static_cast<std::size_t>(bar_ - 1)).Name.Str();
      case QAccessible::Description:
      case QAccessible::Value:
        return chart_->CalloutValueText(bar_);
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
    const bool shown = chart_->isVisible() && chart_->Painted && ShowsContent(chart_->PlotWidth);
    s.invisible = !shown;
    s.offscreen = !shown;
    s.focusable = true;
    s.focused = chart_->hasFocus() && chart_->KeyBar() == bar_;
    s.selectable = chart_->DownBar();
    s.selected = chart_->DownBar() && chart_->CurrentBar() == bar_;
    return s;
  }

  // The bar's box in screen pixels; empty while the chart shows no bars.
  QRect rect() const override {
    if (!isValid() || !ShowsContent(chart_->PlotWidth)) return {};
    const TRect box = chart_->BarRect(bar_);
    if (box.Width() <= 0 || box.Height() <= 0) return {};
    return QRect(chart_->mapToGlobal(QPoint(box.Left, box.Top)), QSize(box.Width(), box.Height()));
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return nullptr;
  }

  // The value as a number in chart units; read-only.
  QVariant currentValue() const override {
    return isValid() ? QVariant(static_cast<double>(chart_->Items.at(static_cast<std::size_t>(bar_ - 1)).Value))
                     : QVariant();
  }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return chart_ ? QVariant(double{chart_->UpperLimit()}) : QVariant(); }
  QVariant minimumValue() const override { return QVariant(0.0); }
  QVariant minimumStepSize() const override { return QVariant(0.0); }

 private:
  QPointer<TOstrel> chart_;
  int bar_;
};

class TOstrelAccessible : public QAccessibleWidget {
 public:
  explicit TOstrelAccessible(TOstrel* Chart) : QAccessibleWidget(Chart, QAccessible::Chart) { Announced = Current(); }
  ~TOstrelAccessible() override {
    for (QAccessible::Id id : ids_)
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
  }

  TOstrel* Chart() const { return static_cast<TOstrel*>(widget()); }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return Chart()->Title();
      case QAccessible::Description:
        return Chart()->Caption();
      default:
        return QAccessibleWidget::text(t);
    }
  }

  int childCount() const override { return Chart()->Bars(); }

  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    QAccessible::Id& id = ids_.at(static_cast<std::size_t>(index));
    if (id == 0) id = QAccessible::registerAccessibleInterface(new TBarAccessible(Chart(), index + 1));
    return QAccessible::accessibleInterface(id);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int k = 0; k < childCount(); ++k)
      if (ids_.at(static_cast<std::size_t>(k)) != 0 &&
          QAccessible::accessibleInterface(ids_.at(static_cast<std::size_t>(k))) == child)
        return k;
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    for (int k = 0; k < childCount(); ++k)
      if (QAccessibleInterface* bar = child(k); bar->rect().contains(x, y)) return bar;
    return nullptr;
  }

  // While the chart has the focus, the keyboard's bar holds it.
  QAccessibleInterface* focusChild() const override {
    if (!Chart()->hasFocus() || Chart()->KeyBar() == 0) return nullptr;
    return child(Chart()->KeyBar() - 1);
  }

  // What the chart shows to assistive technology, for comparison after a paint.
  struct TShown {
    QString Title;
    QString Caption;
    std::vector<QString> Names;
    std::vector<QString> Values;
  };
  TShown Current() const {
    TShown shown{Chart()->Title(), Chart()->Caption(), {}, {}};
    for (int bar = 1; bar <= Chart()->Bars(); ++bar) {
      shown.Names.push_back(Chart()->Items.at(static_cast<std::size_t>(bar - 1)).Name.Str());
      shown.Values.push_back(Chart()->CalloutValueText(bar));
    }
    return shown;
  }
  TShown Announced;

 private:
  mutable std::array<QAccessible::Id, kBarRecords> ids_{};
};

QAccessibleInterface* OstrelFactory(const QString&, QObject* object) {
  if (auto* chart = qobject_cast<TOstrel*>(object)) return new TOstrelAccessible(chart);
  return nullptr;
}

TAccessibleEventSink gSink = nullptr;

void Send(QAccessibleEvent* event) {
  if (gSink != nullptr)
    gSink(event);
  else
    QAccessible::updateAccessibility(event);
}

// The chart's interface, or nullptr while nothing listens (then no event is built).
TOstrelAccessible* Listening(TOstrel* Chart) {
  if (gSink == nullptr && !QAccessible::isActive()) return nullptr;
  return dynamic_cast<TOstrelAccessible*>(QAccessible::queryAccessibleInterface(Chart));
}

void SendSelected(TOstrelAccessible* chart, int Bar) {
  QAccessibleInterface* bar = chart->child(Bar - 1);
  if (bar == nullptr) return;
  QAccessible::State changed;
  changed.selected = true;
  QAccessibleStateChangeEvent event(bar, changed);
  Send(&event);
}

}  // namespace

void SetOstrelAccessibleEventSink(TAccessibleEventSink Sink) { gSink = Sink; }

void InstallOstrelAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(OstrelFactory);
    return true;
  }();
  (void)installed;
}

void OstrelAccessibleSelectionChanged(TOstrel* Chart, std::uint8_t Before) {
  TOstrelAccessible* chart = Listening(Chart);
  if (chart == nullptr) return;
  SendSelected(chart, Before);
  SendSelected(chart, Chart->CurrentBar());
  if (QAccessibleInterface* bar = chart->child(Chart->CurrentBar() - 1)) {
    QAccessibleEvent event(bar, QAccessible::Selection);
    Send(&event);
  }
}

void OstrelAccessibleFocusMoved(TOstrel* Chart) {
  TOstrelAccessible* chart = Listening(Chart);
  if (chart == nullptr || !Chart->hasFocus()) return;
  if (QAccessibleInterface* bar = chart->focusChild()) {
    QAccessibleEvent event(bar, QAccessible::Focus);
    Send(&event);
  }
}

void OstrelAccessiblePainted(TOstrel* Chart) {
  TOstrelAccessible* chart = Listening(Chart);
  if (chart == nullptr) return;
  const TOstrelAccessible::TShown now = chart->Current();
  TOstrelAccessible::TShown& before = chart->Announced;
  auto send = [](QAccessibleInterface* iface, QAccessible::Event type) {
    QAccessibleEvent event(iface, type);
    Send(&event);
  };
  if (now.Title != before.Title) send(chart, QAccessible::NameChanged);
  if (now.Caption != before.Caption) send(chart, QAccessible::DescriptionChanged);
  if (now.Names.size() != before.Names.size()) send(chart, QAccessible::ObjectReorder);
  for (std::size_t k = 0; k < now.Names.size(); ++k) {
    QAccessibleInterface* bar = chart->child(static_cast<int>(k));
    const bool known = k < before.Names.size();
    if (!known || now.Names[k] != before.Names[k]) send(bar, QAccessible::NameChanged);
    if (!known || now.Values[k] != before.Values[k]) {
      send(bar, QAccessible::DescriptionChanged);
      QAccessibleValueChangeEvent event(bar, bar->valueInterface()->currentValue());
      Send(&event);
    }
  }
  before = now;
}
