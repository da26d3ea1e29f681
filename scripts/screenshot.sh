#!/usr/bin/env bash
# Takes a picture of a course as the camera shows it after its opening flight,
# on a virtual X display, and writes it as a PNG file:
#
#   scripts/screenshot.sh OUTPUT.png [COURSE [GAME_OPTION...]]
#
# COURSE is the name of a folder in courses/ (default "classic") or the path of
# any course folder; the game options that follow it go to the game (for
# example --assist). Installs what is missing and builds first, like play.sh.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${MINIGOLF_BUILD_DIR:-$root/build}
binary="$build_dir/src/minigolf"

# The flight has ended once the window shows the same picture this many times
# in a row, half a second apart; the whole wait gives up after a time limit.
still_pictures=4
interval=0.5
time_limit=120

if [ $# -lt 1 ]; then
  echo "usage: $0 OUTPUT.png [COURSE [GAME_OPTION...]]" >&2
  exit 2
fi
output=$(realpath -m "$1")
course=${2:-classic}
game_options=("${@:3}")
if [ -d "$course" ]; then
  course_dir=$(cd "$course" && pwd)
else
  course_dir="$root/courses/$course"
fi
if [ ! -f "$course_dir/scene.txt" ]; then
  echo "No course at '$course': no scene.txt in $course_dir" >&2
  exit 1
fi

# Runs again inside a virtual X server of its own.
if [ -z "${MINIGOLF_SCREENSHOT_DISPLAY:-}" ]; then
  bash "$root/scripts/setup.sh" programs >&2
  exec env MINIGOLF_SCREENSHOT_DISPLAY=1 xvfb-run -a -s "-screen 0 800x600x24" \
    bash "${BASH_SOURCE[0]}" "$output" "$course_dir" "${game_options[@]}"
fi

logs=$(mktemp -d)
(cd "$course_dir" && exec "$binary" "${game_options[@]}" >"$logs/stdout" 2>"$logs/stderr") &
game=$!
trap 'kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; rm -rf "$logs"' EXIT

window=$(timeout "$time_limit" xdotool search --sync --name '^Test Harness$' | head -n 1) || {
  echo "The window did not appear:" >&2
  cat "$logs/stderr" >&2
  exit 1
}
# Without a window manager the window may hang over the screen's edge, where it cannot be read.
xdotool windowmove --sync "$window" 0 0

previous=""
same=0
deadline=$((SECONDS + time_limit))
while [ "$same" -lt "$((still_pictures - 1))" ]; do
  if [ "$SECONDS" -ge "$deadline" ]; then
    echo "The picture did not come to rest within $time_limit seconds" >&2
    exit 1
  fi
  sleep "$interval"
  current=$(import -window "$window" rgb:- | md5sum)
  if [ "$current" = "$previous" ]; then
    same=$((same + 1))
  else
    same=0
  fi
  previous=$current
done

mkdir -p "$(dirname "$output")"
import -window "$window" "png:$output"
echo "Wrote $output"
