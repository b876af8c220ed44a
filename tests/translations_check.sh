#!/usr/bin/env bash
# A committed catalogue is complete and current: lupdate, run over the sources it
# serves into a copy of it, finds no text without a translation (a new or changed text
# in the code, or an entry left unfinished) and no entry whose text the code no longer
# has (vanished or obsolete).
#
#   translations_check.sh <lupdate> <source dir> <catalogue .ts> <path>...
#
# Each path (a folder or a file, relative to the source dir) is read by lupdate.
#
# Exit status 0 when the catalogue holds, 1 otherwise (the entries are listed).
set -u
lupdate=$1
source=$2
catalogue=$3
shift 3
paths=()
for path in "$@"; do paths+=("$source/$path"); done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$catalogue" "$work/check.ts"
# The same options as the update_translations target (viewer/ and dataset/CMakeLists.txt).
if ! "$lupdate" -silent -locations none -no-ui-lines -I "$source" "${paths[@]}" -ts "$work/check.ts" \
     >"$work/log" 2>&1; then
  cat "$work/log" >&2
  echo "lupdate failed" >&2
  exit 1
fi
status=0
# Each message as one line: its source and its translation's type, if any.
messages=$(tr '\n' ' ' <"$work/check.ts" | grep -o '<message>.*</message>' | sed 's|</message>|&\n|g')
for type in unfinished vanished obsolete; do
  found=$(printf '%s\n' "$messages" | grep -F "type=\"$type\"" | sed -n 's|.*<source>\(.*\)</source>.*|\1|p')
  if [ -n "$found" ]; then
    echo "$catalogue: $type entries (update with: cmake --build build --target update_translations, then translate):" >&2
    printf '%s\n' "$found" | sed 's/^/  /' >&2
    status=1
  fi
done
if ! grep -q '<message>' "$work/check.ts"; then
  echo "$catalogue: no entries at all" >&2
  status=1
fi
exit $status
