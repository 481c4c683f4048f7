#!/usr/bin/env bash
# Installs what building, running and testing the program needs on Debian 12, skipping what is
# already there. Run as root, or as a user who may use sudo.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libbenchmark-dev libsodium-dev
  libqt6sql6-sqlite libqt6sql6-psql postgresql
  fonts-noto-cjk
  fonts-arphic-ukai fonts-dejavu-core qt6-translations-l10n
  desktop-file-utils appstream dpkg-dev lintian
  xvfb xauth xdotool imagemagick x11-utils
  dbus at-spi2-core python3-pyatspi
  qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin
  speech-dispatcher speech-dispatcher-espeak-ng pulseaudio pulseaudio-utils sox
  g++-mingw-w64-x86-64-posix wine64 fonts-wine zip unzip python3-fonttools
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
