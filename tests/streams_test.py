"""Input the program cannot use, and streams as callers hand them over, each
costing at most the row being typed: one case a line in the table at the end.

Each case runs the whole program, on a pseudo-terminal where it must be a
terminal. Every run has a deadline, so an input that is held whole, or a
stream taken for the end, shows as a case that does not end.

Usage: streams_test.py PROGRAM [--wine] [--no-limits] [--node]
  --wine       PROGRAM is the Windows build behind windows_run.sh: only the
               cases that apply to it run.
  --no-limits  leave out the case under a resource limit (a sanitizer's
               shadow memory does not fit under one).
  --node       PROGRAM runs under Node, which gives a standard stream that
               its parent left closed /dev/null before the program starts:
               the cases of a closed standard input and output are left out.
"""
import fcntl
import os
import re
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "terminal"))
import suite  # noqa: E402
from suite import GBK, expect  # noqa: E402
from terminal import Terminal, environment  # noqa: E402

PROGRAM = None
DEADLINE = suite.DEADLINE  # seconds for one run
LIMIT = 256 << 20  # bytes of address space for the case under a limit
GBK_LOCALE = {"LC_ALL": "zh_CN.GBK"}  # a terminal that gets the GBK texts


def result_block(data):
    """The result block of the first cycle of the program on `data`."""
    out = suite.run_program([PROGRAM], data).stdout
    start = out.index(GBK.result_title)
    return out[start:out.index(GBK.result_rule, start) + len(GBK.result_rule)]


def run_on_endless(head, chunk):
    """Runs the program on `head` followed by `chunk` over and over, for as
    long as it reads."""
    process = subprocess.Popen([PROGRAM], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)

    def feed():
        try:
            process.stdin.write(head)
            while True:
                process.stdin.write(chunk)
        except (BrokenPipeError, ValueError, OSError):
            pass

    threading.Thread(target=feed, daemon=True).start()
    out, err = process.communicate(timeout=DEADLINE)
    return process.returncode, out, err


# ---- The cases ----

def paste_with_a_typo_at_a_terminal():
    """The pasted rows after the typo go with it; the retyped rows give the
    inverse of the intended matrix."""
    with Terminal(PROGRAM, env=environment(GBK_LOCALE)) as t:
        t.wait_for(GBK.ask_dimension)
        t.type("3\n1 2 3\n4 x 6\n7 8 10\n")
        t.wait_for(GBK.not_entry(2, 2) + b"x\n" + GBK.row_prompt(2))
        t.type("4 5 6\n7 8 10\n")
        t.wait_for(GBK.row_prompt(3))
        t.wait_for(result_block(b"3\n1 2 3\n4 5 6\n7 8 10\n"))
        t.wait_for(GBK.ask_dimension)
        t.type("0\n")
        expect(t.finish() == 0, "status 0 after the last dimension")


def typo_in_a_pasted_dimension():
    """The rows pasted after a dimension that is not one go with it."""
    with Terminal(PROGRAM, env=environment(GBK_LOCALE)) as t:
        t.wait_for(GBK.ask_dimension)
        t.type("2.5\n1 2\n3 4\n")
        t.wait_for(GBK.not_dimension + b"2.5\n" + GBK.ask_dimension)
        t.type("0\n")
        expect(t.finish() == 0, "status 0 after the dimension 0")
    expect(GBK.row_prompt(1) not in t.screen, "no row was asked for: %r" % t.screen)


def endless_zero_bytes():
    with open("/dev/zero", "rb") as zero:
        status, _, err = suite.run_program([PROGRAM], stdin=zero)
    expect(status == 1, "status %s" % status)
    expect(err == GBK.dimension_too_long, "message %r" % err)


def endless_digits_as_the_dimension():
    status, _, err = run_on_endless(b"", b"1" * 65536)
    expect(status == 1, "status %d" % status)
    expect(err == GBK.dimension_too_long, "message %r" % err)


def endless_digits_as_an_entry():
    status, out, err = run_on_endless(b"2\n1 ", b"2" * 65536)
    expect(status == 1, "status %d" % status)
    expect(err == GBK.entry_too_long(1, 2), "message %r" % err)


def late_input_on_a_nonblocking_standard_input():
    read_end, write_end = os.pipe()
    fcntl.fcntl(read_end, fcntl.F_SETFL, fcntl.fcntl(read_end, fcntl.F_GETFL) | os.O_NONBLOCK)
    process = subprocess.Popen([PROGRAM], stdin=read_end, stdout=subprocess.PIPE)
    os.close(read_end)
    time.sleep(0.5)
    os.write(write_end, b"1\n4\n0\n")
    os.close(write_end)
    out, _ = process.communicate(timeout=DEADLINE)
    expect(process.returncode == 0, "status %d" % process.returncode)
    expect(out == suite.run_program([PROGRAM], b"1\n4\n0\n").stdout, "output %r" % out[-200:])


def slow_reader_of_a_nonblocking_standard_output():
    data = b"40\n" + b"".join(
        (" ".join(str((i * 7 + j * 3) % 11 - 5 + (i == j) * 20) for j in range(40)) + "\n")
        .encode() for i in range(40)) + b"0\n"
    expected = suite.run_program([PROGRAM], data).stdout
    read_end, write_end = os.pipe()
    fcntl.fcntl(write_end, fcntl.F_SETFL, fcntl.fcntl(write_end, fcntl.F_GETFL) | os.O_NONBLOCK)
    process = subprocess.Popen([PROGRAM], stdin=subprocess.PIPE, stdout=write_end)
    os.close(write_end)
    process.stdin.write(data)
    process.stdin.close()
    time.sleep(0.5)  # the pipe fills up, and the program has to wait
    out = b""
    while chunk := os.read(read_end, 4096):
        out += chunk
        time.sleep(0.0005)
    os.close(read_end)
    expect(process.wait(timeout=DEADLINE) == 0, "status %d" % process.returncode)
    expect(len(expected) > 1 << 20, "a long output")
    expect(out == expected, "%d bytes of %d arrived intact" % (len(out), len(expected)))


def standard_input_a_directory():
    fd = os.open(".", os.O_RDONLY)
    try:
        status, out, err = suite.run_program([PROGRAM], stdin=fd)
    finally:
        os.close(fd)
    expect((status, err) == (1, GBK.read_failed), "status %s, message %r" % (status, err))
    expect(out.endswith(GBK.ask_dimension), "the prompt and no more: %r" % out[-40:])


def standard_input_closed():
    status, out, err = suite.run_program([PROGRAM], preexec_fn=lambda: os.close(0))
    expect((status, err) == (1, GBK.read_failed), "status %s, message %r" % (status, err))
    expect(out.endswith(GBK.ask_dimension), "the prompt and no more: %r" % out[-40:])


def standard_output_closed():
    status, _, err = suite.run_program([PROGRAM], b"1\n4\n0\n", preexec_fn=lambda: os.close(1))
    expect((status, err) == (1, GBK.write_failed), "status %s, message %r" % (status, err))


def negative_dimension_past_32_bits():
    status, out, err = suite.run_program([PROGRAM], b"-2147483649\n")
    expect((status, err) == (0, b""), "status %s, message %r" % (status, err))
    expect(out.endswith(GBK.ask_dimension), "nothing after the prompt: %r" % out[-40:])


def too_large(dimension):
    def case():
        status, out, err = suite.run_program([PROGRAM], dimension + b"\n1 2\n")
        expect(status == 1, "status %s" % status)
        expect(re.fullmatch(re.escape(GBK.too_large) + rb"\d+\n", err), "message %r" % err)
        expect(GBK.row_prompt(1) not in out, "no row asked for")
    case.__name__ = "dimension_%s_too_large" % dimension.decode()
    return case


def dimension_under_an_address_space_limit():
    """At a terminal under an address-space limit a dimension past it is
    refused, naming the largest the process can hold; that one, asked for
    next, is taken. The process's own memory, not the machine's, decides."""
    with Terminal(PROGRAM, env=environment(GBK_LOCALE),
                  preexec_fn=suite.address_space_limit(LIMIT)) as t:
        t.wait_for(GBK.ask_dimension)
        t.type("100000\n")
        refused = t.wait_for(GBK.ask_dimension)
        found = re.fullmatch(re.escape(GBK.too_large) + rb"(\d+)\n" + re.escape(GBK.ask_dimension),
                             refused)
        expect(found, "refused, with the largest named: %r" % refused)
        n = int(found.group(1))
        expect(n > 1000, "a sizeable dimension fits: %d" % n)
        # Two matrices of n rows of 2n floats cannot be more than the limit.
        expect(2 * n * 2 * n * 4 <= LIMIT, "%d is more than the limit holds" % n)
        t.type("%d\n" % n)
        t.wait_for(GBK.row_prompt(1))
        t.end_input()
        expect(t.finish() == 1, "status 1 at the end of input inside the matrix")


# (case, applies to the Windows build, needs a resource limit)
CASES = [
    (paste_with_a_typo_at_a_terminal, False, False),
    (typo_in_a_pasted_dimension, False, False),
    (endless_zero_bytes, True, False),
    (endless_digits_as_the_dimension, True, False),
    (endless_digits_as_an_entry, True, False),
    (late_input_on_a_nonblocking_standard_input, False, False),
    (slow_reader_of_a_nonblocking_standard_output, False, False),
    (standard_input_a_directory, True, False),
    (standard_input_closed, True, False),
    (standard_output_closed, False, False),
    (negative_dimension_past_32_bits, True, False),
    (too_large(b"2147483647"), True, False),
    (too_large(b"2147483648"), True, False),
    (too_large(b"99999999999999999999"), True, False),
    (dimension_under_an_address_space_limit, False, True),
]


def main():
    global PROGRAM
    args = sys.argv[1:]
    wine = "--wine" in args
    no_limits = "--no-limits" in args
    node = "--node" in args
    PROGRAM = [a for a in args if not a.startswith("--")][0]
    for case, on_windows, needs_limit in CASES:
        name = suite.name_of(case)
        if wine and not on_windows:
            suite.leave_out(name, "not a case for the Windows build")
        elif no_limits and needs_limit:
            suite.leave_out(name, "no resource limit here")
        elif node and case in (standard_input_closed, standard_output_closed):
            suite.leave_out(name, "Node gives a standard stream its parent left closed "
                            "/dev/null, which the program cannot tell from a chosen one")
        else:
            suite.run(name, case)
    return suite.finish()


if __name__ == "__main__":
    sys.exit(main())
