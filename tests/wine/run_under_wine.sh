#!/usr/bin/env bash
# Runs a QtTest program of the Windows build under Wine: the Windows build's emulator
# (CMAKE_CROSSCOMPILING_EMULATOR, set by scripts/build-windows.sh), so CTest runs each test
# program through it. Wine drops a console program's output: the program writes its results to a
# file (QtTest's -o FILE,txt), printed here afterwards. Passes when the program exits 0 with no
# failed test in its totals. Wine's settings come from the test's environment
# (tests/wine/CMakeLists.txt). With VANTOR_WINE_FRESH_SERVER=1 (a test on an X display of its
# own) the prefix's Wine server is ended before, so that one starts on that display, and after.
#
# Usage: run_under_wine.sh PROGRAM.exe [ARGUMENT...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
shift

work=$(mktemp -d "${TMPDIR:-/tmp}/wine-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
winpath() { printf 'Z:%s' "${1//\//\\}"; }

fresh=${VANTOR_WINE_FRESH_SERVER:-}
[ -z "$fresh" ] || bash "$here/wine_prefix.sh" stop
(cd "$(dirname "$program")" &&
  /usr/lib/wine/wine64 "$(basename "$program")" "$@" -o "$(winpath "$work/results.txt"),txt") \
  >"$work/wine.txt" 2>&1
status=$?
[ -z "$fresh" ] || bash "$here/wine_prefix.sh" stop

cat "$work/results.txt" 2>/dev/null
if [ $status -eq 0 ] && ! grep -q '^Totals: .*, 0 failed,' "$work/results.txt" 2>/dev/null; then
  status=1
fi
if [ $status -ne 0 ]; then
  echo "run_under_wine.sh: $(basename "$program") failed (exit $status); Wine's own output:"
  cat "$work/wine.txt"
fi
exit $status
