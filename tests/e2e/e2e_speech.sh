#!/usr/bin/env bash
# The real program speaking into the audio rig (speech_rig_lib.sh) on a virtual X screen of its
# own (own_display.sh, started here as the rig's user): the driver e2e_speech checks what is
# heard on the rig's null sink.
#
# Usage: e2e_speech.sh PATH/TO/e2e_speech PATH/TO/P2_Vantor
# Exit status 77 (skipped) where the rig's or the X programs are not installed.
set -euo pipefail
here="$(cd "${0%/*}" && pwd)"

missing=()
for program in pulseaudio pactl parec speech-dispatcher sox soxi Xvfb xauth xdotool; do
  command -v "$program" >/dev/null || missing+=("$program")
done
if [ ${#missing[@]} -ne 0 ]; then
  echo "SKIPPED: not installed: ${missing[*]} (scripts/setup.sh installs them)"
  exit 77
fi

# PulseAudio refuses to run as root: as root, run again as nobody, on copies that it can read.
if [ "$(id -u)" -eq 0 ]; then
  copy=$(mktemp -d "${TMPDIR:-/tmp}/e2e-speech-run.XXXXXX")
  cp "$0" "$here/speech_rig_lib.sh" "$here/own_display.sh" "$1" "$2" "$copy/"
  chmod -R a+rX "$copy"
  status=0
  runuser -u nobody -- env HOME=/tmp TMPDIR=/tmp \
    bash "$copy/e2e_speech.sh" "$copy/$(basename "$1")" "$copy/$(basename "$2")" || status=$?
  rm -rf "$copy"
  exit "$status"
fi

source "$here/speech_rig_lib.sh"
rig_start
export RIG_DIR RIG_LIB="$here/speech_rig_lib.sh"

# The box "說出時間" as a pupil left it in an earlier run: ticked.
mkdir -p "$XDG_CONFIG_HOME/Teldo"
printf '[speech]\nspeak=true\n' >"$XDG_CONFIG_HOME/Teldo/P2_Vantor.conf"

status=0
bash "$here/own_display.sh" 1280x800x24 "$1" "$2" || status=$?
if [ "$status" -ne 0 ]; then
  echo "e2e_speech: failed; the servers' logs:"
  tail -n 20 "$RIG_DIR"/speechd-log/* "$RIG_DIR/pulseaudio.log" 2>/dev/null || true
fi
exit "$status"
