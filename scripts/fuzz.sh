#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang++ under AddressSanitizer
# and UndefinedBehaviorSanitizer, without Qt, into build-fuzz/ (or
# $FUGAX_FUZZ_BUILD_DIR), then runs them side by side for SECONDS seconds
# (default 60), each on a copy of its seed corpus in tests/fuzz/corpus/<target>,
# so that what they find never grows the corpus in the repository. Prints each
# target's executions per second; fails when any target finds something (a
# crash, a sanitizer report, a property that does not hold, an uncaught
# exception), which libFuzzer saves as crash-<hash> in the folder named.
# The test command (scripts/test.sh) runs it for FUGAX_FUZZ_SECONDS seconds
# (default 60; 0 leaves it out). Needs clang++ and libclang-rt-14-dev, which
# scripts/setup.sh installs.
#
#   bash scripts/fuzz.sh [SECONDS]
#   build-fuzz/tests/fuzz/fuzz_csv_reader CRASH-FILE    # runs one input again
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${FUGAX_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}
targets=(fuzz_number_field fuzz_report_reader fuzz_csv_reader)

if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [SECONDS]   (a whole number of seconds per target, default 60)" >&2
  exit 2
fi

# -O1 and line tables: the sanitizers' usual level, with file and line in
# every stack. NDEBUG is left undefined, so that any assert holds too.
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER=clang++ "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -gline-tables-only" \
  -DFUGAX_SANITIZE=address,undefined -DFUGAX_BUILD_FUZZERS=ON \
  -DFUGAX_BUILD_UI=OFF -DFUGAX_BUILD_TESTS=OFF -DFUGAX_BUILD_BENCHMARKS=OFF -DFUGAX_BUILD_PYTHON=OFF >/dev/null
cmake --build "$build_dir" --parallel --target "${targets[@]}"

# Stacks with function names, files and lines.
if symbolizer=$(command -v llvm-symbolizer || command -v llvm-symbolizer-14); then
  export ASAN_SYMBOLIZER_PATH=$symbolizer
fi
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}
# A quarantine of freed memory smaller than ASan's 256 MiB: the CSV reader
# takes a fresh 64 KiB buffer every run, and memory not reused soon costs a
# page fault per page, most of a short run's time.
export ASAN_OPTIONS=quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}

work=$(mktemp -d "${TMPDIR:-/tmp}/fugax-fuzz.XXXXXX")
echo "Fuzzing ${#targets[@]} targets side by side for $seconds s; findings go to $work"
# All at once, so that the whole run takes SECONDS, not three times that.
# Inputs of up to 4 KiB; one that takes over 10 s or 2 GiB is a finding too.
declare -A pids
# Background jobs ignore Ctrl+C: an interrupted script ends them itself.
trap 'kill "${pids[@]}" 2>/dev/null; exit 130' INT TERM
for target in "${targets[@]}"; do
  mkdir -p "$work/$target/corpus"
  cp "$root/tests/fuzz/corpus/$target/"* "$work/$target/corpus/"
  (cd "$work/$target" && exec "$build_dir/tests/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -max_len=4096 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/$target/" corpus \
    </dev/null >"$work/$target/fuzz.log" 2>&1) &
  pids[$target]=$!
done

failed=()
for target in "${targets[@]}"; do
  log=$work/$target/fuzz.log
  echo "== $target"
  if wait "${pids[$target]}"; then
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb):' "$log" | sed 's/^/   /'
  else
    tail -n 60 "$log"
    echo "$target: FINDING; the input is in $work/$target/ (crash-*, leak-*, timeout-* or oom-*), the log in $log" >&2
    failed+=("$target")
  fi
done

if ((${#failed[@]} > 0)); then
  echo "Findings in: ${failed[*]}" >&2
  exit 1
fi
rm -rf "$work"
echo "No findings."
