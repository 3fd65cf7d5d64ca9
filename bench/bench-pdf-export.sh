#!/usr/bin/env bash
# PDF export speed and size through the console runner: FILES (default 200)
# copies of a small fixture workbook, then the 20,000-row fixture with
# gridlines, each exported by a Print operation on "**Excel Export PDF".
# When LibreOffice (soffice) is installed, it converts the same files
# headless for comparison.
#   bench/bench-pdf-export.sh [FILES]      BUILD_DIR chooses the build folder
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
files=${1:-200}
fixtures="$root/../shared/fixtures"
work="$build/bench-pdf"
export QUORVEL_WINEPREFIX="$build/wineprefix"

# project FOLDER FLAG [KEY:VALUE...] - a project over every .xlsx of the folder
project() {
  local folder=$1 flag=$2; shift 2
  local windows="Z:${folder//\//\\}"
  {
    for book in "$folder"/*.xlsx; do
      printf '%s\r\n' "[Files]" "File:$windows\\$(basename "$book")" "Status:Unprocessed" "Checked:1" "[End Files]"
    done
    printf '%s\r\n' "[Operation]" 1 "OperationFlag:$flag" "$@" "Printer:**Excel Export PDF" \
      "ApplyToObject:0" "SheetName:" "Range:" "[End Operation]"
  } >"$folder/bench.pxl"
}

# measure LABEL FOLDER COUNT
measure() {
  local label=$1 folder=$2 count=$3 start end
  start=$(date +%s.%N)
  BUILD_DIR="$build" "$root/scripts/quorvel-batch" "$folder/bench.pxl" >"$folder/console.log" 2>&1 || true
  end=$(date +%s.%N)
  local made bytes
  made=$(find "$folder" -name '*.pdf' | wc -l)
  bytes=$(find "$folder" -name '*.pdf' -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
  awk -v l="$label" -v s="$start" -v e="$end" -v n="$count" -v m="$made" -v b="$bytes" 'BEGIN {
    t = e - s; printf "%s: %d of %d PDFs, %.1f s wall, %.0f ms/file, %.1f KB/file\n", l, m, n, t, 1000 * t / n, b / 1024 / (m ? m : 1) }'
  if command -v soffice >/dev/null; then
    local office="$folder/libreoffice"
    mkdir -p "$office"
    start=$(date +%s.%N)
    soffice --headless --convert-to pdf --outdir "$office" "$folder"/*.xlsx >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    bytes=$(find "$office" -name '*.pdf' -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
    awk -v l="$label" -v s="$start" -v e="$end" -v n="$count" -v b="$bytes" 'BEGIN {
      t = e - s; printf "%s, LibreOffice headless: %.1f s wall, %.0f ms/file, %.1f KB/file\n", l, t, 1000 * t / n, b / 1024 / n }'
  else
    echo "$label: LibreOffice is not installed; no comparison"
  fi
}

rm -rf "$work"
mkdir -p "$work/small" "$work/big"
for i in $(seq -w 1 "$files"); do cp "$fixtures/xlsxwriter_simple.xlsx" "$work/small/book-$i.xlsx"; done
cp "$fixtures/openpyxl_big.xlsx" "$work/big/big.xlsx"
chmod 644 "$work"/*/*.xlsx
project "$work/small" 0
project "$work/big" 8 "Gridlines:1"
measure "$files small workbooks" "$work/small" "$files"
measure "20,000 rows with gridlines" "$work/big" 1
pdfinfo "$work/big/big.pdf" | grep -E '^(Pages|Page size)'
