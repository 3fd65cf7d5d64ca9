#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Idempotent:
# nothing is fetched when everything is already there.
set -euo pipefail

packages=(
  g++-mingw-w64-x86-64 mingw-w64-tools libz-mingw-w64-dev
  wine wine64 fonts-wine xvfb xauth xdotool imagemagick
  googletest cmake ninja-build python3 python3-openpyxl python3-xlrd python3-olefile libreoffice-calc-nogui
  fonts-dejavu-core fonts-wqy-microhei poppler-utils python3-pil
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
