#!/usr/bin/env bash
# Installs what is missing, builds the web site into build/web (the engine in
# WebAssembly, the page and the bundled courses) and serves it on 127.0.0.1.
#   bash scripts/web.sh [PORT]    (without PORT: a free one; the address is printed)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${MINIGOLF_BUILD_DIR:-$root/build}
port=${1:-0}

bash "$root/scripts/setup.sh" web_site
echo "The site is in $build_dir/web; Ctrl-C ends the server."
exec node "$root/web/serve.js" "$build_dir/web" "$port"
