#!/usr/bin/env bash
# Sets Fugax up (scripts/setup.sh), then runs every test through CTest.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${FUGAX_BUILD_DIR:-$root/build}

bash "$root/scripts/setup.sh"
ctest --test-dir "$build_dir" --output-on-failure --parallel 2 </dev/null
