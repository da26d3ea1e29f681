#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit tests headless,
# drawing and end-to-end tests on a virtual X display.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${MINIGOLF_BUILD_DIR:-$root/build}

bash "$root/scripts/setup.sh"
xvfb-run -a -s "-screen 0 1024x768x24" \
  ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "$@"
