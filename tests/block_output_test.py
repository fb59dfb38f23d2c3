"""Standard output goes out in blocks to a file or a pipe and line by line to
a terminal; the bytes, and where the messages on standard error land among
them, are the same either way. One case a line in the table at the end.

- Every transcript's input, with standard output a pipe and a pseudo-terminal
  (a file is the transcript's own test): standard output is the
  transcript's, byte for byte.
- Both streams to one file, as `>log 2>&1` sends them, after listings longer
  than a block: from a file, a bad entry and the end of input inside a
  matrix each leave their message after all the output before it; at a
  terminal, where the dialogue goes on after a bad entry, the file holds what
  the terminal's screen shows.

Usage: block_output_test.py PROGRAM TRANSCRIPTS_DIR
"""
import glob
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "terminal"))
import suite  # noqa: E402
from suite import FILE, GBK, expect, expect_equal  # noqa: E402
from terminal import Terminal, environment  # noqa: E402

PROGRAM = None
DEADLINE = suite.DEADLINE  # seconds for one run
# The texts are GBK on a terminal too, so that every stream gets the same bytes.
GBK_ENV = environment({"LC_ALL": "zh_CN.GBK"})


def arguments_of(case):
    """The command-line arguments of transcript `case` (its path without .in)."""
    try:
        with open(case + ".args") as f:
            return f.read().split()
    except FileNotFoundError:
        return []


def output_to_a_pipe(case):
    with open(case + ".in", "rb") as stdin:
        ran = suite.run_program([PROGRAM, *arguments_of(case)], stdin=stdin,
                                stderr=subprocess.DEVNULL, env=GBK_ENV)
    expect(ran.status is not None, "no end within %d s" % DEADLINE)
    return ran.stdout


def output_to_a_terminal(case):
    """Standard output a pseudo-terminal, standard input the file."""
    with open(case + ".in", "rb") as stdin, \
            Terminal(PROGRAM, env=GBK_ENV, stdin=stdin, stderr=subprocess.DEVNULL,
                     arguments=arguments_of(case)) as t:
        t.finish(DEADLINE)
        return t.screen


def same_bytes_everywhere(case):
    with open(case + ".out", "rb") as f:
        expected = f.read()
    for where, output in (("a pipe", output_to_a_pipe), ("a terminal", output_to_a_terminal)):
        expect_equal(output(case), expected, "standard output to " + where)


# ---- Both streams to one file ----

def matrix_rows(n):
    """n rows of small integers with a large diagonal: every pivot is clear
    of zero, and the listings of n = 30 pass 64 KiB many times over."""
    return b"".join(b" ".join(b"%d" % (3 * n if i == j else (i * 7 + j * 3) % 5 - 2)
                              for j in range(n)) + b"\n" for i in range(n))


def run_separately_and_together(data):
    """Runs the program from a file on `data` twice: with standard output and
    standard error apart, and with both in one file. Returns standard output,
    standard error and the shared file."""
    with tempfile.TemporaryFile() as log:
        apart = suite.run_program([PROGRAM], data, stdin=FILE)
        together = suite.run_program([PROGRAM], data, stdin=FILE, stdout=log, stderr=log)
        expect(None not in (apart.status, together.status), "no end within %d s" % DEADLINE)
        log.seek(0)
        return apart.stdout, apart.stderr, log.read()


def bad_entry_after_a_listing_from_a_file():
    out, err, log = run_separately_and_together(b"30\n" + matrix_rows(30) + b"2\n1 x\n")
    expect(len(out) > 1 << 19, "listings of %d bytes, more than a few blocks" % len(out))
    expect_equal(err, GBK.not_entry(1, 2) + b"x\n", "standard error")
    expect_equal(log, out + err, "the shared file")


def end_of_input_inside_a_matrix_from_a_file():
    out, err, log = run_separately_and_together(b"30\n" + matrix_rows(30) + b"3\n1 2 3\n4")
    expect(len(out) > 1 << 19, "listings of %d bytes, more than a few blocks" % len(out))
    expect_equal(err, GBK.ended_in_row(2), "standard error")
    expect_equal(log, out + err, "the shared file")


def typed(t, read_so_far, text, expected_end, prompts=0):
    """Types `text` and waits until what read_so_far() gives ends with
    `expected_end` and holds at least `prompts` dimension prompts."""
    t.type(text)
    deadline = time.monotonic() + DEADLINE
    while True:
        so_far = read_so_far()
        if so_far.endswith(expected_end) and so_far.count(GBK.ask_dimension) >= prompts:
            return
        expect(time.monotonic() < deadline,
               "waited for %r; the output ends with %r" % (expected_end, so_far[-200:]))
        time.sleep(0.02)


def session_at_a_terminal(t, read_so_far):
    """A listing, a bad entry in the next matrix, the row typed again and a
    second listing; then 0. Returns all that read_so_far() gives at the end."""
    typed(t, read_so_far, b"30\n", GBK.row_prompt(1))
    typed(t, read_so_far, matrix_rows(30), GBK.ask_dimension, prompts=2)
    typed(t, read_so_far, b"2\n", GBK.row_prompt(1))
    typed(t, read_so_far, b"1 x\n", GBK.not_entry(1, 2) + b"x\n" + GBK.row_prompt(1))
    typed(t, read_so_far, b"1 2\n3 4\n", GBK.ask_dimension, prompts=3)
    t.type(b"0\n")
    expect_equal(t.finish(), 0, "exit status")
    return read_so_far()


def bad_entry_after_a_listing_at_a_terminal():
    with Terminal(PROGRAM, env=GBK_ENV) as t:
        def screen():
            if t.master is not None:  # not yet finished
                t._read(0.02)
            return t.screen
        shown = session_at_a_terminal(t, screen)
    with tempfile.NamedTemporaryFile() as log:
        with Terminal(PROGRAM, env=GBK_ENV, stdout=log, stderr=log) as t:
            def logged():
                with open(log.name, "rb") as f:
                    return f.read()
            kept = session_at_a_terminal(t, logged)
    expect(len(kept) > 1 << 19, "listings of %d bytes, more than a few blocks" % len(kept))
    expect_equal(kept, shown, "the shared file against the screen")


def main():
    global PROGRAM
    PROGRAM, transcripts = os.path.abspath(sys.argv[1]), sys.argv[2]
    for case in sorted(glob.glob(os.path.join(transcripts, "**", "*.in"), recursive=True)):
        name = os.path.relpath(case, transcripts)[:-len(".in")]
        suite.run("%s, output to a pipe and a terminal" % name,
                  same_bytes_everywhere, case[:-len(".in")])
    for case in (bad_entry_after_a_listing_from_a_file, end_of_input_inside_a_matrix_from_a_file,
                 bad_entry_after_a_listing_at_a_terminal):
        suite.run(suite.name_of(case), case)
    return suite.finish()


if __name__ == "__main__":
    sys.exit(main())
