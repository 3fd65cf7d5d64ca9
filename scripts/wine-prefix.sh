#!/usr/bin/env bash
# Creates and configures the Wine prefix of a build folder (never ~/.wine).
# Usage: wine-prefix.sh BUILD_DIR   - idempotent; a stamp marks a finished prefix.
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

if [ -f "$stamp" ]; then
  [ -f "$WINEPREFIX/drive_c/windows/Fonts/wqy-microhei.ttc" ] || link_cjk_font
  exit 0
fi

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
