#!/usr/bin/env bash
# The four practices of the time of day and of time passing kept for a class, over the real
# accessibility bus: starts the bus launcher in the D-Bus session and on the X display of its own
# that CTest gives it (dbus-run-session and own_display.sh), then atspi_practices_kept.py, which
# imports a class list, runs the program once a practice, picks a pupil, answers right and wrong
# by keyboard and reads the export, in a temporary folder that goes afterwards.
#
# Usage: atspi_practices_kept.sh PATH/TO/P2_Vantor
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

work=$(mktemp -d)
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill $launcher 2>/dev/null || true; rm -rf "$work"' EXIT
xdotool mousemove --sync 0 0  # away from the window, so that no tooltip covers anything

/usr/bin/python3 "$here/atspi_practices_kept.py" "$1" "$work"
