#!/usr/bin/env bash
# Sets Fugax up (scripts/setup.sh), then runs every test through CTest: the
# whole build, then every test again, the window tests with the rest, in a
# build under AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/,
# beside the build), which fails on the first report of either; then fuzzes
# the number, report and CSV readers with scripts/fuzz.sh (into build-fuzz/,
# beside the build) for FUGAX_FUZZ_SECONDS seconds, default 60, the targets
# side by side, which fails on a finding. For a quicker run by hand,
# FUGAX_FUZZ_SECONDS=0 leaves the fuzzing out, and FUGAX_SANITIZERS=0 the
# sanitized build and the fuzzing both (its targets are built under the same
# sanitizers).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${FUGAX_BUILD_DIR:-$root/build}
sanitize_dir=${FUGAX_SANITIZE_BUILD_DIR:-$build_dir-sanitize}
fuzz_seconds=${FUGAX_FUZZ_SECONDS:-60}

# Said before the builds, not after them.
if ! [[ $fuzz_seconds =~ ^(0|[1-9][0-9]*)$ ]]; then
  echo "FUGAX_FUZZ_SECONDS: a whole number of seconds (0 for no fuzzing), not '$fuzz_seconds'" >&2
  exit 2
fi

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

  if [ "$fuzz_seconds" != 0 ]; then
    FUGAX_FUZZ_BUILD_DIR=${FUGAX_FUZZ_BUILD_DIR:-$build_dir-fuzz} bash "$root/scripts/fuzz.sh" "$fuzz_seconds"
  fi
fi
