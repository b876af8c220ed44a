// The chart's layout invariants, in one place for the tests and the fuzzer. Each check
// returns an error text naming the broken rule and the values, or an empty text when
// all hold. Header-only; needs chart/Ostrel.h and the standard library alone.
//
// For every control size and either legend setting:
//   PlotLeft >= 50, PlotTop >= 50, |PlotHeight - PlotWidth * sqrt(3)/2| <= 0.5,
//   0 <= LegendWidth <= 250, LegendWidth 0 without legend;
// and after a paint that ran to its end, Painted.
#pragma once

#include "chart/Ostrel.h"

#include <cmath>
#include <string>

// The layout values of a control Width x Height with the given legend setting.
inline std::string LayoutInvariantError(const TLayout& layout, int Width, int Height, bool Legend) {
  const char* broken = nullptr;
  const long double k = std::sqrt(3.0L) / 2.0L;
  if (layout.PlotLeft < 50) broken = "PlotLeft < 50";
  else if (layout.PlotTop < 50) broken = "PlotTop < 50";
  else if (std::fabs(static_cast<long double>(layout.PlotHeight) - layout.PlotWidth * k) > 0.5L)
    broken = "|PlotHeight - PlotWidth * sqrt(3)/2| > 0.5";
  else if (layout.LegendWidth < 0) broken = "LegendWidth < 0";
  else if (layout.LegendWidth > 250) broken = "LegendWidth > 250";
  else if (!Legend && layout.LegendWidth != 0) broken = "LegendWidth not 0 without legend";
  if (!broken) return {};
  return std::string(broken) + " (size " + std::to_string(Width) + "x" + std::to_string(Height) +
         ", Legend " + std::to_string(Legend) + ", PlotLeft " + std::to_string(layout.PlotLeft) + ", PlotTop " +
         std::to_string(layout.PlotTop) + ", PlotWidth " + std::to_string(layout.PlotWidth) + ", PlotHeight " +
         std::to_string(layout.PlotHeight) + ", LegendWidth " + std::to_string(layout.LegendWidth) + ")";
}

// A chart after a paint: Painted, and its layout values.
inline std::string ChartInvariantError(const TOstrel& chart) {
  if (!chart.Painted) {
    return "Painted is false after a paint (size " + std::to_string(chart.Width()) + "x" +
           std::to_string(chart.Height()) + ")";
  }
  const TLayout layout{chart.LegendWidth, chart.PlotWidth, chart.PlotHeight, chart.PlotLeft, chart.PlotTop};
  return LayoutInvariantError(layout, chart.Width(), chart.Height(), chart.Legend());
}
