#!/usr/bin/env python3
"""Replays the fraction part as a student would check it on paper, from the
printed text alone: step 0 is [A | E] as typed; each step's operations,
applied to the matrix printed before it in their order and in the reverse
order, give the matrix it prints (so no operation of a step reads a row that
another of it changes); a step said to have nothing to do changes nothing; a
zero row's relation, times the typed rows, gives zero; the determinant's
product has a factor a row and equals the determinant; the inverse
is the last matrix's right half and inverts A.

It knows nothing of how the program or its model chooses the operations: it
only holds the printed steps to arithmetic.

Usage: replay_test.py PROGRAM [--count N] [--seed S]
"""
import argparse
import random
import re
import subprocess
import sys
from fractions import Fraction

TIMEOUT_SECONDS = 120
STEP = re.compile(r"^ 第 +(\d+) 步 $")
OPERATION = re.compile(r"^ r(\d+) (?:([+-]) (?:\((.+)\)|(\d+))?r(\d+)|× (?:\((.+)\)|(\d+)))"
                       r"( （主元为 0） )?$")
ZERO_ROW = re.compile(r"^ 第 (\d+) 行的左半部分全为零，矩阵不可逆 $")
RELATION = " 原矩阵的行满足： "
TERM = re.compile(r"^(?:(\d+) × )?第 (\d+) 行$")


def matrices(rng, count):
    """`count` seeded matrices of small integers and fractions, of the kinds
    that give the part's every turn: random, with a zero pivot to repair, a
    row made of two others, a typed zero row, diagonal."""
    def entry():
        return Fraction(rng.randint(-5, 5), rng.choice([1, 1, 1, 2, 3]))

    out = []
    for index in range(count):
        n = rng.randint(1, 5)
        a = [[entry() for _ in range(n)] for _ in range(n)]
        kind = index % 5
        if kind == 1 and n > 1:
            a[0][0] = Fraction(0)
        elif kind == 2 and n > 2:
            i, j, k = rng.sample(range(n), 3)
            s, t = entry(), entry()
            a[k] = [s * x + t * y for x, y in zip(a[i], a[j])]
        elif kind == 3:
            a[rng.randrange(n)] = [Fraction(0)] * n
        elif kind == 4:
            a = [[Fraction(rng.randint(1, 3)) if i == j else Fraction(0) for j in range(n)]
                 for i in range(n)]
        out.append(a)
    return out


def typed(a):
    return "%d\n" % len(a) + "".join(" ".join(str(v) for v in row) + "\n" for row in a)


def number(text):
    """A printed value: an integer, p/q or a decimal in scientific form."""
    if text.startswith("≈"):
        raise ValueError("a rounded value cannot be replayed: " + text)
    return Fraction(text)


def parse_matrix(lines, n):
    rows = []
    for line in lines:
        left, right = line.split("|")
        rows.append([number(v) for v in left.split()] + [number(v) for v in right.split()])
    if len(rows) != n or any(len(row) != 2 * n for row in rows):
        raise AssertionError("a matrix of the wrong shape: %r" % lines)
    return rows


def apply(matrix, operations):
    m = [row[:] for row in matrix]
    for target, source, factor in operations:
        if source is None:
            m[target] = [factor * v for v in m[target]]
        else:
            m[target] = [v + factor * w for v, w in zip(m[target], m[source])]
    return m


def operation(match):
    target = int(match[1]) - 1
    if match[2] is None:
        return target, None, number(match[6] or match[7])
    size = number(match[3] or match[4] or "1")
    return target, int(match[5]) - 1, -size if match[2] == "-" else size


def determinant(a):
    """Independently: by elimination with row exchanges."""
    m = [row[:] for row in a]
    n, det = len(m), Fraction(1)
    for c in range(n):
        p = next((r for r in range(c, n) if m[r][c] != 0), None)
        if p is None:
            return Fraction(0)
        if p != c:
            m[c], m[p] = m[p], m[c]
            det = -det
        det *= m[c][c]
        for r in range(c + 1, n):
            f = m[r][c] / m[c][c]
            m[r] = [x - f * y for x, y in zip(m[r], m[c])]
    return det


def check_part(a, lines):
    """Holds one fraction part (its lines after the title) to arithmetic."""
    n = len(a)
    k = 0
    previous = None
    while k < len(lines) and STEP.match(lines[k]):
        number_of_step = int(STEP.match(lines[k])[1])
        k += 1
        operations, repair = [], False
        while k < len(lines) and OPERATION.match(lines[k]):
            match = OPERATION.match(lines[k])
            operations.append(operation(match))
            repair = repair or match[8] is not None
            k += 1
        if lines[k] == " 本步无需变换 ":
            if previous is None or operations:
                raise AssertionError("step %d: nothing to do where there is" % number_of_step)
            k += 2  # and its blank line
            continue
        end = lines.index("", k)
        printed = parse_matrix(lines[k:end], n)
        k = end + 1
        if previous is None:
            start = [row + [Fraction(int(i == j)) for j in range(n)] for i, row in enumerate(a)]
            if number_of_step != 0 or operations or printed != start:
                raise AssertionError("step 0 is not [A | E] as typed")
        else:
            for order in (operations, operations[::-1]):
                if apply(previous, order) != printed:
                    raise AssertionError("step %d: its operations do not give its matrix"
                                         % number_of_step)
            if repair and len(operations) != 1:
                raise AssertionError("step %d: a repair shares its step" % number_of_step)
        previous = printed
    zero = ZERO_ROW.match(lines[k])
    if zero:
        row = int(zero[1]) - 1
        if any(previous[row][:n]):
            raise AssertionError("row %d is said zero and is not" % (row + 1))
        if not lines[k + 1].startswith(RELATION):
            raise AssertionError("no relation after the zero row")
        terms = re.split(r" ([+-]) ", lines[k + 1][len(RELATION):].removesuffix(" = 0"))
        c = [Fraction(0)] * n
        sign = 1
        for term in terms:
            if term in "+-":
                sign = -1 if term == "-" else 1
                continue
            t = TERM.match(term)
            c[int(t[2]) - 1] = sign * int(t[1] or 1)
        if not any(c) or any(sum(c[i] * a[i][j] for i in range(n)) for j in range(n)):
            raise AssertionError("the relation does not make zero: " + lines[k + 1])
        k += 2
    elif lines[k].startswith(" 逆矩阵："):
        inverse = [[number(v) for v in line.split()] for line in lines[k + 1:k + 1 + n]]
        if inverse != [row[n:] for row in previous]:
            raise AssertionError("the inverse is not the last matrix's right half")
        for i in range(n):
            for j in range(n):
                if sum(a[i][t] * inverse[t][j] for t in range(n)) != int(i == j):
                    raise AssertionError("the inverse does not invert A")
        k += 1 + n
    else:
        k += 1  # the column without a pivot
    det_line = lines[k]
    expected = determinant(a)
    if det_line.startswith(" 行列式 = "):
        factors, value = det_line[len(" 行列式 = "):].rsplit(" = ", 1)
        product = Fraction(1)
        shown = [number(f.strip("()")) for f in factors.split(" × ")]
        for f in shown:
            product *= f
        if len(shown) != n or product != number(value):
            raise AssertionError("the product is not the determinant: " + det_line)
        value = number(value)
    else:
        value = number(det_line[len(" 行列式： "):])
    if value != expected:
        raise AssertionError("determinant %s, not %s" % (value, expected))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--count", type=int, default=400)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    cases = matrices(random.Random(args.seed), args.count)
    text = "".join(typed(a) for a in cases) + "0\n"
    out = subprocess.run([args.program, "-u", "-f"], input=text.encode("ascii"),
                         capture_output=True, timeout=TIMEOUT_SECONDS, check=True).stdout
    parts = out.decode("utf-8").split(" ##分数步骤： \n")[1:]
    if len(parts) != len(cases):
        print("%d fraction parts for %d matrices" % (len(parts), len(cases)))
        return 1
    for a, part in zip(cases, parts):
        try:
            check_part(a, part.split("\n"))
        except (AssertionError, ValueError, IndexError) as fault:
            print("matrix:\n" + typed(a) + "fault: %s" % fault)
            return 1
    print("%d fraction parts replayed from their text (seed %d)" % (len(cases), args.seed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
