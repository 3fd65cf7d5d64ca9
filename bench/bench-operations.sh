#!/usr/bin/env bash
# Time of the Formula and Font operations: a total formula under the last row
# of every sheet of FILES (default 200) copies of a small fixture workbook,
# and the font of every used cell of the 20,000-row fixture. Each is run by
# the console runner end to end (ms per file), then by bench_batch on fresh
# copies (time and automation calls per phase).
#   bench/bench-operations.sh [FILES]      BUILD_DIR chooses the build folder
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
files=${1:-200}
fixtures="$root/../shared/fixtures"
work="$build/bench-operations"
for program in tools/quorvel-batch/quorvel-batch.exe bench/bench_batch.exe; do
  [ -f "$build/$program" ] || { echo "bench-operations: $build/$program is not built" >&2; exit 2; }
done
export QUORVEL_WINEPREFIX="$build/wineprefix"

# make_copies FIXTURE COUNT OPERATION-LINES...: COUNT copies and bench.pxl.
make_copies() {
  local fixture=$1 count=$2
  shift 2
  rm -rf "$work"
  mkdir -p "$work"
  for i in $(seq -w 1 "$count"); do cp "$fixtures/$fixture" "$work/book-$i.xlsx"; done
  chmod 644 "$work"/*.xlsx
  local windows="Z:${work//\//\\}"
  {
    for i in $(seq -w 1 "$count"); do
      printf '%s\r\n' "[Files]" "File:$windows\\book-$i.xlsx" "Status:Unprocessed" "Checked:1" "[End Files]"
    done
    printf '%s\r\n' "[Operation]" "$@" "ApplyToObject:0" "SheetName:" "Range:" "[End Operation]"
  } >"$work/bench.pxl"
}

# measure TITLE FIXTURE COUNT OPERATION-LINES...
measure() {
  local title=$1 fixture=$2 count=$3
  shift 3
  make_copies "$fixture" "$count" "$@"
  echo "$title:"
  local start end
  start=$(date +%s.%N)
  BUILD_DIR="$build" "$root/scripts/quorvel-batch" "$work/bench.pxl" >"$work/console.log" 2>&1 || true
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" -v n="$count" -v c="$(grep -c '^Completed ' "$work/console.log" || true)" 'BEGIN {
    t = e - s; printf "  console runner: %.1f s wall, %d of %d completed, %.0f ms/file\n", t, c, n, 1000 * t / n }'
  make_copies "$fixture" "$count" "$@"
  "$root/scripts/wine-exec" "$build/bench/bench_batch.exe" "Z:${work//\//\\}\\bench.pxl" </dev/null
}

measure "Formula under the last row of every sheet, $files files" openpyxl_formulas.xlsx "$files" \
  6 "AddFormulaType:1" "PositionType:2" "Position:1" "Formula:=SUM(R2C:R[-1]C)" "ColRow:B,C,"
measure "Font of every used cell of the 20,000-row workbook" xlsxwriter_big.xlsx 1 \
  3 "OperationFlag:63" "Name:Arial" "Size:12" "Color:255" "Italic:1" "Bold:1" "Underline:1"
