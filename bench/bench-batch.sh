#!/usr/bin/env bash
# The batch runner's cost per file: FILES (default 200) copies of a small
# fixture workbook (two sheets) and a project of one Replace operation with
# three pairs, run by the console runner end to end (ms per file), then by
# bench_batch on fresh copies (time and cross-process round trips per file,
# by phase and by member). Where openpyxl or LibreOffice are installed, the
# same files go through them in the same run, with the ratios.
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
    # The same pairs as bench/openpyxl_replace.py.
    printf '%s\r\n' "[Operation]" 7 "apple|replacement:pear" "Banana|replacement:Cherry" \
      "app|replacement:application" "LookAt:2" "SearchOrder:1" "MatchCase:1" \
      "ApplyToObject:0" "SheetName:" "Range:" "[End Operation]"
  } >"$work/bench.pxl"
}

ms_per_file() { awk -v s="$1" -v e="$2" -v n="$files" 'BEGIN { printf "%.1f", 1000 * (e - s) / n }'; }

export QUORVEL_WINEPREFIX="$build/wineprefix"

make_copies
echo "Console runner, $files files x 1 Replace operation with 3 pairs:"
start=$(date +%s.%N)
BUILD_DIR="$build" "$root/scripts/quorvel-batch" "$work/bench.pxl" >"$work/console.log" 2>&1 || true
end=$(date +%s.%N)
completed=$(grep -c '^Completed ' "$work/console.log" || true)
ours=$(ms_per_file "$start" "$end")
echo "  $completed of $files completed, $ours ms/file (start of the application included)"

make_copies
echo "Split by phase (bench_batch):"
"$root/scripts/wine-exec" "$build/bench/bench_batch.exe" "Z:${work//\//\\}\\bench.pxl" </dev/null

if /usr/bin/python3 -c "import openpyxl" 2>/dev/null; then
  make_copies
  theirs=$(/usr/bin/python3 "$root/bench/openpyxl_replace.py" "$work"/*.xlsx)
  echo "openpyxl, same files and pairs: $theirs ms/file; ratio (ours / openpyxl): $(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.1f", a / b }')"
else
  echo "openpyxl is not installed: no comparison"
fi
if command -v soffice >/dev/null 2>&1; then
  # Open and save every file in one headless instance: the reading and
  # writing part of the job, which is what a batch of small files costs it.
  make_copies
  start=$(date +%s.%N)
  soffice --headless -env:UserInstallation="file://$work/lo-profile" --convert-to xlsx --outdir "$work/lo" \
    "$work"/*.xlsx >/dev/null 2>&1
  end=$(date +%s.%N)
  theirs=$(ms_per_file "$start" "$end")
  echo "LibreOffice headless, open and save the same files: $theirs ms/file; ratio (ours / LibreOffice): $(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.1f", a / b }')"
else
  echo "LibreOffice is not installed: no comparison"
fi
