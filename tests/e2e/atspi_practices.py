"""The practices beyond reading the clock as a screen reader meets them, over the AT-SPI bus: the
program runs with --practice and --level, and this script finds the practice's controls by their
Chinese names and roles, then does one question by keyboard alone (xdotool) and waits for the
marks to announce the result. Prints one PASS/FAIL line per check.

Usage: atspi_practices.py PID PRACTICE   (PRACTICE as --practice names it)
"""
import re
import sys

import pyatspi

from atspi_common import Checks, by_name, find_application, has, text_of, wait_for, xdotool

checks = Checks()
check = checks.check
PARTS = ["上午", "中午", "下午", "晚上"]


def one(nodes, name, role):
    """The one showing object of that name and role."""
    roles = role if isinstance(role, tuple) else (role,)
    found = [n for n in nodes.get(name, []) if n.getRole() in roles and showing(n)]
    check(len(found) == 1, f"one {' or '.join(str(r) for r in roles)} named {name}")
    return found[0] if found else None


def showing(node):
    return node is not None and has(node, pyatspi.STATE_SHOWING)


def marks(app, names):
    """The result marks' words, once every one of `names` has announced its result."""
    def probe():
        words = {}
        for node in by_name(app):
            for name in names:
                if node.startswith(name + "：答"):
                    words[name] = node
        return words if len(words) == len(names) else None
    return wait_for(probe) or {}


def keys(*strokes):
    for stroke in strokes:
        if stroke.startswith("type:"):
            xdotool("type", "--delay", "60", stroke[5:])
        else:
            xdotool("key", "--delay", "60", stroke)


def time_of_day(app, nodes):
    # A part's button stays pressed once chosen: Qt gives it the role of a check box.
    buttons = [one(nodes, part, (pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TOGGLE_BUTTON))
               for part in PARTS]
    check(all(showing(b) and has(b, pyatspi.STATE_FOCUSABLE) for b in buttons if b),
          "the part-of-day buttons show and take the focus")
    strip = next((n for n in nodes.get("一天", []) if n.description), None)
    check(strip is not None and re.search(r"\d", strip.description) is None,
          "the day strip describes the day without giving the time away: "
          + (strip.description if strip else ""))
    # The hour, Tab, the minute, Tab to 上午, Space, back to the minute box and Enter.
    keys("type:1", "Tab", "type:0", "Tab", "space", "shift+Tab", "Return")
    words = marks(app, ["時", "分", "時段"])
    check(len(words) == 3, "the hour, the minute and the part of day announce their marks: "
          + " / ".join(words.values()))


def twenty_four(app, nodes):
    hour_box = next((n for n in nodes.get("時", []) if n.getRole() == pyatspi.ROLE_TEXT), None)
    check(hour_box is not None and hour_box.description == "範圍：0..23",
          "the hour box takes 0..23: " + (hour_box.description if hour_box else "no box"))
    one(nodes, "24 小時刻度", pyatspi.ROLE_PUSH_BUTTON)
    keys("type:15", "Tab", "type:0", "Return")
    words = marks(app, ["時", "分"])
    check(len(words) == 2, "both boxes announce their marks: " + " / ".join(words.values()))


def start_time(nodes):
    face = next(iter(nodes.get("開始的時鐘", [])), None)
    match = re.fullmatch(r"(\d+) 點 (\d+) 分", face.description if face else "")
    check(match is not None, "the start's face reads its time: "
          + (face.description if face else "none"))
    return (int(match.group(1)) % 12, int(match.group(2))) if match else (0, 0)


def how_long(app, nodes):
    hour_box = next((n for n in nodes.get("小時", []) if n.getRole() == pyatspi.ROLE_TEXT), None)
    minute_box = next((n for n in nodes.get("分鐘", []) if n.getRole() == pyatspi.ROLE_TEXT), None)
    check(hour_box is not None and minute_box is not None, "the boxes are named 小時 and 分鐘")
    one(nodes, "時間線", pyatspi.ROLE_PUSH_BUTTON)
    start = start_time(nodes)
    end_caption = next((name for name in nodes if name.startswith("到 ")), "")
    match = re.fullmatch(r"到 (\d+):(\d+)", end_caption)
    check(match is not None, "the end is written over the big face: " + end_caption)
    if not match:
        return
    end = (int(match.group(1)) % 12, int(match.group(2)))
    minutes = ((end[0] * 60 + end[1]) - (start[0] * 60 + start[1])) % 720
    keys(f"type:{minutes // 60}", "Tab", f"type:{minutes % 60}", "Return")
    words = marks(app, ["時", "分"])
    check(sorted(words.values()) == ["分：答對", "時：答對"],
          f"{minutes // 60} 小時 {minutes % 60} 分鐘 is announced right: "
          + " / ".join(words.values()))
    check(text_of(hour_box) == str(minutes // 60), "the hour box reads the answer")


def later(app, nodes):
    start = start_time(nodes)
    question = next((name for name in nodes if name.startswith("再過 ")), "")
    match = re.fullmatch(r"再過 (?:(\d+) 小時)? ?(?:(\d+) 分鐘)?是幾點幾分？", question)
    check(match is not None, "the question is written: " + question)
    if not match:
        return
    hours, minutes = int(match.group(1) or 0), int(match.group(2) or 0)
    # The face has the focus: the hand keys turn the hands from the start, Enter checks.
    keys(*(["Prior"] * hours + ["Up"] * minutes + ["Return"]))
    words = marks(app, ["時", "分"])
    check(sorted(words.values()) == ["分：答對", "時：答對"],
          f"the hands set {hours} h {minutes} min on from {start[0]}:{start[1]:02} are "
          "announced right: " + " / ".join(words.values()))


def main():
    pid, practice = int(sys.argv[1]), sys.argv[2]
    app = find_application(pid, uncached=True)
    if not check(app is not None, "the program is on the accessibility bus"):
        return checks.report()
    # The first question is posed once the window is up.
    nodes = wait_for(lambda: (lambda n: n if any(showing(x) for x in n.get("練習", [])) and
                              any(name.startswith(("到 ", "再過 ", "開始", "從")) or name in PARTS
                                  or name == "24 小時刻度" for name in n) else None)(by_name(app)))
    if not check(bool(nodes), f"{practice}: its controls are on the bus"):
        return checks.report()
    {"一天的時間": time_of_day, "24小時制": twenty_four, "經過多久": how_long,
     "再過多久": later}[practice](app, nodes)
    return checks.report()


if __name__ == "__main__":
    sys.exit(main())
