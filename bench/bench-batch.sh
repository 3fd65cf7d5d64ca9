#!/usr/bin/env bash
# The batch runner's throughput: FILES (default 200) copies of a small
# fixture workbook and a project of three Replace operations, run first by
# the console runner end to end (files per minute), then by bench_batch on
# fresh copies (time and automation calls per phase).
#   bench/bench-batch.sh [FILES]      BUILD_DIR chooses the build folder
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
files=${1:-200}
fixture="$root/../shared/fixtures/openpyxl_replace.xlsx"
work="$build/bench-batch"
for program in tools/quorvel-batch/quorvel-batch.exe bench/bench_batch.exe; do
  [ -f "$build/$program" ] || { echo "bench-batch: $build/$program is not built" >&2; exit 2; }
done

make_copies() {
  rm -rf "$work"
  mkdir -p "$work"
  for i in $(seq -w 1 "$files"); do cp "$fixture" "$work/book-$i.xlsx"; done
  chmod 644 "$work"/*.xlsx
  local windows="Z:${work//\//\\}"
  {
    for i in $(seq -w 1 "$files"); do
      printf '%s\r\n' "[Files]" "File:$windows\\book-$i.xlsx" "Status:Unprocessed" "Checked:1" "[End Files]"
    done
    printf '%s\r\n' "[Operation]" 7 "apple|replacement:pear" "LookAt:2" "SearchOrder:1" "MatchCase:1" \
      "ApplyToObject:0" "SheetName:" "Range:" "[End Operation]"
    printf '%s\r\n' "[Operation]" 7 "Banana|replacement:Cherry" "banana split|replacement:cherry split" \
      "LookAt:1" "SearchOrder:1" "MatchCase:1" "ApplyToObject:0" "SheetName:" "Range:" "[End Operation]"
    printf '%s\r\n' "[Operation]" 7 "app|replacement:application" "LookAt:1" "SearchOrder:1" "MatchCase:0" \
      "ApplyToObject:1" "SheetName:Fruits" "Range:A1:D5" "[End Operation]"
  } >"$work/bench.pxl"
}

export QUORVEL_WINEPREFIX="$build/wineprefix"

make_copies
echo "Console runner, $files files x 3 Replace operations:"
start=$(date +%s.%N)
BUILD_DIR="$build" "$root/scripts/quorvel-batch" "$work/bench.pxl" >"$work/console.log" 2>&1 || true
end=$(date +%s.%N)
completed=$(grep -c '^Completed ' "$work/console.log" || true)
awk -v s="$start" -v e="$end" -v n="$files" -v c="$completed" 'BEGIN {
  t = e - s; printf "  %.1f s wall, %d of %d completed, %.1f files/minute, %.0f ms/file, %.0f ms/operation\n",
  t, c, n, 60 * n / t, 1000 * t / n, 1000 * t / (3 * n) }'

make_copies
echo "Split by phase (bench_batch):"
"$root/scripts/wine-exec" "$build/bench/bench_batch.exe" "Z:${work//\//\\}\\bench.pxl" </dev/null
