#!/usr/bin/env bash
# Installs what is missing, builds, and plays in the player's game (--player):
#
#   bash scripts/play.sh [OPTION...]      a menu in the window: the bundled
#                                         round (courses/round.txt), the back
#                                         nine (courses/back.txt), both, or one
#                                         course of courses/, and the players
#   bash scripts/play.sh --round front|back|all [OPTION...]
#                                         the bundled round, the back nine, or
#                                         both as one round, without the menu
#   bash scripts/play.sh NAME [OPTION...]  the course in courses/NAME
#   bash scripts/play.sh --players Ann,Bob
#                                         the menu with Ann and Bob named (add
#                                         --round front to play the bundled
#                                         round in turns at once)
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
# The lists of courses a round plays, by the name --round takes; none for the menu.
lists=()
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
if [ -z "$course" ] && [ ${#mode[@]} -gt 0 ] && [ ${#lists[@]} -eq 0 ]; then
  cd "$root/courses"
  exec "$binary" "${mode[@]}" --menu "$root/courses" "$@"
fi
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
