#!/usr/bin/env bash
# Sets everything up, builds, and runs every test under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build}"
"$root/scripts/build.sh"
cd "$build"
# User-interface tests need an X display; everything else runs without one.
exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" \
  ctest --output-on-failure --timeout 600 "$@"
