// A series for the overview chart's tests: 20 states from 1000 to 1950 °C, four curves
// in colours of their own that sum to 100 % at every state, with absences:
//   Liquid (red)    40 - s
//   Spinel (blue)   20 + s, and 60 + s where Quartz is absent
//   Olivine (lime)  only at state 10 (10 %): an isolated presence
//   Quartz (yellow) 40, 30 at state 10, absent at states 5 and 6
// Descending: the same states listed from the hottest down (state k at 1950 - 50 k).
#pragma once

#include "chart/Overview.h"

#include <QImage>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

inline constexpr int kStates = 20;
inline const TColor kCurveColors[] = {clRed, clBlue, clLime, clYellow};

// Share of curve c at state s of the ascending series (NaN: absent).
inline double FixtureShare(int c, int s) {
  const double absent = std::numeric_limits<double>::quiet_NaN();
  const bool quartz = s != 5 && s != 6;
  switch (c) {
    case 0:
      return 40 - s;
    case 1:
      return quartz ? 20 + s : 60 + s;
    case 2:
      return s == 10 ? 10 : absent;
    default:
      return !quartz ? absent : s == 10 ? 30 : 40;
  }
}

inline std::vector<TOverviewCurve> FixtureCurves(bool Descending, double Scale = 1) {
  const char* names[] = {"Liquid", "Spinel", "Olivine", "Quartz"};
  std::vector<TOverviewCurve> curves;
  for (int c = 0; c < 4; ++c) {
    TOverviewCurve curve{QString::fromLatin1(names[c]), kCurveColors[c], {}};
    for (int k = 0; k < kStates; ++k) curve.Values.push_back(Scale * FixtureShare(c, Descending ? kStates - 1 - k : k));
    curves.push_back(curve);
  }
  return curves;
}

inline std::vector<double> FixtureTemperatures(bool Descending) {
  std::vector<double> t;
  for (int k = 0; k < kStates; ++k) t.push_back(Descending ? 1950 - 50 * k : 1000 + 50 * k);
  return t;
}

inline std::unique_ptr<TOverview> MakeOverview(int W = 640, int H = 320, bool Descending = false) {
  auto chart = std::make_unique<TOverview>();
  chart->resize(W, H);
  chart->SetSeries(FixtureTemperatures(Descending), FixtureCurves(Descending));
  chart->SetUnitText(QStringLiteral("mol %"));
  chart->SetAxisTitle(QStringLiteral("Temperature, °C"));
  return chart;
}

// The colours of a column of the plot, top to bottom (rows Plot.Top ... Plot.Bottom - 1).
inline std::vector<QRgb> Column(const QImage& picture, const TRect& plot, int x) {
  std::vector<QRgb> column;
  for (int y = plot.Top; y < plot.Bottom; ++y) column.push_back(picture.pixel(x, y) | 0xFF000000u);
  return column;
}

inline int CountOf(const std::vector<QRgb>& pixels, QRgb rgb) {
  int n = 0;
  for (QRgb p : pixels) n += (p | 0xFF000000u) == (rgb | 0xFF000000u);
  return n;
}
