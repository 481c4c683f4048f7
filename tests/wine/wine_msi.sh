#!/usr/bin/env bash
# The Windows installer under Wine, on the X display this runs on (CTest runs it under
# tests/e2e/own_display.sh): a Wine prefix made afresh for it (a machine that never saw the
# program), the driver e2e_msi (tests/e2e/e2e_msi.cpp, built by the Linux build) doing the rest,
# the prefix removed afterwards. Screens of failed checks are saved in the working folder.
#
# Usage: wine_msi.sh MSI ZIP PATH/TO/e2e_msi   (VANTOR_E2E_MSI_DRIVER, when set, names the driver)
set -uo pipefail
msi=$1 zip=$2
driver=${VANTOR_E2E_MSI_DRIVER:-$3}
for file in "$msi" "$zip"; do
  if [ ! -f "$file" ]; then
    echo "wine_msi.sh: no $file (scripts/build-windows.sh makes it)"
    exit 1
  fi
done
if [ ! -x "$driver" ]; then
  echo "wine_msi.sh: no end-to-end driver $driver (the Linux build's target e2e_msi;" \
    "scripts/test-windows.sh builds it)"
  exit 1
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/wine-msi.XXXXXX")
export WINEPREFIX="$work/prefix"
cleanup() {
  /usr/lib/wine/wineserver -k 2>/dev/null
  /usr/lib/wine/wineserver -w 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# PostgreSQL's helpers run as nobody when this runs as root: they must reach its temporary folder.
chmod 755 "$work"
if ! /usr/lib/wine/wine64 wineboot --init >"$work/wineboot.log" 2>&1; then
  cat "$work/wineboot.log"
  echo "wine_msi.sh: Wine does not start"
  exit 1
fi
"$driver" "$msi" "$zip"
