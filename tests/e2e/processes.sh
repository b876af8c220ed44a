# Sourced by the end-to-end scripts: background processes that are stopped on every
# exit of the script, and the script's scratch folder.
#
#   workdir            a fresh folder, removed on exit
#   track PID          stop PID on exit (SIGTERM, then SIGKILL after 5 s)
#   untrack PID        forget PID (it ended and was waited for)
#   stop PID           stop it now
#   start_xvfb WxHxD   a private Xvfb on a free display, DISPLAY set to it (fails when
#                      the server does not start, with its log on standard error)

workdir=$(mktemp -d)
tracked=()

stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}
track() { tracked=("$1" "${tracked[@]}"); }
untrack() {
  local kept=() pid
  for pid in "${tracked[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
  tracked=("${kept[@]}")
}
# The last started is stopped first.
stop_all() {
  local pid
  for pid in "${tracked[@]}"; do stop "$pid"; done
  rm -rf "$workdir"
}
trap stop_all EXIT
trap 'exit 130' INT TERM HUP

# -displayfd: the server picks a free display number and writes it to fd 3 once it
# accepts connections.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$workdir/display" 2>"$workdir/xvfb.log" &
  local pid=$! display=
  track "$pid"
  for _ in $(seq 100); do
    display=$(head -n1 "$workdir/display" 2>/dev/null)
    [ -n "$display" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$workdir/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$display"
}
