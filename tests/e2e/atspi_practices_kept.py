"""The four practices of the time of day and of time passing, kept for a class, as a teacher and
her pupils meet them: a class list with seat numbers imported with --import-class, then for each
practice the program started on that records file with --practice and --level, a pupil picked in
the name picker (by the seat number typed, where the records keep seats, or by the name's
button), and answers right and wrong typed or set with the keyboard alone (xdotool), each
question read and each mark heard over the AT-SPI bus, as a screen reader gives them. Last, --export-csv, and every answer found in its row: the
practice, the level, the question and answer as the teacher reads them, the marks, the mistake.

一天的時間 and 24小時制 (reading) show their time only on the face, a picture; the pupil hears it
after the check, from the corrections and from the digital clock "電子鐘", which shows the time
once the question is checked. With "自動出題模式" off the face keeps its time for the next
question, so the pupil answers the same clock again: first blind (a minute no question has, so
surely wrong), then right, then with a known mistake.

Usage: atspi_practices_kept.py PATH/TO/P2_Vantor WORK_FOLDER
"""
import csv
import os
import re
import subprocess
import sys

import pyatspi
from gi.repository import GLib

from atspi_common import Checks, descendants, find_application, has, text_of, wait_for, xdotool

checks = Checks()
check = checks.check

# Seat, name, practice, level, how the name is picked.
PUPILS = [
    (3, "林小美", "一天的時間", "五分", "seat"),
    (7, "王小明", "24小時制", "讀下午晚上", "button"),
    (12, "陳大同", "經過多久", "整時", "seat"),
    (25, "張家豪", "再過多久", "不借位", "button"),
]
PARTS = ("上午", "中午", "下午", "晚上")
MARK = re.compile(r"(時段|時|分)：答(對|錯)(?:，正確是\s*(\S+))?")
ANY = object()  # a cell that must not be empty
COLUMNS = ("姓名", "練習", "程度", "題目", "回答", "時針", "分針", "錯誤", "時段")


def keys(*strokes):
    xdotool("key", "--delay", "60", *strokes)


def type_text(text):
    xdotool("type", "--delay", "60", text)


def showing(node):
    return node is not None and has(node, pyatspi.STATE_SHOWING)


def shown_nodes(app):
    """(name, node) of every object that shows."""
    return [(n.name, n) for n in descendants(app) if showing(n)]


def shown(app, name, role):
    """The one showing object with this name and role, or None."""
    found = [n for text, n in shown_nodes(app) if text == name and n.getRole() == role]
    return found[0] if len(found) == 1 else None


def wait_shown(app, name, role):
    return wait_for(lambda: shown(app, name, role))


def marks(app):
    """The marks announced: box -> (right, correction)."""
    found = {}
    for name, _ in shown_nodes(app):
        match = MARK.fullmatch(name or "")
        if match:
            found[match.group(1)] = (match.group(2) == "對", match.group(3))
    return found


class Heard:
    """The marks' words as a screen reader hears them: the name-change events on the bus. A right
    answer's marks stand for half a second only, shorter than a walk of the tree may take."""

    EVENT = "object:property-change:accessible-name"

    def __init__(self):
        self.marks = {}
        pyatspi.Registry.registerEventListener(self.on_name, self.EVENT)

    def on_name(self, event):
        name = event.any_data if isinstance(event.any_data, str) else event.source.name
        match = MARK.fullmatch(name)
        if match:
            self.marks[match.group(1)] = (match.group(2) == "對", match.group(3))

    def pump(self):
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def forget(self):
        """Before an answer: what earlier checks said is heard and forgotten."""
        self.pump()
        self.marks = {}

    def wait(self, boxes):
        def probe():
            self.pump()
            return set(boxes) <= set(self.marks)
        wait_for(probe)
        return dict(self.marks)


HEARD = None


def wait_marks(boxes, what):
    got = HEARD.wait(boxes)
    check(set(boxes) <= set(got), f"{what}: the marks of {'/'.join(boxes)} are heard: {got}")
    return got


def enter():
    """Enter checks the answer; the marks heard from now on are its."""
    HEARD.forget()
    keys("Return")


def wait_next_question(app, ready, what):
    """Waits for the marks to clear and the next question to stand."""
    question = wait_for(lambda: not marks(app) and ready(app))
    check(bool(question), f"{what}: the next question comes")
    return question


def focus(node, what):
    """Tab round the window until the node has the keyboard focus, as a keyboard user does."""
    for _ in range(60):
        if wait_for(lambda: has(node, pyatspi.STATE_FOCUSED), 0.6):
            return True
        keys("Tab")
    return check(False, f"Tab reaches {what}")


def answer_box(app, name):
    return wait_for(lambda: next((n for text, n in shown_nodes(app)
                                  if text == name and n.getRole() == pyatspi.ROLE_TEXT), None))


def type_into(app, name, text):
    box = answer_box(app, name)
    if box is None:
        check(False, f"a box named {name} shows")
    elif focus(box, f"the box {name}"):
        type_text(text)
        wait_for(lambda: text_of(box) == text, 5)


def toggle(app, name, on):
    """Ticks or clears a check box with Space, unless it is so already."""
    box = wait_shown(app, name, pyatspi.ROLE_CHECK_BOX)
    if not check(box is not None, f"the check box {name} shows"):
        return
    if has(box, pyatspi.STATE_CHECKED) != on and focus(box, name):
        keys("space")
    check(bool(wait_for(lambda: has(box, pyatspi.STATE_CHECKED) == on, 5)),
          f"{name} is {'on' if on else 'off'}")


def expect_marks(got, wanted, what):
    """wanted: box -> True (right) or the correction the wrong mark must give."""
    ok = all(box in got and (got[box] == (True, None) if right is True else
                             got[box] == (False, str(right)))
             for box, right in wanted.items())
    check(ok, f"{what}: announced {got}, wanted {wanted}")


def row(question, answer, hour, minute, mistake="", part=""):
    return {"題目": question, "回答": answer, "時針": hour, "分針": minute, "錯誤": mistake,
            "時段": part}


def mark_word(right):
    return "對" if right else "錯"


# ---- 一天的時間 and 24小時制 ------------------------------------------------------------------

def day_panel_ready(app):
    return shown(app, "電子鐘", pyatspi.ROLE_CHECK_BOX) is not None


def readout(app):
    """The digital clock's words: the time, once the question is checked."""
    box = shown(app, "電子鐘", pyatspi.ROLE_CHECK_BOX)
    panel = box.parent if box is not None else None
    if panel is None:
        return None
    for node in descendants(panel):
        if node.getRole() == pyatspi.ROLE_LABEL and re.fullmatch(
                r"(?:(上午|中午|下午|晚上) )?(\d+):(\d\d)", node.name or ""):
            return node.name
    return None


def prepare_day(app, practice, kept_on):
    """The readout on (remembered from the run before, or ticked now) and 自動出題模式 off."""
    question = wait_for(lambda: not marks(app) and day_panel_ready(app))
    if not check(bool(question), f"{practice}: the first question stands"):
        return False
    box = shown(app, "電子鐘", pyatspi.ROLE_CHECK_BOX)
    check(has(box, pyatspi.STATE_CHECKED) == kept_on,
          f"{practice}: 電子鐘 is {'on, as the last run left it' if kept_on else 'off at first'}")
    toggle(app, "電子鐘", True)
    toggle(app, "自動出題模式", False)
    return True


def choose_part(app, part):
    # A button that stays down: a check box to a screen reader.
    button = wait_for(lambda: shown(app, part, pyatspi.ROLE_CHECK_BOX)
                      or shown(app, part, pyatspi.ROLE_PUSH_BUTTON))
    if check(button is not None, f"the part-of-day button {part} shows") and focus(button, part):
        keys("space")
        check(bool(wait_for(lambda: has(button, pyatspi.STATE_CHECKED), 5)), f"{part} is chosen")


def check_with_enter(app):
    box = answer_box(app, "分")
    if box is not None and focus(box, "the minute box"):
        enter()


def time_of_day(app, practice, level):
    """Blind (no part, minute 59), right, then the hands right and the part swapped."""
    rows = []
    if not prepare_day(app, practice, kept_on=False):
        return rows
    type_into(app, "時", "12")
    type_into(app, "分", "59")
    check_with_enter(app)
    got = wait_marks(["時", "分", "時段"], f"{practice}, blind")
    shown_time = wait_for(lambda: readout(app))
    match = re.fullmatch(r"(上午|中午|下午|晚上) (\d+):(\d\d)", shown_time or "")
    if not check(match is not None, f"{practice}: 電子鐘 shows the checked time: {shown_time}"):
        return rows
    part, hour, minute = match.group(1), int(match.group(2)), int(match.group(3))
    expect_marks(got, {"時": True if hour == 12 else hour, "分": minute, "時段": part},
                 f"{practice}, blind 12:59 without a part")
    question = f"{part} {hour}:{minute:02}"
    rows.append(row(question, "12:59", mark_word(hour == 12), "錯", "沒有選時段", "錯"))

    wait_next_question(app, day_panel_ready, practice)
    type_into(app, "時", str(hour))
    type_into(app, "分", str(minute))
    choose_part(app, part)
    check_with_enter(app)
    got = wait_marks(["時", "分", "時段"], f"{practice}, right")
    expect_marks(got, {"時": True, "分": True, "時段": True}, f"{practice}: {question} right")
    rows.append(row(question, f"{part} {hour}:{minute:02}", "對", "對", "", "對"))

    wait_next_question(app, day_panel_ready, practice)
    wrong = "上午" if part in ("下午", "晚上") else "下午"
    type_into(app, "時", str(hour))
    type_into(app, "分", str(minute))
    choose_part(app, wrong)
    check_with_enter(app)
    got = wait_marks(["時", "分", "時段"], f"{practice}, wrong part")
    expect_marks(got, {"時": True, "分": True, "時段": part}, f"{practice}: {wrong} for {part}")
    mistake = "時段選錯" if part == "中午" else "上午下午弄反"
    rows.append(row(question, f"{wrong} {hour}:{minute:02}", "對", "對", mistake, "錯"))
    return rows


def twenty_four(app, practice, level):
    """Blind (hour 0, minute 59), right, then 12 not added."""
    rows = []
    if not prepare_day(app, practice, kept_on=True):
        return rows
    type_into(app, "時", "0")
    type_into(app, "分", "59")
    check_with_enter(app)
    got = wait_marks(["時", "分"], f"{practice}, blind")
    shown_time = wait_for(lambda: readout(app))
    match = re.fullmatch(r"(\d+):(\d\d)", shown_time or "")
    if not check(match is not None, f"{practice}: 電子鐘 shows the checked time: {shown_time}"):
        return rows
    hour, minute = int(match.group(1)), int(match.group(2))
    check(13 <= hour <= 23, f"{practice}: {level} asks an afternoon or evening time: {hour}")
    # The part of day is written beside the face, and the question is kept with it.
    word = next((name for name, n in shown_nodes(app)
                 if name in ("下午", "晚上") and n.getRole() == pyatspi.ROLE_LABEL), None)
    check(word is not None, f"{practice}: the part of day is written beside the face: {word}")
    expect_marks(got, {"時": hour, "分": True if minute == 59 else minute},
                 f"{practice}, blind 0:59")
    question = f"{word} {hour - 12}:{minute:02}"
    rows.append(row(question, "0:59", "錯", mark_word(minute == 59), ANY))

    wait_next_question(app, day_panel_ready, practice)
    type_into(app, "時", str(hour))
    type_into(app, "分", str(minute))
    check_with_enter(app)
    got = wait_marks(["時", "分"], f"{practice}, right")
    expect_marks(got, {"時": True, "分": True}, f"{practice}: {hour}:{minute:02} right")
    rows.append(row(question, f"{hour}:{minute:02}", "對", "對"))

    wait_next_question(app, day_panel_ready, practice)
    type_into(app, "時", str(hour - 12))
    type_into(app, "分", str(minute))
    check_with_enter(app)
    got = wait_marks(["時", "分"], f"{practice}, 12 not added")
    expect_marks(got, {"時": hour, "分": True}, f"{practice}: {hour - 12} for {hour}")
    rows.append(row(question, f"{hour - 12}:{minute:02}", "錯", "對", "少加 12"))
    return rows


# ---- 經過多久 and 再過多久 --------------------------------------------------------------------

def face_hour(hour):
    return hour % 12 or 12


def start_time(app):
    face = next((n for name, n in shown_nodes(app) if name == "開始的時鐘"), None)
    match = re.fullmatch(r"(\d+) 點 (\d+) 分", face.description if face else "")
    return (face_hour(int(match.group(1))), int(match.group(2))) if match else None


def end_caption(app):
    return next((name for name, _ in shown_nodes(app) if re.fullmatch(r"到 \d+:\d\d", name)), None)


def later_caption(app):
    return next((name for name, _ in shown_nodes(app)
                 if re.fullmatch(r"再過 .*是幾點幾分？", name or "")), None)


def how_long_question(app):
    start, end = start_time(app), end_caption(app)
    return (start, end) if start and end else None


def how_long(app, practice, level):
    """Right, then an hour more: the numerals counted instead of the gaps."""
    rows = []
    for wrong in (False, True):
        question = wait_for(lambda: not marks(app) and how_long_question(app))
        if not check(bool(question), f"{practice}: a question stands"):
            return rows
        (sh, sm), end = question
        eh, em = (int(x) for x in end[2:].split(":"))
        minutes = ((eh % 12) * 60 + em - (sh % 12) * 60 - sm) % 720
        hours = minutes // 60 + (1 if wrong else 0)
        type_into(app, "小時", str(hours))
        type_into(app, "分鐘", str(minutes % 60))
        enter()
        got = wait_marks(["時", "分"], practice)
        expect_marks(got, {"時": minutes // 60 if wrong else True, "分": True},
                     f"{practice}: {sh}:{sm:02} → {end[2:]} answered {hours}:{minutes % 60:02}")
        rows.append(row(f"{sh}:{sm:02}→{end[2:]}", f"{hours}:{minutes % 60:02}",
                        mark_word(not wrong), "對", "數了數字不是間隔" if wrong else ""))
        if wrong:
            line = wait_for(lambda: next((n for name, n in shown_nodes(app)
                                          if name == "時間數線" and n.description), None))
            check(line is not None, "the time line is drawn after the wrong answer: "
                  + (line.description if line else "none"))
            keys("shift")  # a key ends the line at once
            wait_next_question(app, how_long_question, practice)
    return rows


def later_question(app):
    start, caption = start_time(app), later_caption(app)
    return (start, caption) if start and caption else None


def later(app, practice, level):
    """Right, then an hour off."""
    rows = []
    for wrong in (False, True):
        question = wait_for(lambda: not marks(app) and later_question(app))
        if not check(bool(question), f"{practice}: a question stands"):
            return rows
        (sh, sm), caption = question
        match = re.fullmatch(r"再過 (?:(\d+) 小時)? ?(?:(\d+) 分鐘)?是幾點幾分？", caption)
        if not check(match is not None, f"{practice}: the question reads {caption}"):
            return rows
        dh, dm = int(match.group(1) or 0), int(match.group(2) or 0)
        duration = dh * 60 + dm
        target = (sh % 12) * 60 + sm + duration
        # An hour more, unless that is the time as many minutes earlier (then an hour less).
        off = 0 if not wrong else (1 if (2 * duration + 60) % 720 else -1)
        face = wait_for(lambda: next((n for name, n in shown_nodes(app) if name == "時鐘"), None))
        if not check(face is not None, "the face to set shows") or not focus(face, "the face"):
            return rows
        keys(*(["Prior"] * (dh + max(off, 0)) + ["Next"] * max(-off, 0) + ["Up"] * dm))
        enter()
        got = wait_marks(["時", "分"], practice)
        th, tm = face_hour(target // 60), target % 60
        how = "an hour off" if wrong else "right"
        expect_marks(got, {"時": th if wrong else True, "分": True},
                     f"{practice}: {sh}:{sm:02} + {dh}:{dm:02} set {how}")
        set_hour = face_hour(target // 60 + off)
        rows.append(row(f"{sh}:{sm:02} 再過 {dh}:{dm:02}", f"{set_hour}:{tm:02}",
                        mark_word(not wrong), "對", "差一小時" if wrong else ""))
    return rows


PLAY = {"一天的時間": time_of_day, "24小時制": twenty_four, "經過多久": how_long, "再過多久": later}


# ---- the class, the runs and the export ------------------------------------------------------

def action(program, env, *arguments):
    """A command-line action of the program (no window): its exit status and what it said."""
    done = subprocess.run([program, *arguments], env={**env, "QT_QPA_PLATFORM": "offscreen"},
                          capture_output=True, text=True, timeout=120)
    return done.returncode, (done.stdout + done.stderr).strip()


def exported(program, env, records, out):
    """The kept answers as --export-csv writes them: the header and the rows as dicts."""
    status, said = action(program, env, "--records", records, "--export-csv", out)
    if status != 0:
        return None, [], said
    with open(out, encoding="utf-8-sig", newline="") as f:
        reader = csv.DictReader(f)
        return reader.fieldnames, list(reader), said


def pick(app, seat, name, how):
    """By the seat number typed and Enter, or Space on the name's button. Where the records keep
    no seat numbers, the picker shows none: then the button."""
    def button():
        for label in (f"{seat} {name}", name):
            found = shown(app, label, pyatspi.ROLE_PUSH_BUTTON)
            if found is not None:
                return found
        return None

    found = wait_for(button)
    if not check(found is not None, f"the picker shows {name}"):
        return False
    if how == "seat" and found.name != f"{seat} {name}":
        print(f"NOTE: the picker shows no seat number for {name}: picked by the button",
              flush=True)
        how = "button"
    if how == "seat":
        type_text(str(seat))
        keys("Return")
    elif focus(found, f"{name}'s button"):
        keys("space")

    def titled():
        return any((app.getChildAtIndex(i).name or "").endswith(" — " + name)
                   for i in range(app.childCount))

    return check(bool(wait_for(titled)), f"{name} picked by {how}: the title names the pupil")


def play(program, env, records, pupil):
    """One run of the program: the pupil picked and the practice played; the rows expected."""
    seat, name, practice, level, how = pupil
    vantor = subprocess.Popen([program, "--records", records, "--practice", practice,
                               "--level", level], env={**env, "QT_QPA_PLATFORM": "xcb",
                                                       "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
    rows = []
    try:
        app = find_application(vantor.pid, uncached=True)
        if check(app is not None, f"{practice}: the program is on the accessibility bus"):
            if pick(app, seat, name, how):
                rows = PLAY[practice](app, practice, level)
        # Every checked answer is kept while the program runs.
        out = os.path.join(os.path.dirname(records), "sofar.csv")
        kept = wait_for(lambda: len([r for r in exported(program, env, records, out)[1]
                                     if r.get("姓名") == name]) >= len(rows))
        check(bool(kept), f"{practice}: {len(rows)} answers are kept while the program runs")
    finally:
        vantor.terminate()
        try:
            vantor.wait(30)
        except subprocess.TimeoutExpired:
            vantor.kill()
            vantor.wait()
    return rows


def same(cell, wanted):
    return bool(cell) if wanted is ANY else cell == wanted


def main():
    global HEARD
    program, work = sys.argv[1], sys.argv[2]
    HEARD = Heard()
    env = {**os.environ, "XDG_CONFIG_HOME": os.path.join(work, "config")}
    records = os.path.join(work, "class.sqlite")
    roster = os.path.join(work, "class.txt")
    with open(roster, "w", encoding="utf-8") as f:
        f.writelines(f"{seat} {name}\n" for seat, name, *_ in PUPILS)
    status, said = action(program, env, "--records", records, "--import-class", roster)
    if not check(status == 0, f"the class list with seat numbers is imported: {said}"):
        return checks.report()

    expected = {}
    for pupil in PUPILS:
        seat, name, practice, level, _ = pupil
        print(f"---- {practice} ({level}): {seat} {name}", flush=True)
        expected[name] = play(program, env, records, pupil)

    header, rows, said = exported(program, env, records, os.path.join(work, "answers.csv"))
    check(header is not None and all(c in header for c in COLUMNS),
          f"the export's header has {', '.join(COLUMNS)}: {header} {said}")
    if header is None:
        return checks.report()
    check(len(rows) == sum(len(r) for r in expected.values()),
          f"one row for each checked answer: {len(rows)}")
    for seat, name, practice, level, _ in PUPILS:
        mine = [r for r in rows if r.get("姓名") == name]
        check(len(mine) == len(expected[name]) and len(mine) > 0,
              f"{practice}: {name}'s {len(expected[name])} answers are exported ({len(mine)})")
        for got, wanted in zip(mine, expected[name]):
            wanted = {"練習": practice, "程度": level, **wanted}
            if "座號" in header:
                wanted["座號"] = str(seat)
            wrong = {k: got.get(k) for k, v in wanted.items() if not same(got.get(k), v)}
            check(not wrong, f"{practice}: the row {wanted['題目']} → {wanted['回答']} "
                  f"({wanted['時針']}{wanted['分針']}"
                  f"{' ' + wanted['錯誤'] if isinstance(wanted['錯誤'], str) else ''})"
                  + (f"; differs in {wrong}" if wrong else ""))
    return checks.report()


if __name__ == "__main__":
    sys.exit(main())
