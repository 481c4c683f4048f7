#!/usr/bin/python3
"""Prints what a screen reader reads from the program with the given process id: one line per
accessible object with a name or a text, as ROLE<TAB>NAME<TAB>TEXT, depth first."""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def text_of(accessible):
    try:
        if "Text" in accessible.get_interfaces():
            return Atspi.Text.get_text(accessible, 0, -1)
    except Exception:  # an object may go away while it is read
        pass
    return ""


def walk(accessible, depth=0):
    if accessible is None or depth > 30:
        return
    name = accessible.get_name() or ""
    text = text_of(accessible)
    if name or text:
        line = f"{accessible.get_role_name()}\t{name}\t{text}"
        print(line.replace("\n", " "))
    for i in range(accessible.get_child_count()):
        walk(accessible.get_child_at_index(i), depth + 1)


def main():
    pid = int(sys.argv[1])
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            walk(app)
            return 0
    print(f"no application with process id {pid} on the accessibility bus", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
