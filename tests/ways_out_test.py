"""Every way the program ends, met as a script meets it: input from a file,
standard output to a file, a full device, a pipe whose reader goes away, or
under a memory limit. One line of CASES for each way out; then the two-cycle
session cut at every byte, which must end well wherever the input stops.

Usage: ways_out_test.py PROGRAM
"""
import collections
import functools
import os
import re
import sys

import suite
from suite import FILE, FULL, GBK, GONE

PROGRAM = sys.argv[1]
TIMEOUT = 10  # seconds; no case comes near it unless the program hangs
SESSION = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                       "transcripts", "dialogue", "two_cycles")

ASK = GBK.ask_dimension
ROW_PROMPT = re.compile(re.escape(GBK.row_open) + rb"(\d+)" + re.escape(GBK.row_close) + b"\n")


def said(text, pattern=b""):
    """A pattern for standard error holding one message line: `text` in GBK
    and then what `pattern` matches."""
    return re.escape(GBK.encode(text)) + pattern + b"\n"


def ended_in_row(k):
    return said(suite.ended_in_row(k))


QUIET = b""


def shown(data):
    """The end of what the program wrote, as text for a failure report."""
    return repr(data[-120:].decode("gbk", errors="replace"))


# A matrix of 1800 rows, 26 MB stored, against an address-space limit of 24
# MiB: the program reserves the state for the dimension before it asks for a
# row, so the limit refuses the dimension rather than a row typed later.
BIG = b"1800\n" + (b"0 " * 1799 + b"1\n") * 1800
ADDRESS_SPACE = 24 << 20
# The exact part of a 64 x 64 matrix of fifteen-digit entries: within its
# bounds, and some 14 MB of integers, against an address-space limit of 12
# MiB that the listing itself fits in. The big integers' allocations go
# through the new-handler like every other.
EXACT_64 = b"64\n" + b"".join(
    b" ".join(b"%d.%014d" % (1 + (i * 7 + j * 3) % 9, (i * 1_000_003 + j * 99_991) ** 3 % 10 ** 14)
              for j in range(64)) + b"\n" for i in range(64))
EXACT_ADDRESS_SPACE = 12 << 20
# Far more output (about 1 MB) than a pipe holds.
IDENTITY_40 = b"40\n" + b"".join(
    b" ".join(b"1" if i == j else b"0" for j in range(40)) + b"\n" for i in range(40))

Case = collections.namedtuple(
    "Case", "name input status stderr stdout_ends stdout limit arguments",
    defaults=(None, FILE, None, ()))

# Every way out: its status and standard error, and what standard output ends
# with, which shows that the program stopped at once. Standard output goes to
# a file unless `stdout` says otherwise; `limit` is an address-space limit,
# `arguments` the command line's.
#    name, input, status, standard error, standard output ends with
CASES = [
    Case("the dimension is not an integer", b"2.5\n1\n4\n0\n", 1, said(suite.NOT_DIMENSION + "2.5"), ASK),
    Case("an entry is not a number", b"2\n1 2\n3 1,5\n4\n0\n", 1, said(suite.not_entry(2, 2) + "1,5"), GBK.row_prompt(2)),
    Case("the dimension does not fit in memory", b"2000000000\n1\n", 1, said(suite.TOO_LARGE, rb"\d+"), ASK),
    Case("2n overflows a 32-bit integer", b"2147483647\n1\n", 1, said(suite.TOO_LARGE, rb"\d+"), ASK),
    Case("a dimension below 0 ends the program", b"-3\n1\n", 0, QUIET, ASK),
    Case("the input ends at the dimension prompt", b"", 0, QUIET, ASK + b"\n"),
    Case("the input ends inside a matrix", b"2\n1 2\n3", 1, ended_in_row(2), GBK.row_prompt(2)),
    Case("a memory limit refuses the dimension", BIG, 1, said(suite.TOO_LARGE, rb"\d+"), ASK, limit=ADDRESS_SPACE),
    Case("memory runs out in the exact part", EXACT_64, 1, said(suite.OUT_OF_MEMORY), GBK.result_rule, limit=EXACT_ADDRESS_SPACE, arguments=("--exact",)),
    Case("standard output cannot be written", b"1\n4\n0\n", 1, said(suite.WRITE_FAILED), stdout=FULL),
    Case("the reader of the pipe has gone", IDENTITY_40, 1, QUIET, stdout=GONE),
]


def sanitized():
    """True when the program is built with AddressSanitizer or
    UndefinedBehaviorSanitizer, whose shadow memory no small address-space
    limit can hold."""
    with open(PROGRAM, "rb") as f:
        binary = f.read()
    return b"__asan_init" in binary or b"__ubsan_handle" in binary


# A run as a script makes one: input from a file, standard output to a file
# unless a case says otherwise, standard error to a file, under the C locale.
run_as_a_script = functools.partial(suite.run_program, stdin=FILE, stdout=FILE, stderr=FILE,
                                    env=dict(os.environ, LC_ALL="C"), timeout=TIMEOUT)


def ending_problem(status, stderr, expected_status, expected_stderr):
    if status is None:
        return "no end within %d s" % TIMEOUT
    if status != expected_status:
        return "status %d, expected %d" % (status, expected_status)
    if not re.fullmatch(expected_stderr, stderr):
        return "standard error %s" % shown(stderr)
    return None


def check_case(case):
    limit = suite.address_space_limit(case.limit) if case.limit else None
    status, stdout, stderr = run_as_a_script([PROGRAM, *case.arguments], case.input,
                                             stdout=case.stdout, preexec_fn=limit)
    problem = ending_problem(status, stderr, case.status, case.stderr)
    if problem is None and case.stdout_ends is not None and not stdout.endswith(case.stdout_ends):
        problem = "standard output ends with %s" % shown(stdout)
    suite.check(case.name, problem)


def cut_problem(whole_output, status, stdout, stderr):
    """What is wrong with a run on a cut of the session, if anything. The
    program must stop where the input stops: at the dimension prompt with a
    line end (status 0), or inside a matrix with a message naming the row it
    last asked for (status 1); all it wrote before is the whole session's
    output up to there."""
    if status not in (0, 1):
        return "no end within %d s" % TIMEOUT if status is None else "status %d" % status
    if status == 0 and stdout == whole_output:
        return ending_problem(status, stderr, 0, QUIET)
    if status == 0:
        if not stdout.endswith(ASK + b"\n") or not whole_output.startswith(stdout[:-1]):
            return "status 0, standard output ends with %s" % shown(stdout)
        return ending_problem(status, stderr, 0, QUIET)
    asked = ROW_PROMPT.findall(stdout)
    if not asked or not stdout.endswith(GBK.row_prompt(int(asked[-1]))):
        return "status 1, standard output ends with %s" % shown(stdout)
    if not whole_output.startswith(stdout):
        return "standard output is not a prefix of the whole session's"
    return ending_problem(status, stderr, 1, ended_in_row(int(asked[-1])))


def check_cuts():
    """The session's input cut after each of its bytes, and whole."""
    with open(SESSION + ".in", "rb") as f:
        session = f.read()
    with open(SESSION + ".out", "rb") as f:
        whole_output = f.read()
    statuses = set()
    for length in range(len(session) + 1):
        status, stdout, stderr = run_as_a_script([PROGRAM], session[:length])
        statuses.add(status)
        suite.check("the session cut after %d of %d bytes" % (length, len(session)),
                    cut_problem(whole_output, status, stdout, stderr))
    suite.check("the cuts end both at a prompt and inside a matrix",
                None if statuses == {0, 1} else "statuses %s" % statuses)


def main():
    skip_limits = sanitized()
    for case in CASES:
        if case.limit and skip_limits:
            suite.leave_out(case.name, "the sanitizers' shadow memory needs more")
        else:
            check_case(case)
    check_cuts()
    return suite.finish()


if __name__ == "__main__":
    sys.exit(main())
