#!/usr/bin/env bash
# The chart as another program uses it: `cmake --install` of the development component
# into a fresh prefix, then, against that prefix only, every installed header compiled
# on its own (tests/package/headers) and the example built, run off screen, and its
# picture checked for the five bar colours it sets.
#
#   example-installed.sh <build folder> <source root> <picture-colours>
#
# Exit status 0 when all holds.
set -eu
build=$1
source=$2
colours=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/phasechart-example.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" --component dev >"$work/install.log" ||
  { cat "$work/install.log" >&2; exit 1; }
# Only the prefix: the package registry and the source and build trees stay out of reach.
configure=(-DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
if command -v ccache >/dev/null; then configure+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

cmake -S "$source/tests/package/headers" -B "$work/headers" "${configure[@]}" >/dev/null
cmake --build "$work/headers" >/dev/null || { cmake --build "$work/headers" >&2; exit 1; }
echo "every installed header compiles on its own"

cp -r "$source/examples/chart-window" "$work/example"
cmake -S "$work/example" -B "$work/example/build" "${configure[@]}" >/dev/null
cmake --build "$work/example/build" >/dev/null || { cmake --build "$work/example/build" >&2; exit 1; }
if grep -rqF -- "$source" "$work/example/build/CMakeFiles" "$work/example/build/CMakeCache.txt"; then
  echo "the example's build refers to the source tree $source" >&2
  exit 1
fi
QT_QPA_PLATFORM=offscreen QT_ENABLE_HIGHDPI_SCALING=0 "$work/example/build/chart-window" "$work/example.png"
# clBlue, clLime, clRed, clYellow, clAqua.
"$colours" "$work/example.png" 0000FF 00FF00 FF0000 FFFF00 00FFFF
echo "the example, built against the installed package, shows its five bars"
