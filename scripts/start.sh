#!/usr/bin/env bash
# Sets Fugax up (scripts/setup.sh), then starts it. Until the desktop
# application exists this prints the command-line front end's help.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${FUGAX_BUILD_DIR:-$root/build}

bash "$root/scripts/setup.sh"
exec "$build_dir/cli/fugax-cli" --help
