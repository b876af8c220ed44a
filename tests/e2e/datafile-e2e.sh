#!/usr/bin/env bash
# End-to-end test of a data file: starts a private X server, starts
# `phase-viewer FILE` on it, and checks the screen: the colours of the file's three
# phases and of the first phase's three components are shown, the compiled-in
# set's first phase (clBlue) and first component (clAqua) are not, and the window's
# title begins with the file's name. Both processes are stopped on every exit; on
# failure the last screen is kept as e2e-datafile-failure.png in the working folder.
#
#   datafile-e2e.sh <phase-viewer> <screen-colours> <data file>
#
# Exit status 0 when all holds; 77 (skipped) when Xvfb is not installed.
set -u
viewer=$1
colours=$2
data=$3

if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed: end-to-end test skipped" >&2
  exit 77
fi

workdir=$(mktemp -d)
xvfb_pid=
viewer_pid=

stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}
cleanup() {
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

# The file is copied so that its name, and so the window's title, is known here.
cp "$data" "$workdir/slag.json"
QT_QPA_PLATFORM=xcb "$viewer" "$workdir/slag.json" >"$workdir/viewer.log" 2>&1 &
viewer_pid=$!

status=0
"$colours" --save "$PWD/e2e-datafile-failure.png" \
  --absent 0000FF --absent 00FFFF \
  E0301E 9467BD 8C564B 1F77B4 FF7F0E 2CA02C || status=1

if [ "$status" -eq 0 ] && command -v xdotool >/dev/null; then
  title=$(xdotool search --name '^slag\.json — ' getwindowname 2>/dev/null | head -n1)
  case "$title" in
    "slag.json — "*1.7.8.3) echo "window title: $title" ;;
    *) echo "no window titled \"slag.json — ...1.7.8.3\" (found: \"$title\")" >&2; status=1 ;;
  esac
fi

if ! kill -0 "$viewer_pid" 2>/dev/null; then
  echo "the viewer is no longer running" >&2
  status=1
fi
if [ "$status" -ne 0 ] && [ -s "$workdir/viewer.log" ]; then
  echo "viewer output:" >&2
  cat "$workdir/viewer.log" >&2
fi
exit "$status"
