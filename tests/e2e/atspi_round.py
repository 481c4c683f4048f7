"""Today's round over the AT-SPI bus, by the keyboard alone.

Types 17 and Return in the name picker (吳美玲, seat 17 of class30.xlsx), answers the round's five
questions (99:99, never right), and reads the result page as a screen reader does. Then exports
the answers with the program's --export-csv and finds the round in them (the same round id for
the five, the seat 17), and opens the teacher's view (Ctrl+T and the PIN) to find the round in
the class table. Prints one PASS/FAIL line per check and a tally.

Usage: atspi_round.py PID PROGRAM RECORDS PIN
"""
import csv
import os
import subprocess
import sys
import tempfile

import pyatspi

from atspi_common import Checks, descendants, find_application, has, wait_for, xdotool

PUPIL = "吳美玲"
QUESTIONS = 5

checks = Checks()
check = checks.check


def key(*keys):
    xdotool("key", "--delay", "80", *keys)


def type_text(text):
    xdotool("type", "--delay", "80", text)


def showing(node):
    return has(node, pyatspi.STATE_SHOWING)


def focused(root):
    for node in descendants(root):
        if has(node, pyatspi.STATE_FOCUSED):
            return node
    return None


def marked_wrong(app):
    return any(n.name.startswith("時：答錯") for n in descendants(app) if showing(n))


def result_page(app):
    return next((n for n in descendants(app) if n.name == "練習結果" and showing(n)), None)


def export(program, records):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "answers.csv")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        done = subprocess.run([program, "--records", records, "--export-csv", out], env=env,
                              capture_output=True, timeout=60)
        if done.returncode != 0:
            return None
        with open(out, encoding="utf-8-sig", newline="") as f:
            return list(csv.reader(f))


def main():
    pid, program, records, pin = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    app = find_application(pid, uncached=True)
    if not check(app is not None, "the program is on the accessibility bus"):
        return

    # The picker: the seat number typed, then Return.
    first = wait_for(lambda: (lambda f: f if f is not None and
                              f.getRole() == pyatspi.ROLE_PUSH_BUTTON else None)(focused(app)))
    check(first is not None and first.name == "1 陳小明",
          "the picker opens on seat 1, named with its number: "
          + (first.name if first is not None else "nothing"))
    type_text("17")
    key("Return")

    for question in range(QUESTIONS):
        # The last answer's marks gone: a new question, the hour box focused.
        ready = wait_for(lambda: (lambda f: f is not None and f.name == "時" and
                                  not marked_wrong(app))(focused(app)))
        if not check(bool(ready), f"question {question + 1}: a new question, the hour box focused"):
            return
        type_text("99")
        key("Tab")
        type_text("99")
        key("Return")
        check(bool(wait_for(lambda: marked_wrong(app) or result_page(app) is not None)),
              f"question {question + 1}: the answer is marked")

    page = wait_for(lambda: result_page(app))
    if not check(page is not None, "the result page comes after the fifth answer"):
        return
    texts = [n.name for n in descendants(page) if showing(n)]
    check("答對 0 題，共 5 題" in texts, "the result page says 答對 0 題，共 5 題: " + " | ".join(texts))
    check(any(t.startswith("用了 ") for t in texts), "the result page says the time taken")
    check("再練一次" in texts and "換人" in texts, "再練一次 and 換人 on the result page")
    review = [n.name for n in descendants(page)
              if n.getRole() == pyatspi.ROLE_LABEL and n.name.startswith("題目 ")]
    check(len(review) == QUESTIONS and all(r.endswith("你的答案 99:99") for r in review),
          "each wrong answer to look at again: " + " | ".join(review))

    rows = wait_for(lambda: (lambda r: r if r is not None and
                             sum(1 for row in r if row and row[0] == PUPIL) == QUESTIONS else None)(
        export(program, records)))
    if check(rows is not None, "the five answers are in the export"):
        header = rows[0]
        check(header[-2:] == ["輪次", "座號"], "the export ends with 輪次 and 座號: " + ",".join(header))
        mine = [row for row in rows[1:] if row[0] == PUPIL]
        rounds = {row[-2] for row in mine}
        check(len(rounds) == 1 and next(iter(rounds)).startswith("e2e-round/"),
              "the five answers carry one go of today's round: " + ", ".join(sorted(rounds)))
        check(all(row[-1] == "17" for row in mine), "the five answers carry the seat 17")

    key("ctrl+t")
    field = wait_for(lambda: (lambda f: f if f is not None and
                              f.getRole() == pyatspi.ROLE_PASSWORD_TEXT else None)(focused(app)))
    if not check(field is not None, "Ctrl+T brings the PIN prompt"):
        return
    type_text(pin)
    key("Return")

    def class_table():
        for n in descendants(app):
            if n.getRole() == pyatspi.ROLE_TABLE and n.name == "全班" and showing(n):
                return n
        return None

    table = wait_for(class_table)
    if not check(table is not None, "the teacher's view shows the class table"):
        return
    grid = table.queryTable()
    headers = []
    for c in range(grid.nColumns):
        header = grid.getColumnHeader(c)
        headers.append(header.name if header is not None else grid.getColumnDescription(c))
    if not check("今天的練習" in headers and "座號" in headers,
                 "the class table has 座號 and 今天的練習: " + " | ".join(headers)):
        return
    round_column = headers.index("今天的練習")
    name_column = headers.index("姓名")
    seat_column = headers.index("座號")
    names = [grid.getAccessibleAt(r, name_column).name for r in range(grid.nRows)]
    check(grid.nRows == 30, f"the class table has the 30 pupils ({grid.nRows})")
    check(names[16:17] == [PUPIL] and grid.getAccessibleAt(16, seat_column).name == "座號 17",
          "the class table is in seat order, seat 17 in the 17th row")
    if PUPIL in names:
        row = names.index(PUPIL)
        cell = grid.getAccessibleAt(row, round_column).name
        check(cell == "今天的練習 做完，答對 0/5", f"{PUPIL} finished today's round: '{cell}'")
        other = grid.getAccessibleAt((row + 1) % grid.nRows, round_column).name
        check(other == "今天的練習 還沒做完", f"the next pupil has not: '{other}'")


if __name__ == "__main__":
    main()
    sys.exit(checks.report())
