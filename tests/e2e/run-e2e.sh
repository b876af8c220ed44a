#!/usr/bin/env bash
# Runs one end-to-end scenario: starts a private X server on a free display, starts
# the viewer on it, and lets the driver click and judge. The driver ends a scenario
# that holds by closing the window as a window manager does; the viewer must then
# exit by itself with status 0 and without a sanitizer report. Every process is
# stopped on every exit. On failure the driver's last screenshot is kept as
# e2e-<scenario>-failure.png (or .ppm) in the working directory.
#
#   run-e2e.sh <driver> <phase-viewer> <scenario>
#
# Exit status: 0 when the scenario held and the viewer closed cleanly; the driver's
# status when it failed; 1 for a bad close or when Xvfb is missing.
set -u
driver=$1
viewer=$2
scenario=$3

if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed (package xvfb, see scripts/packages.sh): the end-to-end test cannot run" >&2
  exit 1
fi

. "$(dirname "$0")/processes.sh"

start_xvfb 1280x1024x24 || exit 2

QT_QPA_PLATFORM=xcb "$viewer" >"$workdir/viewer.log" 2>&1 &
viewer_pid=$!
track "$viewer_pid"

# In the background, so that a signal reaches the traps at once.
failure_ppm="$workdir/failure.ppm"
"$driver" "$scenario" "$viewer_pid" "$failure_ppm" &
driver_pid=$!
track "$driver_pid"
wait "$driver_pid"
status=$?
untrack "$driver_pid"

show_viewer_log() {
  if [ -s "$workdir/viewer.log" ]; then
    echo "viewer output:" >&2
    cat "$workdir/viewer.log" >&2
  fi
}

if [ "$status" -ne 0 ]; then
  if ! kill -0 "$viewer_pid" 2>/dev/null; then echo "the viewer is no longer running" >&2; fi
  show_viewer_log
  if [ -s "$failure_ppm" ]; then
    if command -v convert-im6.q16 >/dev/null; then
      convert-im6.q16 "$failure_ppm" "e2e-$scenario-failure.png" && echo "screenshot: $PWD/e2e-$scenario-failure.png" >&2
    else
      cp "$failure_ppm" "e2e-$scenario-failure.ppm" && echo "screenshot: $PWD/e2e-$scenario-failure.ppm" >&2
    fi
  fi
  exit "$status"
fi

# The driver asked the window to close: the viewer ends by itself (the sanitizer
# build's leak check at exit takes a few seconds).
for _ in $(seq 600); do kill -0 "$viewer_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$viewer_pid" 2>/dev/null; then
  echo "the viewer is still running 60 s after its window was asked to close" >&2
  show_viewer_log
  exit 1
fi
wait "$viewer_pid"
viewer_status=$?
untrack "$viewer_pid"
if [ "$viewer_status" -ne 0 ]; then
  echo "the viewer exited with status $viewer_status after its window was closed" >&2
  show_viewer_log
  exit 1
fi
if grep -qE "^==[0-9]+==ERROR|runtime error:|^SUMMARY: [A-Za-z]+Sanitizer" "$workdir/viewer.log"; then
  echo "the viewer wrote a sanitizer report" >&2
  show_viewer_log
  exit 1
fi
exit 0
