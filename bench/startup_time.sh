#!/usr/bin/env bash
# Time from launch to the main window shown, under Xvfb with the xcb platform.
# Runs fugax's start-up probe and a bare Qt Widgets program (the floor: what
# loading Qt and connecting to the display take on this machine) RUNS times
# each (default 20), alternately on one virtual display, and prints the
# median and the fastest run of each step in milliseconds since launch,
# with the processor time used by the first frame.
# Not a test: a figure to watch. Run it on an otherwise idle machine.
#   bash bench/startup_time.sh [BUILD_DIR] [RUNS]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(cd "${1:-$root/build}" && pwd)
runs=${2:-20}
for probe in fugax_startup_probe qt_baseline_startup_probe; do
  [ -x "$build_dir/bench/$probe" ] || { echo "startup_time.sh: no $build_dir/bench/$probe; build the benchmarks first" >&2; exit 2; }
done

# Settings and caches of a first start, kept apart from the user's.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

# The launch time is taken just before each start.
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  for ((run = 0; run < $2; ++run)); do
    for probe in fugax_startup_probe qt_baseline_startup_probe; do
      echo "$probe $(FUGAX_LAUNCH_NS=$(date +%s%N) QT_QPA_PLATFORM=xcb "$1/bench/$probe")"
    done
  done' measure "$build_dir" "$runs" >"$scratch/times"

python3 - "$scratch/times" <<'PYTHON'
import statistics, sys
runs = {}
for line in open(sys.argv[1]):
    probe, *times = line.split()
    runs.setdefault(probe, []).append(list(map(float, times)))
steps = ["main() entered", "application built", "windows built", "main window shown", "first frame exposed",
         "processor time used"]
print(f"Start-up under Xvfb (xcb), ms since launch: median (fastest) of {len(runs['fugax_startup_probe'])} runs")
print(f"{'step':<22}{'fugax':>18}{'bare Qt Widgets':>20}")
for i, step in enumerate(steps):
    cells = []
    for probe in ("fugax_startup_probe", "qt_baseline_startup_probe"):
        column = [row[i] for row in runs[probe]]
        cells.append(f"{statistics.median(column):.1f} ({min(column):.1f})")
    print(f"{step:<22}{cells[0]:>18}{cells[1]:>20}")
PYTHON
