#!/usr/bin/env bash
# Sets everything up, builds, registers the substitute spreadsheet server in
# the build folder's Wine prefix and runs Quorvel's console check against it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build}"
"$root/scripts/build.sh"
export QUORVEL_WINEPREFIX="$build/wineprefix"
"$root/scripts/wine-exec" "$build/sheetserver/sheetserver.exe" /RegServer </dev/null
"$root/scripts/wine-exec" "$build/tools/quorvel-check.exe" </dev/null
status=$?
WINEPREFIX="$build/wineprefix" wineserver -w
exit $status
