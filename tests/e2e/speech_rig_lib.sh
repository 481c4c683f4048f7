# The audio rig, to be sourced by a test script: a private PulseAudio whose only sink is a null
# sink, a private speech-dispatcher speaking through it with espeak-ng, and a recorder of that
# sink's monitor. Nothing of the machine's own sound or speech set-up is used or touched.
#
#   rig_need_user "$0" PROGRAM ARGS...
#                             as root, runs the calling script again as the user nobody (PulseAudio
#                             refuses to run as root outside its system mode), on copies of the
#                             script, this file and PROGRAM (which must stand alone); call it first
#   rig_start                 starts both servers; exports PULSE_SERVER and SPEECHD_ADDRESS, so
#                             programs started afterwards speak into the rig
#   rig_record_start FILE     records the sink's monitor into FILE (raw, 16 kHz mono s16le)
#   rig_record_stop           records half a second more, then ends the recording
#   rig_sound_seconds FILE    seconds from the first to the last sound in a recording
#   rig_peak FILE             the loudest sample of a recording, 0..1
#   rig_stop                  ends both servers and removes the rig's folder (also on EXIT)
#
# Every wait is for a condition, polled, with a limit.

rig_need_user() {
  if [ "$(id -u)" -ne 0 ]; then return 0; fi
  # The user nobody may not be able to read the build folder (a CI workspace under /root):
  # it runs copies of the script, this file and the program, from a folder it can read.
  local script="$1" program="$2"
  shift 2
  local copy status=0
  copy=$(mktemp -d "${TMPDIR:-/tmp}/speech-rig-run.XXXXXX")
  cp "$script" "$(dirname "$script")/speech_rig_lib.sh" "$program" "$copy/"
  chmod -R a+rX "$copy"
  runuser -u nobody -- env HOME=/tmp TMPDIR=/tmp \
    bash "$copy/$(basename "$script")" "$copy/$(basename "$program")" "$@" || status=$?
  rm -rf "$copy"
  exit "$status"
}

# rig_wait_for SECONDS COMMAND...: true once COMMAND succeeds, false after SECONDS.
rig_wait_for() {
  local limit=$(($1 * 10))
  shift
  for _ in $(seq "$limit"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

rig_start() {
  RIG_DIR=$(mktemp -d "${TMPDIR:-/tmp}/speech-rig.XXXXXX")
  trap rig_stop EXIT
  trap 'exit 1' TERM INT HUP PIPE  # so that the servers end with the script however it ends
  export HOME="$RIG_DIR/home" XDG_RUNTIME_DIR="$RIG_DIR/run" XDG_CONFIG_HOME="$RIG_DIR/config"
  export XDG_CACHE_HOME="$RIG_DIR/cache" PULSE_RUNTIME_PATH="$RIG_DIR/pulse"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$PULSE_RUNTIME_PATH"
  chmod 700 "$XDG_RUNTIME_DIR" "$PULSE_RUNTIME_PATH"

  cat >"$RIG_DIR/pulse.pa" <<PA
load-module module-null-sink sink_name=rig rate=16000 channels=1
load-module module-native-protocol-unix auth-anonymous=1 socket=$RIG_DIR/pulse/native
set-default-sink rig
PA
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
    -F "$RIG_DIR/pulse.pa" --log-target=file:"$RIG_DIR/pulseaudio.log" &
  RIG_PULSE_PID=$!
  export PULSE_SERVER="unix:$RIG_DIR/pulse/native"
  rig_wait_for 10 pactl info || { echo "FAIL: the rig's PulseAudio did not start:"; cat "$RIG_DIR/pulseaudio.log"; return 1; }

  # speech-dispatcher with the machine's configuration, except that it speaks through the rig's
  # PulseAudio with espeak-ng and logs into the rig's folder. The configuration is also the
  # user's own ($XDG_CONFIG_HOME), with autospawn disabled: each client library connecting would
  # otherwise run "speech-dispatcher --spawn", a second server with the machine's configuration
  # that loads every module (most of a second of CPU, more on a loaded machine) before it finds
  # the rig's socket taken and gives up.
  local config="$XDG_CONFIG_HOME/speech-dispatcher"
  cp -r /etc/speech-dispatcher "$config"
  cat >>"$config/speechd.conf" <<CONF
AudioOutputMethod "pulse"
DefaultModule espeak-ng
LogDir "$RIG_DIR/speechd-log"
LogLevel 4
DisableAutoSpawn
CONF
  mkdir -p "$RIG_DIR/speechd-log"
  speech-dispatcher -s -t 0 -C "$config" -c unix_socket -S "$RIG_DIR/speechd.sock" \
    -P "$RIG_DIR/speechd.pid" -L "$RIG_DIR/speechd-log" >"$RIG_DIR/speechd.out" 2>&1 &
  RIG_SPEECHD_PID=$!
  export SPEECHD_ADDRESS="unix_socket:$RIG_DIR/speechd.sock"
  rig_wait_for 10 test -S "$RIG_DIR/speechd.sock" ||
    { echo "FAIL: the rig's speech-dispatcher did not start:"; cat "$RIG_DIR/speechd.out"; return 1; }
}

rig_record_start() {
  RIG_RECORDING="$1"
  parec -d rig.monitor --raw --format=s16le --rate=16000 --channels=1 >"$RIG_RECORDING" &
  RIG_PAREC_PID=$!
  # Recording has begun once the monitor's samples reach the file (a null sink's monitor gives
  # silence all the time): a reader listed on the monitor may still be connecting.
  rig_wait_for 10 rig_recorded 1 || { echo "FAIL: parec did not start recording"; return 1; }
}

rig_record_stop() {
  # The recorder hears the sink a little late: keep it on until it has recorded another half
  # second (16000 bytes) after this call, then end it.
  local until=$(($(stat -c %s "$RIG_RECORDING") + 16000))
  rig_wait_for 10 rig_recorded "$until" || echo "NOTE: the recorder fell behind"
  kill "$RIG_PAREC_PID" 2>/dev/null || true
  wait "$RIG_PAREC_PID" 2>/dev/null || true
  RIG_PAREC_PID=""
}

# rig_recorded BYTES: the recording holds at least BYTES.
rig_recorded() { [ "$(stat -c %s "$RIG_RECORDING")" -ge "$1" ]; }

rig_sound_seconds() {
  local trimmed="$RIG_DIR/trimmed.wav"
  # Cut the silence before the first and after the last sound louder than 0.5 % of full scale.
  sox -t raw -r 16000 -e signed -b 16 -c 1 "$1" "$trimmed" \
    silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
  soxi -D "$trimmed" 2>/dev/null || echo 0
}

rig_peak() {
  sox -t raw -r 16000 -e signed -b 16 -c 1 "$1" -n stat 2>&1 |
    awk -F: '/^Maximum amplitude/ { gsub(/ /, "", $2); print $2 }'
}

rig_stop() {
  local pids=(${RIG_PAREC_PID:-} ${RIG_SPEECHD_PID:-} ${RIG_PULSE_PID:-})
  RIG_PAREC_PID="" RIG_SPEECHD_PID="" RIG_PULSE_PID=""
  if [ ${#pids[@]} -ne 0 ]; then
    kill "${pids[@]}" 2>/dev/null || true
    # speech-dispatcher may take a while to close its modules: a watchdog ends what is still
    # there after 5 s.
    (sleep 5 && kill -9 "${pids[@]}" 2>/dev/null) &
    local watchdog=$!
    wait "${pids[@]}" 2>/dev/null || true
    kill "$watchdog" 2>/dev/null || true
    wait "$watchdog" 2>/dev/null || true
  fi
  if [ -n "${RIG_DIR:-}" ]; then rm -rf "$RIG_DIR"; fi
  RIG_DIR=""
}
