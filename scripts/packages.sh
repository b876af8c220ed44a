# Shared by scripts/run and scripts/test: the Debian packages the project needs and
# a helper that installs the missing ones.

# Build and run (libxcb1-dev, found through pkg-config, lets the viewer check the X server
# before Qt connects; qt6-wayland is Qt's Wayland platform plugin, for a native window on
# a Wayland desktop; qt6-svg-dev is Qt SVG, for figures as SVG; qt6-tools-dev has the interface of Qt Designer's widget plugins, for
# the chart's Designer plugin, and Qt6LinguistToolsConfig.cmake; qt6-l10n-tools has lupdate and
# lrelease, which compile the interface's English catalogue at every build).
PHASE_RUN_PACKAGES="cmake g++ make qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev fonts-liberation2 fontconfig pkg-config libxcb1-dev qt6-wayland qt6-tools-dev qt6-l10n-tools"
# Benchmarks on top (bench/run-report): Google Benchmark, and Qt Charts for the peer,
# whose CMake package needs Qt's OpenGL development files (libqt6opengl6-dev).
PHASE_BENCH_PACKAGES="$PHASE_RUN_PACKAGES libbenchmark-dev qt6-charts-dev libqt6opengl6-dev"
# Tests on top of both (the suite builds the benchmarks too): a real X server and input for the end-to-end tests, Xlib/XTest for
# their driver, xrdb (x11-xserver-utils) to give the server a desktop's Xft.dpi, a headless Wayland compositor and its screenshooter (weston),
# desktop-file-validate (desktop-file-utils) for the desktop entry, clang and its
# libFuzzer runtime for the fuzzer, llvm-symbolizer (package llvm) so that sanitizer
# reports name functions and lines, Python's jsonschema for the data-set schema's test.
PHASE_TEST_PACKAGES="$PHASE_BENCH_PACKAGES poppler-utils xvfb xauth xdotool x11-xserver-utils libx11-dev libxtst-dev weston desktop-file-utils clang libclang-rt-14-dev llvm python3 python3-jsonschema"
# The Debian packages (scripts/package): dpkg-dev's dpkg-shlibdeps and dpkg-buildflags,
# file (CPack finds the binaries with it), man-db for the manual pages' check.
PHASE_PACKAGE_PACKAGES="$PHASE_RUN_PACKAGES dpkg-dev file man-db"
# Their checks (tests/package/check-packages.sh): lintian, appstreamcli (appstream),
# desktop-file-validate, xdg-mime (xdg-utils) with the shared MIME database and its
# query tool (shared-mime-info, libfile-mimeinfo-perl).
PHASE_PACKAGE_CHECK_PACKAGES="$PHASE_PACKAGE_PACKAGES lintian appstream desktop-file-utils xdg-utils shared-mime-info libfile-mimeinfo-perl"
PHASE_TEST_PACKAGES="$PHASE_TEST_PACKAGES $PHASE_PACKAGE_CHECK_PACKAGES"
PHASE_TEST_PACKAGES="$PHASE_TEST_PACKAGES at-spi2-core dbus-daemon python3-gi gir1.2-atspi-2.0 doxygen"  # the AT-SPI test (tests/e2e/run-atspi.sh); doxygen for header_docs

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
