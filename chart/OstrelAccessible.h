// The accessible view of a bar chart: what screen readers and other assistive
// technology see of it. The chart is one object of role Chart, its title as name and its
// caption as description, with one child per bar shown (role ListItem): the bar's name
// as name, the call-out's value text as description and Value text, the bar's value as
// a number (minimum 0, maximum the value at the plot's top), the states selectable and
// selected (the current bar, while a press selects), focusable and focused (the
// keyboard's bar while the chart has the focus), and the bar's box on screen.
//
// The view knows no chart class: a chart hands it a reader when it is built, and
// everything is read through it when asked for, so that the view shows the same
// geometry and texts as the chart's paint and call-out.
#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QAccessibleEvent;
class QWidget;

// One bar as assistive technology reads it.
struct TAccessibleBar {
  QString Name;       // the bar's name
  QString ValueText;  // the call-out's text after the name
  double Value = 0;   // in chart units
  QRect Box;          // in the chart's client pixels; empty while the chart shows no bars
};

// What a chart shows, as it stands when read.
struct TAccessibleChart {
  QString Title;
  QString Caption;
  bool Shown = false;       // visible, painted, and wide enough to show its bars
  bool Selectable = false;  // whether a press on a bar selects it
  int Selected = 0;         // the selected bar, 1-based; 0: none
  int KeyBar = 0;           // the keyboard's bar, 1-based; 0: none
  double Maximum = 0;       // the value at the plot's top, in chart units
  std::vector<TAccessibleBar> Bars;  // the bars shown, bar n (1-based) at n - 1
};

// Reads a chart's state afresh; called whenever assistive technology asks.
using TAccessibleChartReader = std::function<TAccessibleChart()>;

// Gives Chart its accessible view, read through Read for as long as the chart lives.
// The chart's constructor calls it; the interface factory is registered with Qt on the
// first call.
void InstallOstrelAccessible(QWidget* Chart, TAccessibleChartReader Read);
// Forgets Chart's reader: the chart calls it first thing in its destructor, so that
// nothing reads a chart whose own members are gone while its base classes are still
// being destroyed (the view then reads an empty chart).
void UninstallOstrelAccessible(QWidget* Chart);

// The chart tells assistive technology about a change (nothing happens while no
// assistive technology is listening):
// - the selected bar changed from Before (selection events for the old and new bar);
void OstrelAccessibleSelectionChanged(QWidget* Chart, std::uint8_t Before);
// - the keyboard's bar moved (a focus event for that bar while focused);
void OstrelAccessibleFocusMoved(QWidget* Chart);
// - a paint ended: title, caption, bar count, names and value texts are compared with
//   what was last announced, and what differs is announced (name, description and
//   value changes, a reorder when the number of bars changed). Records are refilled in
//   place without a setter, so the paint is where the chart sees them change.
void OstrelAccessiblePainted(QWidget* Chart);

// Where the chart's events go: to Qt (QAccessible::updateAccessibility) while assistive
// technology listens, and nowhere otherwise. A sink, once set, receives every event
// instead, listening or not: for tests, which run where no assistive technology can
// listen. nullptr restores the default.
using TAccessibleEventSink = void (*)(QAccessibleEvent* Event);
void SetOstrelAccessibleEventSink(TAccessibleEventSink Sink);
