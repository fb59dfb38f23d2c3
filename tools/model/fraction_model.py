#!/usr/bin/env python3
"""Reference model of matinv's fraction part (--fractions): the bytes it
writes after a result block (and after the exact part), from the entries as
typed.

Written from the description of the part, not from the program: Python's
fractions.Fraction for every value, the method as the listing's (the forward
stage with its repair of a zero pivot by the first row below with a non-zero
value in that column, the backward stage, the normalisation as one more
step), the operations spelled as textbooks spell them and the columns
aligned by their width in GBK, where the approximately sign takes two
columns.

Usage: model.py's model_output(text, exact=..., fractions=fraction_part)
gives a whole session with the fraction part; `python3 fraction_model.py <
input` writes one with the fraction part alone.
"""

import os
import sys
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests"))

import exact_model  # noqa: E402
import model        # noqa: E402
from suite import GBK  # noqa: E402

DIMENSION_MAX = 20  # the program's fractions_dimension_max
LINE_END = b"\n"


def text_of(value):
    """A value as the part writes it, and its width in columns (GBK)."""
    text = exact_model.value_text(value)
    return text, len(text)  # in GBK every character takes as many columns as bytes


def factor_text(value, negative_bare):
    """A factor: an integer written in digits bare, anything else (and,
    unless `negative_bare`, a negative integer) in brackets."""
    text, _ = text_of(value)
    if text.lstrip(b"-").isdigit() and (negative_bare or value > 0):
        return text
    return b"(" + text + b")"


def operation_line(target, source, factor):
    """One row operation; `source` None for a row multiplied."""
    row = b"r%d" % (target + 1)
    if source is None:
        return b" " + row + b" " + GBK.times + b" " + factor_text(factor, False) + LINE_END
    sign = b" - " if factor < 0 else b" + "
    size = abs(factor)
    return (b" " + row + sign + (b"" if size == 1 else factor_text(size, True))
            + b"r%d" % (source + 1) + LINE_END)


def table(rows, lead, gap, bar_at=None):
    """Rows of values right-aligned by column; `lead` before each row, `gap`
    between values, "  |  " before column `bar_at`."""
    texts = [[text_of(v) for v in row] for row in rows]
    widths = [max(t[j][1] for t in texts) for j in range(len(rows[0]))]
    out = []
    for row in texts:
        out.append(lead)
        for j, (text, width) in enumerate(row):
            if j > 0:
                out.append(b"  |  " if j == bar_at else gap)
            out.append(b" " * (widths[j] - width) + text)
        out.append(LINE_END)
    return b"".join(out)


class Steps:
    def __init__(self, m, n):
        self.m, self.n, self.number, self.ops, self.out = m, n, 0, [], []

    def add(self, target, source, factor):
        if factor != 0:
            self.m[target] = [a + factor * b for a, b in zip(self.m[target], self.m[source])]
            self.ops.append(operation_line(target, source, factor))

    def end_step(self):
        self.number += 1
        self.out.append(GBK.step_heading(self.number))
        self.out.extend(self.ops)
        self.ops = []
        self.out.append(table(self.m, b"", b"  ", self.n) + LINE_END)


def elimination(rows):
    """(output of the steps, determinant, inverse rows or None, column without
    a pivot or None)."""
    n = len(rows)
    m = [list(row) + [Fraction(int(i == j)) for j in range(n)] for i, row in enumerate(rows)]
    s = Steps(m, n)
    for a in range(n - 1):
        if m[a][a] == 0:
            r = next((r for r in range(a + 1, n) if m[r][a] != 0), None)
            if r is None:
                return s.out, Fraction(0), None, a + 1
            s.add(a, r, Fraction(1))
        for j in range(a + 1, n):
            s.add(j, a, -m[j][a] / m[a][a])
        s.end_step()
    if m[n - 1][n - 1] == 0:
        return s.out, Fraction(0), None, n
    det = Fraction(1)
    for i in range(n):
        det *= m[i][i]
    for c in range(n - 1, 0, -1):
        for k in range(c - 1, -1, -1):
            s.add(k, c, -m[k][c] / m[c][c])
        s.end_step()
    for i in range(n):
        if m[i][i] != 1:
            factor = 1 / m[i][i]
            m[i] = [v * factor for v in m[i]]
            s.ops.append(operation_line(i, None, factor))
    s.end_step()
    return s.out, det, [row[n:] for row in m], None


def fraction_part(tokens, n):
    """The bytes of the fraction part for the n x n matrix typed as `tokens`
    (n*n ASCII entries, row by row)."""
    out = [GBK.fractions_title]
    if n > DIMENSION_MAX:
        out.append(GBK.fractions_too_large(DIMENSION_MAX))
        return b"".join(out) + GBK.result_rule
    rows = [[Fraction(t) for t in tokens[i * n:(i + 1) * n]] for i in range(n)]
    steps, det, inverse, no_pivot = elimination(rows)
    out += steps
    if inverse is None:
        out.append(GBK.fractions_no_pivot(no_pivot))
    else:
        out.append(GBK.exact_inverse)
        out.append(table(inverse, b" ", b"  "))
    out += [GBK.exact_determinant, text_of(det)[0], LINE_END, GBK.result_rule]
    return b"".join(out)


def main():
    text = sys.stdin.buffer.read().decode("ascii")
    sys.stdout.buffer.write(model.model_output(text, fractions=fraction_part))
    return 0


if __name__ == "__main__":
    sys.exit(main())
