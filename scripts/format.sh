#!/usr/bin/env bash
# Formats the project's C++ sources (src, tools, tests, bench, fuzz) in place
# with clang-format and the .clang-format at the root. With --check nothing
# changes: the files that would change are listed and the status is 1 if any.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tools/*.cpp' 'tools/*.h' 'tests/*.cpp' 'tests/*.h' \
  'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')

if [ "${1:-}" = "--check" ]; then
  unformatted=0
  for file in "${files[@]}"; do
    if ! clang-format --style=file "$file" | cmp -s - "$file"; then
      echo "$file"
      unformatted=1
    fi
  done
  exit "$unformatted"
fi
clang-format --style=file -i "${files[@]}"
