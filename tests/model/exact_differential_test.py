#!/usr/bin/env python3
"""Differential test of the exact part: runs `matinv --exact` on inputs from
tools/model/exact_gen.py and compares its bytes and exit status with the model
of the listing (tools/model/model.py) followed, after each result block, by
the model of the exact part (tools/model/exact_model.py).

Usage: exact_differential_test.py PROGRAM [--count N] [--seed S] [--jobs J]

N is the number of inputs, each of 2 or 3 matrices. Stops at the first
mismatch, printing the input and both exact parts where they differ, and
exits 1; otherwise prints how many inputs and matrices passed, and how many of
the matrices were singular.
"""

import multiprocessing
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "model"))
sys.path.insert(0, os.path.join(HERE, ".."))

import exact_gen    # noqa: E402
import exact_model  # noqa: E402
import model        # noqa: E402
import suite        # noqa: E402

# A case takes milliseconds natively; the bound is for a hang, and is wide
# enough for an emulator (Wine, qemu, Node) starting on a busy machine.
TIMEOUT_SECONDS = 60
PROGRAM = None  # set in each worker
SINGULAR = " 矩阵不可逆 ".encode("gbk")


def init_worker(program):
    global PROGRAM
    PROGRAM = program


def check_case(seed):
    """Runs one input: (matrices, singular ones, None) when program and model
    agree, else (0, 0, a report)."""
    text = exact_gen.generate(seed)
    expected = model.model_output(text, exact=exact_model.exact_part)
    try:
        proc = subprocess.run([PROGRAM, "--exact"], input=text.encode("ascii"),
                              capture_output=True, timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        return 0, 0, report(seed, text, "timed out after %d s" % TIMEOUT_SECONDS)
    if proc.stdout == expected and proc.returncode == 0 and not proc.stderr:
        return expected.count(exact_model.TITLE), expected.count(SINGULAR), None
    problems = []
    if proc.returncode != 0:
        problems.append("exit status %d, expected 0" % proc.returncode)
    if proc.stderr:
        problems.append("wrote to standard error: %r" % proc.stderr[:200])
    if proc.stdout != expected:
        problems.append(difference(expected, proc.stdout))
    return 0, 0, report(seed, text, "\n".join(problems))


def difference(expected, actual):
    """The first line that differs, with the lines before it."""
    expected_lines = expected.split(b"\n")
    actual_lines = actual.split(b"\n")
    at = 0
    while (at < len(expected_lines) and at < len(actual_lines)
           and expected_lines[at] == actual_lines[at]):
        at += 1

    def show(lines):
        return "\n".join("    " + line.decode("gbk", "replace") for line in lines)
    return ("output differs at line %d; before it:\n%s\n  expected:\n%s\n  actual:\n%s" % (
        at + 1, show(expected_lines[max(0, at - 6):at]),
        show(expected_lines[at:at + 4]), show(actual_lines[at:at + 4])))


def report(seed, text, problem):
    return "seed %d FAILED\n--- input ---\n%s\n--- problem ---\n%s" % (
        seed, text.rstrip("\n"), problem)


def main():
    args = suite.differential_arguments(__doc__.splitlines()[0], 400)
    program = args.program

    inputs = matrices = singular = 0
    seeds = (args.seed * 1_000_003 + i for i in range(args.count))
    with multiprocessing.Pool(args.jobs, init_worker, (program,)) as pool:
        for done, singular_done, failure in pool.imap(check_case, seeds, chunksize=4):
            if failure is not None:
                pool.terminate()
                print(failure)
                print("%d inputs passed, 1 failed" % inputs)
                return 1
            inputs += 1
            matrices += done
            singular += singular_done
    print("%d inputs passed (%d matrices, %d of them singular), 0 failed"
          % (inputs, matrices, singular))
    return 0


if __name__ == "__main__":
    sys.exit(main())
