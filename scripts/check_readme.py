#!/usr/bin/env python3
"""Checks that the README and docs/ say what the repository holds:

- README.md's "Layout" section is one table (no blank line or other text between its rows, which
  would cut it in pieces that render as paragraphs of pipes), one row a folder: each row names
  one existing folder (`path/`) and no folder has two rows;
- every folder under src/, and every folder under tests/ that holds tst_*.cpp programs, has a row;
- docs/testing.md names every tst_* program found under tests/;
- in README.md and every docs/*.md, each path in backticks that starts with a folder of the
  repository (src/, tests/, bench/, scripts/, tools/, packaging/, resources/, docs/) exists
  (`a/{b,c}.h` stands for a/b.h and a/c.h, `*` is a wildcard), and so does each relative link.

Usage: check_readme.py [README.md]   (default: the README beside scripts/). The repository is
the README's folder. Exit status 1 on any fault, each printed on its own line.
"""
import glob
import os
import re
import sys

here = os.path.dirname(os.path.abspath(__file__))
readme = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(here), "README.md")
root = os.path.dirname(os.path.abspath(readme))
faults = []

REPO_FOLDERS = ("src/", "tests/", "bench/", "scripts/", "tools/", "packaging/", "resources/",
                "docs/")
TEST_PROGRAM = re.compile(r"^(tst_\w+)\.cpp$")


def section(lines, title):
    """The lines of a '## title' section, up to the next heading of that level or above."""
    start = None
    for i, line in enumerate(lines):
        if start is None and line.strip() == "## " + title:
            start = i + 1
        elif start is not None and re.match(r"#{1,2} ", line):
            return lines[start:i]
    return lines[start:] if start is not None else None


def cells(row):
    return [c.strip() for c in row.strip().strip("|").split("|")]


def expand(path):
    """a/{b,c}.h -> [a/b.h, a/c.h]; one brace group at most."""
    m = re.match(r"^(.*)\{([^}]*)\}(.*)$", path)
    if not m:
        return [path]
    return [m.group(1) + part + m.group(3) for part in m.group(2).split(",")]


def exists(path):
    full = os.path.join(root, path)
    if any(c in path for c in "*?["):
        return bool(glob.glob(full))
    return os.path.exists(full)


def relative(path):
    return os.path.relpath(path, root).replace(os.sep, "/")


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().split("\n")


# ---- the Layout table ------------------------------------------------------------------------
lines = read_lines(readme)
layout = section(lines, "Layout")
rows_named = {}
if layout is None:
    faults.append('README: no "## Layout" section')
    layout = []
rows = [i for i, line in enumerate(layout) if line.lstrip().startswith("|")]
if layout and not rows:
    faults.append("README: the Layout section has no table")
if rows:
    gaps = [layout[i] for i in range(rows[0], rows[-1] + 1)
            if not layout[i].lstrip().startswith("|")]
    if gaps:
        faults.append("README: the Layout table is cut by %d line(s) that are not rows, the "
                      "first: %r" % (len(gaps), gaps[0]))
    if len(rows) < 2 or not re.match(r"^\|?\s*:?-+", layout[rows[1]].strip()):
        faults.append("README: the Layout table has no header row followed by a |---| line")
    if any(line.lstrip().startswith("|") for line in layout[rows[-1] + 1:]):
        faults.append("README: the Layout section has more than one table")
for i in rows[2:]:
    first = cells(layout[i])[0]
    paths = re.findall(r"`([^`]+)`", first)
    if len(paths) != 1:
        faults.append("README: a Layout row names %d paths in its first cell, not one: %r"
                      % (len(paths), layout[i].strip()))
        continue
    path = paths[0]
    if not path.endswith("/"):
        faults.append("README: the Layout row of %s names no folder (a folder ends in /)" % path)
    elif not os.path.isdir(os.path.join(root, path)):
        faults.append("README: the Layout row's folder %s does not exist" % path)
    if path in rows_named:
        faults.append("README: %s has two Layout rows" % path)
    rows_named[path] = True

src_root = os.path.join(root, "src")
if os.path.isdir(src_root):
    for name in sorted(os.listdir(src_root)):
        if os.path.isdir(os.path.join(src_root, name)) and "src/%s/" % name not in rows_named:
            faults.append("README: the source folder src/%s/ has no Layout row" % name)

programs = set()
for folder, _, names in sorted(os.walk(os.path.join(root, "tests"))):
    found = [m.group(1) for m in map(TEST_PROGRAM.match, names) if m]
    programs.update(found)
    if found and relative(folder) + "/" not in rows_named:
        faults.append("README: the test folder %s/ has no Layout row" % relative(folder))

# ---- every test program named in docs/testing.md -----------------------------------------------
testing = os.path.join(root, "docs", "testing.md")
if not os.path.isfile(testing):
    faults.append("docs/testing.md does not exist")
else:
    text = "\n".join(read_lines(testing))
    for program in sorted(programs):
        if not re.search(r"\b%s\b" % re.escape(program), text):
            faults.append("docs/testing.md does not name %s" % program)

# ---- paths and links in README.md and docs/ -----------------------------------------------------
pages = [readme] + sorted(glob.glob(os.path.join(root, "docs", "*.md")))
for page in pages:
    name = relative(page)
    text = "\n".join(read_lines(page))
    # Fenced blocks hold commands, not references; their backticks would pair up wrongly.
    text = re.sub(r"^```.*?^```", "", text, flags=re.M | re.S)
    for span in re.findall(r"`([^`\n]+)`", text):
        if not span.startswith(REPO_FOLDERS):
            continue
        path = span.split()[0]
        for one in expand(path):
            if not exists(one):
                faults.append("%s: `%s` names %s, which does not exist" % (name, span, one))
    for target in re.findall(r"\]\(([^)\s]+)\)", text):
        if re.match(r"^[a-z]+:", target) or target.startswith("#"):
            continue
        path = target.split("#")[0]
        if not os.path.exists(os.path.join(os.path.dirname(page), path)):
            faults.append("%s: the link %s leads nowhere" % (name, target))

for fault in faults:
    print("FAIL: " + fault)
if faults:
    sys.exit(1)
print("PASS: the Layout table is one table of %d folder rows, every path exists, "
      "docs/testing.md names all %d test programs" % (len(rows) - 2, len(programs)))
