// The accessible view of TOstrel: what screen readers and other assistive technology
// see of a chart. The chart is one object of role Chart, its title as name and its
// caption as description, with one child per bar shown (role ListItem): the bar's name
// as name, the call-out's value text as description and Value text, the bar's value as
// a number (minimum 0, maximum UpperLimit), the states selectable and selected (the
// current bar, with DownBar on), focusable and focused (the keyboard's bar while the
// chart has the focus), and the bar's box on screen. Everything is read from the chart
// when asked for, through the same geometry and texts as the paint and the call-out.
#pragma once

#include <cstdint>

class QAccessibleEvent;
class TOstrel;

// Registers the chart's interface factory with Qt; the chart's constructor calls it, and
// every call after the first does nothing.
void InstallOstrelAccessible();

// The chart tells assistive technology about a change (nothing happens while no
// assistive technology is listening):
// - the current bar changed from Before (selection events for the old and new bar);
void OstrelAccessibleSelectionChanged(TOstrel* Chart, std::uint8_t Before);
// - the keyboard marker moved (a focus event for the marked bar while focused);
void OstrelAccessibleFocusMoved(TOstrel* Chart);
// - a paint ended: title, caption, bar count, names and value texts are compared with
//   what was last announced, and what differs is announced (name, description and
//   value changes, a reorder when the number of bars changed). Records are refilled in
//   place without a setter, so the paint is where the chart sees them change.
void OstrelAccessiblePainted(TOstrel* Chart);

// Where the chart's events go: to Qt (QAccessible::updateAccessibility) while assistive
// technology listens, and nowhere otherwise. A sink, once set, receives every event
// instead, listening or not: for tests, which run where no assistive technology can
// listen. nullptr restores the default.
using TAccessibleEventSink = void (*)(QAccessibleEvent* Event);
void SetOstrelAccessibleEventSink(TAccessibleEventSink Sink);
