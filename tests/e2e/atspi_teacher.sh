#!/usr/bin/env bash
# The teacher's view as a screen reader and a keyboard-only teacher meet it, over the real
# accessibility bus (AT-SPI). Prepares a records file with the program's own command line (a class
# list and a teacher PIN), then starts the program on it with an accessibility bus of its own
# (inside the D-Bus session and on the X display of its own that CTest gives it with
# dbus-run-session and own_display.sh), and hands over to atspi_teacher.py, which drives the
# keyboard with xdotool and reads the tree.
#
# Usage: atspi_teacher.sh PATH/TO/P2_Vantor
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

program_path=$1
work=$(mktemp -d)
launcher=""
program=""
cleanup() {
  kill $program $launcher 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

records="$work/class.sqlite"
pin=2468
printf '王小明\n李美華\n陳大同\n' >"$work/class.txt"
# The command-line actions need no display.
QT_QPA_PLATFORM=offscreen "$program_path" --records "$records" --import-class "$work/class.txt"
echo "$pin" | QT_QPA_PLATFORM=offscreen "$program_path" --records "$records" --set-teacher-pin

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
xdotool mousemove --sync 0 0  # away from the window, so that no tooltip covers anything
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program_path" --records "$records" &
program=$!
/usr/bin/python3 "$here/atspi_teacher.py" "$program" 王小明 "$pin"
