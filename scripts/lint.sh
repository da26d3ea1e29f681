#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source the build
# compiles, or only over the files named (paths from the project's root); any
# finding fails the run. The compile commands come from the build folder,
# configured first when it is missing. A whole run takes some minutes of
# every core given (MINIGOLF_LINT_JOBS, default 3).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${MINIGOLF_BUILD_DIR:-$root/build}
jobs=${MINIGOLF_LINT_JOBS:-3}

if [ ! -f "$build_dir/compile_commands.json" ]; then
  cmake -S "$root" -B "$build_dir" -G Ninja ${MINIGOLF_CMAKE_ARGS:-} >/dev/null
fi

# Each file named becomes a pattern that matches its own compile command only.
patterns=()
for file in "$@"; do
  patterns+=("$(cd "$root" && realpath "$file" | sed 's/[.[\*^$()+?{|]/\\&/g')\$")
done
run-clang-tidy -p "$build_dir" -j "$jobs" -quiet "${patterns[@]}"
