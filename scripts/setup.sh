#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing), then
# configures and builds it in build/: everything, or only the target named as
# the first argument; with --packages-only it installs and builds nothing.
# Safe to run again at any time.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${MINIGOLF_BUILD_DIR:-$root/build}
target=${1:-}

packages=(
  g++ cmake ninja-build pkg-config
  freeglut3-dev libgl-dev libglu1-mesa-dev
  libsndfile1-dev libasound2-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth xdotool libx11-dev libxdamage-dev imagemagick
  libcli11-dev nlohmann-json3-dev libcairo2-dev libassimp-dev libtbb-dev
  clang-format clang-tidy
  emscripten nodejs chromium
  clang libclang-rt-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$target" = "--packages-only" ]; then
  exit 0
fi
cmake -S "$root" -B "$build_dir" -G Ninja ${MINIGOLF_CMAKE_ARGS:-}
cmake --build "$build_dir" ${target:+--target "$target"}
