"""Runs the program on random garbage and checks that it always ends well.

Every run must end by itself with status 0 or 1: never a signal, never a
hang. A hang, not a speed, is looked for, so the deadline of ten seconds
leaves room for a loaded machine and the sanitizers' start-up.
Usage: garbage_test.py PROGRAM [--count N] [--seed S]
"""
import argparse
import random
import subprocess
import sys

import suite

TOKENS = ["0", "1", "2", "3", "-1", "+2", "1e39", "-1e400", "1e-400", ".5", "5.", "-0",
          "abc", "1,5", "12abc", "0x10", "inf", "nan", "1e", "--1", "+", "-", ".",
          "2147483648", "99999999", "1" * 400, "9" * 5000 + "e-5000", "\x00", "\xff\xfe"]
SPACES = [" ", "\n", "\t", "\r\n", "\v", "\f", "   "]


def token_soup(rng):
    """White-space separated tokens, mostly numbers, some of them broken."""
    parts = []
    for _ in range(rng.randrange(1, 200)):
        parts.append(rng.choice(TOKENS) if rng.random() < 0.3 else str(rng.uniform(-9, 9)))
        parts.append(rng.choice(SPACES))
    return "".join(parts).encode("latin-1")


def random_bytes(rng):
    return bytes(rng.randrange(256) for _ in range(rng.randrange(0, 2000)))


def one_megabyte(rng):
    """A valid dimension and then a megabyte of mixed garbage."""
    chunk = token_soup(rng) + random_bytes(rng)
    return b"3\n" + (chunk * (2**20 // max(1, len(chunk)) + 1))[: 2**20]


def ending_problem(program, data):
    """What is wrong with how the program ends on `data`, or None."""
    status = suite.run_program([program], data, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, timeout=10.0).status
    if status is None:
        return "did not end within ten seconds"
    if status not in (0, 1):
        return "ended with status %d" % status
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--count", type=int, default=300)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    makers = [token_soup, random_bytes, one_megabyte]
    for i in range(args.count):
        maker = makers[i % len(makers)] if i % 30 else one_megabyte
        data = maker(rng)
        problem = ending_problem(args.program, data)
        if problem:
            path = "garbage-failure-%d.bin" % i
            with open(path, "wb") as f:
                f.write(data)
            problem += " (the input is saved as %s)" % path
        suite.check("input %d, %s" % (i, suite.name_of(maker)), problem)
    return suite.finish()


if __name__ == "__main__":
    sys.exit(main())
