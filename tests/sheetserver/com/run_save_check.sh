#!/usr/bin/env bash
# Runs the save driver under Wine against the substitute server, then checks
# what it saved with Debian's Python and openpyxl:
#   run_save_check.sh DRIVER FIXTURES OUT
set -euo pipefail
driver=$1 fixtures=$(cd "$2" && pwd) out=$3
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
rm -rf "$out" && mkdir -p "$out"
winpath() { echo "Z:$(echo "$1" | tr / '\\')"; }
"$root/scripts/wine-exec" "$driver" "$(winpath "$fixtures")" "$(winpath "$(cd "$out" && pwd)")" </dev/null
exec /usr/bin/python3 "$here/check_saved_by_server.py" "$fixtures" "$out"
