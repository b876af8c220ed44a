# Shared by scripts/run and scripts/test: the Debian packages the project needs and
# a helper that installs the missing ones.

# Build and run (libxcb1-dev, found through pkg-config, lets the viewer check the X server
# before Qt connects; qt6-wayland is Qt's Wayland platform plugin, for a native window on
# a Wayland desktop).
PHASE_RUN_PACKAGES="cmake g++ make qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev fonts-liberation2 fontconfig pkg-config libxcb1-dev qt6-wayland"
# Benchmarks on top (bench/run-report): Google Benchmark, and Qt Charts for the peer,
# whose CMake package needs Qt's OpenGL development files (libqt6opengl6-dev).
PHASE_BENCH_PACKAGES="$PHASE_RUN_PACKAGES libbenchmark-dev qt6-charts-dev libqt6opengl6-dev"
# Tests on top of both (the suite builds the benchmarks too): a real X server and input for the end-to-end tests, Xlib/XTest for
# their driver, a headless Wayland compositor and its screenshooter (weston),
# desktop-file-validate (desktop-file-utils) for the desktop entry, clang and its
# libFuzzer runtime for the fuzzer, llvm-symbolizer (package llvm) so that sanitizer
# reports name functions and lines, Python's jsonschema for the data-set schema's test.
PHASE_TEST_PACKAGES="$PHASE_BENCH_PACKAGES poppler-utils xvfb xauth xdotool libx11-dev libxtst-dev weston desktop-file-utils clang libclang-rt-14-dev llvm python3 python3-jsonschema"

# phase_install PACKAGE...: installs those not yet installed. Needs root; without it
# prints the one command to run and fails.
phase_install() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    return 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null && apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}

# phase_jobs: parallel build jobs for this machine.
phase_jobs() { nproc 2>/dev/null || echo 2; }
