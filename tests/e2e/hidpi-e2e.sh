#!/usr/bin/env bash
# The viewer at device pixel ratio 2 on a private Xvfb server: its upper chart on the
# screen is drawn at device resolution and, averaged down 2 x 2, matches the chart at
# ratio 1 (hidpi-check states the tolerance). The ratio-1 picture comes from the
# snapshot tool. The window is then closed as a window manager does and the viewer must
# exit with status 0.
#
# The ratio comes from QT_SCALE_FACTOR=2, or with --xft-dpi from the X server's own
# resources as a desktop sets them (Xft.dpi: 192, twice the 96 of ratio 1, merged with
# xrdb before the viewer starts, no Qt variable set): then the window must also be twice
# its logical size of 772 x 565.
#
#   hidpi-e2e.sh [--xft-dpi] <phase-viewer> <phase-viewer-snapshot> <hidpi-check> [CROPS-PREFIX]
set -u
xft=
if [ "${1:-}" = --xft-dpi ]; then
  xft=1
  shift
fi
viewer=$1
snapshot=$2
check=$3
crops=${4:-}

tools="Xvfb xdotool"
[ -n "$xft" ] && tools="$tools xrdb"
for tool in $tools; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed (see scripts/packages.sh): the end-to-end test cannot run" >&2
    exit 1
  fi
done

. "$(dirname "$0")/processes.sh"

QT_QPA_PLATFORM=offscreen "$snapshot" --charts -o "$workdir/reference.png" >/dev/null || exit 1

# Room for the window at twice its size.
start_xvfb 2400x1600x24 || exit 2

if [ -n "$xft" ]; then
  echo "Xft.dpi: 192" | xrdb -merge || exit 2
  env -u QT_ENABLE_HIGHDPI_SCALING -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORM=xcb \
    "$viewer" >"$workdir/viewer.log" 2>&1 &
else
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "$viewer" >"$workdir/viewer.log" 2>&1 &
fi
viewer_pid=$!
track "$viewer_pid"

window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid "$viewer_pid" 2>/dev/null | head -n1)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "no window of the viewer" >&2
  cat "$workdir/viewer.log" >&2
  exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$window")"
if [ -n "$xft" ] && [ "$WIDTH" -ne 1544 -o "$HEIGHT" -ne 1130 ]; then
  echo "the window is $WIDTH x $HEIGHT device pixels, not twice 772 x 565: Xft.dpi 192 did not scale it" >&2
  cat "$workdir/viewer.log" >&2
  exit 1
fi

status=0
"$check" "$workdir/reference.png" "$X" "$Y" "$window" "$workdir/failure.png" $crops || status=$?
if [ "$status" -ne 0 ]; then
  cp "$workdir/failure.png" e2e-hidpi-failure.png 2>/dev/null && echo "screenshot: $PWD/e2e-hidpi-failure.png" >&2
  cp "$workdir/failure.png-differences.png" e2e-hidpi-differences.png 2>/dev/null &&
    echo "differences: $PWD/e2e-hidpi-differences.png" >&2
  cat "$workdir/viewer.log" >&2
  exit "$status"
fi

# hidpi-check asked the window to close once the picture held.
for _ in $(seq 600); do kill -0 "$viewer_pid" 2>/dev/null || break; sleep 0.1; done
wait "$viewer_pid"
viewer_status=$?
untrack "$viewer_pid"
if [ "$viewer_status" -ne 0 ]; then
  echo "the viewer exited with status $viewer_status after its window was closed" >&2
  cat "$workdir/viewer.log" >&2
  exit 1
fi
echo "PASS: hidpi"
