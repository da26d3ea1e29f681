#!/usr/bin/env bash
# Fails when the program given links a window, drawing or sound library, or
# holds the game's front-end objects: the course command needs the simulation
# alone. Debian's cairo brings libX11 along for its Xlib surfaces, so X11 is
# looked for among the libraries the program itself names; drawing and sound
# libraries are looked for among all it loads.
#
#   no_front_end.sh PROGRAM
set -euo pipefail

program=$1
loaded=$(ldd "$program")
if grep -E '\blib(GL|GLU|GLX|OpenGL|glut|asound)\.so' <<<"$loaded"; then
  echo "$program loads a drawing, window or sound library (above)"
  exit 1
fi
named=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
if grep -E '\blib(X11|Xext|Xi|Xxf86vm|xcb)\.so' <<<"$named"; then
  echo "$program links a window library itself (above)"
  exit 1
fi
symbols=$(nm -C "$program")
if grep -E '\b(g_course|g_camera|reportAttempt|playWaveFile|installDrawing)\b' <<<"$symbols"; then
  echo "$program holds the game's front end (above)"
  exit 1
fi
echo "$program needs no window, drawing or sound"
