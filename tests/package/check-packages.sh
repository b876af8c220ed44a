#!/usr/bin/env bash
# Checks the two Debian packages as a user and a developer meet them:
#
#   1. lintian: no error, and no warning that tests/package/lintian-allowed does not
#      list with its reason;
#   2. the metainfo passes `appstreamcli validate --no-net` without a warning, the
#      desktop entry `desktop-file-validate` without a message;
#   3. `apt-get install` of both packages on this machine; the installed
#      /usr/bin/phase-viewer --version; the installed program on a data file under a
#      private Xvfb, judged from the screen (both charts show the file's colours);
#      `xdg-mime query filetype` of data files and of other JSON; the manual page found
#      by man; the installed Designer plugin loaded by tst_designer_plugin; the
#      installed example built against the installed package, run and its picture
#      checked;
#   4. `apt-get purge` of both; every file `dpkg -L` listed is gone, every folder too
#      unless another package owns it; the MIME type is gone from the database.
#
#   check-packages.sh <folder with the .deb files> <build folder with the test tools>
#
# The test tools (e2e-driver, screen-colours, tst_designer_plugin, picture-colours)
# come from a build of the tests; the programs under test come from the packages only.
# Needs root (apt-get). Exit status 0 when everything holds; every check runs and
# reports, also after one failed.
set -u
debs=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
here="$source/tests/package"

viewer_deb=$(ls "$debs"/phase-viewer_*.deb 2>/dev/null | head -n1)
dev_deb=$(ls "$debs"/libphasechart-dev_*.deb 2>/dev/null | head -n1)
if [ -z "$viewer_deb" ] || [ -z "$dev_deb" ]; then
  echo "no phase-viewer_*.deb and libphasechart-dev_*.deb in $debs (run scripts/package)" >&2
  exit 1
fi
for tool in lintian appstreamcli desktop-file-validate xdg-mime mimetype man Xvfb; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed (scripts/packages.sh, PHASE_PACKAGE_CHECK_PACKAGES): the packages cannot be checked" >&2
    exit 1
  fi
done
for tool in tests/e2e/e2e-driver tests/e2e/screen-colours tests/package/tst_designer_plugin tests/package/picture-colours; do
  if [ ! -x "$build/$tool" ]; then
    echo "$build/$tool is missing: build the tests in $build first" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/phase-packages.XXXXXX")
installed=0
cleanup() {
  [ "$installed" -eq 1 ] && DEBIAN_FRONTEND=noninteractive apt-get purge -y -q phase-viewer libphasechart-dev >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

status=0
passed=0
failed=0
pass() { echo "PASS: $*"; passed=$((passed + 1)); }
fail() { echo "FAIL: $*" >&2; status=1; failed=$((failed + 1)); }

# ---------------------------------------------------------------- 1. lintian
for deb in "$viewer_deb" "$dev_deb"; do
  echo "--- lintian $(basename "$deb")"
  lintian --tag-display-limit 0 --display-info "$deb" >"$work/lintian.txt" 2>&1
  cat "$work/lintian.txt"
  if grep -q '^E: ' "$work/lintian.txt"; then fail "lintian reports errors on $(basename "$deb")"; fi
  # A warning stays only when lintian-allowed names its package and tag, with a reason.
  while read -r line; do
    package=$(printf '%s\n' "$line" | sed -E 's/^W: ([^ :]+)( \([^)]*\))?: .*/\1/')
    tag=$(printf '%s\n' "$line" | sed -E 's/^W: [^:]+: ([^ ]+).*/\1/')
    if ! grep -qE "^$package $tag " "$here/lintian-allowed"; then
      fail "lintian warning not in tests/package/lintian-allowed: $line"
    fi
  done < <(grep '^W: ' "$work/lintian.txt")
done

# ---------------------------------------------------------------- 2. metainfo, desktop entry
dpkg-deb -x "$viewer_deb" "$work/viewer-root"
metainfo=$(ls "$work"/viewer-root/usr/share/metainfo/*.metainfo.xml 2>/dev/null | head -n1)
if [ -z "$metainfo" ]; then
  fail "no metainfo in the viewer's package"
elif appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" 2>&1; then
  pass "appstreamcli validate --no-net $(basename "$metainfo")"
else
  cat "$work/appstream.txt" >&2
  fail "appstreamcli validate --no-net $(basename "$metainfo")"
fi
desktop="$work/viewer-root/usr/share/applications/phase-viewer.desktop"
if out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ]; then
  pass "desktop-file-validate phase-viewer.desktop"
else
  printf '%s\n' "$out" >&2
  fail "desktop-file-validate phase-viewer.desktop"
fi

# ---------------------------------------------------------------- 3. installed
export DEBIAN_FRONTEND=noninteractive
if ! apt-get install -y -q "$viewer_deb" "$dev_deb" >"$work/apt.log" 2>&1; then
  cat "$work/apt.log" >&2
  fail "apt-get install of both packages"
  echo "package checks: $passed passed, $failed failed"
  exit 1
fi
installed=1
pass "apt-get install $(basename "$viewer_deb") $(basename "$dev_deb")"
dpkg -L phase-viewer libphasechart-dev | sort -u >"$work/files"
while read -r path; do
  if [ -d "$path" ] && [ ! -L "$path" ]; then echo "$path" >>"$work/folders"; else echo "$path" >>"$work/plain"; fi
done <"$work/files"
echo "installed: $(wc -l <"$work/plain") files"

version=$(dpkg-query -W -f='${Version}' phase-viewer)
if [ "$(/usr/bin/phase-viewer --version)" = "phase-viewer $version" ]; then
  pass "/usr/bin/phase-viewer --version: phase-viewer $version"
else
  fail "/usr/bin/phase-viewer --version says \"$(/usr/bin/phase-viewer --version 2>&1)\", not \"phase-viewer $version\""
fi

# The installed program on a data file under Xvfb, judged as the end-to-end test of a
# data file judges the program it builds: the file's three phase colours in the upper
# chart, its first phase's three component colours in the lower one.
printf '#!/bin/sh\nexec /usr/bin/phase-viewer "%s"\n' "$source/tests/e2e/datafile-e2e.json" >"$work/viewer.sh"
printf '#!/bin/sh\nSCREEN_COLOURS="%s" E2E_DRIVER="%s" exec "%s" "$@"\n' "$build/tests/e2e/screen-colours" \
  "$build/tests/e2e/e2e-driver" "$source/tests/e2e/datafile-e2e.sh" >"$work/judge.sh"
chmod +x "$work/viewer.sh" "$work/judge.sh"
if (cd "$work" && "$source/tests/e2e/run-e2e.sh" "$work/judge.sh" "$work/viewer.sh" datafile); then
  pass "the installed phase-viewer shows a data file in both charts"
else
  fail "the installed phase-viewer on a data file under Xvfb"
  cp "$work"/e2e-*-failure.* . 2>/dev/null
fi

# MIME: a data set is its own type by its name or by its content; other JSON is not.
cp "$source/tests/e2e/datafile-e2e.json" "$work/slag.phase.json"
cp "$source/data/compiled-in.json" "$work/compiled-in.json"
printf '{"format": "something-else/1", "phases": []}\n' >"$work/other.json"
mime() { env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID xdg-mime "$@"; }
while read -r file expected; do
  got=$(mime query filetype "$work/$file" 2>&1)
  if [ "$got" = "$expected" ]; then pass "xdg-mime query filetype $file: $got"; else fail "xdg-mime query filetype $file: $got, not $expected"; fi
done <<'ROWS'
slag.phase.json application/x-phase-composition+json
compiled-in.json application/x-phase-composition+json
other.json application/json
ROWS
got=$(mime query default application/x-phase-composition+json 2>&1)
if [ "$got" = "phase-viewer.desktop" ]; then pass "xdg-mime query default: $got"; else fail "xdg-mime query default application/x-phase-composition+json: $got"; fi

if [ "$(man -w phase-viewer 2>&1)" = "/usr/share/man/man1/phase-viewer.1.gz" ]; then
  pass "man -w phase-viewer"
else
  fail "man -w phase-viewer: $(man -w phase-viewer 2>&1)"
fi

plugin=$(grep '/designer/phasechart-designer\.so$' "$work/plain" | head -n1)
if [ -n "$plugin" ] &&
  QT_QPA_PLATFORM=offscreen PHASE_DESIGNER_PLUGIN="$plugin" "$build/tests/package/tst_designer_plugin" >"$work/plugin.log" 2>&1; then
  pass "tst_designer_plugin on the installed $plugin"
else
  cat "$work/plugin.log" >&2 2>/dev/null
  fail "tst_designer_plugin on the installed plugin (${plugin:-not in the package})"
fi

# The example as the package installs it, built with nothing but the installed package.
example=/usr/share/doc/libphasechart-dev/examples/chart-window
if cp -r "$example" "$work/example" &&
  cmake -S "$work/example" -B "$work/example/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
    >"$work/example.log" 2>&1 &&
  cmake --build "$work/example/build" >>"$work/example.log" 2>&1 &&
  QT_QPA_PLATFORM=offscreen QT_ENABLE_HIGHDPI_SCALING=0 "$work/example/build/chart-window" "$work/example.png" \
    >>"$work/example.log" 2>&1 &&
  "$build/tests/package/picture-colours" "$work/example.png" 0000FF 00FF00 FF0000 FFFF00 00FFFF; then
  pass "the installed example, built against libphasechart-dev, shows its five bars"
else
  cat "$work/example.log" >&2
  fail "the installed example against libphasechart-dev"
fi

# ---------------------------------------------------------------- 4. removed
if apt-get purge -y -q phase-viewer libphasechart-dev >"$work/apt.log" 2>&1; then
  installed=0
  pass "apt-get purge phase-viewer libphasechart-dev"
else
  cat "$work/apt.log" >&2
  fail "apt-get purge phase-viewer libphasechart-dev"
fi
left=0
while read -r path; do
  if [ -e "$path" ] || [ -L "$path" ]; then echo "left behind: $path" >&2; left=1; fi
done <"$work/plain"
while read -r path; do
  if [ -d "$path" ] && ! dpkg -S "$path" >/dev/null 2>&1; then echo "left behind: $path/" >&2; left=1; fi
done < <(sort -r "$work/folders")
if [ "$left" -eq 0 ]; then pass "nothing of either package is left"; else fail "files of the packages left behind"; fi
got=$(mime query filetype "$work/slag.phase.json" 2>&1)
if [ "$got" = "application/json" ]; then pass "after removal, slag.phase.json is $got"; else fail "after removal, slag.phase.json is $got"; fi

echo "package checks: $passed passed, $failed failed"
exit "$status"
