#!/usr/bin/env bash
# Installs what building, running and testing the program needs on Debian 12 (the packages listed
# in scripts/packages.txt), skipping what is already there. Run as root, or as a user who may use
# sudo.
set -euo pipefail
cd "$(dirname "$0")"

# One package a line; what follows a # is a comment.
mapfile -t packages < <(sed 's/#.*//; s/[[:space:]]//g; /^$/d' packages.txt)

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
