#!/usr/bin/env bash
# Conversion throughput: FILES (default 200) copies of a small fixture
# workbook converted to .xls (56) and to .csv (6) by the console runner, and
# the 20,000-row fixture converted to every format of the output-format
# table, and to the binary workbook through the File Exporter. Where
# LibreOffice is installed, it converts the same files headless
# (one process for a whole folder) and the ratio of the two is shown.
#
# Every run starts its own spreadsheet application: the next run waits until
# the last one's has ended, so that no run borrows a running one. Each batch
# is also run with one file, which is what starting costs; the rest of the
# batch divided by the other files is the cost of one more file, which
# bench_batch splits by phase with the round trips a file makes. The
# server's own reading and writing of the big file, in process, close it.
#   bench/bench-convert.sh [FILES]      BUILD_DIR chooses the build folder
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
files=${1:-200}
fixtures="$root/../shared/fixtures"
work="$build/bench-convert"
[ -f "$build/tools/quorvel-batch/quorvel-batch.exe" ] || { echo "bench-convert: quorvel-batch is not built" >&2; exit 2; }
export QUORVEL_WINEPREFIX="$build/wineprefix"
server="Z:${build//\//\\}\\sheetserver\\sheetserver.exe"

now() { date +%s.%N; }

# Waits until no spreadsheet server of this build runs.
wait_for_servers() {
  local cmdline
  for cmdline in /proc/[0-9]*/cmdline; do
    if grep -qaF "$server" "$cmdline" 2>/dev/null; then
      local pid=${cmdline#/proc/}; pid=${pid%/cmdline}
      tail --pid="$pid" -f /dev/null
    fi
  done
}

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
  wait_for_servers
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

# A folder of n copies of the small fixture.
copies() {
  local folder=$1 n=$2
  rm -rf "$folder"; mkdir -p "$folder"
  for i in $(seq -w 1 "$n"); do cp "$fixtures/openpyxl_simple.xlsx" "$folder/book-$i.xlsx"; done
  chmod 644 "$folder"/*.xlsx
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

# Start (a run of one file) and each further file, from the one-file and
# the whole runs.
report_split() {  # files ours1 oursN theirs1 theirsN
  awk -v n="$1" -v q1="$2" -v qn="$3" -v o1="$4" -v on="$5" 'BEGIN {
    qf = 1000 * (qn - q1) / (n - 1)
    printf "  %-28s quorvel %5.2f s + %5.1f ms/file", "start + each further file", q1 - qf / 1000, qf
    if (on != "") {
      of = 1000 * (on - o1) / (n - 1)
      printf "   LibreOffice %5.2f s + %5.1f ms/file   ratio per further file %.1fx", o1 - of / 1000, of, of / qf
    }
    printf "\n" }'
}

have_lo=""; command -v soffice >/dev/null && have_lo=1
rm -rf "$work"; mkdir -p "$work"
# LibreOffice's csv filter writes every sheet to a file of its own, as the
# conversion does, with the last of its options (sheet -1).
all_sheets_csv='csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1'
echo "$files copies of openpyxl_simple.xlsx (two filled worksheets):"
for target in "56 xls" "6 csv"; do
  set -- $target
  [ "$1" = 6 ] && set -- 6 "$all_sheets_csv"
  copies "$work/one-$1" 1
  one=$(run_quorvel "$work/one-$1" "$1")
  lo_one=""; [ -n "$have_lo" ] && lo_one=$(run_libreoffice "$work/one-$1" "$2")
  folder="$work/batch-$1"
  copies "$folder" "$files"
  ours=$(run_quorvel "$folder" "$1")
  theirs=""; [ -n "$have_lo" ] && theirs=$(run_libreoffice "$folder" "$2")
  report "to .${2%%:*} (code $1)" "$files" "$ours" "$theirs"
  report_split "$files" "$one" "$ours" "$lo_one" "$theirs"
  if [ -f "$build/bench/bench_batch.exe" ]; then
    # Where a file's time goes, and its round trips to the application.
    copies "$folder" "$files"
    project "$folder" "$1" >"$folder/convert.pxl"
    wait_for_servers
    "$root/scripts/wine-exec" "$build/bench/bench_batch.exe" "Z:${folder//\//\\}\\convert.pxl" </dev/null |
      grep -E '^  (open|execute|close) |^round trips' | sed 's/^ */    /'
  fi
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

if [ -f "$build/bench/bench_formats.exe" ]; then
  echo "The server's own reading and writing of the big file (in process, no COM):"
  cp "$fixtures/openpyxl_big.xlsx" "$work/big.xlsx"
  "$root/scripts/wine-exec" "$build/bench/bench_formats.exe" "Z:${work//\//\\}\\big.xlsx" 3 </dev/null | tail -n +2
fi
wait_for_servers
WINEPREFIX="$build/wineprefix" wineserver -k 2>/dev/null || true
