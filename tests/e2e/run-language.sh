#!/usr/bin/env bash
# The real viewer's interface language on a private Xvfb, read from its window title
# as a window manager reads it: the desktop's language through LANG (Russian with no
# locale or the C locale, English for any other), and --lang over it.
#
#   run-language.sh <phase-viewer>
#
# Exit status 0 when every start-up shows the title in the expected language.
set -u
viewer=$1
. "$(dirname "$0")/processes.sh"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/packages.sh installs it)" >&2; exit 1; }
done
start_xvfb 1024x768x24 || exit 1

russian="Модуль отображения многокомпонентного фазового состава 1.7.8.3"
english="Multicomponent Phase Composition Viewer 1.7.8.3"
status=0
# check LANG EXPECTED [ARGUMENT...]: LANG "" is no locale variable at all.
check() {
  local lang=$1 expected=$2 pid window title
  shift 2
  if [ -n "$lang" ]; then
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$lang" "$viewer" "$@" >"$workdir/out" 2>&1 &
  else
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE -u LANG "$viewer" "$@" >"$workdir/out" 2>&1 &
  fi
  pid=$!
  track "$pid"
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
  title=$([ -n "$window" ] && xdotool getwindowname "$window")
  if [ "$title" != "$expected" ]; then
    echo "LANG=$lang $*: the title is \"$title\", not \"$expected\"" >&2
    cat "$workdir/out" >&2
    status=1
  fi
  stop "$pid"
  untrack "$pid"
}
check "" "$russian"
check C "$russian"
check ru_RU.UTF-8 "$russian"
check en_US.UTF-8 "$english"
check de_DE.UTF-8 "$english"
check C "$english" --lang en
check en_US.UTF-8 "$russian" --lang ru
[ $status -eq 0 ] && echo "the title in the expected language at every start-up"
exit $status
