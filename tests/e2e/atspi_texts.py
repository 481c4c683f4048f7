#!/usr/bin/python3
"""Prints what a screen reader reads from the program with the given process id: one line per
accessible object with a name or a text, as ROLE<TAB>NAME<TAB>TEXT, depth first."""
import sys

from atspi_common import descendants, find_application, text_of


def main():
    pid = int(sys.argv[1])
    app = find_application(pid, seconds=0)
    if app is None:
        print(f"no application with process id {pid} on the accessibility bus", file=sys.stderr)
        return 1
    for node in [app, *descendants(app)]:
        name = node.name or ""
        text = text_of(node)
        if name or text:
            print(f"{node.getRoleName()}\t{name}\t{text}".replace("\n", " "))
    return 0


if __name__ == "__main__":
    sys.exit(main())
