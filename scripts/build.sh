#!/usr/bin/env bash
# Installs what is missing, configures and builds into BUILD_DIR (default: build),
# and prepares the build folder's Wine prefix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
werror=OFF; [ -n "${CI:-}" ] && werror=ON
# A compiler cache, where the machine has one, makes rebuilds in other work trees cheap.
launcher=(); command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DQUORVEL_WERROR=$werror >/dev/null
cmake --build "$build"
"$root/scripts/wine-prefix.sh" "$build"
