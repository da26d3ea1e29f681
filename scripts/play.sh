#!/usr/bin/env bash
# Installs what is missing, builds, and plays a course: the bundled "classic"
# course by default, or the course folder named as the first argument.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${MINIGOLF_BUILD_DIR:-$root/build}
course=${1:-classic}
shift $(( $# > 0 ? 1 : 0 ))

# Only the game and the course tools: the tests take many times longer to build.
bash "$root/scripts/setup.sh" programs

binary="$build_dir/src/minigolf"
course_dir="$root/courses/$course"
if [ ! -f "$course_dir/scene.txt" ]; then
  echo "No course named '$course' in $root/courses" >&2
  exit 1
fi
cd "$course_dir"
exec "$binary" "$@"
