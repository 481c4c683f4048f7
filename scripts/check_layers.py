#!/usr/bin/env python3
"""Checks the direction of the layers: a file under src/FOLDER/ includes headers of the folders
below FOLDER only (the table below, which the CMake links follow), and the tests of a folder
without widgets link no Qt Widgets (ldd on their programs).

    check_layers.py SOURCE_DIR [BUILD_DIR]
"""
import pathlib
import re
import subprocess
import sys

# Each folder and the folders it may use, directly or through another.
BELOW = {
    "clock": set(),
    "exercise": {"clock"},
    "speech": set(),
    "records": set(),
    "progress": {"exercise", "records", "clock"},
    "practice": {"exercise", "records", "speech", "progress", "clock"},
    "look": {"clock"},
    "demo": {"look", "exercise", "clock"},
    # The teacher's view sets today's round from the practices' own levels.
    "teacher": {"demo", "look", "practice", "progress", "exercise", "records", "speech", "clock"},
    "window": {"demo", "practice", "look", "exercise", "records", "speech", "progress", "clock"},
    "entry": {"window", "teacher", "demo", "practice", "look", "progress", "exercise", "records",
              "speech", "clock"},
}
WITHOUT_WIDGETS = {"clock", "exercise", "speech", "records", "progress", "practice"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/', re.M)


def main():
    source = pathlib.Path(sys.argv[1])
    build = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else None
    faults = []
    folders = sorted(p.name for p in (source / "src").iterdir() if p.is_dir())
    for folder in folders:
        if folder not in BELOW:
            faults.append(f"src/{folder}/ is in no layer: add it to {sys.argv[0]}")
            continue
        for path in sorted((source / "src" / folder).glob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for used in INCLUDE.findall(path.read_text(encoding="utf-8")):
                if used != folder and used not in BELOW[folder]:
                    faults.append(f"{path.relative_to(source)} includes {used}/, a layer above "
                                  f"or beside {folder}/")
    if build:
        for folder in sorted(WITHOUT_WIDGETS):
            for test in sorted((source / "tests" / folder).glob("tst_*.cpp")):
                found = [p for p in (build / "tests").rglob(test.stem) if p.is_file()]
                if not found:
                    faults.append(f"{test.stem} was not built in {build}")
                    continue
                program = found[0]
                libraries = subprocess.run(["ldd", str(program)], capture_output=True,
                                           text=True).stdout
                if "libQt6Widgets" in libraries:
                    faults.append(f"{program.name} (tests/{folder}) links Qt Widgets")
    for fault in faults:
        print(fault)
    print(f"check_layers.py: {len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
