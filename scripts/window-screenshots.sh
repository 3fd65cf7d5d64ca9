#!/usr/bin/env bash
# Screenshots of Quorvel's main window after a run of the demo project, in
# English, French and Chinese, on a virtual display: build/screenshots/.
# Expects a built tree and its prefix (scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
shots="$build/screenshots"
mkdir -p "$shots"
export QUORVEL_WINEPREFIX="$build/wineprefix" QUORVEL_NO_SPLASH=1

xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" bash -s "$root" "$build" "$shots" <<'SESSION'
set -euo pipefail
root=$1 build=$2 shots=$3 demo=/tmp/quorvel-demo
"$root/scripts/wine-fixture.sh" start "$build"
for lang in en fr zh; do
  rm -rf "$demo"; mkdir -p "$demo"
  /usr/bin/python3 "$root/samples/demo/make_workbooks.py" "$demo" >/dev/null
  cp "$root/samples/demo/demo.pxl" "$demo/"
  QUORVEL_LANGUAGE=$lang "$root/scripts/wine-exec" "$build/ui/mainframe/Quorvel.exe" 'Z:\tmp\quorvel-demo\demo.pxl' \
    >/dev/null 2>&1 &
  program=$!
  window=$(xdotool search --sync --name '^Quorvel - demo.pxl$' | head -n1)
  xdotool windowfocus --sync "$window"
  xdotool key --window "$window" F5
  # Ctrl+S is refused while the run reads the project: the file shows the
  # final statuses once the run has ended.
  for _ in $(seq 1 300); do
    xdotool key --window "$window" ctrl+s
    [ "$(grep -c '^Status:Completed' "$demo/demo.pxl" || true)" -ge 3 ] && break
    sleep 0.2
  done
  import -window root "$shots/main-window-$lang.png"
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
done
"$root/scripts/wine-fixture.sh" stop "$build"
SESSION
echo "Screenshots of the main window: $shots/main-window-{en,fr,zh}.png"
