#!/usr/bin/env bash
# Sets everything up, builds, registers the substitute spreadsheet server in
# the build folder's Wine prefix and runs Quorvel's console check against it.
# With a display it then opens Quorvel's main window on the demo project of
# samples/demo (fresh workbooks in /tmp/quorvel-demo). Without one it runs
# the demo with the console runner, shows which cells changed, and saves
# screenshots of the main window after a run in English, French and Chinese
# under build/screenshots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build}"
"$root/scripts/build.sh"
export QUORVEL_WINEPREFIX="$build/wineprefix"
"$root/scripts/wine-exec" "$build/sheetserver/sheetserver.exe" /RegServer </dev/null
"$root/scripts/wine-exec" "$build/tools/quorvel-check.exe" </dev/null

# The project names its workbooks as Z:\tmp\quorvel-demo\..., so they go there.
demo=/tmp/quorvel-demo
rm -rf "$demo"
mkdir -p "$demo/before"
/usr/bin/python3 "$root/samples/demo/make_workbooks.py" "$demo"
cp "$demo"/*.xlsx "$demo/before/"
cp "$root/samples/demo/demo.pxl" "$demo/"

if [ -n "${DISPLAY:-}" ]; then
  echo "Opening Quorvel's main window on $demo/demo.pxl"
  exec "$root/scripts/wine-exec" "$build/ui/mainframe/Quorvel.exe" 'Z:\tmp\quorvel-demo\demo.pxl' </dev/null
fi
echo
echo "Running the demo project $demo/demo.pxl:"
status=0
BUILD_DIR="$build" "$root/scripts/quorvel-batch" "$demo/demo.pxl" --save </dev/null || status=$?
echo
echo "What changed (openpyxl reading the workbooks before and after):"
/usr/bin/python3 "$root/samples/demo/show_changes.py" "$demo/before" "$demo"
WINEPREFIX="$build/wineprefix" wineserver -w
echo
BUILD_DIR="$build" "$root/scripts/window-screenshots.sh"
exit $status
