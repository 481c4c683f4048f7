#!/usr/bin/env bash
# Runs every Windows test program of build-windows (scripts/build-windows.sh) under Wine, headless
# (Qt's offscreen platform), two at a time, in a fresh Wine prefix; prints the output of each
# failing one. Then, given the Linux build folder (second argument, default build) with its
# end-to-end driver, looks at the zipped program under Wine on a virtual X screen
# (tests/e2e/e2e_wine.cpp). Exit status non-zero when anything failed.
#
#     scripts/test-windows.sh [build-windows] [build]
#     VANTOR_WINE_TESTS='idle|font' scripts/test-windows.sh     # only the test programs named so
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-env.sh || exit 1
dir=$(cd "${1:-build-windows}" && pwd) || exit 1
linux_build="${2:-build}"
started=$SECONDS

work=$(mktemp -d /tmp/vantor-wine.XXXXXX)
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer dialogs
# Wine hands Windows programs no QT_* variable of the Unix side; WINEQT_... sets QT_... for them.
export WINEQT_QPA_PLATFORM=offscreen
# Qt's offscreen platform on Windows reads its typefaces from one folder: Wine's stand-ins for
# Windows' own (Tahoma, Wingdings; fonts-wine), so the named faces are there as on Windows.
wine_fonts=/usr/share/wine/fonts
export WINEQT_QPA_FONTDIR="$(winpath "$wine_fonts")"
# Ends this prefix's Wine server and waits for it. Wine's desktop lives on the X display (or
# none) that the server started with, so a run on another display needs a new server.
stop_wine() {
  /usr/lib/wine/wineserver -k 2>/dev/null
  /usr/lib/wine/wineserver -w 2>/dev/null
}
cleanup() {
  stop_wine
  rm -rf "$work"
}
trap cleanup EXIT

# Wine's first start sets up the prefix (slow): once for the whole stage.
"$wine" wineboot --init >"$work/wineboot.txt" 2>&1 || {
  cat "$work/wineboot.txt"
  echo "test-windows.sh: FAILED (Wine does not start)"
  exit 1
}

# ---- the test programs ---------------------------------------------------------------------
# Qt's and mingw's DLLs come from where they were built; the test programs lie in the build
# folder's top. Wine drops a console program's output, so each writes its results to a file.
tests=()
for source in tests/{logic,notes,records,teacher,teacherview,speech,window}/tst_*.cpp; do
  name=$(basename "$source" .cpp)
  # VANTOR_WINE_TESTS: a pattern (bash regular expression) to run only some of them.
  [[ -n ${VANTOR_WINE_TESTS:-} && ! $name =~ $VANTOR_WINE_TESTS ]] && continue
  if [ -f "$dir/$name.exe" ]; then
    tests+=("$name")
  else
    echo "test-windows.sh: $name.exe was not built"
    echo "$name" >>"$work/failed.txt"
  fi
done
export WINEPATH="$(winpath "$qt_mingw/bin");$(winpath "$mingw_gcc_dlls");$(winpath "$mingw_sys_dlls")"
# tst_fontsubset compares each label drawn with a built-in face against the face alone, so it
# runs as on a machine without the named typefaces (an empty font folder), as on Linux.
mkdir -p "$work/no-fonts"
# run_one NAME [KEY]: runs NAME.exe; its results and its verdict go under KEY (default NAME).
run_one() {
  local name=$1 key=${2:-$1} begun=$SECONDS
  local out="$work/$key.txt"
  local fonts=$WINEQT_QPA_FONTDIR
  if [ "$name" = tst_fontsubset ]; then fonts=$(winpath "$work/no-fonts"); fi
  (cd "$dir" && WINEQT_QPA_FONTDIR="$fonts" timeout 600 "$wine" "$name.exe" \
     -o "$(winpath "$out"),txt" >"$work/$key.log" 2>&1)
  local rc=$?
  if [ $rc -eq 0 ] && grep -q '^Totals: .*, 0 failed,' "$out"; then
    echo "PASS  $key ($((SECONDS - begun)) s)"
  else
    echo "FAIL  $key (exit $rc, $((SECONDS - begun)) s)"
    echo "$key" >>"$work/failed.txt"
  fi
}
export dir work wine
[ ${#tests[@]} -gt 0 ] && printf '%s\n' "${tests[@]}" |
  xargs -P "${VANTOR_WINE_JOBS:-2}" -I{} bash -c "$(declare -f run_one winpath); run_one {}"

# The idle test once more on Qt's Windows platform itself, in a real window on a virtual X
# screen: there the native style animates and Windows' event dispatcher relays timers.
if [[ " ${tests[*]} " == *" tst_idle "* ]]; then
  # (xvfb-run is a POSIX shell script, which passes no exported bash functions on.)
  stop_wine
  WINEQT_QPA_PLATFORM=windows xvfb-run -a -s "-screen 0 1280x800x24" \
    bash -c "$(declare -f run_one winpath); run_one tst_idle tst_idle-windows-platform"
fi

failed=()
if [ -f "$work/failed.txt" ]; then
  mapfile -t failed < <(sort -u "$work/failed.txt")
  for name in "${failed[@]}"; do
    echo "======== $name ========"
    grep -v '^PASS ' "$work/$name.txt" 2>/dev/null || cat "$work/$name.log"
  done
fi
tests_seconds=$((SECONDS - started))
echo "test-windows.sh: ${#tests[@]} test programs under Wine, ${#failed[@]} failed (${tests_seconds} s)"

# ---- the end-to-end look at the zipped program -----------------------------------------------
e2e_started=$SECONDS
e2e_result="not run"
driver="$(pwd)/$linux_build/tests/e2e/e2e_wine"
if [ -d "$linux_build" ] && cmake --build "$linux_build" --target e2e_wine >/dev/null; then
  # Unzipped into an empty folder; the Windows path holds only Windows itself.
  mkdir -p "$work/unzipped"
  unzip -q "$dir/P2_Vantor-windows-x64.zip" -d "$work/unzipped"
  # The built-in faces and Qt's Chinese texts as the zip lays them out (the context menu's
  # translation from translations/ beside the DLLs): tst_fontsubset run from a copy of the
  # folder with only the test's own DLL and Qt's offscreen platform added.
  cp -r "$work/unzipped" "$work/deployed"
  cp "$dir/tst_fontsubset.exe" "$qt_mingw/bin/Qt6Test.dll" "$work/deployed/"
  cp "$qt_mingw/plugins/platforms/qoffscreen.dll" "$work/deployed/platforms/"
  WINEPATH="" dir="$work/deployed" run_one tst_fontsubset tst_fontsubset-from-the-zip
  if grep -q '^tst_fontsubset-from-the-zip$' "$work/failed.txt" 2>/dev/null; then
    cat "$work/tst_fontsubset-from-the-zip.txt"
    failed+=("tst_fontsubset-from-the-zip")
  elif ! grep -q '^PASS   : FontSubsetTest::contextMenuInChinese()' \
            "$work/tst_fontsubset-from-the-zip.txt"; then
    echo "test-windows.sh: the zip's context menu is not in Chinese (translations/ not found)"
    failed+=("tst_fontsubset-from-the-zip")
  fi
  stop_wine
  # The program starts as on a machine that never ran it: no records (and so no class list and
  # no name picker) left in the prefix by the test programs.
  find "$WINEPREFIX/drive_c/users" -maxdepth 4 -type d -name P2_Vantor -exec rm -rf {} + 2>/dev/null
  # (Screens of failed checks are saved in the Windows build folder.)
  # Like the Linux end-to-end tests, a failed look is run once more and named, so that a failure
  # of the machine (Wine or the X server under load) shows as such.
  look() {
    (cd "$dir" && env -u WINEPATH -u WINEQT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x800x24" \
      "$driver" "$work/unzipped/P2_Vantor.exe")
  }
  if look; then
    e2e_result="passed"
  elif echo "test-windows.sh: NOTE: the end-to-end look failed; run once more" && look; then
    e2e_result="passed on its second run"
  else
    e2e_result="FAILED"
    failed+=("e2e_wine")
  fi
else
  echo "test-windows.sh: no Linux build in $linux_build to build the end-to-end driver from"
  failed+=("e2e_wine (not built)")
fi
echo "test-windows.sh: end-to-end look under Wine $e2e_result ($((SECONDS - e2e_started)) s)"

if [ ${#failed[@]} -eq 0 ]; then
  echo "test-windows.sh: PASSED ($((SECONDS - started)) s)"
  exit 0
fi
echo "test-windows.sh: FAILED: ${failed[*]} ($((SECONDS - started)) s)"
exit 1
