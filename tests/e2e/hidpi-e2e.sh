#!/usr/bin/env bash
# The viewer at device pixel ratio 2 (QT_SCALE_FACTOR=2) on a private Xvfb server: its
# upper chart on the screen is drawn at device resolution and, averaged down 2 x 2,
# matches the chart at ratio 1 (hidpi-check states the tolerance). The ratio-1 picture
# comes from the snapshot tool. The window is then closed as a window manager does and
# the viewer must exit with status 0.
#
#   hidpi-e2e.sh <phase-viewer> <phase-viewer-snapshot> <hidpi-check> [CROPS-PREFIX]
set -u
viewer=$1
snapshot=$2
check=$3
crops=${4:-}

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed (see scripts/packages.sh): the end-to-end test cannot run" >&2
    exit 1
  fi
done

. "$(dirname "$0")/processes.sh"

QT_QPA_PLATFORM=offscreen "$snapshot" --charts -o "$workdir/reference.png" >/dev/null || exit 1

# Room for the window at twice its size.
start_xvfb 2400x1600x24 || exit 2

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "$viewer" >"$workdir/viewer.log" 2>&1 &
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
