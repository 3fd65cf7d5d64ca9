#!/usr/bin/env bash
# Installs what is missing, configures and builds into BUILD_DIR (default: build),
# and prepares the build folder's Wine prefix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
werror=OFF; [ -n "${CI:-}" ] && werror=ON
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DQUORVEL_WERROR=$werror >/dev/null
cmake --build "$build"
"$root/scripts/wine-prefix.sh" "$build"
