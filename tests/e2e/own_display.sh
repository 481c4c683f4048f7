#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (Xvfb, no window manager) and ends the display
# after it. Xvfb picks a free display number itself (-displayfd), so tests started side by side,
# by this suite or by anything else on the machine, never meet on one display; and the display
# takes only clients that hold its cookie.
#
# Usage: own_display.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]   (exit status: the command's)
set -euo pipefail
screen=$1
shift
dir=$(mktemp -d)
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT

# The server reads every cookie in its authority file, whatever display the entry names; the
# clients look one up by the display's number, added once the server has told it.
export XAUTHORITY="$dir/Xauthority"
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
touch "$XAUTHORITY"
xauth -q -f "$XAUTHORITY" add :0 . "$cookie"

# The server writes its display number into the pipe once it takes connections; reading it waits
# for that (or for the end of the pipe, when the server could not start).
mkfifo "$dir/ready"
# -noreset: without it the server starts afresh whenever its last client leaves, and refuses
# whoever connects in that moment (a short-lived xdotool before the program starts, say).
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -auth "$XAUTHORITY" 3>"$dir/ready" \
  >"$dir/server.log" 2>&1 &
server=$!
number=""
read -r -t 60 number <"$dir/ready" || true
if ! [[ $number =~ ^[0-9]+$ ]]; then
  echo "own_display.sh: Xvfb did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi
xauth -q -f "$XAUTHORITY" add ":$number" . "$cookie"
export DISPLAY=":$number"
status=0
"$@" || status=$?
if [ $status -ne 0 ] && [ -s "$dir/server.log" ]; then
  echo "own_display.sh: the X server's log (display :$number):" >&2
  cat "$dir/server.log" >&2
fi
exit $status
