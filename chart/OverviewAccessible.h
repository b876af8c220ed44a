// The accessible view of TOverview: what screen readers and other assistive technology
// see of it. The chart is a slider (role Slider) whose value is the shown state's
// temperature in °C, from the series' lowest to its highest, in steps of the smallest
// spacing of two neighbouring temperatures; its name is the widget's accessibleName
// (the owner sets it), its description the axis title. Setting its value moves the
// cursor to the nearest state as the user would (OnShownChange fires). It has one child
// per curve (role ListItem): the curve's name as name, its share at the shown state as
// value and description ("name: share unit" as the call-out writes it, "—" when
// absent), the share as a number (0 ... 100), selected when it is the selected curve.
#pragma once

class QAccessibleEvent;
class TOverview;

// Registers the chart's interface factory with Qt; whoever shows the chart calls it
// before (the viewer's window does), and every call after the first does nothing.
void InstallOverviewAccessible();

// The chart tells assistive technology about a change (nothing happens while no
// assistive technology is listening):
// - the shown state moved: a value change of the chart, and of every curve's share;
void OverviewAccessibleShownChanged(TOverview* Chart);
// - the series or the unit changed: the children are reordered, the values changed.
void OverviewAccessibleDataChanged(TOverview* Chart);

// Where the chart's events go: to Qt while assistive technology listens, nowhere
// otherwise; a sink, once set, receives every event instead (for tests). nullptr
// restores the default.
using TOverviewEventSink = void (*)(QAccessibleEvent* Event);
void SetOverviewAccessibleEventSink(TOverviewEventSink Sink);
