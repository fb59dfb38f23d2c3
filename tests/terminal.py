#!/usr/bin/env python3
"""Runs the program on a pseudo-terminal under a given locale, types a
transcript's input and compares what reaches the screen (or the file or pipe
that standard output is sent to) byte for byte with the transcript's output:
GBK as it stands, or the same text in UTF-8.

The terminal neither echoes the typed input nor turns line ends into CR LF, so
the screen holds exactly the program's bytes. Every case is bounded in time
and runs with no terminal of its own attached, as under CI.

Usage: terminal.py PROGRAM TRANSCRIPT   (TRANSCRIPT.in and TRANSCRIPT.out)
"""

import os
import pty
import select
import subprocess
import sys
import tempfile
import termios
import time

TIME_LIMIT = 10.0  # seconds for one run; the dialogue itself takes a few ms

# name, locale variables, where standard output goes, encoding expected
CASES = [
    ("UTF-8 locale in LC_ALL", {"LC_ALL": "C.UTF-8"}, "terminal", "utf-8"),
    ("UTF-8 locale in LANG alone", {"LANG": "C.UTF-8"}, "terminal", "utf-8"),
    ("UTF-8 LC_CTYPE over a C LANG", {"LANG": "C", "LC_CTYPE": "C.UTF-8"}, "terminal", "utf-8"),
    ("C LC_ALL over a UTF-8 LANG", {"LC_ALL": "C", "LANG": "C.UTF-8"}, "terminal", "gbk"),
    ("C locale", {"LC_ALL": "C"}, "terminal", "gbk"),
    ("no locale set", {}, "terminal", "gbk"),
    ("uninstalled zh_CN.GBK", {"LC_ALL": "zh_CN.GBK"}, "terminal", "gbk"),
    ("UTF-8 locale, output to a file", {"LC_ALL": "C.UTF-8"}, "file", "gbk"),
    ("UTF-8 locale, output to a pipe", {"LC_ALL": "C.UTF-8"}, "pipe", "gbk"),
]

LOCALE_VARIABLES = ("LANG", "LANGUAGE") + tuple(
    name for name in os.environ if name.startswith("LC_"))


def quiet_terminal():
    """A pseudo-terminal pair whose slave neither echoes nor adds CRs."""
    master, slave = pty.openpty()
    attributes = termios.tcgetattr(slave)
    attributes[1] &= ~termios.ONLCR
    attributes[3] &= ~(termios.ECHO | termios.ECHONL)
    termios.tcsetattr(slave, termios.TCSANOW, attributes)
    return master, slave


def drain(fds, deadline):
    """Reads every fd until it closes; returns their bytes by fd."""
    got = {fd: b"" for fd in fds}
    open_fds = list(fds)
    while open_fds and time.monotonic() < deadline:
        ready, _, _ = select.select(open_fds, [], [], 0.1)
        for fd in ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:  # a master reads EIO once the slave is closed
                chunk = b""
            if chunk:
                got[fd] += chunk
            else:
                open_fds.remove(fd)
    return got


def run(program, typed, variables, stdout_to):
    """Runs the program once; returns (standard output bytes, other bytes on
    the screen, exit status or None when it overran its time)."""
    env = {k: v for k, v in os.environ.items() if k not in LOCALE_VARIABLES}
    env.update(variables)
    master, slave = quiet_terminal()
    with tempfile.TemporaryFile() as file:
        stdout = {"terminal": slave, "file": file, "pipe": subprocess.PIPE}[stdout_to]
        process = subprocess.Popen([program], stdin=slave, stdout=stdout, stderr=slave,
                                   env=env, start_new_session=True)
        os.close(slave)
        os.write(master, typed)
        deadline = time.monotonic() + TIME_LIMIT
        fds = [master] + ([process.stdout.fileno()] if stdout_to == "pipe" else [])
        got = drain(fds, deadline)
        try:
            status = process.wait(max(0.0, deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            status = None
        os.close(master)
        if process.stdout:
            process.stdout.close()
        screen = got[master]
        if stdout_to == "terminal":
            return screen, b"", status
        if stdout_to == "pipe":
            return got[fds[1]], screen, status
        file.seek(0)
        return file.read(), screen, status


def first_difference(expected, actual):
    at = next((i for i, (a, b) in enumerate(zip(expected, actual)) if a != b),
              min(len(expected), len(actual)))
    return (f"at byte {at}: expected {expected[max(0, at - 20):at + 20]!r},"
            f" got {actual[max(0, at - 20):at + 20]!r}")


def check(program, typed, gbk_output, case):
    name, variables, stdout_to, encoding = case
    expected = gbk_output.decode("gbk").encode(encoding)
    output, screen, status = run(program, typed, variables, stdout_to)
    if status is None:
        return f"still running after {TIME_LIMIT} s"
    if status != 0:
        return f"exit status {status}"
    if output != expected:
        return f"standard output differs {first_difference(expected, output)}"
    if screen:
        return f"unexpected bytes on the screen: {screen[:80]!r}"
    return None


def main():
    program, transcript = sys.argv[1], sys.argv[2]
    with open(transcript + ".in", "rb") as f:
        typed = f.read()
    with open(transcript + ".out", "rb") as f:
        gbk_output = f.read()
    failed = 0
    for case in CASES:
        problem = check(program, typed, gbk_output, case)
        print(f"{'ok  ' if problem is None else 'FAIL'} {case[0]}"
              + ("" if problem is None else f": {problem}"))
        failed += problem is not None
    print(f"{len(CASES) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
