#!/usr/bin/env bash
# Sets Fugax up (scripts/setup.sh), then starts the desktop program fugax. On
# a machine without a display it runs on a virtual X display (Xvfb).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${FUGAX_BUILD_DIR:-$root/build}

bash "$root/scripts/setup.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: fugax runs on a virtual X display (Xvfb), where it cannot be seen." >&2
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$build_dir/ui/fugax"
fi
exec "$build_dir/ui/fugax"
