#!/bin/sh
# fugax --plot on the largest reports the run driver writes, and the Plot tab
# of the output window showing them. Prints the time and peak resident memory
# of each plot against the targets (2 s, 500 MB a plot; 2 s for the tab).
# Wall-clock seconds, as the targets are; CPU seconds (user + system) beside
# them tell a busy machine from a slow plot.
#
#   bench/plot_bench.sh [BUILD_DIR] [WORK_DIR]
#
# BUILD_DIR holds the built fugax-cli, fugax and fugax_plot_tab_bench
# (default: build); the reports and pictures go to WORK_DIR (default: a new
# temporary folder, removed at the end), about 180 MB. Not run by CTest.
set -eu

build=${1:-build}
work=${2:-}
cli=$build/cli/fugax-cli
fugax=$build/ui/fugax
tab=$build/bench/fugax_plot_tab_bench
for program in "$cli" "$fugax" "$tab"; do
  [ -x "$program" ] || { echo "plot_bench: $program not built (FUGAX_BUILD_BENCHMARKS=ON for the tab)" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "plot_bench: /usr/bin/time is needed (Debian package time)" >&2; exit 1; }
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
else
  mkdir -p "$work"
fi

MaxSeconds=2
MaxMegabytes=500
export QT_LOGGING_RULES='qt.qpa.*=false'

# The reports: 10 000 000 values each way round (the run driver's largest),
# and a C-O-H series of 100 000 temperatures.
echo "Writing the reports into $work ..."
"$cli" pure --gas CH4 --eos cork --pmin 1 --pmax 1000 --pinc 1 --tmin 0 --tmax 9999 --tinc 1 \
  -o "$work/many_temperatures.txt" --quiet
"$cli" pure --gas CH4 --eos cork --pmin 0.001 --pmax 1000 --pinc 0.001 --tmin 100 --tmax 1000 --tinc 100 \
  -o "$work/many_pressures.txt" --quiet
"$cli" mixed --tmin 200 --tmax 1199.99 --tinc 0.01 -o "$work/coh_series.txt" --quiet

verdict() {  # seconds megabytes
  awk -v s="$1" -v m="$2" -v ms="$MaxSeconds" -v mm="$MaxMegabytes" \
    'BEGIN { print (s <= ms && m <= mm) ? "ok" : "OVER TARGET" }'
}

printf '\n%-48s %8s %8s %8s  %s\n' "fugax --plot" "seconds" "CPU s" "peak MB" ""
plot() {  # name report picture [options]
  name=$1 report=$2 picture=$3
  shift 3
  /usr/bin/time -f '%e %U %S %M' -o "$work/time.txt" "$fugax" --plot "$work/$report" "$work/$picture" "$@"
  read -r seconds user system kilobytes < "$work/time.txt"
  cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
  megabytes=$((kilobytes / 1024))
  printf '%-48s %8s %8s %8s  %s\n' "$name" "$seconds" "$cpu" "$megabytes" "$(verdict "$seconds" "$megabytes")"
}
plot "10^7 values, 10 000 temperatures, PNG" many_temperatures.txt t.png
plot "10^7 values, 10 000 temperatures, against T" many_temperatures.txt t_against.png --against-temperature
plot "10^7 values, 1 000 000 pressures, PNG" many_pressures.txt p.png
plot "10^7 values, 1 000 000 pressures, against T" many_pressures.txt p_against.png --against-temperature
plot "10^7 values, 1 000 000 pressures, PDF" many_pressures.txt p.pdf
plot "C-O-H series, 10^5 temperatures, SVG" coh_series.txt coh.svg
plot "C-O-H series, 10^5 temperatures, log, PNG" coh_series.txt coh_log.png --log

# The tab: from choosing it to the plot painted. The process holds the whole
# report as text in the Report tab too, so its memory is the window's, not
# the plot's.
printf '\n%-48s %s\n' "Plot tab of the output window" "time to paint (target ${MaxSeconds} s)"
for report in many_temperatures many_pressures coh_series; do
  printf '%-48s %s\n' "$report.txt" "$("$tab" "$work/$report.txt" 2>/dev/null)"
done
