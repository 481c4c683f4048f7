#!/usr/bin/env bash
# The practices beyond reading the clock over the real accessibility bus: for each, the program is
# started with --practice and --level (a first level), and atspi_practices.py finds its controls
# by name and does one question by keyboard alone. Run inside a D-Bus session and on an X display
# of its own (CTest runs it under dbus-run-session and own_display.sh).
#
# Usage: atspi_practices.sh PATH/TO/P2_Vantor
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
program=""
trap 'kill $program $launcher 2>/dev/null || true' EXIT
xdotool mousemove --sync 0 0  # away from the window, so that no tooltip covers anything

status=0
while read -r practice level; do
  echo "---- $practice ($level)"
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" --practice "$practice" \
    --level "$level" &
  program=$!
  /usr/bin/python3 "$here/atspi_practices.py" "$program" "$practice" || status=1
  kill "$program" 2>/dev/null
  wait "$program" 2>/dev/null
  program=""
done <<'LIST'
一天的時間 整點
24小時制 讀下午整點
經過多久 整時
再過多久 不借位
LIST
exit $status
