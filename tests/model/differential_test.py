#!/usr/bin/env python3
"""Differential test: runs matinv on generated inputs and compares its bytes and
exit status with the reference model.

Usage: differential_test.py PROGRAM [--exact | --fractions] [--count N] [--seed S]
       [--jobs J]

With --exact, runs `matinv --exact` on inputs of 2 or 3 matrices each from
tools/model/exact_gen.py, against the model of the listing followed, after each
result block, by the model of the exact part (tools/model/exact_model.py); the
line before the count says how many matrices the passed inputs held and how
many of them were singular.

With --fractions, runs `matinv -ef` on such inputs in which a seventh of the
matrices hold typed fractions, against the same models followed by the model
of the fraction part (tools/model/fraction_model.py): every step's operations
and matrix, the inverse and the determinant.

Names each case as it passes; stops at the first mismatch, showing the input
and the first differing line, and exits 1.
"""

import multiprocessing
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "model"))
sys.path.insert(0, os.path.join(HERE, ".."))

import exact_gen    # noqa: E402
import exact_model  # noqa: E402
import fraction_model  # noqa: E402
import gen          # noqa: E402
import model        # noqa: E402
import suite        # noqa: E402

# A case takes milliseconds natively; the bound is for a hang, and is wide
# enough for an emulator (Wine, qemu, Node) starting on a busy machine.
TIMEOUT_SECONDS = 60
PROGRAM = None  # set in each worker
EXACT = False   # set in each worker: whether to check the exact part too
FRACTIONS = False  # set in each worker: whether to check the fraction part too


def init_worker(program, exact, fractions):
    global PROGRAM, EXACT, FRACTIONS
    PROGRAM, EXACT, FRACTIONS = program, exact, fractions


def case_seed(seed, index):
    return seed * 1_000_003 + index


def check_case(args):
    """Runs one case: (None, matrices, singular matrices) when program and
    model agree, counting the exact parts the output holds (none without
    --exact); else (what went wrong and on which input, 0, 0)."""
    seed, index = args
    if FRACTIONS:
        text = exact_gen.generate(case_seed(seed, index), fractions=True)
        expected = model.model_output(text, exact=exact_model.exact_part,
                                      fractions=fraction_model.fraction_part)
        command = [PROGRAM, "-ef"]
    elif EXACT:
        text = exact_gen.generate(case_seed(seed, index))
        expected = model.model_output(text, exact=exact_model.exact_part)
        command = [PROGRAM, "--exact"]
    else:
        text = gen.generate(case_seed(seed, index))
        expected = model.model_output(text)
        command = [PROGRAM]
    ran = suite.run_program(command, text.encode("ascii"), timeout=TIMEOUT_SECONDS)
    if ran.status is None:
        return describe(text, "timed out after %d s" % TIMEOUT_SECONDS), 0, 0
    if ran.stdout == expected and ran.status == 0 and not ran.stderr:
        return (None, expected.count(suite.GBK.exact_title),
                expected.count(suite.GBK.exact_singular))
    problems = []
    if ran.status != 0:
        problems.append("exit status %d, expected 0" % ran.status)
    if ran.stderr:
        problems.append("wrote to stderr: %r" % ran.stderr[:200])
    if ran.stdout != expected:
        problems.append(first_difference(expected, ran.stdout))
    return describe(text, "\n".join(problems)), 0, 0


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
    args = suite.differential_arguments(__doc__.splitlines()[0], 1000, 400)

    matrices = singular = 0
    work = ((args.seed, i) for i in range(args.count))
    initial = (args.program, args.exact, args.fractions)
    with multiprocessing.Pool(args.jobs, init_worker, initial) as pool:
        for index, (problem, held, held_singular) in enumerate(
                pool.imap(check_case, work, chunksize=4)):
            name = "case %d (generator seed %d)" % (index, case_seed(args.seed, index))
            if not suite.check(name, problem):
                pool.terminate()
                break
            matrices += held
            singular += held_singular
    if args.exact or args.fractions:
        print("exact part: %d matrices, %d of them singular" % (matrices, singular))
    return suite.finish()


if __name__ == "__main__":
    sys.exit(main())
