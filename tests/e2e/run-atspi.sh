#!/usr/bin/env bash
# The viewer as a screen reader sees it: a private Xvfb, a private D-Bus session with
# the AT-SPI bus, and three viewers one after the other with Qt's accessibility bridge
# on, each walked by atspi_tree.py, which clicks and presses keys (xdotool), sets values
# and listens to events over AT-SPI, and checks what the tree says:
#   - the compiled-in data set: the bar charts;
#   - the series atspi-series.csv at 1100 °C: the overview and the bar charts following it;
#   - the same compared with atspi-other.csv, in English: the bars' value texts.
# Fails naming the package when a tool is missing.
#
#   run-atspi.sh <phase-viewer> <data set as JSON, the compiled-in one>
set -u
viewer=$1
data=$2
here=$(dirname "$0")
series=$here/atspi-series.csv
other=$here/atspi-other.csv
# Debian's own interpreter: the GObject bindings are installed for it.
python=/usr/bin/python3

missing() { echo "$1 is missing (Debian package $2, see scripts/packages.sh): the AT-SPI test cannot run" >&2; exit 1; }
command -v Xvfb >/dev/null || missing Xvfb xvfb
command -v dbus-run-session >/dev/null || missing dbus-run-session dbus-daemon
command -v xdotool >/dev/null || missing xdotool xdotool
[ -x /usr/libexec/at-spi-bus-launcher ] || missing at-spi-bus-launcher at-spi2-core
[ -x "$python" ] || missing "$python" python3
"$python" -c 'import gi' 2>/dev/null || missing "Python's gi module" python3-gi
"$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null || missing "the Atspi typelib" gir1.2-atspi-2.0

if [ "${PHASE_ATSPI_INNER:-}" != 1 ]; then
  # Everything below runs inside a D-Bus session of its own, ended with it.
  PHASE_ATSPI_INNER=1 exec dbus-run-session -- "$0" "$@"
fi

. "$here/processes.sh"

start_xvfb 1280x1024x24 || exit 2

# The AT-SPI bus of this session, started before any client asks for it.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$workdir/bus.log" 2>&1 &
track $!

# session <check> <check's arguments> -- <viewer's arguments>: one viewer, walked by
# atspi_tree.py <check> <check's arguments> <viewer's pid>, then stopped.
session() {
  local check=() status viewer_pid
  while [ "$1" != -- ]; do check+=("$1"); shift; done
  shift
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$viewer" "$@" >"$workdir/viewer.log" 2>&1 &
  viewer_pid=$!
  track "$viewer_pid"
  "$python" "$here/atspi_tree.py" "${check[@]}" "$viewer_pid"
  status=$?
  if [ "$status" -ne 0 ] && [ -s "$workdir/viewer.log" ]; then
    echo "viewer output:" >&2
    cat "$workdir/viewer.log" >&2
  fi
  stop "$viewer_pid"
  untrack "$viewer_pid"
  return "$status"
}

session bars "$data" -- || exit 1
session overview -- --temperature 1100 "$series" || exit 1
session compare "$(basename "$other")" -- --lang en --temperature 1100 --compare "$other" "$series" || exit 1
