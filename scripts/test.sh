#!/usr/bin/env bash
# Sets up this machine, builds everything and runs the whole test suite headless; then builds the
# tests a second time with AddressSanitizer, UndefinedBehaviorSanitizer and leak checking (in
# build-san) and runs them there too. CTest runs two tests at a time: every test keeps to itself
# (each end-to-end test starts its own X display). Prints each stage's time as it ends and one
# summary line last; the exit status is non-zero when any stage failed.
set -uo pipefail
cd "$(dirname "$0")/.."

failed=()
times=()
run_started=$SECONDS
# stage NAME COMMAND...: runs the command, reports its time, and notes NAME as failed if it fails.
stage() {
  local name=$1 started=$SECONDS status=0
  shift
  "$@" || status=$?
  local took=$((SECONDS - started))
  times+=("$name ${took} s")
  if [ $status -eq 0 ]; then
    echo "test.sh: $name: done in ${took} s"
  else
    echo "test.sh: $name: FAILED after ${took} s"
    failed+=("$name")
  fi
  return $status
}

summary() {
  local verdict=PASSED
  [ ${#failed[@]} -eq 0 ] || verdict="FAILED: $(IFS=,; echo "${failed[*]}" | sed 's/,/, /g')"
  echo "test.sh: $verdict ($(IFS=,; echo "${times[*]}" | sed 's/,/, /g'))"
  [ ${#failed[@]} -eq 0 ]
}

stage "setup" bash scripts/setup.sh || { summary; exit 1; }

# The whole suite, two tests at a time; a failed end-to-end test is run once more
# (scripts/run-ctest.sh).
source scripts/run-ctest.sh
suite_tests() {
  QT_QPA_PLATFORM=offscreen run_ctest build -j2
}

# 1. The normal build (everything, benchmarks too, warnings as errors) and the whole suite.
if stage "build" bash scripts/build.sh build -DVANTOR_WERROR=ON; then
  stage "tests" suite_tests
fi

# 2. The QtTest programs under the sanitizers. The end-to-end tests are left out (they run the
# uninstrumented program in a real X server), and so is the package.
san_build() {
  cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_SANITIZE=ON \
    -DVANTOR_WERROR=ON -DVANTOR_BENCHMARKS=OFF --log-level=NOTICE &&
    cmake --build build-san --target vantor_sanitizer_tests
}
san_tests() {
  export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # Leak checking needs to stop the process's threads from outside; where the machine forbids
  # that (some containers), go on without it rather than fail for a reason not in the program.
  if ! QT_QPA_PLATFORM=offscreen build-san/tests/tst_clockstate >/dev/null 2>build-san/lsan-probe.txt &&
    grep -q "LeakSanitizer has encountered a fatal error" build-san/lsan-probe.txt; then
    echo "test.sh: NOTE: leak checking does not work on this machine; running without it"
    export ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}"
  fi
  QT_QPA_PLATFORM=offscreen ctest --test-dir build-san --output-on-failure -j2 -LE e2e \
    -E debian_package
}
if stage "sanitizer build" san_build; then
  stage "sanitizer tests" san_tests
fi

# 3. Windows: the cross-build with mingw-w64 and the zip (scripts/build-windows.sh), every Windows
# test program under Wine and the end-to-end look at the unzipped program
# (scripts/test-windows.sh, which uses the end-to-end driver of the normal build).
if stage "windows build" bash scripts/build-windows.sh build-windows; then
  stage "windows tests" bash scripts/test-windows.sh build-windows build
fi
# CI stops a run after 90 minutes: say how much of that the run has used.
echo "test.sh: whole run $((SECONDS - run_started)) s of CI's 5400 s"

summary
