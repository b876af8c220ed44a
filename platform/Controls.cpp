// The alignment engine, bounds and tab order of any widget, and the guard around handlers.
#include "platform/Controls.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// Align and TabOrder are kept as dynamic Qt properties, so any QWidget can carry them. A widget
// that never had one set reads as alNone or -1.
const char* const kAlignProperty = "TAlign";
const char* const kTabOrderProperty = "TTabOrder";

// dynamic_cast yields nullptr for a widget that is not an alignment host, so every caller tests
// the result before using it.
TAlignHost* AsHost(QWidget* widget) { return dynamic_cast<TAlignHost*>(widget); }

// The direct child widgets of parent that are not windows of their own.
std::vector<QWidget*> ChildWidgets(const QWidget* parent) {
  std::vector<QWidget*> result;
  for (QObject* child : parent->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    // Children that are windows of their own are left out, so they take no part in alignment or
    // the tab chain.
    if (widget && !widget->isWindow()) result.push_back(widget);
  }
  return result;
}

}  // namespace

TAlign ControlAlign(const QWidget* control) {
  const QVariant v = control->property(kAlignProperty);
  return v.isValid() ? static_cast<TAlign>(v.toInt()) : alNone;
}

void SetControlAlign(QWidget* control, TAlign align) {
  // Returning when nothing changes spares the parent a needless realignment.
  if (ControlAlign(control) == align) return;
  control->setProperty(kAlignProperty, static_cast<int>(align));
  if (TAlignHost* parent = control->parentWidget() ? AsHost(control->parentWidget()) : nullptr)
    parent->AlignControls();
}

int ControlTabOrder(const QWidget* control) {
  const QVariant v = control->property(kTabOrderProperty);
  return v.isValid() ? v.toInt() : -1;
}

void SetControlTabOrder(QWidget* control, int tabOrder) { control->setProperty(kTabOrderProperty, tabOrder); }

QRect ControlBounds(const QWidget* control) {
  QRect r = control->geometry();
  if (control->isWindow()) return r;
  // geometry() is in the parent widget's coordinates, and subtracting ClientOrigin turns it into
  // client-area coordinates. For example, x 12 in a host with origin (2, 2) gives Left 10.
  if (TAlignHost* parent = AsHost(control->parentWidget())) r.translate(-parent->ClientOrigin());
  return r;
}

void SetControlBounds(QWidget* control, int left, int top, int width, int height) {
  QPoint origin;
  TAlignHost* parent = control->isWindow() ? nullptr : AsHost(control->parentWidget());
  if (parent) origin = parent->ClientOrigin();
  // This adds the origin back, the inverse of ControlBounds, so Left 10 becomes geometry x 12
  // again.
  control->setGeometry(left + origin.x(), top + origin.y(), std::max(0, width), std::max(0, height));
  // The control first places its own children for its new size.
  if (TAlignHost* self = AsHost(control)) self->AlignControls();
  // An unaligned child's bounds never affect its siblings, so the parent realigns only for an
  // aligned one.
  if (parent && ControlAlign(control) != alNone) parent->AlignControls();
}

void ReportHandlerFailure(const char* what) {
  if (what != nullptr)
    qWarning("event handler failed: %s", what);
  else
    qWarning("event handler failed");
}

void FireNotify(const TNotifyEvent& handler, TObject* sender) {
  if (handler) Guarded([&] { handler(sender); });
}

void ApplyTabOrder(QWidget* root) {
  std::vector<QWidget*> chain;
  auto collect = [&chain](auto&& self, QWidget* parent) -> void {
    std::vector<QWidget*> children = ChildWidgets(parent);
    // Controls with a TabOrder first, by TabOrder; the rest keep their creation order.
    std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
      const int ta = ControlTabOrder(a), tb = ControlTabOrder(b);
      // When exactly one of the two has a TabOrder, that one comes first. Two unset values compare
      // -1 < -1 as false, so stable_sort keeps their creation order. For example, orders 2, unset,
      // 0 sort to 0, 2, unset.
      if ((ta < 0) != (tb < 0)) return tb < 0;
      return ta < tb;
    });
    for (QWidget* child : children) {
      // The search descends only through widgets that take no focus themselves.
      if (child->focusPolicy() != Qt::NoFocus)
        chain.push_back(child);  // a compound widget (spin edit) takes the focus as a whole
      else
        self(self, child);
    }
  };
  collect(collect, root);
  // Each consecutive pair is linked, so a chain of fewer than two widgets sets nothing.
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// ---------------------------------------------------------------------------
// TAlignHost

QRect TAlignHost::AlignRect() const { return host_->rect(); }

void TAlignHost::AlignControls() {
  QWidget* host = HostWidget();
  // Placing a child can lead back here through SetControlBounds; this flag ends that re-entry.
  if (aligning_) return;
  // While the window is loading, every host in it skips alignment.
  if (const TAlignHost* window = AsHost(host->window()); window && window->Loading()) return;
  aligning_ = true;

  std::vector<QWidget*> aligned;
  for (QWidget* child : ChildWidgets(host))
    if (!child->isHidden() && ControlAlign(child) != alNone) aligned.push_back(child);

  QRect area = AlignRect();  // shrinks as children take their strips
  auto place = [](QWidget* child, int left, int top, int width, int height) {
    const QRect r(left, top, std::max(0, width), std::max(0, height));
    // Comparing first avoids a resize when nothing moved. Child hosts still realign, since their
    // own children may have changed.
    if (child->geometry() != r) child->setGeometry(r);
    if (TAlignHost* childHost = AsHost(child)) childHost->AlignControls();
  };
  auto ofKind = [&aligned](TAlign kind, auto less) {
    std::vector<QWidget*> list;
    for (QWidget* child : aligned)
      if (ControlAlign(child) == kind) list.push_back(child);
    std::stable_sort(list.begin(), list.end(), less);
    return list;
  };

  // Worked example: in a 100x80 host, an alTop child of height 20 gets (0, 0, 100, 20), and the
  // area then starts at row 20. An alBottom child of height 10 then goes to row 70, leaving rows
  // 20 to 69.
  for (QWidget* c : ofKind(alTop, [](QWidget* a, QWidget* b) { return a->y() < b->y(); })) {
    const int h = c->height();
    place(c, area.left(), area.top(), area.width(), h);
    area.setTop(area.top() + h);
  }
  // Children are sorted by bottom edge, lowest first, so the lowest one is stacked against the
  // bottom.
  for (QWidget* c : ofKind(alBottom, [](QWidget* a, QWidget* b) {
         return a->y() + a->height() > b->y() + b->height();
       })) {
    const int h = c->height();
    place(c, area.left(), area.top() + area.height() - h, area.width(), h);
    area.setHeight(area.height() - h);
  }
  for (QWidget* c : ofKind(alLeft, [](QWidget* a, QWidget* b) { return a->x() < b->x(); })) {
    const int w = c->width();
    place(c, area.left(), area.top(), w, area.height());
    area.setLeft(area.left() + w);
  }
  for (QWidget* c : ofKind(alRight, [](QWidget* a, QWidget* b) {
         return a->x() + a->width() > b->x() + b->width();
       })) {
    const int w = c->width();
    place(c, area.left() + area.width() - w, area.top(), w, area.height());
    area.setWidth(area.width() - w);
  }
  // The comparator keeps creation order, and each alClient child gets the whole remaining area, on
  // top of the others.
  for (QWidget* c : ofKind(alClient, [](QWidget*, QWidget*) { return false; }))
    place(c, area.left(), area.top(), area.width(), area.height());

  aligning_ = false;
}
