"""CI's rule for failed tests under Wine (.ci/wine_policy.py), on junit files
of made-up CTest runs and a stand-in for ctest that passes or fails each test
it is asked to run again: one case a line in the table at the end.

Usage: wine_policy_test.py WINE_POLICY.py
"""
import os
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

import suite
from suite import expect, expect_equal

POLICY = None

# What a failed run's output holds, as the runner and the drivers write it.
LOST = ("negative dimension past 32 bits: FAILED, status 1, message "
        "b'windows_run.sh: status 1 with no message, 0 bytes of output\\n'\n")
TIMED_OUT = ("endless zero bytes: FAILED, TimeoutExpired(...)\n"
             "subprocess.TimeoutExpired: Command '[...]' timed out after 20 seconds\n")
CRASH = ("wine: Unhandled page fault on read access to 0000000000000000 at address "
         "00006FFFFF4A1234 (thread 0040), starting debugger...\n")
DIFFERS = "standard output differs (expected, actual):\n< 0.25\n> 0.250001\n"

# A stand-in for ctest: notes the test it is asked to run, by its regular
# expression, and fails those named in the build folder's file fail_again.
FAKE_CTEST = """#!/bin/sh
echo "$4" >>"$2/asked"
! grep -qxF -- "$4" "$2/fail_again"
"""


def junit(tests):
    """A junit file as ctest --output-junit writes it, of `tests`: (name,
    output) for each failed test; one test passed besides them."""
    cases = ['\t<testcase name="wine/start" classname="wine/start" time="9" status="run">\n'
             '\t\t<system-out></system-out>\n\t</testcase>\n']
    for name, output in tests:
        cases.append('\t<testcase name="%s" classname="%s" time="3.2" status="fail">\n'
                     '\t\t<failure message=""/>\n\t\t<system-out>%s</system-out>\n'
                     '\t</testcase>\n' % (name, name, escape(output)))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<testsuite name="(empty)" tests="%d">\n'
            '%s</testsuite>' % (len(tests) + 1, "".join(cases)))


def apply_policy(tests, fail_again=()):
    """Runs the policy on a junit file of the failed `tests`, where the tests
    named in `fail_again` fail once more; returns its status, its standard
    output, the tests it ran again and its list of them."""
    with tempfile.TemporaryDirectory() as work:
        bin_dir, build = os.path.join(work, "bin"), os.path.join(work, "build")
        os.mkdir(bin_dir)
        os.mkdir(build)
        with open(os.path.join(bin_dir, "ctest"), "w") as f:
            f.write(FAKE_CTEST)
        os.chmod(os.path.join(bin_dir, "ctest"), 0o755)
        with open(os.path.join(build, "fail_again"), "w") as f:
            f.writelines("^%s$\n" % name for name in fail_again)
        with open(os.path.join(work, "tests.xml"), "w") as f:
            f.write(junit(tests))
        listing = os.path.join(work, "reruns")
        env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"])
        done = subprocess.run([sys.executable, POLICY, build, os.path.join(work, "tests.xml"),
                               listing], env=env, capture_output=True, text=True, timeout=60)
        read = lambda path: open(path).read().split() if os.path.exists(path) else []
        asked = [regex.strip("^$") for regex in read(os.path.join(build, "asked"))]
        with open(listing) as f:
            reruns = f.read().splitlines()
    return done.returncode, done.stdout, asked, reruns


def passes_on_its_second_run():
    status, out, asked, reruns = apply_policy([("streams", LOST)])
    expect_equal(asked, ["streams"], "tests run again")
    expect_equal(reruns, ["streams (status with no message): passed the second time"],
                 "the list of reruns")
    expect(status == 0, "status %d" % status)
    expect("RUNNING streams AGAIN" in out and LOST.strip() in out,
           "a loud line and the first output:\n" + out)


def fails_on_its_second_run_too():
    status, _, asked, reruns = apply_policy([("streams", LOST)], fail_again=["streams"])
    expect_equal(asked, ["streams"], "tests run again")
    expect_equal(reruns, ["streams (status with no message): FAILED AGAIN"], "the list of reruns")
    expect(status == 1, "status %d" % status)


def differing_output_fails_at_once():
    status, out, asked, reruns = apply_policy([("transcript/dialogue/one", DIFFERS)])
    expect_equal((asked, reruns), ([], []), "tests run again, and the list")
    expect(status == 1, "status %d" % status)
    expect("Failed, not run again: transcript/dialogue/one" in out, "named:\n" + out)


def differing_output_beside_a_rerun():
    """The rerun passes, and the run fails all the same."""
    status, _, asked, reruns = apply_policy([("arguments", DIFFERS), ("streams", LOST)])
    expect_equal(asked, ["streams"], "tests run again")
    expect_equal(len(reruns), 1, "reruns listed")
    expect(status == 1, "status %d" % status)


def each_way_wine_ends_a_run():
    status, _, asked, reruns = apply_policy(
        [("streams", TIMED_OUT), ("transcript/exact/singular", CRASH),
         ("model/differential", "wine client error:2c: write: Bad file descriptor\n")])
    expect_equal(asked, ["streams", "transcript/exact/singular", "model/differential"],
                 "tests run again")
    expect_equal(reruns, ["streams (timed out): passed the second time",
                          "transcript/exact/singular (Wine's crash report): passed the second time",
                          "model/differential (Wine's crash report): passed the second time"],
                 "the list of reruns")
    expect(status == 0, "status %d" % status)


def no_failed_test_in_the_file():
    """CTest failed, but on no test of the file (one that was not run)."""
    status, _, asked, _ = apply_policy([])
    expect(status == 1 and asked == [], "status %d, tests run again %r" % (status, asked))


CASES = [
    passes_on_its_second_run,
    fails_on_its_second_run_too,
    differing_output_fails_at_once,
    differing_output_beside_a_rerun,
    each_way_wine_ends_a_run,
    no_failed_test_in_the_file,
]


def main():
    global POLICY
    POLICY = sys.argv[1]
    for case in CASES:
        suite.run(suite.name_of(case), case)
    return suite.finish()


if __name__ == "__main__":
    sys.exit(main())
