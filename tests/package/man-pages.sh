#!/usr/bin/env bash
# The manual pages agree with the programs: every option that --help lists is
# described in the page, the page's header names the version that --version prints,
# and man formats the page without a warning.
#
#   man-pages.sh <phase-viewer> <phase-viewer-snapshot> <folder of the .1 pages>
#
# Exit status 0 when both pages hold, 1 otherwise.
set -u
viewer=$1
snapshot=$2
pages=$3
if ! command -v man >/dev/null; then
  echo "man is not installed (package man-db): the manual pages cannot be checked" >&2
  exit 1
fi
version=$("$viewer" --version | awk '{print $2}')
status=0
check() {
  local program=$1 page=$2 help option
  help=$(QT_QPA_PLATFORM=offscreen "$program" --help) || { echo "$program --help failed" >&2; status=1; return; }
  # Long options as --help lists them; in the page's source a hyphen is written \-.
  for option in $(printf '%s\n' "$help" | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    if ! grep -qF -- "${option//-/\\-}" "$page"; then
      echo "$page: the option $option of --help is not described" >&2
      status=1
    fi
  done
  if ! head -n1 "$page" | grep -qF "\"phase-viewer $version\""; then
    echo "$page: its header does not name version $version: $(head -n1 "$page")" >&2
    status=1
  fi
  local warnings
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$page: man warns:" >&2
    printf '%s\n' "$warnings" >&2
    status=1
  fi
}
check "$viewer" "$pages/phase-viewer.1"
check "$snapshot" "$pages/phase-viewer-snapshot.1"
[ "$status" -eq 0 ] && echo "manual pages agree with --help and --version ($version)"
exit "$status"
