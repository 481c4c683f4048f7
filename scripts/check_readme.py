#!/usr/bin/env python3
"""Checks the README's "Layout" section: it is one table (no blank line or other text between its
rows, which would cut it in pieces that render as paragraphs of pipes), names every file or folder
once, every path it names exists (`a/{b,c}.h` stands for a/b.h and a/c.h), every folder under
tests/ that holds tst_*.cpp programs has a row, and a folder's row names each tst_* program in it.

Usage: check_readme.py [README.md]   (default: the README beside scripts/). Exit status 1 on any
fault, each printed on its own line.
"""
import os
import re
import sys

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(here)
readme = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "README.md")
root = os.path.dirname(os.path.abspath(readme))
faults = []


def section(lines, title):
    """The lines of a '## title' section, up to the next heading of that level or above."""
    start = None
    for i, line in enumerate(lines):
        if start is None and line.strip() == "## " + title:
            start = i + 1
        elif start is not None and re.match(r"#{1,2} ", line):
            return lines[start:i]
    return lines[start:] if start is not None else None


def expand(path):
    """a/{b,c}.h -> [a/b.h, a/c.h]; one brace group at most."""
    m = re.match(r"^(.*)\{([^}]*)\}(.*)$", path)
    if not m:
        return [path]
    return [m.group(1) + part + m.group(3) for part in m.group(2).split(",")]


def cells(row):
    return [c.strip() for c in row.strip().strip("|").split("|")]


with open(readme, encoding="utf-8") as f:
    lines = f.read().split("\n")
layout = section(lines, "Layout")
if layout is None:
    print('FAIL: no "## Layout" section')
    sys.exit(1)

rows = [i for i, line in enumerate(layout) if line.lstrip().startswith("|")]
if not rows:
    faults.append("the Layout section has no table")
else:
    gaps = [layout[i] for i in range(rows[0], rows[-1] + 1) if not layout[i].lstrip().startswith("|")]
    if gaps:
        faults.append("the Layout table is cut by %d line(s) that are not rows, the first: %r"
                      % (len(gaps), gaps[0]))
    if len(rows) < 2 or not re.match(r"^\|?\s*:?-+", layout[rows[1]].strip()):
        faults.append("the Layout table has no header row followed by a |---| line")

seen = {}
for i in rows[2:]:
    first, *rest = cells(layout[i])
    paths = re.findall(r"`([^`]+)`", first)
    if not paths:
        faults.append("a Layout row names no path: %r" % layout[i].strip())
    for path in paths:
        if path in seen:
            faults.append("%s has two rows" % path)
        seen[path] = True
        for one in expand(path):
            if not os.path.exists(os.path.join(root, one)):
                faults.append("%s does not exist" % one)
        folder = os.path.join(root, path)
        if path.endswith("/") and os.path.isdir(folder):
            text = " ".join(rest)
            for name in sorted(os.listdir(folder)):
                program = re.match(r"^(tst_\w+)\.cpp$", name)
                if program and not re.search(r"\b%s\b" % program.group(1), text):
                    faults.append("the %s row does not name %s" % (path, program.group(1)))

# A new test folder needs a row of its own, or its programs would go unnamed.
tests_root = os.path.join(root, "tests")
for folder, _, names in sorted(os.walk(tests_root)):
    if any(re.match(r"^tst_\w+\.cpp$", name) for name in names):
        row = os.path.relpath(folder, root).replace(os.sep, "/") + "/"
        if row not in seen:
            faults.append("the test folder %s has no row" % row)

for fault in faults:
    print("FAIL: " + fault)
if faults:
    sys.exit(1)
print("PASS: the Layout table is one table of %d rows, every path exists" % (len(rows) - 2))
