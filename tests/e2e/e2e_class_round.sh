#!/usr/bin/env bash
# Today's round as a class meets it, in the real program over the real accessibility bus: a class
# of 30 with seat numbers in an .xlsx written by openpyxl (write_class_lists.py) imported with
# --import-class, a round of 5 set in the room's settings, the pupil of seat 17 picked by typing
# the number, five answers to the result page, then the round found in the export (--export-csv)
# and on the teacher's class page (atspi_round.py drives the keys and reads the bus).
#
# Usage: e2e_class_round.sh PATH/TO/P2_Vantor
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
mkdir "$work/lists"
/usr/bin/python3 "$here/../records/write_class_lists.py" "$work/lists"
# The command-line actions need no display.
QT_QPA_PLATFORM=offscreen "$program_path" --records "$records" --import-class "$work/lists/class30.xlsx"
echo "$pin" | QT_QPA_PLATFORM=offscreen "$program_path" --records "$records" --set-teacher-pin
# Today's round as the teacher's view keeps it: 5 questions of 讀鐘 at 整點.
/usr/bin/python3 - "$records" <<'PY'
import sqlite3
import sys

with sqlite3.connect(sys.argv[1]) as db:
    db.executemany("INSERT INTO settings (key, value) VALUES (?, ?) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                   [("room.round.practice", "0"), ("room.round.level", "整點"),
                    ("room.round.questions", "5"), ("room.round.id", "e2e-round")])
PY

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
xdotool mousemove --sync 0 0  # away from the window, so that no tooltip covers anything
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program_path" --records "$records" &
program=$!
/usr/bin/python3 "$here/atspi_round.py" "$program" "$program_path" "$records" "$pin"
