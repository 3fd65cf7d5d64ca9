#!/usr/bin/env bash
# Runs the fixture tool under Wine, then checks its output with Debian's Python
# (which has openpyxl):
#   run_check.sh manifest|saved TOOL FIXTURES OUT
set -euo pipefail
check=$1 tool=$2 fixtures=$(cd "$3" && pwd) out=$4
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
rm -rf "$out" && mkdir -p "$out"
case "$check" in
  manifest) mode=dump ;;
  saved) mode=scenarios ;;
  *) echo "unknown check $check" >&2; exit 2 ;;
esac
"$root/scripts/wine-exec" "$tool" "$mode" "$fixtures" "$out" </dev/null
exec /usr/bin/python3 "$here/check_$check.py" "$fixtures" "$out"
