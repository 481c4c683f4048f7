"""Reads the running program's accessibility tree over the AT-SPI bus, as a screen reader does.

Finds every answer box, swatch, hint button, the check box and the face by name; then answers a
question with the keyboard (xdotool) and waits for the result marks to announce the answer in
words, as name-change events on the bus. Prints one PASS/FAIL line per check.

Usage: atspi_tree.py PID (the program's process id)
"""
import re
import sys

import pyatspi
from gi.repository import GLib

from atspi_common import PATIENCE_S, Checks, by_name, descendants, find_application, has, \
    text_of, xdotool

checks = Checks()
check = checks.check


def main():
    pid = int(sys.argv[1])
    app = find_application(pid)
    if not check(app is not None, "the program is on the accessibility bus"):
        return checks.report()
    nodes = by_name(app)

    expected = {
        "時": pyatspi.ROLE_TEXT,
        "分": pyatspi.ROLE_TEXT,
        "時鐘": pyatspi.ROLE_IMAGE,
        "需要時針提示": pyatspi.ROLE_PUSH_BUTTON,
        "需要分針提示": pyatspi.ROLE_PUSH_BUTTON,
        "自動出題模式": pyatspi.ROLE_CHECK_BOX,
    }
    colours = ["藍色", "紅色", "水藍色", "藍綠色", "綠色", "銀色", "橘色"]
    for palette in ("時針顏色", "分針顏色"):
        for colour in colours:
            expected[palette + "：" + colour] = pyatspi.ROLE_PUSH_BUTTON
    for name, role in expected.items():
        matches = [n for n in nodes.get(name, []) if n.getRole() == role]
        check(len(matches) == 1, f"one {role} named {name}")

    def the(name, role):
        return next(n for n in nodes.get(name, []) if n.getRole() == role)

    # (The unit labels beside the boxes read "時" and "分" too, as labels.)
    hour_box = the("時", pyatspi.ROLE_TEXT)
    minute_box = the("分", pyatspi.ROLE_TEXT)
    check(hour_box.description == "範圍：1..12" and minute_box.description == "範圍：0..59",
          "the answer boxes describe their ranges")
    face = the("時鐘", pyatspi.ROLE_IMAGE)
    check(not re.search(r"\d", face.name + face.description),
          "the face tells no time: " + face.description)
    check(has(face, pyatspi.STATE_FOCUSABLE), "the face can take the focus")
    check(not has(hour_box, pyatspi.STATE_READ_ONLY),
          "the open question's hour box is not read-only")

    # Answer by keyboard, with automatic mode on: "99" is never right, so both marks announce a
    # wrong answer with the right one.
    announced = {}

    def on_name(event):
        name = event.source.name if event.source is not None else ""
        if name.startswith("時：") or name.startswith("分："):
            announced[name[0]] = name
            if len(announced) == 2:
                pyatspi.Registry.stop()

    def answer():
        for keys in (["type", "--delay", "60", "99"], ["key", "Tab"],
                     ["type", "--delay", "60", "99"], ["key", "Return"]):
            xdotool(*keys)
        return False

    def give_up():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    GLib.timeout_add(500, answer)
    GLib.timeout_add(PATIENCE_S * 1000, give_up)
    pyatspi.Registry.start()

    pattern = r"{}：答錯，正確是 (\d+)"
    hour_words = announced.get("時", "")
    minute_words = announced.get("分", "")
    check(re.fullmatch(pattern.format("時"), hour_words) is not None,
          "the hour mark announces its answer: " + hour_words)
    check(re.fullmatch(pattern.format("分"), minute_words) is not None,
          "the minute mark announces its answer: " + minute_words)
    # The words name the value written into the corrected box, read back from the tree.
    for words, box in ((hour_words, hour_box), (minute_words, minute_box)):
        match = re.fullmatch(r".：答錯，正確是 (\d+)", words)
        text = text_of(box)
        check(match is not None and match.group(1) == text,
              f"the {box.name} box shows the announced answer {text}")
        check(has(box, pyatspi.STATE_READ_ONLY),
              f"the locked {box.name} box is read-only")
    marks = [n for n in descendants(app) if n.name in (hour_words, minute_words)]
    check(len(marks) == 2 and all(n.getRole() == pyatspi.ROLE_LABEL for n in marks),
          "the two result marks carry the words in the tree")

    return checks.report()


if __name__ == "__main__":
    sys.exit(main())
