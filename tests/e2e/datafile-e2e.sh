#!/usr/bin/env bash
# The judge of the end-to-end test of a data file. run-e2e.sh starts the X server
# and the viewer (here on tests/e2e/datafile-e2e.json) and runs this in place of its
# driver:
#
#   datafile-e2e.sh <scenario> <viewer pid> <failure image>
#
# SCREEN_COLOURS names the screen-colours tool, E2E_DRIVER the end-to-end driver, whose
# "close" scenario closes the window as a window manager does once all has been seen. Checks the screen: the colours of the
# file's three phases and of its first phase's three components are shown, the
# compiled-in set's first phase (clBlue) and first component (clAqua) are not; the
# window's title begins with the file's name; the viewer still runs. On failure the
# last screen is saved as the failure image. Exit status 0 when all holds.
set -u
viewer_pid=$2
failure=$3

status=0
"$SCREEN_COLOURS" --save "$failure" --absent 0000FF --absent 00FFFF \
  E0301E 9467BD 8C564B 1F77B4 FF7F0E 2CA02C || status=1

if [ "$status" -eq 0 ] && command -v xdotool >/dev/null; then
  title=$(xdotool search --name '^datafile-e2e\.json — ' getwindowname 2>/dev/null | head -n1)
  case "$title" in
    "datafile-e2e.json — "*1.7.8.3) echo "window title: $title" ;;
    *) echo "no window titled \"datafile-e2e.json — ...1.7.8.3\" (found: \"$title\")" >&2; status=1 ;;
  esac
fi

if ! kill -0 "$viewer_pid" 2>/dev/null; then
  echo "the viewer is no longer running" >&2
  status=1
fi
[ "$status" -eq 0 ] || exit "$status"
"$E2E_DRIVER" close "$viewer_pid" "$failure" >/dev/null || exit 1
echo "PASS: datafile"
exit "$status"
