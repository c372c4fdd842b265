#!/usr/bin/env bash
# Sets Fugax up (scripts/setup.sh), then runs every test through CTest: the
# whole build, then every test again, the window tests with the rest, in a
# build under AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/,
# beside the build), which fails on the first report of either.
# FUGAX_SANITIZERS=0 leaves the second build out, for a quicker run by hand.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${FUGAX_BUILD_DIR:-$root/build}
sanitize_dir=${FUGAX_SANITIZE_BUILD_DIR:-$build_dir-sanitize}

bash "$root/scripts/setup.sh"
ctest --test-dir "$build_dir" --output-on-failure --parallel 2 </dev/null

if [ "${FUGAX_SANITIZERS:-1}" != 0 ]; then
  echo "Every test under AddressSanitizer and UndefinedBehaviorSanitizer, in $sanitize_dir"
  # -O1: the sanitizers' usual level, quick to build and to run. The window
  # tests are named on, for a folder configured before without them. The
  # sanitizers' options reach every test through CTest (CMakeLists.txt).
  cmake -S "$root" -B "$sanitize_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" \
    -DFUGAX_SANITIZE=address,undefined -DFUGAX_BUILD_UI=ON -DFUGAX_BUILD_BENCHMARKS=OFF
  cmake --build "$sanitize_dir" --parallel
  ctest --test-dir "$sanitize_dir" --output-on-failure --parallel 2 </dev/null
fi
