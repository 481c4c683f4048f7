#!/usr/bin/env bash
# The end-to-end look at the zipped program under Wine, on the X display this runs on (CTest runs
# it under tests/e2e/own_display.sh): the zip unzipped into an empty folder, the program started
# as on a machine that never ran it, and the driver e2e_wine (tests/e2e/e2e_wine.cpp, built by
# the Linux build) judging the screen. Screens of failed checks are saved in the working folder.
#
# Usage: wine_look.sh ZIP PATH/TO/e2e_wine   (VANTOR_E2E_WINE_DRIVER, when set, names the driver)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
zip=$1
driver=${VANTOR_E2E_WINE_DRIVER:-$2}
if [ ! -x "$driver" ]; then
  echo "wine_look.sh: no end-to-end driver $driver (the Linux build's target e2e_wine;" \
    "scripts/test-windows.sh builds it)"
  exit 1
fi
if [ ! -f "$zip" ]; then
  echo "wine_look.sh: no $zip (scripts/build-windows.sh makes it)"
  exit 1
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/wine-look.XXXXXX")
cleanup() {
  bash "$here/wine_prefix.sh" stop
  rm -rf "$work"
}
trap cleanup EXIT
unzip -q "$zip" -d "$work" || exit 1

# A Wine server of this display's own; no records (and so no class list and no name picker) left
# in the prefix by the test programs or an earlier look.
bash "$here/wine_prefix.sh" stop
find "$WINEPREFIX/drive_c/users" -maxdepth 4 -type d -name P2_Vantor -exec rm -rf {} + 2>/dev/null
"$driver" "$work/P2_Vantor.exe"
