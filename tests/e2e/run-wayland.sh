#!/usr/bin/env bash
# Runs the viewer natively on a Wayland compositor: a private headless Weston
# (pixman renderer, nothing on any real screen) with no X server at all. Requires
# that the viewer comes up on Wayland and stays up, that its toplevel's app_id names
# the desktop entry (read from the client's protocol log, WAYLAND_DEBUG), and that a
# screenshot taken by the compositor (weston-screenshooter) shows both charts
# painted (e2e-shot-check).
#
#   run-wayland.sh <phase-viewer> <e2e-shot-check> <desktop entry>
#
# Exit status: 0 when all holds, 1 otherwise (also when Weston is missing). The last
# screenshot is kept as e2e-wayland-failure.png in the working directory on failure.
set -u
viewer=$1
check=$2
entry=$3
app_id=$(basename "$entry" .desktop)

for tool in weston weston-screenshooter; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed (package weston, see scripts/packages.sh): the Wayland test cannot run" >&2
    exit 1
  fi
done

. "$(dirname "$0")/processes.sh"
runtime="$workdir/runtime"
mkdir -m 700 "$runtime" "$workdir/shots"

fail() {
  echo "FAIL: $*" >&2
  for log in weston viewer; do
    if [ -s "$workdir/$log.log" ]; then
      echo "--- $log output (last 40 lines):" >&2
      tail -n 40 "$workdir/$log.log" >&2
    fi
  done
  local shot
  shot=$(ls -t "$workdir"/shots/*.png 2>/dev/null | head -n1)
  [ -n "$shot" ] && cp "$shot" e2e-wayland-failure.png && echo "screenshot: $PWD/e2e-wayland-failure.png" >&2
  exit 1
}

export XDG_RUNTIME_DIR="$runtime"
unset DISPLAY QT_QPA_PLATFORM WAYLAND_SOCKET
# --debug lets weston-screenshooter take pictures; --idle-time=0 keeps the screen on.
weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --socket=phase-e2e \
  --no-config --idle-time=0 --debug >"$workdir/weston.log" 2>&1 &
weston_pid=$!
track "$weston_pid"
for _ in $(seq 100); do
  [ -S "$runtime/phase-e2e" ] && break
  kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start"
  sleep 0.1
done
[ -S "$runtime/phase-e2e" ] || fail "weston's socket did not appear"
export WAYLAND_DISPLAY=phase-e2e

WAYLAND_DEBUG=client "$viewer" >"$workdir/viewer.log" 2>&1 &
viewer_pid=$!
track "$viewer_pid"

# Screenshots until one shows both charts (start-up under the sanitizers is slow).
painted=
for _ in $(seq 60); do
  sleep 0.5
  kill -0 "$viewer_pid" 2>/dev/null || fail "the viewer ended on Wayland"
  (cd "$workdir/shots" && weston-screenshooter >/dev/null 2>&1)
  shot=$(ls -t "$workdir"/shots/*.png 2>/dev/null | head -n1)
  if [ -n "$shot" ] && "$check" "$shot" >"$workdir/check.log" 2>&1; then
    painted=yes
    break
  fi
done
[ -n "$painted" ] || fail "no screenshot showed both charts: $(cat "$workdir/check.log" 2>/dev/null)"
cat "$workdir/check.log"

grep -q "set_app_id(\"$app_id\")" "$workdir/viewer.log" ||
  fail "the viewer's toplevel did not set the app_id \"$app_id\""
grep -q "set_title(\"Модуль отображения многокомпонентного фазового состава 1.7.8.3\")" "$workdir/viewer.log" ||
  fail "the viewer's toplevel did not get its title"
sleep 1
kill -0 "$viewer_pid" 2>/dev/null || fail "the viewer ended on Wayland"
echo "PASS: the viewer runs on Wayland (app_id $app_id) and painted both charts"
exit 0
