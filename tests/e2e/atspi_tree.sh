#!/usr/bin/env bash
# The program as a screen reader meets it: over the real accessibility bus (AT-SPI), in a session
# of its own. Starts a D-Bus session bus and an X display, the accessibility bus launcher, the
# program with its accessibility bridge on, and then atspi_tree.py, which reads the tree.
#
# Usage: atspi_tree.sh PATH/TO/P2_Vantor
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${VANTOR_ATSPI_INSIDE:-}" ]; then
  export VANTOR_ATSPI_INSIDE=1
  # A display number of its own choosing, away from the other tests' displays that may start at once.
  exec dbus-run-session -- xvfb-run -a -n $((600 + RANDOM % 300)) -s "-screen 0 1280x800x24" \
    bash "$here/atspi_tree.sh" "$@"
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
program=""
trap 'kill $program $launcher 2>/dev/null || true' EXIT

# The display must take connections before anything starts on it.
for _ in $(seq 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
xdpyinfo >/dev/null || { echo "FAIL: the X display $DISPLAY takes no connection"; exit 1; }
xdotool mousemove --sync 0 0  # away from the window, so that no tooltip covers anything
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" &
program=$!
/usr/bin/python3 "$here/atspi_tree.py" "$program"
