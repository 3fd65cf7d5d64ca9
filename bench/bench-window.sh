#!/usr/bin/env bash
# The main window's costs: FILES (default 10000) empty workbooks in a folder
# and a project listing them, and a project of RUN_FILES (default 200) real
# workbooks with one Replace, timed by bench_window on a virtual display.
#   bench/bench-window.sh [FILES] [RUN_FILES]     BUILD_DIR chooses the build folder
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
files=${1:-10000}
run_files=${2:-200}
fixture="$root/../shared/fixtures/openpyxl_replace.xlsx"
work="$build/bench-window"
rm -rf "$work"
mkdir -p "$work/folder" "$work/run"
windows() { local path="Z:${1//\//\\}"; printf '%s' "$path"; }
(cd "$work/folder" && seq -f "book-%05g.xlsx" 1 "$files" | xargs touch)
{
  for i in $(seq -f "%05g" 1 "$files"); do
    printf '%s\r\n' "[Files]" "File:$(windows "$work/folder")\\book-$i.xlsx" "Status:Unprocessed" "Checked:1" "[End Files]"
  done
  printf '%s\r\n' "[Operation]" 7 "apple|replacement:pear" "LookAt:2" "SearchOrder:1" "MatchCase:1" \
    "ApplyToObject:0" "SheetName:" "Range:" "[End Operation]"
} >"$work/big.pxl"
{
  for i in $(seq -w 1 "$run_files"); do
    cp "$fixture" "$work/run/book-$i.xlsx"
    printf '%s\r\n' "[Files]" "File:$(windows "$work/run")\\book-$i.xlsx" "Status:Unprocessed" "Checked:1" "[End Files]"
  done
  printf '%s\r\n' "[Operation]" 7 "apple|replacement:pear" "LookAt:2" "SearchOrder:1" "MatchCase:1" \
    "ApplyToObject:0" "SheetName:" "Range:" "[End Operation]"
} >"$work/run.pxl"
chmod 644 "$work/run"/*.xlsx
export QUORVEL_WINEPREFIX="$build/wineprefix"
xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" bash -c '
  "$1/scripts/wine-fixture.sh" start "$2"
  "$1/scripts/wine-exec" "$2/bench/bench_window.exe" "$3" "$4" "$5"
  "$1/scripts/wine-fixture.sh" stop "$2"' _ "$root" "$build" \
  "$(windows "$work/folder")" "$(windows "$work/big.pxl")" "$(windows "$work/run.pxl")"
