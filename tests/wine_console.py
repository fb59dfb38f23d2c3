#!/usr/bin/env python3
"""Runs matinv.exe under Wine on a pseudo-terminal, where Wine gives it a real
console, types at the dimension prompt and reads the screen as a person
would. The Chinese must read right on a console that shows code page 437,
which gets the texts as wide characters, and on one switched to 936, which
gets the GBK bytes; full-width forms, and the blanks and minus signs of
pasted text, read as their ASCII twins; a console counts as a terminal, where
a typo is told and asked again, what cannot be seen shown as its code; Ctrl+Z
and Enter end the input, as at any Windows console. Wine draws the console on
the terminal in UTF-8.

Usage: wine_console.py WINE PROGRAM.exe
"""

import os
import pty
import re
import select
import signal
import sys
import time
import tty

import suite
from suite import expect

WINE, PROGRAM = sys.argv[1:3]
TIMEOUT = 60  # seconds for one run, Wine's start included
# The texts as the screen shows them: the console's blanks at the end of a
# line are not drawn.
PROMPT = suite.ASK_DIMENSION.rstrip()
BANNER = [line.rstrip() for line in suite.BANNER.split("\n")[:2]]
RESULT_TITLE = suite.RESULT_TITLE.rstrip()


def row_prompt(k):
    return suite.row_prompt(k).rstrip()


# The inverse of [4], then the next cycle's prompt and 0 to end.
ONE_BY_ONE = BANNER + [PROMPT, row_prompt(1), RESULT_TITLE, "0.25", " #####", PROMPT]

# A dimension that is not a number: the message on standard error, which is
# the console too, and the prompt again.
TYPO = BANNER + [PROMPT, suite.NOT_DIMENSION + "x", PROMPT]


# The inverse of [[1 2] [3 4]] typed in full-width forms, the ideographic
# space between the numbers.
FULL_WIDTH_KEYS = "２\r１\u3000２\r＋３．０\u3000４\r０\r".encode()
FULL_WIDTH = BANNER + [PROMPT, row_prompt(2), RESULT_TITLE, "-2   1", "1.5   -0.5", PROMPT]

# The same matrix pasted from a web page or a PDF: no-break and thin spaces,
# the minus sign U+2212 and the small hyphen-minus U+FE63 (3e-0 and 4e-0).
PASTED_KEYS = "2\r1\u00a0\u20092\r3e\u22120\u202f4e\ufe630\r0\r".encode()

# What cannot be seen is shown as its code.
INVISIBLE_KEYS = ["1\u200b\r".encode(), b"0\r"]
INVISIBLE = BANNER + [PROMPT, suite.NOT_DIMENSION + "1<U+200B>", PROMPT]

# A full-width comma is no number, and the message shows it as typed: code
# page 437 has no bytes for it.
COMMA_KEYS = ["１，５\r".encode(), b"0\r"]
COMMA = BANNER + [PROMPT, suite.NOT_DIMENSION + "１，５", PROMPT]


def screen_text(raw):
    """The text of what Wine drew: a cursor step right is a blank, the other
    control sequences (clear to the end of the line, show or hide the cursor)
    leave nothing."""
    text = raw.decode("utf-8", errors="replace")
    text = re.sub(r"\x1b\[(\d*)C", lambda m: " " * int(m.group(1) or 1), text)
    return re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", text)


def run_on_console(command, keys):
    """Runs `command` in the program's folder on a new pseudo-terminal, types
    `keys` once the dimension prompt shows, and returns the screen text and
    the exit status (None when the run did not end in time). `keys` may be a
    list of them: each is typed once the prompt shows one more time."""
    steps = keys if isinstance(keys, list) else [keys]
    pid, terminal = pty.fork()
    if pid == 0:
        os.chdir(os.path.dirname(os.path.abspath(PROGRAM)))
        os.environ.update(LC_ALL="C.UTF-8", WINEDEBUG="-all")
        # Raw, as a terminal emulator passes keys: Enter arrives as the CR that
        # the console takes for the end of a line, not as an LF.
        tty.setraw(0)
        os.execv(WINE, [WINE] + command)
    raw = b""
    typed = 0
    deadline = time.monotonic() + TIMEOUT
    ended = False
    while not ended and time.monotonic() < deadline:
        if select.select([terminal], [], [], 1)[0]:
            try:
                chunk = os.read(terminal, 65536)
            except OSError:  # the terminal closed: the program has ended
                chunk = b""
            ended = not chunk
            raw += chunk
        if typed < len(steps) and screen_text(raw).count(PROMPT) > typed:
            os.write(terminal, steps[typed])
            typed += 1
    if not ended:
        os.kill(pid, signal.SIGKILL)
    _, status = os.waitpid(pid, 0)
    os.close(terminal)
    return screen_text(raw), os.waitstatus_to_exitcode(status) if ended else None


def on_console(code_page, keys, expected):
    """Runs the program on a console at `code_page`, types `keys`, and checks
    that the lines of `expected` come on the screen in order and that the
    program ends with status 0."""
    program = os.path.basename(PROGRAM)
    switch = f"chcp {code_page}" if code_page != 437 else "chcp"
    screen, status = run_on_console(["cmd", "/c", f"{switch} & {program}"], keys)
    position = 0
    missing = []
    for line in [f"Active code page: {code_page}"] + expected:
        found = screen.find(line, position)
        if found < 0:
            missing.append(line)
        else:
            position = found + len(line)
    ended = f"exit status {status}" if status is not None else f"timed out after {TIMEOUT} s"
    expect(not missing and status == 0,
           f"{ended}; not on the screen, or out of order: {missing}\n"
           f"the screen:\n{screen}")


CASES = [
    ("console at code page 437, wide characters", 437, b"1\r4\r0\r", ONE_BY_ONE),
    ("console at code page 936, GBK bytes", 936, b"1\r4\r0\r", ONE_BY_ONE),
    ("a typo at the console is told and asked again", 437, [b"x\r", b"0\r"], TYPO),
    # The rows pasted after a typo go with it: the next prompt is the
    # dimension's, and only what is typed then counts.
    ("what was pasted after a typo is dropped", 437, [b"x\r1\r4\r", b"1\r2\r0\r"],
     TYPO + [row_prompt(1), RESULT_TITLE, "0.5", PROMPT]),
    ("Ctrl+Z and Enter end the input", 437, b"\x1a\r", BANNER + [PROMPT]),
    ("full-width forms at code page 437", 437, FULL_WIDTH_KEYS, FULL_WIDTH),
    ("full-width forms at code page 936", 936, FULL_WIDTH_KEYS, FULL_WIDTH),
    ("a full-width comma is shown as typed", 437, COMMA_KEYS, COMMA),
    ("pasted blanks and minus signs at code page 437", 437, PASTED_KEYS, FULL_WIDTH),
    ("an invisible character is shown as its code", 437, INVISIBLE_KEYS, INVISIBLE),
]

for name, code_page, keys, expected in CASES:
    suite.run(name, on_console, code_page, keys, expected)
sys.exit(suite.finish())
