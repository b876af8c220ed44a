#!/usr/bin/env bash
# Starts the viewer where no window can open, one row of the table below at a time,
# and requires of each: exit status 1 (never an abort), exactly one line on standard
# error, and that line naming the reason.
#
#   run-no-window.sh <phase-viewer>
#
# Exit status: 0 when every row holds, 1 otherwise.
set -u
viewer=$1

. "$(dirname "$0")/processes.sh"
# A runtime folder with nothing in it, and one where the Wayland socket's name is
# taken by a file that nothing listens on (as a compositor that died leaves it).
mkdir -m 700 "$workdir/empty" "$workdir/stale"
: >"$workdir/stale/wayland-9"

# An X display number with no server behind it.
dead_x=
for n in $(seq 4000 4099); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then dead_x=":$n"; break; fi
done
[ -n "$dead_x" ] || { echo "no free X display number" >&2; exit 1; }

failed=0
# row NAME EXPECTED-TEXT VARIABLE=VALUE...: runs the viewer, in English, with only these display
# variables set (every other one removed).
row() {
  local name=$1 expected=$2
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM \
    XDG_RUNTIME_DIR="$workdir/empty" "$@" timeout 60 "$viewer" --lang en >"$workdir/out" 2>"$workdir/err"
  local status=$?
  local lines
  lines=$(wc -l <"$workdir/err")
  if [ "$status" -eq 1 ] && [ "$lines" -eq 1 ] && grep -qF -- "$expected" "$workdir/err" && [ ! -s "$workdir/out" ]; then
    echo "PASS: $name"
  else
    echo "FAIL: $name: exit $status, $lines lines on standard error (expected 1 and one line with \"$expected\"):"
    cat "$workdir/err"
    failed=1
  fi
}

row "no display" "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"
row "dead X" "no X server answers at DISPLAY=$dead_x" DISPLAY="$dead_x"
row "dead X, X11 asked for" "no X server answers at DISPLAY=$dead_x" DISPLAY="$dead_x" QT_QPA_PLATFORM=xcb
row "Wayland display that does not answer" "no Wayland compositor answers at WAYLAND_DISPLAY=wayland-9" \
  WAYLAND_DISPLAY=wayland-9
row "Wayland socket that nothing listens on" "no Wayland compositor answers at WAYLAND_DISPLAY=wayland-9" \
  WAYLAND_DISPLAY=wayland-9 XDG_RUNTIME_DIR="$workdir/stale"
row "Wayland and X, neither answers" "no Wayland compositor answers at WAYLAND_DISPLAY=wayland-9; no X server answers at DISPLAY=$dead_x" \
  WAYLAND_DISPLAY=wayland-9 DISPLAY="$dead_x"
row "Wayland asked for, nothing answers" "no Wayland compositor answers at wayland-0 (WAYLAND_DISPLAY is not set)" \
  QT_QPA_PLATFORM=wayland
row "Wayland session without a runtime folder" "(XDG_RUNTIME_DIR is not set)" \
  WAYLAND_DISPLAY=wayland-9 XDG_RUNTIME_DIR=
exit "$failed"
