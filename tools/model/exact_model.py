#!/usr/bin/env python3
"""Reference model of matinv's exact part (--exact): the bytes it writes after
a result block, from the entries as typed and the values the result block
holds.

Independent of the program's method: the entries are read with Python's own
fractions.Fraction, the inverse is found by Gauss-Jordan elimination over
fractions (the program eliminates over integers, without fractions, and
substitutes back), and values are rounded by the decimal module, whose
division rounds correctly to the context's precision, ties to even.

Usage: model.py's model_output(text, exact=exact_part) gives a whole session
with the exact part; `python3 exact_model.py < input` writes it.
"""

import math
import os
import sys
from decimal import Context, Decimal, MAX_EMAX, MIN_EMIN, ROUND_HALF_EVEN
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
# The program's texts, as every test spells them.
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests"))

import model  # noqa: E402
from suite import GBK  # noqa: E402

DIMENSION_MAX = 100  # the program's exact_dimension_max
FRACTION_TEXT_MAX = 20
DECIMAL_DIGITS_MAX = 17  # the most digits of m in an exact m * 10**k
EXACT_DIGITS = 9
ERROR_DIGITS = 6

LINE_END = b"\n"


def entry_value(token):
    """The exact value of an entry as typed (ASCII)."""
    return Fraction(token)


def inverse_and_determinant(rows):
    """Gauss-Jordan over fractions with the first non-zero pivot: (det, inverse
    rows), the inverse None when det is 0."""
    n = len(rows)
    m = [list(row) + [Fraction(int(i == j)) for j in range(n)] for i, row in enumerate(rows)]
    det = Fraction(1)
    for c in range(n):
        p = next((r for r in range(c, n) if m[r][c] != 0), None)
        if p is None:
            return Fraction(0), None
        if p != c:
            m[c], m[p] = m[p], m[c]
            det = -det
        pivot = m[c][c]
        det *= pivot
        m[c] = [v / pivot for v in m[c]]
        for r in range(n):
            if r != c and m[r][c] != 0:
                factor = m[r][c]
                m[r] = [a - factor * b for a, b in zip(m[r], m[c])]
    return det, [row[n:] for row in m]


def rounded(value, digits):
    """|value| (a non-zero Fraction) rounded once to `digits` significant
    digits: (digit string, decimal exponent of the first digit)."""
    context = Context(prec=digits, rounding=ROUND_HALF_EVEN, Emax=MAX_EMAX, Emin=MIN_EMIN)
    quotient = context.divide(Decimal(abs(value.numerator)), Decimal(value.denominator))
    sign, digit_tuple, exponent = quotient.as_tuple()
    text = "".join(map(str, digit_tuple))
    return text, exponent + len(text) - 1


def g_text(value, digits):
    """printf's %.<digits>g layout of the exact value, at least two exponent
    digits: no trailing zeros, no trailing point."""
    if value == 0:
        return "0"
    text, exponent = rounded(value, digits)
    text = text.rstrip("0")
    sign = "-" if value < 0 else ""
    if exponent < -4 or exponent >= digits:
        mantissa = text[0] + ("." + text[1:] if len(text) > 1 else "")
        return "%s%se%s%02d" % (sign, mantissa, "-" if exponent < 0 else "+", abs(exponent))
    if exponent < 0:
        return sign + "0." + "0" * (-exponent - 1) + text
    whole = exponent + 1
    if len(text) <= whole:
        return sign + text + "0" * (whole - len(text))
    return sign + text[:whole] + "." + text[whole:]


def scientific_text(value):
    """The value in scientific form with all the digits of m, when it is
    m * 10**k with m an integer of at most 17 digits; else None. Such a value
    has no prime factor but 2 and 5 in its denominator."""
    rest, twos, fives = value.denominator, 0, 0
    while rest % 2 == 0:
        rest, twos = rest // 2, twos + 1
    while rest % 5 == 0:
        rest, fives = rest // 5, fives + 1
    if rest != 1:
        return None
    places = max(twos, fives)  # abs(value) * 10**places is whole
    digits = str(abs(value.numerator) * 10**places // value.denominator)
    m = digits.rstrip("0")
    if len(m) > DECIMAL_DIGITS_MAX:
        return None
    exponent = len(digits) - 1 - places
    mantissa = m[0] + ("." + m[1:] if len(m) > 1 else "")
    return "%s%se%s%02d" % ("-" if value < 0 else "", mantissa, "-" if exponent < 0 else "+",
                            abs(exponent))


def value_text(value):
    """An exact value as the exact part writes it: an integer or p/q when
    short, else exactly in scientific form when it can be, else rounded and
    marked."""
    text = str(value)  # Fraction: "p" or "p/q", lowest terms, sign on p
    if len(text) <= FRACTION_TEXT_MAX:
        return text.encode("ascii")
    scientific = scientific_text(value)
    if scientific is not None:
        return scientific.encode("ascii")
    return GBK.approximately + g_text(value, EXACT_DIGITS).encode("ascii")


def error_text(shown, inverse):
    """The largest relative error of the shown values against the inverse."""
    if any(not math.isfinite(v) for row in shown for v in row):
        return b"inf"
    difference = max(abs(Fraction(s) - e)
                     for srow, erow in zip(shown, inverse) for s, e in zip(srow, erow))
    largest = max(abs(e) for row in inverse for e in row)
    return g_text(difference / largest, ERROR_DIGITS).encode("ascii")


def exact_part(tokens, shown):
    """The bytes of the exact part for the n x n matrix typed as `tokens` (n*n
    ASCII entries, row by row) whose result block held the floats `shown`
    (n rows)."""
    n = len(shown)
    if n > DIMENSION_MAX:
        return GBK.exact_too_large(DIMENSION_MAX) + GBK.result_rule
    rows = [[entry_value(t) for t in tokens[i * n:(i + 1) * n]] for i in range(n)]
    det, inverse = inverse_and_determinant(rows)
    out = [GBK.exact_title, GBK.exact_determinant, value_text(det), LINE_END]
    if inverse is None:
        out += [GBK.exact_singular]
    else:
        out += [GBK.exact_inverse]
        for row in inverse:
            out += [value_text(v) + b"   " for v in row] + [LINE_END]
        out += [GBK.exact_error, error_text(shown, inverse), LINE_END]
    out += [GBK.result_rule]
    return b"".join(out)


def main():
    text = sys.stdin.buffer.read().decode("ascii")
    sys.stdout.buffer.write(model.model_output(text, exact=exact_part))
    return 0


if __name__ == "__main__":
    sys.exit(main())
