#!/usr/bin/env bash
# CTest fixture for the tests: "start BUILD_DIR" / "stop BUILD_DIR".
set -euo pipefail
action=${1:?start|stop}; build=$(cd "${2:?BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX="$build/wineprefix" QUORVEL_WINEPREFIX="$build/wineprefix" WINEDEBUG=-all LANG=C.UTF-8
case "$action" in
  start)
    "$root/scripts/wine-prefix.sh" "$build"
    # Leftovers of an earlier run (a server whose client died) go first.
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    # A persistent server, detached from ctest's pipes: Wine's background
    # processes inherit stderr, and every test would otherwise wait on them.
    wineserver -p >/dev/null 2>&1 </dev/null
    # Start the prefix's services (services.exe, winedevice, explorer) here,
    # detached as well: started by a test they would hold its pipes open.
    "$root/scripts/wine-exec" cmd /c exit >/dev/null 2>&1 </dev/null
    # The substitute spreadsheet application and the substitute PDF printer.
    for server in "$build/sheetserver/sheetserver.exe" "$build/printers/pdfcreator.exe"; do
      if [ -f "$server" ]; then
        "$root/scripts/wine-exec" "$server" /RegServer >/dev/null 2>&1 </dev/null
      fi
    done
    ;;
  stop)
    wineserver -k >/dev/null 2>&1 || true
    ;;
esac
