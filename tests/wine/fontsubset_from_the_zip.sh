#!/usr/bin/env bash
# tst_fontsubset run from the folder a school unzips: the built-in faces and Qt's Chinese texts as
# the zip lays them out (the context menu's translation from translations/ beside the DLLs), with
# only the test's own DLL and Qt's offscreen platform added to the folder.
#
# Usage: fontsubset_from_the_zip.sh ZIP PATH/TO/tst_fontsubset.exe QT_BIN_FOLDER QT_PLUGIN_FOLDER
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
zip=$1 test=$2 qt_bin=$3 qt_plugins=$4
if [ ! -f "$zip" ]; then
  echo "fontsubset_from_the_zip.sh: no $zip (scripts/build-windows.sh makes it)"
  exit 1
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/wine-zip.XXXXXX")
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work/folder" || exit 1
cp "$test" "$qt_bin/Qt6Test.dll" "$work/folder/" || exit 1
cp "$qt_plugins/platforms/qoffscreen.dll" "$work/folder/platforms/" || exit 1

bash "$here/run_under_wine.sh" "$work/folder/$(basename "$test")" | tee "$work/results.txt"
status=${PIPESTATUS[0]}
if [ "$status" -eq 0 ] &&
  ! grep -q '^PASS   : FontSubsetTest::contextMenuInChinese()' "$work/results.txt"; then
  echo "fontsubset_from_the_zip.sh: the zip's context menu is not in Chinese (translations/ not found)"
  status=1
fi
exit "$status"
