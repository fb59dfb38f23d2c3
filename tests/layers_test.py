"""The floors of the sources: a folder of src/ includes only itself and the
folders on the floors below it, so that no two folders include each other
and the exact arithmetic never reaches up into what uses it. The table is
the one README's map draws; a new folder takes a floor here before it can be
included.

Usage: layers_test.py SRC_FOLDER

It first checks that a planted upward include and a planted include between
two folders of one floor are both caught, so that the check itself cannot
quietly pass everything, then checks SRC_FOLDER.
"""
import os
import re
import sys
import tempfile

# From the bottom up; the files at the top of src/ stand by their own names.
FLOORS = [
    ["enum_table.h"],
    ["text"],
    ["platform", "numbers"],
    ["streams"],
    ["command", "engine", "rational"],
    ["exact", "fractions"],
    ["latex"],
    ["dialogue"],
    ["session"],
    ["main.cpp"],
]
FLOOR = {room: level for level, rooms in enumerate(FLOORS) for room in rooms}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def room_of(path):
    """The folder of src/ that `path` (relative to src/) stands in, or the
    file's own name at the top of src/."""
    return path.split("/", 1)[0]


def faults(src):
    """Every include in `src` that breaks the floors, one line each."""
    found = []
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(folder, name), src).replace(os.sep, "/")
            room = room_of(path)
            if room not in FLOOR:
                found.append(f"{path}: {room} has no floor in tests/layers_test.py")
                continue
            with open(os.path.join(src, path), encoding="utf-8") as source:
                text = source.read()
            for included in INCLUDE.findall(text):
                # A bare name is a file beside the including one.
                if "/" not in included and os.path.exists(os.path.join(folder, included)):
                    continue
                target = room_of(included)
                if target == room:
                    continue
                if target not in FLOOR:
                    found.append(f"{path}: includes {included}, which has no floor")
                elif FLOOR[target] >= FLOOR[room]:
                    found.append(f"{path} (floor {FLOOR[room]}) includes {included} "
                                 f"(floor {FLOOR[target]}): only lower floors may be included")
    return found


def planted_faults_are_caught():
    """A tree with one upward include and one between rooms of one floor."""
    with tempfile.TemporaryDirectory() as src:
        planted = {
            "numbers/numread.cpp": '#include "numbers/numread.h"\n#include "exact/solve.h"\n',
            "numbers/numread.h": '#include "text/texts.h"\n',
            "exact/solve.h": '#include "fractions/fraction_steps.h"\n',
            "text/texts.h": '#include "enum_table.h"\n',
        }
        for path, text in planted.items():
            os.makedirs(os.path.join(src, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(src, path), "w", encoding="utf-8") as out:
                out.write(text)
        found = faults(src)
        caught = sorted(line.split(" ", 1)[0] for line in found)
        if caught != ["exact/solve.h", "numbers/numread.cpp"]:
            print("the check misses a planted include:", *found, sep="\n  ")
            return False
    return True


def main():
    if not planted_faults_are_caught():
        return 1
    found = faults(sys.argv[1])
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) break the floors of tests/layers_test.py")
        return 1
    print(f"every include of {sys.argv[1]} keeps the floors")
    return 0


if __name__ == "__main__":
    sys.exit(main())
