#!/usr/bin/env bash
# The program's Speaker heard through a real speech-dispatcher, espeak-ng and a PulseAudio null
# sink (speech_rig_lib.sh): a time is between 0.8 and 4 s of sound; a Speaker that says nothing
# leaves the sink silent; words that outlast the time-out guard are cut off when it fires; words
# said while others are being said cut those off and are themselves waited for to the end.
#
# Usage: speech_rig.sh PATH/TO/speech_say
# Exit status 77 (skipped) where the rig's programs are not installed.
set -euo pipefail
here="$(cd "${0%/*}" && pwd)"
say_program="$1"

missing=()
for program in pulseaudio pactl parec speech-dispatcher sox soxi; do
  command -v "$program" >/dev/null || missing+=("$program")
done
if [ ${#missing[@]} -ne 0 ]; then
  echo "SKIPPED: not installed: ${missing[*]} (scripts/setup.sh installs them)"
  exit 77
fi

source "$here/speech_rig_lib.sh"
rig_need_user "$0" "$@"
rig_start

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# value KEY: the driver's report line "KEY: value" from the last run.
value() { sed -n "s/^$1: //p" "$RIG_DIR/said.txt"; }
# speak ARGS...: runs the driver while recording; leaves its report in said.txt.
speak() {
  rig_record_start "$RIG_DIR/said.raw"
  local status=0
  "$say_program" "$@" >"$RIG_DIR/said.txt" || status=$?
  rig_record_stop
  cat "$RIG_DIR/said.txt"
  [ "$status" -eq 0 ] || fail "speech_say $* ended with status $status"
}
# between LOW HIGH VALUE: LOW <= VALUE <= HIGH, as decimals.
between() { awk -v lo="$1" -v hi="$2" -v v="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }

echo "== a time: 三點四十分"
speak --time 3 40
[ "$(value form)" = pinyin ] || fail "the voice is not given the pinyin: $(value voice)"
seconds=$(rig_sound_seconds "$RIG_DIR/said.raw")
echo "sound: $seconds s"
between 0.8 4 "$seconds" || fail "the time gave $seconds s of sound, not 0.8 to 4 s"

echo "== nothing said"
speak --nothing
peak=$(rig_peak "$RIG_DIR/said.raw")
echo "peak: $peak"
between 0 0.001 "$peak" || fail "nothing was said, yet the sink's peak is $peak"

echo "== words longer than the guard of 1.5 s"
long="san1 dian3 si4 shi2 fen1, wu2 dian3 wu3 shi2 wu3 fen1, ba1 dian3 er4 shi2 er4 fen1,"
speak --guard 1500 --pinyin "$long $long $long"
finished=$(value finished-ms)
seconds=$(rig_sound_seconds "$RIG_DIR/said.raw")
echo "sound: $seconds s"
between 1400 3000 "$finished" || fail "finished() came after $finished ms, not at the guard"
between 0.5 3 "$seconds" || fail "$seconds s of sound for words stopped by the guard at 1.5 s, not 0.5 to 3 s"

echo "== the time said 0.8 s into long words"
speak --pinyin "$long" --after 800 --time 3 40
mapfile -t ends < <(value finished-ms)
seconds=$(rig_sound_seconds "$RIG_DIR/said.raw")
echo "sound: $seconds s"
[ ${#ends[@]} -eq 2 ] || fail "${#ends[@]} finished() for two say(), not two"
between 700 1500 "${ends[0]:-0}" || fail "the cut-off words finished after ${ends[0]:-?} ms, not at 0.8 s"
between 1800 4800 "${ends[1]:-0}" || fail "the time finished after ${ends[1]:-?} ms: not when its words ended"
between 1.6 4.8 "$seconds" || fail "$seconds s of sound for 0.8 s of long words and the time"

if [ "$failures" -ne 0 ]; then
  echo "speech_rig: $failures failure(s); the servers' logs:"
  tail -n 20 "$RIG_DIR"/speechd-log/* "$RIG_DIR/pulseaudio.log" 2>/dev/null || true
  exit 1
fi
echo "speech_rig: PASSED"
