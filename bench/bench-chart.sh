#!/usr/bin/env bash
# Adding one embedded chart to each of FILES (default 200) copies of a
# fixture workbook with the console runner: time per file, and the bytes the
# chart adds to each file.
#   bench/bench-chart.sh [FILES]      BUILD_DIR chooses the build folder
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
files=${1:-200}
fixture="$root/../shared/fixtures/openpyxl_chartsheet.xlsx"
work="$build/bench-chart"
[ -f "$build/tools/quorvel-batch/quorvel-batch.exe" ] || { echo "bench-chart: quorvel-batch is not built" >&2; exit 2; }

rm -rf "$work"
mkdir -p "$work"
for i in $(seq -w 1 "$files"); do cp "$fixture" "$work/book-$i.xlsx"; done
chmod 644 "$work"/*.xlsx
windows="Z:${work//\//\\}"
{
  for i in $(seq -w 1 "$files"); do
    printf '%s\r\n' "[Files]" "File:$windows\\book-$i.xlsx" "Status:Unprocessed" "Checked:1" "[End Files]"
  done
  printf '%s\r\n' "[Operation]" 9 "PlotBy:2" "Location:2" "Left:10" "Top:20" "Width:300" "Height:200" \
    "ChartName:Monthly" "ChartType:51" "ApplyToObject:0" "SheetName:Sales" "Range:A1:C5" "[End Operation]"
} >"$work/bench.pxl"

export QUORVEL_WINEPREFIX="$build/wineprefix"
echo "Console runner, $files files x 1 embedded chart:"
start=$(date +%s.%N)
BUILD_DIR="$build" "$root/scripts/quorvel-batch" "$work/bench.pxl" >"$work/console.log" 2>&1 || true
end=$(date +%s.%N)
completed=$(grep -c '^Completed ' "$work/console.log" || true)
before=$(stat -c %s "$fixture")
after=$(stat -c %s "$work/book-$(seq -w 1 "$files" | head -1).xlsx")
awk -v s="$start" -v e="$end" -v n="$files" -v c="$completed" -v b="$before" -v a="$after" 'BEGIN {
  t = e - s; printf "  %.1f s wall, %d of %d completed, %.0f ms/file; file %d -> %d bytes (+%d)\n",
  t, c, n, 1000 * t / n, b, a, a - b }'
