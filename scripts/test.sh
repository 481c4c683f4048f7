#!/usr/bin/env bash
# Sets up this machine, builds everything and runs the whole test suite headless; then builds the
# tests a second time with AddressSanitizer, UndefinedBehaviorSanitizer and leak checking (in
# build-san) and runs them there too. Ends with one summary line; the exit status is non-zero
# when any stage failed.
set -uo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh || { echo "test.sh: FAILED (setting up the machine)"; exit 1; }

failed=()
started=$SECONDS

# 1. The normal build and the whole suite.
if bash scripts/build.sh build -DVANTOR_WERROR=ON; then
  QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j2 || failed+=("tests")
else
  failed+=("build")
fi
normal_seconds=$((SECONDS - started))

# 2. The tests under the sanitizers. Only the test programs are built; benchmarks are left out,
# and so is the end-to-end test, which runs the uninstrumented program in a real X server.
san_started=$SECONDS
san_targets=()
for source in tests/logic/tst_*.cpp tests/window/tst_*.cpp; do
  name=$(basename "$source" .cpp)
  [[ $name == *e2e* ]] || san_targets+=("$name")
done
if cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_SANITIZE=ON -DVANTOR_WERROR=ON \
     -DVANTOR_BENCHMARKS=OFF >/dev/null &&
   cmake --build build-san --target "${san_targets[@]}"; then
  export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # Leak checking needs to stop the process's threads from outside; where the machine forbids
  # that (some containers), go on without it rather than fail for a reason not in the program.
  if ! QT_QPA_PLATFORM=offscreen build-san/tests/tst_clockstate >/dev/null 2>build-san/lsan-probe.txt &&
     grep -q "LeakSanitizer has encountered a fatal error" build-san/lsan-probe.txt; then
    echo "test.sh: NOTE: leak checking does not work on this machine; running without it"
    export ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}"
  fi
  QT_QPA_PLATFORM=offscreen ctest --test-dir build-san --output-on-failure -j2 -E 'e2e|debian_package' ||
    failed+=("sanitizer tests")
else
  failed+=("sanitizer build")
fi
san_seconds=$((SECONDS - san_started))

# 3. Windows: the cross-build with mingw-w64 and the zip (scripts/build-windows.sh), every Windows
# test program under Wine and the end-to-end look at the unzipped program
# (scripts/test-windows.sh, which uses the end-to-end driver of the normal build).
windows_started=$SECONDS
if bash scripts/build-windows.sh build-windows; then
  bash scripts/test-windows.sh build-windows build || failed+=("windows tests")
else
  failed+=("windows build")
fi
# CI stops a run after 90 minutes: say how much of that the run has used.
echo "test.sh: Windows stage $((SECONDS - windows_started)) s; whole run so far $((SECONDS - started)) s of CI's 5400 s"

if [ ${#failed[@]} -eq 0 ]; then
  echo "test.sh: PASSED (tests ${normal_seconds} s, sanitizer tests ${san_seconds} s)"
  exit 0
fi
echo "test.sh: FAILED: $(IFS=,; echo "${failed[*]}" | sed 's/,/, /g') (tests ${normal_seconds} s, sanitizer tests ${san_seconds} s)"
exit 1
