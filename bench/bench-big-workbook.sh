#!/usr/bin/env bash
# Times one 20,000-row fixture through the wrappers (open, replace in every
# text cell, save, close), and, where LibreOffice is installed, the same file
# converted to CSV by it headless, with the ratio of the two.
#   bench/bench-big-workbook.sh [ROUNDS]      BUILD_DIR chooses the build folder
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
rounds=${1:-3}
fixture="$root/../shared/fixtures/openpyxl_big.xlsx"
work="$build/bench-big"
rm -rf "$work" && mkdir -p "$work"
cp "$fixture" "$work/big.xlsx" && chmod 644 "$work/big.xlsx"

export QUORVEL_WINEPREFIX="$build/wineprefix"
WINEPREFIX="$QUORVEL_WINEPREFIX" wineserver -p >/dev/null 2>&1 </dev/null || true
"$root/scripts/wine-exec" "$build/sheetserver/sheetserver.exe" /RegServer </dev/null
windows="Z:${work//\//\\}\\big.xlsx"
out=$("$root/scripts/wine-exec" "$build/bench/bench_big_workbook.exe" "$windows" "$rounds" </dev/null)
echo "$out"
ours=$(echo "$out" | awk '$1 == "total" { print $2 }')

if command -v soffice >/dev/null 2>&1; then
  start=$(date +%s.%N)
  for _ in $(seq "$rounds"); do
    soffice --headless --convert-to csv --outdir "$work/lo" "$fixture" >/dev/null 2>&1
  done
  lo=$(echo "($(date +%s.%N) - $start) * 1000 / $rounds" | bc -l)
  printf 'LibreOffice headless, xlsx to csv: %.1f ms per round\n' "$lo"
  printf 'ratio (ours / LibreOffice): %.2f\n' "$(echo "$ours / $lo" | bc -l)"
else
  echo "LibreOffice is not installed: no comparison"
fi
WINEPREFIX="$QUORVEL_WINEPREFIX" wineserver -k >/dev/null 2>&1 || true
