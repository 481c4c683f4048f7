"""The teacher's view over the AT-SPI bus, reached with the keyboard alone.

Picks the pupil in the name picker (Return on the first name), answers one question wrong, opens
the teacher's view with Ctrl+T and types the PIN, all with xdotool keys. Reads, as a screen reader
does: the PIN field that has the focus; the view's task buttons, the room's check boxes and the
class table (its headers and the pupil's row) with names in Chinese; and walks Tab round the view
until the focus comes back, each control on the way read from its FOCUSED state. Prints one
PASS/FAIL line per check and a tally.

Usage: atspi_teacher.py PID PUPIL PIN (the program's process id, the first name in the class list,
the teacher's PIN)
"""
import re
import sys

import pyatspi

from atspi_common import Checks, descendants, find_application, has, wait_for, xdotool

VIEW_TITLE = "老師的畫面"
LEVELS = ("整點", "半點", "一刻", "五分", "任意")
# What each task button's name must speak of, so that a screen reader tells the buttons apart.
TASKS = {
    "import the class list": "名單",
    "rename a pupil": "改名",
    "retire a pupil": "停用",
    "export CSV": "CSV",
    "save as PDF": "PDF",
}
ROOM_BOXES = ("不能撥動指針", "自動升級")
CJK = re.compile(r"[\u3400-\u9fff\U00020000-\U0002ffff]")

checks = Checks()
check = checks.check


def chinese(text):
    return bool(text) and CJK.search(text) is not None


def key(*keys):
    xdotool("key", "--delay", "80", *keys)


def type_text(text):
    xdotool("type", "--delay", "80", text)


def showing(node):
    return has(node, pyatspi.STATE_SHOWING)


def focused(root):
    """The object with the keyboard focus, the innermost if several say so. A table's current
    cell says it is focused even while the table is not; it counts only when its table is."""
    found = None
    for node in descendants(root):
        if has(node, pyatspi.STATE_FOCUSED):
            table = ancestor(node.parent, pyatspi.ROLE_TABLE)
            if table is None or has(table, pyatspi.STATE_FOCUSED):
                found = node
    return found


def focus_where(app, fits):
    """Waits until the focused object fits; that object, or None when the time is up."""
    def probe():
        node = focused(app)
        return node if node is not None and fits(node) else None

    return wait_for(probe)


def ancestor(node, role):
    while node is not None:
        if node.getRole() == role:
            return node
        node = node.parent
    return None


def window_of(node):
    """The program's top-level window that holds the node."""
    while node is not None and node.parent is not None:
        if node.parent.getRole() == pyatspi.ROLE_APPLICATION:
            return node
        node = node.parent
    return None


def view_window(app):
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.name == VIEW_TITLE and showing(window):
            return window
    return None


def control_of(node):
    """The control a focused object stands for: a table's cell stands for its table."""
    table = ancestor(node, pyatspi.ROLE_TABLE)
    return table if table is not None else node


def describe(node):
    return f"{node.getRoleName()} '{node.name}'" if node is not None else "nothing"


def same(a, b):
    return (a is not None and b is not None and a.getRole() == b.getRole() and a.name == b.name)


def check_table(table, pupil):
    check(table.getRole() == pyatspi.ROLE_TABLE and chinese(table.name),
          f"the class table has a Chinese name: '{table.name}'")
    grid = table.queryTable()
    headers = []
    for c in range(grid.nColumns):
        header = grid.getColumnHeader(c)
        headers.append(header.name if header is not None else grid.getColumnDescription(c))
    check(grid.nColumns > 0 and all(chinese(h) for h in headers),
          "every column header has a Chinese name: " + " | ".join(headers))
    check(all(level in headers for level in LEVELS), "a column for each level")

    row = next((r for r in range(grid.nRows)
                if any(grid.getAccessibleAt(r, c).name == pupil for c in range(grid.nColumns))),
               None)
    if not check(row is not None, f"a row of the table names {pupil}"):
        return
    cells = [grid.getAccessibleAt(row, c).name for c in range(grid.nColumns)]
    check(all(cell.strip() for cell in cells),
          f"every cell of {pupil}'s row has an accessible text: " + " | ".join(cells))
    # The level cells show a bar and no text: their accessible text must say the level and its
    # share in words.
    for c, header in enumerate(headers):
        if header in LEVELS:
            check(cells[c].startswith(header) and len(cells[c]) > len(header),
                  f"the {header} cell reads as words: '{cells[c]}'")


def walk_tab(app, start):
    """Presses Tab until the focus comes back to `start`; the controls it met, in order."""
    met = [start]
    for _ in range(30):
        before = met[-1]
        key("Tab")
        moved = focus_where(app, lambda f: not same(control_of(f), before))
        now = control_of(moved) if moved is not None else None
        if now is None:
            check(False, f"Tab moves the focus on from {describe(before)}")
            return met
        if same(now, start):
            return met + [now]
        met.append(now)
    check(False, "the Tab walk comes back to where it started within 30 presses")
    return met


def main():
    pid, pupil, pin = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    # Nobody dispatches the bus's events here: states and names are read fresh each time.
    app = find_application(pid, uncached=True)
    if not check(app is not None, "the program is on the accessibility bus"):
        return

    # The picker comes up with the first name's button focused: Return picks it.
    first = focus_where(app, lambda f: f.name == pupil)
    if not check(first is not None and first.getRole() == pyatspi.ROLE_PUSH_BUTTON,
                 f"the picker's first name, {pupil}, has the focus"):
        return
    key("Return")

    # One answer kept: 99 is never right.
    hour_box = focus_where(app, lambda f: f.name == "時")
    if check(hour_box is not None, "after the pick the hour box has the focus"):
        type_text("99")
        key("Tab")
        type_text("99")
        key("Return")
        marked = wait_for(lambda: any(n.name.startswith("時：答錯") for n in descendants(app)))
        check(bool(marked), "the wrong answer is marked")

    # Ctrl+T: the PIN prompt, its field focused before anything is typed.
    key("ctrl+t")
    field = focus_where(app, lambda f: f.getRole() == pyatspi.ROLE_PASSWORD_TEXT)
    check(field is not None, "Ctrl+T brings the PIN prompt with the focus in a password field")
    check(field is not None and chinese(field.name),
          f"the PIN field has a Chinese name: '{field.name if field is not None else ''}'")
    type_text(pin)
    key("Return")

    # The view opens with the focus inside it.
    def focused_view():
        window = view_window(app)
        return window if window is not None and focused(window) is not None else None

    view = wait_for(focused_view)
    if not check(view is not None, "the right PIN opens the teacher's view with the focus in it"):
        return
    start = control_of(focused(view))

    nodes = [n for n in descendants(view) if showing(n)]
    buttons = [n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    for task, word in TASKS.items():
        named = [b for b in buttons if word in b.name]
        check(len(named) == 1 and chinese(named[0].name),
              f"the button to {task} has a Chinese name: "
              + ", ".join(f"'{b.name}'" for b in named))
    boxes = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_CHECK_BOX}
    for name in ROOM_BOXES:
        check(name in boxes, f"a check box named {name}")
    tables = [n for n in nodes if n.getRole() == pyatspi.ROLE_TABLE]
    if check(len(tables) == 1, "one class table in the view"):
        check_table(tables[0], pupil)

    # Keyboard alone: Tab goes round the view and reaches every control.
    met = walk_tab(app, start)
    print("INFO: the Tab walk: " + " -> ".join(describe(n) for n in met), flush=True)
    check(len(met) > 1 and same(met[-1], start), "the Tab walk comes back to where it started")
    check(all(window_of(n) is not None and window_of(n).name == VIEW_TITLE for n in met),
          "the focus stays inside the teacher's view")
    for task, word in TASKS.items():
        check(any(n.getRole() == pyatspi.ROLE_PUSH_BUTTON and word in n.name for n in met),
              f"Tab reaches the button to {task}")
    for name in ROOM_BOXES:
        check(any(n.getRole() == pyatspi.ROLE_CHECK_BOX and n.name == name for n in met),
              f"Tab reaches the check box {name}")
    check(any(n.getRole() == pyatspi.ROLE_TABLE for n in met), "Tab reaches the class table")


if __name__ == "__main__":
    main()
    sys.exit(checks.report())
