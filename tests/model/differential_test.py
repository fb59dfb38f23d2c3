#!/usr/bin/env python3
"""Differential test: runs matinv on generated inputs and compares its bytes and
exit status with the reference model.

Usage: differential_test.py PROGRAM [--count N] [--seed S] [--jobs J]

Names each case as it passes; stops at the first mismatch, showing the input
and the first differing line, and exits 1.
"""

import multiprocessing
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "model"))
sys.path.insert(0, os.path.join(HERE, ".."))

import gen    # noqa: E402
import model  # noqa: E402
import suite  # noqa: E402

# A case takes milliseconds natively; the bound is for a hang, and is wide
# enough for an emulator (Wine, qemu, Node) starting on a busy machine.
TIMEOUT_SECONDS = 60
PROGRAM = None  # set in each worker


def init_worker(program):
    global PROGRAM
    PROGRAM = program


def case_seed(seed, index):
    return seed * 1_000_003 + index


def check_case(args):
    """Run one case; returns None when program and model agree, else what
    went wrong and on which input."""
    seed, index = args
    text = gen.generate(case_seed(seed, index))
    expected = model.model_output(text)
    try:
        proc = subprocess.run([PROGRAM], input=text.encode("ascii"),
                              capture_output=True, timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        return describe(text, "timed out after %d s" % TIMEOUT_SECONDS)
    if proc.stdout == expected and proc.returncode == 0 and not proc.stderr:
        return None
    problems = []
    if proc.returncode != 0:
        problems.append("exit status %d, expected 0" % proc.returncode)
    if proc.stderr:
        problems.append("wrote to stderr: %r" % proc.stderr[:200])
    if proc.stdout != expected:
        problems.append(first_difference(expected, proc.stdout))
    return describe(text, "\n".join(problems))


def first_difference(expected, actual):
    exp_lines = expected.split(b"\n")
    act_lines = actual.split(b"\n")
    for no in range(max(len(exp_lines), len(act_lines))):
        e = exp_lines[no] if no < len(exp_lines) else None
        a = act_lines[no] if no < len(act_lines) else None
        if e != a:
            break
    col = 0
    if e is not None and a is not None:
        while col < min(len(e), len(a)) and e[col] == a[col]:
            col += 1
    context = exp_lines[max(0, no - 3):no]

    def show(line):
        if line is None:
            return "<no such line>"
        return "%s\n      bytes: %r" % (line.decode("gbk", "replace"), line)

    return ("output differs at line %d, byte %d of the line "
            "(expected %d bytes in all, got %d)\n"
            "  preceding lines:\n%s\n"
            "  expected: %s\n"
            "  actual:   %s" % (
                no + 1, col, len(expected), len(actual),
                "\n".join("    " + l.decode("gbk", "replace") for l in context),
                show(e), show(a)))


def describe(text, problem):
    return "%s\n--- input ---\n%s" % (problem, text.rstrip("\n"))


def main():
    args = suite.differential_arguments(__doc__.splitlines()[0], 1000)
    program = args.program

    work = ((args.seed, i) for i in range(args.count))
    with multiprocessing.Pool(args.jobs, init_worker, (program,)) as pool:
        for index, problem in enumerate(pool.imap(check_case, work, chunksize=8)):
            name = "case %d (generator seed %d)" % (index, case_seed(args.seed, index))
            if not suite.check(name, problem):
                pool.terminate()
                break
    return suite.finish()


if __name__ == "__main__":
    sys.exit(main())
