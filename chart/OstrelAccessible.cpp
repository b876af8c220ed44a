// The accessible view of a bar chart (OstrelAccessible.h): a QAccessibleWidget for the
// chart and a light interface per bar, created on first use, registered with Qt and
// kept for the chart's life (one per bar the chart has shown).
#include "chart/OstrelAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

// The reader of every chart that has an accessible view, until the chart is destroyed.
QHash<const QObject*, TAccessibleChartReader>& Readers() {
  // Constructed on the first call and kept until the program ends, so readers outlive any single
  // chart; entries leave only through the destroyed connection or UninstallOstrelAccessible.
  static QHash<const QObject*, TAccessibleChartReader> readers;
  return readers;
}

// What Chart shows now; nothing for an object without a reader.
TAccessibleChart Read(const QObject* Chart) {
  const auto it = Readers().constFind(Chart);
  // A chart without a reader, or whose reader tests false, reads as a default TAccessibleChart, so
  // it has no bars, no title and no caption.
  return it != Readers().constEnd() && *it ? (*it)() : TAccessibleChart{};
}

// Bar Bar (1-based) of a chart. Valid while the chart lives and shows that bar.
class TBarAccessible : public QAccessibleInterface, public QAccessibleValueInterface {
 public:
  // chart_ is a QPointer and turns null once the chart is destroyed; every method below checks it
  // before touching the chart.
  TBarAccessible(QWidget* Chart, int Bar) : chart_(Chart), bar_(Bar) {}

  // A bar past the chart's current count, for example bar 10 after Bars drops from 12 to 8, stays
  // registered but reports invalid until the count grows again.
  bool isValid() const override { return chart_ && bar_ <= static_cast<int>(Read(chart_).Bars.size()); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return chart_ ? chart_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(chart_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  void setText(QAccessible::Text, const QString&) override {}

  // The facts are read once, so the Shows check and the returned text come from the same snapshot.
  // Description and Value both give the bar's value text.
  QString text(QAccessible::Text t) const override {
    const TAccessibleChart facts = Facts();
    if (!Shows(facts)) return {};
    switch (t) {
      case QAccessible::Name:
        return Bar(facts).Name;
      case QAccessible::Description:
      case QAccessible::Value:
        return Bar(facts).ValueText;
      default:
        return {};
    }
  }

  // A bar that is not shown gets only the invalid flag. Focused needs both the chart's focus and
  // the keyboard marker on this bar, and selected needs a selectable chart.
  QAccessible::State state() const override {
    QAccessible::State s;
    const TAccessibleChart facts = Facts();
    if (!Shows(facts)) {
      s.invalid = true;
      return s;
    }
    s.invisible = !facts.Shown;
    s.offscreen = !facts.Shown;
    s.focusable = true;
    s.focused = chart_->hasFocus() && facts.KeyBar == bar_;
    s.selectable = facts.Selectable;
    s.selected = facts.Selectable && facts.Selected == bar_;
    return s;
  }

  // The bar's box in screen pixels; empty while the chart shows no bars.
  QRect rect() const override {
    const TAccessibleChart facts = Facts();
    if (!Shows(facts)) return {};
    // Box is in the chart's client pixels. An empty box, as before the first paint, stays empty
    // rather than being mapped to a point on the screen.
    const QRect box = Bar(facts).Box;
    if (box.isEmpty()) return {};
    return QRect(chart_->mapToGlobal(box.topLeft()), box.size());
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // Only the value interface is offered, and valueInterface() in OstrelAccessiblePainted relies
    // on it.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return nullptr;
  }

  // The value as a number in chart units; read-only.
  QVariant currentValue() const override {
    const TAccessibleChart facts = Facts();
    return Shows(facts) ? QVariant(Bar(facts).Value) : QVariant();
  }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return chart_ ? QVariant(Facts().Maximum) : QVariant(); }
  QVariant minimumValue() const override { return QVariant(0.0); }
  QVariant minimumStepSize() const override { return QVariant(0.0); }

 private:
  // Without a live chart the facts are the default ones, with no bars, so Shows is false.
  TAccessibleChart Facts() const { return chart_ ? Read(chart_) : TAccessibleChart{}; }
  bool Shows(const TAccessibleChart& facts) const {
    return chart_ && bar_ <= static_cast<int>(facts.Bars.size());
  }
  const TAccessibleBar& Bar(const TAccessibleChart& facts) const {
    // .at throws for a bar past the facts' list, so every caller checks Shows first.
    return facts.Bars.at(static_cast<std::size_t>(bar_ - 1));
  }

  QPointer<QWidget> chart_;
  int bar_;
};

class TOstrelAccessible : public QAccessibleWidget {
 public:
  // Announced starts as what the chart shows at creation, so the first paint announces only what
  // changed since then.
  explicit TOstrelAccessible(QWidget* Chart) : QAccessibleWidget(Chart, QAccessible::Chart) { Announced = Current(); }
  ~TOstrelAccessible() override {
    // Slots still 0 were never registered and are skipped.
    for (QAccessible::Id id : ids_)
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
  }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return Read(widget()).Title;
      case QAccessible::Description:
        return Read(widget()).Caption;
      default:
        return QAccessibleWidget::text(t);
    }
  }

  int childCount() const override { return static_cast<int>(Read(widget()).Bars.size()); }

  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // Interfaces are made lazily. child(5) on an empty ids_ grows it to six zeros and then
    // registers bar 6 only.
    if (static_cast<std::size_t>(index) >= ids_.size()) ids_.resize(static_cast<std::size_t>(index) + 1, 0);
    QAccessible::Id& id = ids_.at(static_cast<std::size_t>(index));
    if (id == 0) id = QAccessible::registerAccessibleInterface(new TBarAccessible(widget(), index + 1));
    return QAccessible::accessibleInterface(id);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    // Only slots both registered and within the current count are searched, so the interface of a
    // bar no longer shown gives -1.
    const int count = std::min(childCount(), static_cast<int>(ids_.size()));
    for (int k = 0; k < count; ++k)
      if (ids_.at(static_cast<std::size_t>(k)) != 0 &&
          QAccessible::accessibleInterface(ids_.at(static_cast<std::size_t>(k))) == child)
        return k;
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    // Asking each child creates an interface for every shown bar. x and y are screen pixels, as
    // rect() is.
    for (int k = 0; k < childCount(); ++k)
      if (QAccessibleInterface* bar = child(k); bar->rect().contains(x, y)) return bar;
    return nullptr;
  }

  // While the chart has the focus, the keyboard's bar holds it.
  QAccessibleInterface* focusChild() const override {
    const int keyBar = Read(widget()).KeyBar;
    // A KeyBar of 0 means the chart has no bars, so nothing holds the focus.
    if (!widget()->hasFocus() || keyBar == 0) return nullptr;
    return child(keyBar - 1);
  }

  // What the chart shows to assistive technology, for comparison after a paint.
  struct TShown {
    QString Title;
    QString Caption;
    std::vector<QString> Names;
    std::vector<QString> Values;
  };
  TShown Current() const {
    const TAccessibleChart facts = Read(widget());
    TShown shown{facts.Title, facts.Caption, {}, {}};
    for (const TAccessibleBar& bar : facts.Bars) {
      shown.Names.push_back(bar.Name);
      shown.Values.push_back(bar.ValueText);
    }
    return shown;
  }
  TShown Announced;

 private:
  // Slot k holds the id of bar k + 1, and 0 while that bar has no registered interface.
  mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* OstrelFactory(const QString&, QObject* object) {
  // The class name is ignored. Only widgets with an installed reader get this interface, so other
  // widgets are left to Qt's other factories.
  if (auto* chart = qobject_cast<QWidget*>(object); chart && Readers().contains(chart))
    return new TOstrelAccessible(chart);
  return nullptr;
}

// When set, events go to this sink instead of Qt, so they can be caught without an active
// assistive client.
TAccessibleEventSink gSink = nullptr;

void Send(QAccessibleEvent* event) {
  if (gSink != nullptr)
    gSink(event);
  else
    QAccessible::updateAccessibility(event);
}

// The chart's interface, or nullptr while nothing listens (then no event is built).
TOstrelAccessible* Listening(QWidget* Chart) {
  if (gSink == nullptr && !QAccessible::isActive()) return nullptr;
  // Null when the chart's interface is not a TOstrelAccessible, for example a chart without a
  // reader.
  return dynamic_cast<TOstrelAccessible*>(QAccessible::queryAccessibleInterface(Chart));
}

void SendSelected(TOstrelAccessible* chart, int Bar) {
  // Bar 0 (none) asks for child(-1), which is nullptr, so no event is sent for it.
  QAccessibleInterface* bar = chart->child(Bar - 1);
  if (bar == nullptr) return;
  QAccessible::State changed;
  changed.selected = true;
  QAccessibleStateChangeEvent event(bar, changed);
  Send(&event);
}

}  // namespace

void SetOstrelAccessibleEventSink(TAccessibleEventSink Sink) { gSink = Sink; }

void InstallOstrelAccessible(QWidget* Chart, TAccessibleChartReader Read) {
  // The static's initialiser runs once, so the factory is installed once however many charts
  // install.
  static const bool installed = [] {
    QAccessible::installFactory(OstrelFactory);
    return true;
  }();
  (void)installed;
  // A second install for the same chart replaces its reader.
  Readers().insert(Chart, std::move(Read));
  QObject::connect(Chart, &QObject::destroyed, [](QObject* chart) { Readers().remove(chart); });
}

// Interfaces already made stay registered and then read empty facts.
void UninstallOstrelAccessible(QWidget* Chart) { Readers().remove(Chart); }

// With Before 3 and a new selection of 5: selected-state changes are sent for bars 3 and 5, then a
// Selection event for bar 5.
void OstrelAccessibleSelectionChanged(QWidget* Chart, std::uint8_t Before) {
  TOstrelAccessible* chart = Listening(Chart);
  if (chart == nullptr) return;
  const int selected = Read(Chart).Selected;
  SendSelected(chart, Before);
  SendSelected(chart, selected);
  if (QAccessibleInterface* bar = chart->child(selected - 1)) {
    QAccessibleEvent event(bar, QAccessible::Selection);
    Send(&event);
  }
}

void OstrelAccessibleFocusMoved(QWidget* Chart) {
  TOstrelAccessible* chart = Listening(Chart);
  // Focus events go out only while the chart really holds the focus.
  if (chart == nullptr || !Chart->hasFocus()) return;
  if (QAccessibleInterface* bar = chart->focusChild()) {
    QAccessibleEvent event(bar, QAccessible::Focus);
    Send(&event);
  }
}

// The shown state is compared with Announced. Going from 12 to 14 bars, for example, sends
// ObjectReorder, and bars 13 and 14, being unknown, get name, description and value events.
void OstrelAccessiblePainted(QWidget* Chart) {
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
      // valueInterface() is never null here, because interface_cast always answers ValueInterface.
      QAccessibleValueChangeEvent event(bar, bar->valueInterface()->currentValue());
      Send(&event);
    }
  }
  // Storing the new state means the next paint announces only later changes.
  before = now;
}
