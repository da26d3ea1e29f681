#!/usr/bin/env bash
# Installs what is missing, builds, and plays a course: the bundled "classic"
# course by default, or the course folder named as the first argument. The
# arguments after it go to the game as they are (bash scripts/play.sh classic
# --assist); the game runs in the course's folder.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${MINIGOLF_BUILD_DIR:-$root/build}
course=classic
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  course=$1
  shift
fi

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
