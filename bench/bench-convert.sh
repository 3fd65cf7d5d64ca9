#!/usr/bin/env bash
# Conversion throughput: FILES (default 200) copies of a small fixture
# workbook converted to .xls (56) and to .csv (6) by the console runner, and
# the 20,000-row fixture converted to every format of the output-format
# table, and to the binary workbook through the File Exporter. Where
# LibreOffice is installed, it converts the same files headless and the
# ratio of the two is shown.
#   bench/bench-convert.sh [FILES]      BUILD_DIR chooses the build folder
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
files=${1:-200}
fixtures="$root/../shared/fixtures"
work="$build/bench-convert"
[ -f "$build/tools/quorvel-batch/quorvel-batch.exe" ] || { echo "bench-convert: quorvel-batch is not built" >&2; exit 2; }
export QUORVEL_WINEPREFIX="$build/wineprefix"

now() { date +%s.%N; }

# Writes a project converting every .xlsx of a folder with one format code.
project() {
  local folder=$1 code=$2 windows="Z:${1//\//\\}"
  for book in "$folder"/*.xlsx; do
    printf '%s\r\n' "[Files]" "File:$windows\\$(basename "$book")" "Status:Unprocessed" "Checked:1" "[End Files]"
  done
  printf '%s\r\n' "[Operation]" 2 "OutputFormat:$code" "FileConflict:0" "ApplyToObject:0" "SheetName:" "Range:" \
    "[End Operation]"
}

# Times one conversion run of the folder; prints the seconds.
run_quorvel() {
  local folder=$1 code=$2
  project "$folder" "$code" >"$folder/convert.pxl"
  local start; start=$(now)
  BUILD_DIR="$build" "$root/scripts/quorvel-batch" "$folder/convert.pxl" >"$folder/console-$code.log" 2>&1 || true
  awk -v s="$start" -v e="$(now)" 'BEGIN { printf "%.2f", e - s }'
}

# The same with LibreOffice headless, one process for the whole folder.
run_libreoffice() {
  local folder=$1 filter=$2 out="$1/lo-out"
  mkdir -p "$out"
  local start; start=$(now)
  soffice --headless --norestore -env:UserInstallation=file://$work/lo-profile \
    --convert-to "$filter" --outdir "$out" "$folder"/*.xlsx >/dev/null 2>&1 || true
  awk -v s="$start" -v e="$(now)" 'BEGIN { printf "%.2f", e - s }'
}

# LibreOffice converting one file; prints the seconds.
run_libreoffice_file() {
  local file=$1 filter=$2 out=$3
  mkdir -p "$out"
  local start; start=$(now)
  soffice --headless --norestore -env:UserInstallation=file://$work/lo-profile \
    --convert-to "$filter" --outdir "$out" "$file" >/dev/null 2>&1 || true
  awk -v s="$start" -v e="$(now)" 'BEGIN { printf "%.2f", e - s }'
}

report() {  # label files ours theirs
  awk -v l="$1" -v n="$2" -v q="$3" -v o="$4" 'BEGIN {
    printf "  %-28s quorvel %7.2f s (%6.0f ms/file)", l, q, 1000 * q / n
    if (o != "") printf "   LibreOffice %7.2f s (%6.0f ms/file)   ratio %.1fx", o, 1000 * o / n, o / q
    printf "\n" }'
}

have_lo=""; command -v soffice >/dev/null && have_lo=1
rm -rf "$work"; mkdir -p "$work"
echo "$files copies of openpyxl_simple.xlsx:"
for target in "56 xls" "6 csv"; do
  set -- $target
  folder="$work/batch-$1"; mkdir -p "$folder"
  for i in $(seq -w 1 "$files"); do cp "$fixtures/openpyxl_simple.xlsx" "$folder/book-$i.xlsx"; done
  chmod 644 "$folder"/*.xlsx
  ours=$(run_quorvel "$folder" "$1")
  theirs=""; [ -n "$have_lo" ] && theirs=$(run_libreoffice "$folder" "$2")
  report "to .$2 (code $1)" "$files" "$ours" "$theirs"
done

echo "openpyxl_big.xlsx (20,000 rows x 10 columns):"
for target in "6 csv" "24 csv" "23 csv" "21 txt" "20 txt" "42 txt" "44 html" "45 mht" "39 xls:MS_Excel_95" \
              "56 xls" "43 xls:MS_Excel_95" "51 xlsx"; do
  set -- $target
  folder="$work/big-$1"; mkdir -p "$folder"
  cp "$fixtures/openpyxl_big.xlsx" "$folder/big.xlsx"; chmod 644 "$folder/big.xlsx"
  ours=$(run_quorvel "$folder" "$1")
  status=$(grep -o -m1 -E '^(Completed|Fail)' "$folder/console-$1.log" || echo "?")
  theirs=""; [ -n "$have_lo" ] && [ "$1" != 45 ] && theirs=$(run_libreoffice "$folder" "$2")
  report "code $1 ($status)" 1 "$ours" "$theirs"
done

# The binary workbook is written by the File Exporter (the conversion table
# has no code 50), and read back by the runner converting it to .xlsx.
exporter="$build/tests/converter/file_export_console.exe"
if [ -f "$exporter" ]; then
  echo "openpyxl_big.xlsx as a binary workbook (.xlsb):"
  folder="$work/big-xlsb"; mkdir -p "$folder/out"
  cp "$fixtures/openpyxl_big.xlsx" "$folder/big.xlsx"; chmod 644 "$folder/big.xlsx"
  start=$(now)
  "$root/scripts/wine-exec" "$exporter" "Excel Binary Workbook(*.xlsb)" "Z:${folder//\//\\}\\out" \
    "Z:${folder//\//\\}\\big.xlsx" >"$folder/export.log" 2>&1 </dev/null || true
  ours=$(awk -v s="$start" -v e="$(now)" 'BEGIN { printf "%.2f", e - s }')
  report "written ($(grep -o -m1 -E '^(Completed|Fail)' "$folder/export.log" || echo "?"))" 1 "$ours" ""
  mv "$folder/big.xlsx" "$folder/source.xlsx.orig"; mv "$folder/out/big.xlsb" "$folder/big.xlsb"
  if [ -n "$have_lo" ]; then
    start=$(now)
    soffice --headless --norestore -env:UserInstallation=file://$work/lo-profile \
      --convert-to csv --outdir "$folder/lo-csv" "$folder/big.xlsb" >/dev/null 2>&1 || true
    awk -v s="$start" -v e="$(now)" -v rows="$(wc -l <"$folder/lo-csv/big.csv" 2>/dev/null || echo 0)" \
      'BEGIN { printf "  %-28s LibreOffice %7.2f s (%d rows)\n", "read by LibreOffice", e - s, rows }'
  fi
  printf '%s\r\n' "[Files]" "File:Z:${folder//\//\\}\\big.xlsb" "Status:Unprocessed" "Checked:1" "[End Files]" \
    "[Operation]" 2 "OutputFormat:51" "FileConflict:0" "ApplyToObject:0" "SheetName:" "Range:" "[End Operation]" \
    >"$folder/convert.pxl"
  start=$(now)
  BUILD_DIR="$build" "$root/scripts/quorvel-batch" "$folder/convert.pxl" >"$folder/console-51.log" 2>&1 || true
  ours=$(awk -v s="$start" -v e="$(now)" 'BEGIN { printf "%.2f", e - s }')
  theirs=""; [ -n "$have_lo" ] && theirs=$(run_libreoffice_file "$folder/big.xlsb" xlsx "$folder/lo-xlsx")
  report "read, to .xlsx ($(grep -o -m1 -E '^(Completed|Fail)' "$folder/console-51.log" || echo "?"))" 1 "$ours" "$theirs"
fi
[ -n "$have_lo" ] || echo "(LibreOffice is not installed: no comparison)"
WINEPREFIX="$build/wineprefix" wineserver -k 2>/dev/null || true
