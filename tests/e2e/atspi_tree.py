#!/usr/bin/python3
"""Walks the running viewer's accessibility tree over AT-SPI and checks it against the
data set the viewer shows: both charts with their titles, every bar with its name, value
text and value, the selection after a click on a bar and after the keys Tab, Right and
Space. Prints the upper chart as a screen reader reads it.

    atspi_tree.py <data set JSON> <viewer pid>

Exit status 0 when all holds, 1 with a message otherwise."""
import json
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

data = json.load(open(sys.argv[1], encoding="utf-8"))
pid = int(sys.argv[2])
phases = data["phases"]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def fresh(obj):
    obj.clear_cache()
    return obj


def children(obj):
    fresh(obj)
    return [obj.get_child_at_index(i) for i in range(obj.get_child_count())]


def states(obj):
    s = fresh(obj).get_state_set()
    return {name for name, st in (("selected", Atspi.StateType.SELECTED), ("selectable", Atspi.StateType.SELECTABLE),
                                  ("focused", Atspi.StateType.FOCUSED), ("focusable", Atspi.StateType.FOCUSABLE))
            if s.contains(st)}


def walk(obj):
    yield obj
    for child in children(obj):
        if child is not None:
            yield from walk(child)


def until(what, check, seconds=10.0):
    """Polls check() until it gives something true; fails naming what after seconds."""
    end = time.monotonic() + seconds
    while True:
        result = check()
        if result:
            return result
        if time.monotonic() > end:
            fail(what)
        time.sleep(0.1)


def viewer_app():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def charts(app):
    """The two charts, upper first (by their top edge on screen)."""
    found = [o for o in walk(app) if o.get_role() == Atspi.Role.CHART]
    if len(found) != 2:
        return None
    return sorted(found, key=lambda c: c.get_extents(Atspi.CoordType.SCREEN).y)


def bar_line(bar):
    value = Atspi.Value.get_current_value(bar)
    return "  %s: %r, value %r (%s), %s" % (bar.get_role_name(), bar.get_name(), bar.get_description(),
                                           repr(value), ", ".join(sorted(states(bar))) or "-")


def dump(chart):
    fresh(chart)
    lines = ["%s: %r, description %r, %s" % (chart.get_role_name(), chart.get_name(), chart.get_description(),
                                              ", ".join(sorted(states(chart))) or "-")]
    lines += [bar_line(bar) for bar in children(chart)]
    return "\n".join(lines)


def check_bars(chart, rows, selected, what):
    """The chart's bars are rows (name, mol share) in order; only bar `selected` (1-based,
    0: none) is selected. Returns a message for the first difference, or None."""
    bars = children(chart)
    if len(bars) != len(rows):
        return "%s: %d bars, expected %d" % (what, len(bars), len(rows))
    for i, (bar, row) in enumerate(zip(bars, rows), start=1):
        fresh(bar)
        text = "%.2f" % row["mol"]
        if bar.get_name() != row["name"]:
            return "%s bar %d: name %r, expected %r" % (what, i, bar.get_name(), row["name"])
        if bar.get_description() != text:
            return "%s bar %d: value text %r, expected %r" % (what, i, bar.get_description(), text)
        if abs(Atspi.Value.get_current_value(bar) - row["mol"]) > 1e-4:
            return "%s bar %d: value %r, expected %r" % (what, i, Atspi.Value.get_current_value(bar), row["mol"])
        if ("selected" in states(bar)) != (i == selected):
            return "%s bar %d: selected is %s" % (what, i, "selected" in states(bar))
    return None


def check_window(upper, lower, phase):
    """Upper chart: every phase, `phase` selected; lower chart: that phase's components."""
    problem = check_bars(upper, phases, phase, "upper chart")
    if problem:
        return problem
    # The lower chart's title ends with the phase's name.
    name = phases[phase - 1]["name"]
    if not fresh(lower).get_name().endswith(" " + name):
        return "lower chart named %r, not after %r" % (lower.get_name(), name)
    return check_bars(lower, phases[phase - 1]["components"], 0, "lower chart")


def settled(upper, lower, phase, what):
    last = []

    def probe():
        last[:] = [check_window(upper, lower, phase)]
        return last[0] is None

    end = time.monotonic() + 10
    while not probe():
        if time.monotonic() > end:
            fail("%s: %s" % (what, last[0]))
        time.sleep(0.1)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


app = until("the viewer does not appear on the AT-SPI bus", viewer_app, 30)
upper, lower = until("the viewer's tree does not hold two charts", lambda: charts(app), 30)

if fresh(upper).get_name() != data["title"]:
    fail("upper chart named %r, expected %r" % (upper.get_name(), data["title"]))
for chart in (upper, lower):
    if "focusable" not in states(chart):
        fail("%r is not focusable" % chart.get_name())
if any("selectable" in states(bar) for bar in children(lower)):
    fail("the lower chart's bars are selectable")
settled(upper, lower, 1, "at start")
print("At start, the upper chart:")
print(dump(upper))

# A click at the centre of bar 3 as the tree gives it.
box = children(upper)[2].get_extents(Atspi.CoordType.SCREEN)
xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")
settled(upper, lower, 3, "after a click on bar 3")
print("After a click on bar 3: bar 3 selected, the lower chart shows %r" % phases[2]["name"])

# Tab to the upper chart: the keyboard's bar starts on the selected one.
for _ in range(12):
    if "focused" in states(upper):
        break
    xdotool("key", "Tab")
    time.sleep(0.3)
else:
    fail("Tab never reached the upper chart")
until("the focused bar is not bar 3 after Tab", lambda: "focused" in states(children(upper)[2]))
xdotool("key", "Right")
until("Right does not move the focus to bar 4", lambda: "focused" in states(children(upper)[3]))
xdotool("key", "space")
settled(upper, lower, 4, "after Right and Space")
print("After Tab, Right, Space: bar 4 focused and selected, the lower chart shows %r" % phases[3]["name"])
print(dump(upper))
print("PASS: atspi")
