// Paint events counted per watched widget, for the benchmarks that wait until every chart
// has painted: the fewest paints of any of them, and the pixels the paint events asked for
// (the areas of their regions, in logical pixels).
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <map>

class TWidgetPaints : public QObject {
 public:
  void Watch(QWidget* widget) {
    widget->installEventFilter(this);
    counts_[widget] = 0;
  }
  // The fewest paints of any watched widget since the last Reset.
  long Fewest() const {
    long fewest = -1;
    for (const auto& [widget, count] : counts_) fewest = fewest < 0 ? count : std::min(fewest, count);
    return fewest;
  }
  double Pixels() const { return pixels_; }
  void Reset() {
    for (auto& entry : counts_) entry.second = 0;
    pixels_ = 0;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      if (auto it = counts_.find(watched); it != counts_.end()) {
        ++it->second;
        for (const QRect& box : static_cast<QPaintEvent*>(event)->region()) pixels_ += double(box.width()) * box.height();
      }
    return false;
  }

 private:
  std::map<QObject*, long> counts_;
  double pixels_ = 0;
};
