#!/usr/bin/env bash
# Runs one end-to-end scenario: starts a private X server on a free display, starts
# the viewer on it, and lets the driver click and judge. Both processes are stopped
# on every exit. On failure the driver's last screenshot is kept as
# e2e-<scenario>-failure.png (or .ppm) in the working directory.
#
#   run-e2e.sh <driver> <phase-viewer> <scenario>
#
# Exit status: the driver's; 77 (skipped) when Xvfb is not installed.
set -u
driver=$1
viewer=$2
scenario=$3

if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed: end-to-end test skipped" >&2
  exit 77
fi

workdir=$(mktemp -d)
xvfb_pid=
viewer_pid=
driver_pid=

stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}
cleanup() {
  stop "$driver_pid"
  stop "$viewer_pid"
  stop "$xvfb_pid"
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# -displayfd: the server picks a free display number and writes it to fd 3 once it
# accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb_pid=$!
display=
for _ in $(seq 100); do
  display=$(head -n1 "$workdir/display" 2>/dev/null)
  [ -n "$display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$workdir/xvfb.log" >&2
  exit 2
fi
export DISPLAY=":$display"

QT_QPA_PLATFORM=xcb "$viewer" >"$workdir/viewer.log" 2>&1 &
viewer_pid=$!

# In the background, so that a signal reaches the traps at once.
failure_ppm="$workdir/failure.ppm"
"$driver" "$scenario" "$viewer_pid" "$failure_ppm" &
driver_pid=$!
wait "$driver_pid"
status=$?
driver_pid=

if [ "$status" -ne 0 ]; then
  if ! kill -0 "$viewer_pid" 2>/dev/null; then echo "the viewer is no longer running" >&2; fi
  if [ -s "$workdir/viewer.log" ]; then
    echo "viewer output:" >&2
    cat "$workdir/viewer.log" >&2
  fi
  if [ -s "$failure_ppm" ]; then
    if command -v convert-im6.q16 >/dev/null; then
      convert-im6.q16 "$failure_ppm" "e2e-$scenario-failure.png" && echo "screenshot: $PWD/e2e-$scenario-failure.png" >&2
    else
      cp "$failure_ppm" "e2e-$scenario-failure.ppm" && echo "screenshot: $PWD/e2e-$scenario-failure.ppm" >&2
    fi
  fi
fi
exit "$status"
