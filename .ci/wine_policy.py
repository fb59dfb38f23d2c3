#!/usr/bin/env python3
"""The rule for a failed test of the Windows build under Wine, after a CTest
run with --output-junit:

- A failed test whose output names one of Wine's own ways of ending a run
  is run once more: a status other than 0 with no message (every way out of
  the program with such a status writes one), a run that timed out, Wine's
  crash report. Before it runs again a loud block shows why, and its whole
  first output. It fails the run only when it fails again; output bytes that
  differ beside such a run differ again, as the program writes the same
  bytes every time.
- Any other failed test, output bytes that differ from what was expected
  among them, fails the run at once, and is not run again.

The names of Wine's ways of ending are lines that tests/windows_run.sh and
the test drivers write; see WINES below.

Each test run again is written, with what it did the second time, as one
line to standard output at the end and to LIST, for CI's summary.

Usage: wine_policy.py BUILD-DIR JUNIT-FILE LIST
Exits with 0 when every failed test passed on its second run.
"""
import html
import re
import subprocess
import sys

# Wine's ways of ending a run, each with the words the summary gives it.
WINES = [
    ("status with no message", re.compile(r"windows_run\.sh: status \d+ with no message")),
    ("timed out", re.compile(r"timed out after \d+ s")),
    ("Wine's crash report",
     re.compile(r"wine: Unhandled .* starting debugger|wine client error:")),
]
FAILED_TEST = re.compile(r'<testcase name="([^"]*)"[^>]*status="fail">(.*?)</testcase>', re.S)
OUTPUT = re.compile(r"<system-out>(.*?)</system-out>", re.S)
RULE = "#" * 72


def failed_tests(junit):
    """The name and output of each failed test in the junit file."""
    with open(junit, "rb") as f:
        report = f.read().decode("utf-8", errors="replace")
    tests = []
    for name, body in FAILED_TEST.findall(report):
        output = OUTPUT.search(body)
        tests.append((html.unescape(name), html.unescape(output.group(1)) if output else ""))
    return tests


def wines(output):
    """The summary's words for each of Wine's ways of ending in `output`."""
    return [words for words, pattern in WINES if pattern.search(output)]


def run_again(build, name, why, output):
    """Runs the test `name` once more, after a loud block with `why` and its
    first output; returns whether it passed."""
    print(RULE)
    print("#### WINE ENDED A RUN (%s): RUNNING %s AGAIN. Its first output:" % (why, name))
    print(output.rstrip())
    print(RULE, flush=True)
    again = subprocess.run(["ctest", "--test-dir", build, "-R", "^%s$" % re.escape(name),
                            "--output-on-failure"])
    return again.returncode == 0


def main():
    build, junit, listing = sys.argv[1:4]
    failed = failed_tests(junit)
    at_once = [name for name, output in failed if not wines(output)]
    reruns = []
    all_passed = True
    for name, output in failed:
        why = ", ".join(wines(output))
        if why:
            passed = run_again(build, name, why, output)
            all_passed = all_passed and passed
            reruns.append("%s (%s): %s" % (name, why, "passed the second time" if passed
                                           else "FAILED AGAIN"))
    with open(listing, "a") as f:
        f.writelines(line + "\n" for line in reruns)
    print("Under Wine, %d test(s) run again%s" % (len(reruns), ":" if reruns else "."))
    for line in reruns:
        print("  " + line)
    if at_once:
        print("Failed, not run again: %s" % ", ".join(at_once))
    # A failed CTest run with no failed test in its file (a test not run)
    # is not Wine's either.
    return 0 if failed and not at_once and all_passed else 1


if __name__ == "__main__":
    sys.exit(main())
