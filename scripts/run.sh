#!/usr/bin/env bash
# Sets everything up, builds, registers the substitute spreadsheet server in
# the build folder's Wine prefix and runs Quorvel's console check against it.
# Then it runs the demo project of samples/demo on fresh workbooks in
# /tmp/quorvel-demo with the console runner and shows which cells changed.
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
echo
echo "Running the demo project $demo/demo.pxl:"
status=0
BUILD_DIR="$build" "$root/scripts/quorvel-batch" "$demo/demo.pxl" --save </dev/null || status=$?
echo
echo "What changed (openpyxl reading the workbooks before and after):"
/usr/bin/python3 "$root/samples/demo/show_changes.py" "$demo/before" "$demo"
WINEPREFIX="$build/wineprefix" wineserver -w
exit $status
