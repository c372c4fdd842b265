#!/usr/bin/env bash
# Sets Fugax up on Debian 12: installs the Debian packages that are missing
# (non-interactively, through sudo when not root), then configures and builds
# everything into build/ (or $FUGAX_BUILD_DIR).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${FUGAX_BUILD_DIR:-$root/build}

packages=(
  g++ cmake ninja-build pkg-config   # compiler and build
  clang libclang-rt-14-dev           # scripts/fuzz.sh: clang++, its libFuzzer and sanitizer runtimes
  llvm-14                            # llvm-symbolizer-14: function names and lines in a fuzzer's findings
  libcli11-dev                       # fugax-cli argument parsing
  libcsv-dev                         # fugax-cli points: reading CSV files
  libgtest-dev libgmock-dev          # tests
  libbenchmark-dev                   # bench/
  qt6-base-dev libgl-dev             # fugax: Qt 6 Widgets and Qt Test
  qt6-charts-dev libqt6opengl6-dev   # plots: Qt Charts, which needs Qt OpenGL without pulling it in
  qt6-svg-dev                        # plots saved as SVG
  fonts-freefont-ttf                 # FreeMono, the output window's face
  fonts-liberation2                  # Liberation Sans: Helvetica's stand-in, and the plots' face
  xvfb xauth                         # start.sh on a machine without a display
  locales                            # a decimal-comma locale for the tests (below)
  python3                            # the validation suite's independent computation
  pybind11-dev python3-dev           # the Python module fugax (python/)
  python3-numpy python3-pytest       # fugax's arrays, and its tests
  python3-iapws                      # tests: an independent IAPWS-95 to hold the program's to
  util-linux                         # setpriv: a test runs fugax-cli as an unprivileged user
  dpkg-dev                           # cpack -G DEB: dpkg-shlibdeps names the package's library dependencies
  poppler-utils                      # scripts/screenshots.sh: pdftoppm shows the journal figures' PDFs as PNG
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi

if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q -o Dpkg::Options::=--force-confold "${missing[@]}" </dev/null
fi

# The tests check that numbers read and print with "." whatever the locale,
# in a locale whose decimal mark is a comma.
has_test_locale() { locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }
if ! has_test_locale; then
  echo "Generating the locale de_DE.UTF-8"
  # Listed in /etc/locale.gen, so that a later locale-gen keeps it.
  "${as_root[@]}" sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  "${as_root[@]}" locale-gen >/dev/null
  has_test_locale || "${as_root[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" --parallel
