#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test. Safe to run again.
set -euo pipefail
# Every test runs on Qt's offscreen platform, so no X server is needed. The OpenGL headers that
# Qt's Gui package looks for come with qt6-base-dev.
PKGS=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev
  qt6-translations-l10n   # German texts of Qt's own dialogs, loaded at start-up
  libsqlite3-dev libzip-dev libxlsxwriter-dev mdbtools-dev
  libicu-dev              # collation keys of the result list's sort
  libgtest-dev
  desktop-file-utils      # checks the installed desktop entry in the tests
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
