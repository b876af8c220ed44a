# Sourced by the end-to-end scripts: background processes that are stopped on every
# exit of the script, and the script's scratch folder.
#
#   workdir            a fresh folder, removed on exit
#   track PID          stop PID on exit (SIGTERM, then SIGKILL after 5 s)
#   untrack PID        forget PID (it ended and was waited for)
#   stop PID           stop it now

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
