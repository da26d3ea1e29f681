#!/usr/bin/env bash
# Installs what is missing, builds, and plays in the player's game (--player):
#
#   bash scripts/play.sh                  the bundled round (courses/round.txt)
#   bash scripts/play.sh --round back|all [OPTION...]
#                                         the back nine (courses/back.txt), or
#                                         the bundled round and the back nine
#                                         as one round
#   bash scripts/play.sh NAME [OPTION...]  the course in courses/NAME
#   bash scripts/play.sh --players Ann,Bob
#                                         the bundled round in turns
#   bash scripts/play.sh --plain [NAME] [OPTION...]
#                                         the plain game, without options of its
#                                         own, on NAME (default classic)
#
# The options after the course name go to the game as they are; the game runs
# in the (first) course's folder.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${MINIGOLF_BUILD_DIR:-$root/build}
mode=(--player)
if [ "${1:-}" = "--plain" ]; then
  mode=()
  shift
fi
# The lists of courses a round plays, by the name --round takes.
lists=(round.txt)
if [ "${1:-}" = "--round" ] && [ ${#mode[@]} -gt 0 ]; then
  case "${2:-}" in
    front) lists=(round.txt) ;;
    back) lists=(back.txt) ;;
    all) lists=(round.txt back.txt) ;;
    *) echo "--round takes front, back or all" >&2; exit 2 ;;
  esac
  shift 2
fi
course=
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  course=$1
  shift
fi

# Only the game and the course tools: the tests take many times longer to build.
bash "$root/scripts/setup.sh" programs

binary="$build_dir/src/minigolf"
round=()
if [ -z "$course" ] && [ ${#mode[@]} -gt 0 ]; then
  for list in "${lists[@]}"; do
    while read -r name; do
      case "$name" in ''|'#'*) continue ;; esac
      round+=("$root/courses/$name")
    done < "$root/courses/$list"
  done
  course=$(basename "${round[0]}")
  mode+=(--round "${round[@]}")
fi
course=${course:-classic}
course_dir="$root/courses/$course"
if [ ! -f "$course_dir/scene.txt" ]; then
  echo "No course named '$course' in $root/courses" >&2
  exit 1
fi
cd "$course_dir"
exec "$binary" "${mode[@]}" "$@"
