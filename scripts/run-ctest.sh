# Sourced by test.sh and test-windows.sh.
#
# run_ctest DIR [CTEST ARGUMENT...]: runs CTest on the build folder DIR. An end-to-end test (label
# e2e) leans on servers outside the program (the X server, Wine, speech-dispatcher, the sound
# server): one that fails is run once more, alone, and named, so that a failure of the machine
# shows as such. Any other failure fails at once.
run_ctest() {
  local dir=$1
  shift
  ctest --test-dir "$dir" --output-on-failure "$@" && return 0
  local log="$dir/Testing/Temporary/LastTestsFailed.log" failed e2e name
  [ -s "$log" ] || return 1
  failed=$(cut -d: -f2- "$log")
  e2e=$(ctest --test-dir "$dir" -N -L '^e2e$' | sed -n 's/^ *Test *#[0-9]*: //p')
  for name in $failed; do
    grep -qxF "$name" <<<"$e2e" || return 1
  done
  echo "run_ctest: NOTE: end-to-end test(s) failed, run once more alone:" $failed
  ctest --test-dir "$dir" --output-on-failure --rerun-failed
}
