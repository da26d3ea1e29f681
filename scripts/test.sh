#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit tests headless,
# drawing and end-to-end tests on a virtual X display, then a minute of every
# fuzzer (scripts/fuzz.sh).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${MINIGOLF_BUILD_DIR:-$root/build}

bash "$root/scripts/setup.sh"
# -noreset: an X server resets when its last client leaves, and a test that
# connects during the reset is refused; the tests come and go all the time.
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "$@"
# The whole suite ends with a short run of every fuzzer; a chosen test (ctest
# arguments) runs alone.
if [ $# -eq 0 ]; then
  bash "$root/scripts/fuzz.sh"
fi
