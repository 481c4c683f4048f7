#!/usr/bin/env bash
# Runs the tests of the Windows build (build-windows, made by scripts/build-windows.sh) with CTest,
# two at a time (tests/wine/): every Windows test program under Wine, headless, in one fresh Wine
# prefix; the idle test on Qt's Windows platform on an X display of its own; tst_fontsubset from
# the zip; the end-to-end look at the zipped program and the installer's end-to-end test, whose
# drivers e2e_wine and e2e_msi are built here first in the Linux build folder (second argument,
# default build). Further arguments go to ctest.
# A failed end-to-end test is run once more (scripts/run-ctest.sh). Exit status non-zero when
# anything failed.
#
#     scripts/test-windows.sh [build-windows] [build] [CTEST ARGUMENT...]
#     scripts/test-windows.sh build-windows build -R 'idle|font'    # only the tests named so
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/run-ctest.sh
dir="${1:-build-windows}"
linux_build="${2:-build}"
shift $(($# < 2 ? $# : 2))
started=$SECONDS

if ! cmake --build "$linux_build" --target e2e_wine e2e_msi >/dev/null; then
  echo "test-windows.sh: no Linux build in $linux_build to build the end-to-end drivers from"
fi
linux_tests="$(cd "$linux_build" 2>/dev/null && pwd || echo "$linux_build")/tests/e2e"
export VANTOR_E2E_WINE_DRIVER="$linux_tests/e2e_wine"
export VANTOR_E2E_MSI_DRIVER="$linux_tests/e2e_msi"

status=0
run_ctest "$dir" -j2 "$@" || status=$?
echo "test-windows.sh: $([ $status -eq 0 ] && echo PASSED || echo FAILED) ($((SECONDS - started)) s)"
exit $status
