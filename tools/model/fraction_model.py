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

import math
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


def operation_line(target, source, factor, reason=b""):
    """One row operation; `source` None for a row multiplied; `reason` after
    it, before the line end."""
    row = b"r%d" % (target + 1)
    if source is None:
        return (b" " + row + b" " + GBK.times + b" " + factor_text(factor, False) + reason
                + LINE_END)
    sign = b" - " if factor < 0 else b" + "
    size = abs(factor)
    return (b" " + row + sign + (b"" if size == 1 else factor_text(size, True))
            + b"r%d" % (source + 1) + reason + LINE_END)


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
    """The steps as they are written; each step's operations are applied to
    the matrix as they are noted."""

    def __init__(self, m, n):
        self.m, self.n, self.number, self.ops, self.out = m, n, 0, [], []

    def add(self, target, source, factor, reason=b""):
        if factor != 0:
            self.m[target] = [a + factor * b for a, b in zip(self.m[target], self.m[source])]
            self.ops.append(operation_line(target, source, factor, reason))

    def end_step(self, start=False):
        self.out.append(GBK.step_heading(self.number))
        self.number += 1
        if self.ops or start:
            self.out.extend(self.ops)
            self.out.append(table(self.m, b"", b"  ", self.n) + LINE_END)
        else:
            self.out.append(GBK.nothing_to_do + LINE_END)
        self.ops = []

    def zero_row(self):
        """The first row whose left half is all zero, or None."""
        return next((i for i, row in enumerate(self.m) if not any(row[:self.n])), None)


def elimination(rows):
    """(output of the steps, determinant, pivots, inverse rows or None, column
    without a pivot or None, (zero row, its right half) or None)."""
    n = len(rows)
    m = [list(row) + [Fraction(int(i == j)) for j in range(n)] for i, row in enumerate(rows)]
    s = Steps(m, n)
    s.end_step(start=True)
    zero = s.zero_row()
    if zero is not None:
        return s.out, Fraction(0), [], None, None, (zero, m[zero][n:])
    for a in range(n - 1):
        if m[a][a] == 0:
            r = next((r for r in range(a + 1, n) if m[r][a] != 0), None)
            if r is None:
                return s.out, Fraction(0), [], None, a + 1, None
            s.add(a, r, Fraction(1), GBK.zero_pivot)
            s.end_step()
        for j in range(a + 1, n):
            s.add(j, a, -m[j][a] / m[a][a])
        s.end_step()
        zero = s.zero_row()
        if zero is not None:
            return s.out, Fraction(0), [], None, None, (zero, m[zero][n:])
    pivots = [m[i][i] for i in range(n)]
    det = Fraction(1)
    for p in pivots:
        det *= p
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
    return s.out, det, pivots, [row[n:] for row in m], None, None


def relation_line(right_half):
    """How the typed rows make the zero row: the least integer coefficients of
    the right half's proportions, the first that is not 0 positive."""
    scale = math.lcm(*(c.denominator for c in right_half))
    integers = [int(c * scale) for c in right_half]
    divisor = math.gcd(*integers)
    if next(c for c in integers if c != 0) < 0:
        divisor = -divisor
    terms = []
    for k, c in enumerate(integers):
        c //= divisor
        if c == 0:
            continue
        sign = b"" if not terms else (b" - " if c < 0 else b" + ")
        size = c if not terms else abs(c)
        terms.append(sign + (b"" if size == 1 else b"%d " % size + GBK.times + b" ")
                     + GBK.row_name(k + 1))
    return GBK.relation + b"".join(terms) + b" = 0" + LINE_END


def determinant_line(det, pivots):
    """The product of two or more pivots and its value, where that fits 100
    characters; the value alone otherwise."""
    value = text_of(det)[0]
    if len(pivots) >= 2:
        product = (b" " + GBK.times + b" ").join(factor_text(p, False) for p in pivots)
        line = GBK.determinant_product + product + b" = " + value
        if len(line.decode("gbk")) <= 100:
            return line + LINE_END
    return GBK.exact_determinant + value + LINE_END


def fraction_part(tokens, n):
    """The bytes of the fraction part for the n x n matrix typed as `tokens`
    (n*n ASCII entries, row by row)."""
    out = [GBK.fractions_title]
    if n > DIMENSION_MAX:
        out.append(GBK.fractions_too_large(DIMENSION_MAX))
        return b"".join(out) + GBK.result_rule
    rows = [[Fraction(t) for t in tokens[i * n:(i + 1) * n]] for i in range(n)]
    steps, det, pivots, inverse, no_pivot, zero = elimination(rows)
    out += steps
    if zero is not None:
        out.append(GBK.fractions_zero_row(zero[0] + 1))
        out.append(relation_line(zero[1]))
    elif inverse is None:
        out.append(GBK.fractions_no_pivot(no_pivot))
    else:
        out.append(GBK.exact_inverse)
        out.append(table(inverse, b" ", b"  "))
    out += [determinant_line(det, pivots), GBK.result_rule]
    return b"".join(out)


def main():
    text = sys.stdin.buffer.read().decode("ascii")
    sys.stdout.buffer.write(model.model_output(text, fractions=fraction_part))
    return 0


if __name__ == "__main__":
    sys.exit(main())
