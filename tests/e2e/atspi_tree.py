#!/usr/bin/python3
"""Walks the running viewer's accessibility tree over AT-SPI and checks what a screen
reader hears, in one of three sessions:

    atspi_tree.py bars <data set JSON> <viewer pid>
        the compiled-in data set: both charts with their titles, every bar with its
        name, value text and value, the selection after a click on a bar and after the
        keys Tab, Right and Space; prints the upper chart as a screen reader reads it;
    atspi_tree.py overview <viewer pid>
        atspi-series.csv at 1100 °C in Russian: the overview (a slider) with the shown
        temperature as value and each phase's share as its children's values; its value
        set over AT-SPI, then Right pressed on it: the values, the value-changed events
        and the upper chart's bars follow;
    atspi_tree.py compare <other file's name> <viewer pid>
        the same series at 1100 °C in English, compared with atspi-other.csv: with the
        reference marks ticked, each bar's value text names the other file's value, or
        says the phase is not in it; at 1200 °C the compared state follows.

Exit status 0 when all holds, 1 with a message otherwise."""
import json
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

mode = sys.argv[1]
pid = int(sys.argv[-1])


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


def pump():
    """Delivers the events the bus has sent so far to their listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def until(what, check, seconds=10.0):
    """Polls check() until it gives something true; fails naming what after seconds."""
    end = time.monotonic() + seconds
    while True:
        pump()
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


def check_window(upper, lower, phases, phase):
    """Upper chart: every phase, `phase` selected; lower chart: that phase's components."""
    problem = check_bars(upper, phases, phase, "upper chart")
    if problem:
        return problem
    # The lower chart's title ends with the phase's name.
    name = phases[phase - 1]["name"]
    if not fresh(lower).get_name().endswith(" " + name):
        return "lower chart named %r, not after %r" % (lower.get_name(), name)
    return check_bars(lower, phases[phase - 1]["components"], 0, "lower chart")


def settle(what, probe):
    """Waits until probe() gives no message; fails with its last one after 10 s."""
    end = time.monotonic() + 10
    while True:
        pump()
        problem = probe()
        if problem is None:
            return
        if time.monotonic() > end:
            fail("%s: %s" % (what, problem))
        time.sleep(0.1)


def settled(upper, lower, phases, phase, what):
    settle(what, lambda: check_window(upper, lower, phases, phase))


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def click(obj):
    """A left click at the centre of obj as the tree places it on screen."""
    box = obj.get_extents(Atspi.CoordType.SCREEN)
    xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")


def bars_session(data):
    """The compiled-in data set: the bar charts, by mouse and keyboard."""
    phases = data["phases"]
    app = until("the viewer does not appear on the AT-SPI bus", viewer_app, 30)
    upper, lower = until("the viewer's tree does not hold two charts", lambda: charts(app), 30)

    if fresh(upper).get_name() != data["title"]:
        fail("upper chart named %r, expected %r" % (upper.get_name(), data["title"]))
    for chart in (upper, lower):
        if "focusable" not in states(chart):
            fail("%r is not focusable" % chart.get_name())
    if any("selectable" in states(bar) for bar in children(lower)):
        fail("the lower chart's bars are selectable")
    settled(upper, lower, phases, 1, "at start")
    print("At start, the upper chart:")
    print(dump(upper))

    # A click at the centre of bar 3 as the tree gives it.
    click(children(upper)[2])
    settled(upper, lower, phases, 3, "after a click on bar 3")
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
    settled(upper, lower, phases, 4, "after Right and Space")
    print("After Tab, Right, Space: bar 4 focused and selected, the lower chart shows %r" % phases[3]["name"])
    print(dump(upper))
    print("PASS: atspi bars")


# atspi-series.csv, written out by hand: mol % of each phase by temperature, None where
# the phase has no row (absent). The overview's slider spans 1000 ... 1300 °C in steps of 100.
SERIES_PHASES = ["Liquid", "Spinel", "Melilite"]
SERIES = {1000: [10, 25, 65], 1100: [32.5, 20, 47.5], 1200: [60.25, 12.5, 27.25],
          1300: [88, None, 12]}
OVERVIEW_NAMES = {"ru": "Доли фаз в зависимости от температуры", "en": "Phase shares against temperature"}


def overview_of(app, language):
    """The overview: the one slider, by its name in the interface's language."""
    for obj in walk(app):
        if obj.get_role() == Atspi.Role.SLIDER and obj.get_name() == OVERVIEW_NAMES[language]:
            return obj
    return None


def check_overview(overview, temperature):
    """The slider's value is temperature, its range the series' ends; each child is a
    phase with its share there (an absent phase: "—", value 0). A message or None."""
    fresh(overview)
    value = Atspi.Value.get_current_value(overview)
    if value != temperature:
        return "overview value %r, expected %r" % (value, temperature)
    limits = (Atspi.Value.get_minimum_value(overview), Atspi.Value.get_maximum_value(overview),
              Atspi.Value.get_minimum_increment(overview))
    if limits != (1000, 1300, 100):
        return "overview minimum, maximum, step %r, expected (1000, 1300, 100)" % (limits,)
    curves = children(overview)
    if [fresh(c).get_name() for c in curves] != SERIES_PHASES:
        return "overview children %r, expected %r" % ([c.get_name() for c in curves], SERIES_PHASES)
    for curve, share in zip(curves, SERIES[temperature]):
        text, value = curve.get_description(), Atspi.Value.get_current_value(curve)
        if share is None:
            if text != "—" or value != 0:
                return "%s at %d: %r, value %r, expected absent (\"—\", 0)" % (curve.get_name(), temperature, text,
                                                                              value)
        elif not text.startswith("%.2f " % share) or abs(value - share) > 1e-6:
            return "%s at %d: %r, value %r, expected %.2f" % (curve.get_name(), temperature, text, value, share)
    return None


def check_texts(chart, texts, values, what):
    """The chart's bars are SERIES_PHASES with these value texts and values. A message or None."""
    bars = children(chart)
    got = [(fresh(b).get_name(), b.get_description(), Atspi.Value.get_current_value(b)) for b in bars]
    expected = list(zip(SERIES_PHASES, texts, [float(v or 0) for v in values]))
    return None if got == expected else "%s: bars %r, expected %r" % (what, got, expected)


class ValueEvents:
    """Value changes the bus reports (object:property-change:accessible-value) from the
    overview and its children, as names: the overview's, and its children's phase names
    (the bar charts' bars, named alike, are told apart by their parent, a chart)."""

    def __init__(self):
        self.seen = set()
        self.listener = Atspi.EventListener.new(self.heard)
        self.listener.register("object:property-change:accessible-value")

    def heard(self, event):
        source = event.source
        if source.get_role() == Atspi.Role.SLIDER:
            self.seen.add(source.get_name())
        elif source.get_role() == Atspi.Role.LIST_ITEM and source.get_parent().get_role() == Atspi.Role.SLIDER:
            self.seen.add(source.get_name())

    def expect(self, overview, what):
        """The overview's and every phase's value change arrived since the last call."""
        wanted = {overview.get_name(), *SERIES_PHASES}
        until("%s: no value-changed event from %s" % (what, sorted(wanted - self.seen)), lambda: wanted <= self.seen)
        self.seen.clear()


def overview_session():
    """atspi-series.csv opened at 1100 °C, Russian interface."""
    app = until("the viewer does not appear on the AT-SPI bus", viewer_app, 30)
    upper, _ = until("the viewer's tree does not hold two charts", lambda: charts(app), 30)
    overview = until("no slider named %r" % OVERVIEW_NAMES["ru"], lambda: overview_of(app, "ru"), 30)
    events = ValueEvents()

    def shown(temperature, what):
        shares = SERIES[temperature]
        texts = ["%.2f" % (s or 0) for s in shares]
        settle(what, lambda: check_overview(overview, temperature) or check_texts(upper, texts, shares, "upper chart"))
        if fresh(upper).get_name() != "Соотношение фаз при T=%dC" % temperature:
            fail("%s: upper chart named %r" % (what, upper.get_name()))

    shown(1100, "at start")
    print("At start, 1100 °C: overview %r, value %r, children %r" %
          (overview.get_name(), Atspi.Value.get_current_value(overview),
           [(c.get_name(), c.get_description()) for c in children(overview)]))

    # The value set as assistive technology sets it: the next state, 1200 °C.
    if not Atspi.Value.set_current_value(overview, 1200.0):
        fail("the overview refuses a value of 1200")
    shown(1200, "after the value was set to 1200")
    events.expect(overview, "after the value was set to 1200")
    print("Value set to 1200: the overview, its children and the upper chart follow; value-changed events arrived")

    # Real keys: Tab to the overview (after the bar charts), Right to the next state,
    # 1300 °C, where Spinel is absent. The window takes the keyboard by a click on a
    # label (no window manager gives it the focus).
    click(next(o for o in walk(app) if o.get_role() == Atspi.Role.LABEL and o.get_name() == "показать при T, C"))
    # Each Tab waits for the focus it moves (the bus's focus event), so that a slow one
    # is not passed by the next.
    moves = []
    focus = Atspi.EventListener.new(lambda event: moves.append(event.detail1))
    focus.register("object:state-changed:focused")
    for _ in range(40):
        if "focused" in states(overview):
            break
        pump()
        moves.clear()
        xdotool("key", "Tab")
        end = time.monotonic() + 3
        while 1 not in moves and time.monotonic() < end:
            pump()
            time.sleep(0.05)
    else:
        fail("Tab never reached the overview")
    pump()
    events.seen.clear()
    xdotool("key", "Right")
    shown(1300, "after Right on the overview")
    events.expect(overview, "after Right on the overview")
    print("Right on the focused overview: 1300 °C, Spinel absent (%r); value-changed events arrived" %
          children(overview)[1].get_description())
    print("PASS: atspi overview")


def compare_session(other):
    """atspi-series.csv at 1100 °C compared with the file named other, English interface."""
    app = until("the viewer does not appear on the AT-SPI bus", viewer_app, 30)
    upper, _ = until("the viewer's tree does not hold two charts", lambda: charts(app), 30)
    overview = until("no slider named %r" % OVERVIEW_NAMES["en"], lambda: overview_of(app, "en"), 30)
    # Without reference marks a bar's value text is its value alone.
    settle("at start", lambda: check_texts(upper, ["32.50", "20.00", "47.50"], SERIES[1100], "upper chart"))

    # The reference marks on: a click on the check box "Temperature" of the group that
    # names the other file.
    group = until("no group named %r" % ("Comparison: " + other),
                  lambda: next((o for o in walk(app) if o.get_name() == "Comparison: " + other), None))
    click(next(o for o in children(group) if o.get_role() == Atspi.Role.CHECK_BOX))
    # atspi-other.csv at 1100 °C: Liquid 30, Melilite 45, no Spinel.
    settle("with marks, at 1100 °C", lambda: check_texts(upper, [
        "32.50 [+2.50; %s: 30.00]" % other, "20.00 [not in %s]" % other, "47.50 [+2.50; %s: 45.00]" % other],
        SERIES[1100], "upper chart"))
    print("With marks at 1100 °C: %r" % [b.get_description() for b in children(upper)])

    # At 1200 °C the other file's state at 1200 gives the values: Liquid 55.75, Melilite 30.
    if not Atspi.Value.set_current_value(overview, 1200.0):
        fail("the overview refuses a value of 1200")
    settle("with marks, at 1200 °C", lambda: check_texts(upper, [
        "60.25 [+4.50; %s: 55.75]" % other, "12.50 [not in %s]" % other, "27.25 [-2.75; %s: 30.00]" % other],
        SERIES[1200], "upper chart"))
    print("With marks at 1200 °C: %r" % [b.get_description() for b in children(upper)])
    print("PASS: atspi compare")


if mode == "bars":
    bars_session(json.load(open(sys.argv[2], encoding="utf-8")))
elif mode == "overview":
    overview_session()
elif mode == "compare":
    compare_session(sys.argv[2])
else:
    fail("unknown session %r" % mode)
