// The peer's bar chart, as the benchmarks that race the window against Qt Charts build
// it: a QChartView at geometry in window, one QBarSet of one value per bar (appended to
// sets, their values to be replaced at each step), a category axis, a value axis from 0
// to 100 and the legend at the right, without animation.
#pragma once

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QValueAxis>
#include <vector>

inline QChartView* MakePeerBarChart(QWidget* window, QRect geometry, std::size_t bars, std::vector<QBarSet*>* sets) {
  auto* chart = new QChart;
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setTitle(QStringLiteral("Phases"));
  auto* barSeries = new QBarSeries;
  for (std::size_t i = 0; i < bars; ++i) {
    auto* set = new QBarSet(QString::number(i + 1));
    set->append(0.0);
    barSeries->append(set);
    sets->push_back(set);
  }
  chart->addSeries(barSeries);
  auto* categories = new QBarCategoryAxis;
  categories->append(QStringLiteral("T"));
  chart->addAxis(categories, Qt::AlignBottom);
  barSeries->attachAxis(categories);
  auto* values = new QValueAxis;
  values->setRange(0, 100);
  values->setTickCount(11);
  chart->addAxis(values, Qt::AlignLeft);
  barSeries->attachAxis(values);
  chart->legend()->setAlignment(Qt::AlignRight);
  auto* view = new QChartView(chart, window);  // the view owns the chart, the window the view
  view->setFrameShape(QFrame::NoFrame);
  view->setGeometry(geometry);
  return view;
}
