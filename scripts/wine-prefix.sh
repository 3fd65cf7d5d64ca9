#!/usr/bin/env bash
# Creates and configures the Wine prefix of a build folder (never ~/.wine).
# Usage: wine-prefix.sh BUILD_DIR   - idempotent; stamps mark finished steps.
set -euo pipefail
build=$(cd "${1:?usage: wine-prefix.sh BUILD_DIR}" && pwd)
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all LANG=C.UTF-8 WINEDLLOVERRIDES="mscoree,mshtml="
stamp="$WINEPREFIX/.quorvel-configured"
cjk_font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc

# Chinese text: a CJK font in the prefix, linked behind the dialog and menu
# fonts so that "MS Shell Dlg", Tahoma and the others fall back to it for
# characters they lack. Also added to prefixes made before this step.
link_cjk_font() {
  cp "$cjk_font" "$WINEPREFIX/drive_c/windows/Fonts/"
  local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
  for face in "Tahoma" "Tahoma Bold" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI" "Arial" "Times New Roman"; do
    wine reg add "$key" /v "$face" /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei" /f >/dev/null 2>&1
  done
  wineserver -w
}

if [ ! -f "$stamp" ]; then
  echo "Creating Wine prefix in $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  wine wineboot -i >/dev/null 2>&1
  # COM used right after the boot can hang for minutes: let the boot settle.
  wineserver -w

  # No managed windows: without a window manager Wine otherwise draws no title
  # bars and waits on every window close.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  # A crash exits (code 5) instead of opening a dialog that blocks the tests.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  # Real fonts instead of the DejaVu fallback.
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  link_cjk_font
  touch "$stamp"
fi
# The font file and its links: a prefix missing either gets both again.
grep -q '^"Tahoma Bold"=str(7):"wqy-microhei' "$WINEPREFIX/system.reg" 2>/dev/null &&
  [ -f "$WINEPREFIX/drive_c/windows/Fonts/wqy-microhei.ttc" ] || link_cjk_font

# The fonts the substitute server prints with, and the test printers (a
# default PostScript printer whose jobs land in build/spool, the XPS
# document printer and a PDF printer), once the set-up program is built.
printers_stamp="$WINEPREFIX/.quorvel-printers"
setup="$build/printers/printer-setup.exe"
if [ ! -f "$printers_stamp" ] && [ -f "$setup" ]; then
  fonts="$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf /usr/share/fonts/truetype/dejavu/DejaVuSerif*.ttf "$fonts/"
  mkdir -p "$build/spool"
  wine "$setup" "$(winepath -w "$build/printers/quorvel-postscript.ppd")" "$(winepath -w "$build/spool")" </dev/null
  wineserver -w
  touch "$printers_stamp"
fi
