#!/usr/bin/env bash
# The program as a screen reader meets it: over the real accessibility bus (AT-SPI). Run inside a
# D-Bus session and on an X display of its own (CTest runs it under dbus-run-session and
# own_display.sh), starts the accessibility bus launcher, the program with its accessibility bridge
# on, and then atspi_tree.py, which reads the tree.
#
# Usage: atspi_tree.sh PATH/TO/P2_Vantor
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
program=""
trap 'kill $program $launcher 2>/dev/null || true' EXIT

xdotool mousemove --sync 0 0  # away from the window, so that no tooltip covers anything
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" &
program=$!
/usr/bin/python3 "$here/atspi_tree.py" "$program"
