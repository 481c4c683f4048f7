"""What the AT-SPI scripts share (atspi_tree.py, atspi_teacher.py, atspi_texts.py): finding the
program on the accessibility bus, walking and reading its objects as a screen reader does, waiting
for what the bus shows, and counting checks. Everything goes through pyatspi.
"""
import subprocess
import time

import pyatspi

PATIENCE_S = 30
POLL_S = 0.1
# Deeper than any window of the program; keeps a broken tree from being walked for ever.
MAX_DEPTH = 30


class Checks:
    """One PASS: or FAIL: line per check, and the tally that ends a run."""

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        print(("PASS: " if ok else "FAIL: ") + what, flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        return ok

    def report(self):
        """Prints the tally; the exit status: 0 when something passed and nothing failed."""
        print(f"{self.passed} passed, {self.failed} failed", flush=True)
        return 0 if self.failed == 0 and self.passed > 0 else 1


def wait_for(probe, seconds=PATIENCE_S):
    """Polls probe() until it gives something true or the time is up; its last answer. With no
    time at all, probes once."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = probe()
        except Exception:  # an object that went away while it was read
            found = None
        if found or time.monotonic() >= deadline:
            return found
        time.sleep(POLL_S)


def find_application(pid, seconds=PATIENCE_S, uncached=False):
    """The program with this process id, once it is on the bus with its windows; None when it
    does not come within the time. `uncached`: read states and names fresh from the program each
    time, never from a cache that events (which nobody dispatches then) would have to keep up to
    date."""

    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:  # an application that went away meanwhile
                pass
        return None

    app = wait_for(probe, seconds)
    if app is not None and uncached:
        app.set_cache_mask(pyatspi.Atspi.Cache.NONE)
    return app


def descendants(node, depth=0):
    """Every object below the node, depth first."""
    if depth >= MAX_DEPTH:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child, depth + 1)


def by_name(root):
    """The objects below the root, by accessible name."""
    found = {}
    for node in descendants(root):
        found.setdefault(node.name, []).append(node)
    return found


def text_of(node):
    """The text an object holds, as a screen reader reads it; empty when it holds none."""
    try:
        return node.queryText().getText(0, -1)
    except Exception:  # no text, or an object that went away while it was read
        return ""


def has(node, state):
    return node.getState().contains(state)


def xdotool(*arguments):
    """Types or presses keys on the program's display, as a pupil or a teacher does."""
    subprocess.run(["xdotool", *arguments], check=True)
