#!/usr/bin/env python3
"""After a failed test run of the Windows build: runs once more only the
tests that failed on Wine's own fault, and fails at once on anything else.

Wine's session processes (services, the driver host, explorer) start from
the program that begins a session and write on its standard error until the
session ends; two of their reports have been seen to land in a test whose
program did everything right: "wine: Unhandled page fault ... starting
debugger..." (the driver host crashing) and "wine client error:...". The
wine/start test now begins the one session every test runs in, so neither
should reach a test; should one all the same, that test alone is run again.

A failure is Wine's when its output holds such a report and nothing of the
program's own doing: standard output and the exit status as expected. Each
retry is announced by a loud line and the first run's whole output.

Usage: wine_rerun.py BUILD-DIR JUNIT-FILE (the file of ctest --output-junit)
"""
import html
import re
import subprocess
import sys

WINE_REPORT = re.compile(r"wine: Unhandled .* starting debugger|wine client error:")
PROGRAM_FAULT = re.compile(r"standard output differs|output differs at line|exit status")
FAILED_TEST = re.compile(r'<testcase name="([^"]*)"[^>]*status="fail">.*?'
                         r'(?:<system-out>(.*?)</system-out>.*?)?</testcase>', re.S)


def is_wines(output):
    return WINE_REPORT.search(output) and not PROGRAM_FAULT.search(output)


def main():
    build, junit = sys.argv[1:3]
    with open(junit, "rb") as f:
        report = f.read().decode("utf-8", errors="replace")
    failed = [(html.unescape(name), html.unescape(output))
              for name, output in FAILED_TEST.findall(report)]
    others = [name for name, output in failed if not is_wines(output)]
    if not failed or others:
        print("Failed on the program's account, not run again: %s" % ", ".join(others))
        return 1
    for name, output in failed:
        print("#" * 72)
        print("#### WINE FAULT, RUNNING AGAIN: %s. Its first run's output:" % name)
        print(output.rstrip())
        print("#" * 72, flush=True)
    names = "|".join(re.escape(name) for name, _ in failed)
    return subprocess.run(["ctest", "--test-dir", build, "-R", "^(%s)$" % names,
                           "--output-on-failure"]).returncode


if __name__ == "__main__":
    sys.exit(main())
