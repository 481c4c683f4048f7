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
  # A display of its own (own_display.sh), whatever other tests run at the same time.
  exec dbus-run-session -- bash "$here/own_display.sh" 1280x800x24 bash "$here/atspi_tree.sh" "$@"
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
program=""
trap 'kill $program $launcher 2>/dev/null || true' EXIT

xdotool mousemove --sync 0 0  # away from the window, so that no tooltip covers anything
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" &
program=$!
/usr/bin/python3 "$here/atspi_tree.py" "$program"
