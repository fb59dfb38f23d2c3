#!/usr/bin/env python3
"""Generator of matinv inputs for differential testing.

Each input holds 2 to 4 cycles (dimension, then its n*n entries) and always
ends with a dimension of 0 or less. The matrices are drawn from families that
aim at the program's weak spots: zero and tiny pivots, values on both sides of
the zero threshold, singular and near-singular matrices, magnitudes from 1e-30
to 1e30 (and past the single range), negative zero, entries whose decimal text
rounds differently through double than straight to single, and row additions
whose sum only the exact extended rounding gets right.

Usage: gen.py SEED   (writes one input to stdout)
"""

import random
import sys
from decimal import Decimal, localcontext
from fractions import Fraction

# Singles at and around the zero threshold 1e-6 (the double constant).
THRESHOLD_VALUES = [
    "9.99999997e-7", "-9.99999997e-7",      # nearest single to 1e-6: tiny
    "1.00000011e-6", "-1.00000011e-6",      # next single up: clearly non-zero
    "1e-6", "-1e-6", "0.000001", "1.0e-06",
    "9.9999994e-7", "1.0000002e-6", "5e-7", "2e-6",
]

# Past the single range, inside the double range: overflow, subnormals, zero.
RANGE_VALUES = [
    "3.4028235e38", "-3.4028235e38", "3.4028236e38", "4e38", "-1e39",
    "1e300", "1.17549435e-38", "1e-40", "-1e-42", "1.4e-45", "7e-46", "1e-46",
    "1e-300",
]

ZERO_TEXTS = ["0", "-0", "0.0", "-0.0", "0e5", "-0.", "+0", ".0"]


def fmt_number(rng, v):
    """Decimal text for the double v, in one of several spellings."""
    if v == 0:
        return rng.choice(ZERO_TEXTS)
    if v == int(v) and abs(v) < 1e9:
        iv = int(v)
        return rng.choice([str(iv), str(iv) + ".", "%d.0" % iv, "%de0" % iv,
                           ("+%d" % iv) if iv > 0 else str(iv)])
    style = rng.randrange(5)
    if style == 0:
        return repr(v)
    if style == 1:
        return "%.9g" % v
    if style == 2:
        return "%.6g" % v
    if style == 3:
        text = "%.7e" % v
        return text.upper() if rng.random() < 0.3 else text
    text = repr(v)
    if text.startswith("0."):
        return text[1:]            # ".5"
    if text.startswith("-0."):
        return "-" + text[2:]      # "-.5"
    return text


def random_magnitude(rng):
    v = 10.0 ** rng.uniform(-30, 30)
    return -v if rng.random() < 0.5 else v


def small_int(rng):
    return float(rng.randint(-9, 9))


def entry_value(rng, style):
    if style == "int":
        return fmt_number(rng, small_int(rng))
    if style == "mag":
        return fmt_number(rng, random_magnitude(rng))
    if style == "unit":
        return fmt_number(rng, rng.uniform(-10, 10))
    # "mixed": a bit of everything
    r = rng.random()
    if r < 0.35:
        return fmt_number(rng, small_int(rng))
    if r < 0.55:
        return fmt_number(rng, rng.uniform(-100, 100))
    if r < 0.7:
        return fmt_number(rng, random_magnitude(rng))
    if r < 0.8:
        return rng.choice(THRESHOLD_VALUES)
    if r < 0.85:
        return rng.choice(RANGE_VALUES)
    if r < 0.9:
        return double_rounding_entry(rng)
    return rng.choice(ZERO_TEXTS)


def double_rounding_entry(rng):
    """Decimal text just off a midpoint between two singles, whose nearest
    double is that midpoint: through double it ties to the even single, while
    a direct rounding to single goes the other way."""
    exp = rng.randint(-30, 30)
    mant = rng.randrange(1 << 23, 1 << 24)
    above = rng.random() < 0.5
    # above the midpoint the even neighbour must be the lower one
    if (mant & 1) != (0 if above else 1):
        mant ^= 1
    mid = Fraction(2 * mant + 1, 2) * Fraction(2) ** exp   # 25-bit midpoint
    quarter_ulp = Fraction(2) ** (exp - 31)                 # 53-bit ulp / 4
    exact = mid + quarter_ulp if above else mid - quarter_ulp
    with localcontext() as ctx:
        ctx.prec = 30
        text = str(Decimal(exact.numerator) / Decimal(exact.denominator))
    if rng.random() < 0.5:
        text = "-" + text
    return text


def trap_rows(rng):
    """A leading 2x2 whose first row addition r + x*b lands within 2^-64 of a single
    midpoint: only the 64-bit rounding followed by the single rounding gives
    the right value (a fused or a double-rounded sum can differ).

    With P = 2^23 + t and Q = 2^23 - t the product P*Q = 2^46 - t^2 carries its
    tail t^2 far below the 24 bits of r."""
    t = rng.choice([1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 16, 23, 32, 45, 64, 91,
                    128, 181, 256, 512, 1024, 2047, 2048])
    p, q = (1 << 23) + t, (1 << 23) - t
    if rng.random() < 0.5:
        p, q = q, p
    scale = rng.randint(-20, 20)
    r_mant = rng.randrange(1 << 23, 1 << 24)
    r = Fraction(r_mant, 1 << 23) * Fraction(2) ** scale       # in [2^s, 2^(s+1))
    # b * c = 2^(46-70) * (1 - t^2 2^-46) * 2^scale: half an ulp of r
    eb = rng.randint(-40, -30)
    ec = -70 + scale - eb
    b = Fraction(p) * Fraction(2) ** eb
    c = Fraction(q) * Fraction(2) ** ec
    if rng.random() < 0.5:
        c = -c
    if rng.random() < 0.5:
        r, b = -r, -b
    pivot = rng.choice([Fraction(1), Fraction(2), Fraction(1, 2)])
    c = c * pivot            # the factor -c/pivot stays exact
    return [[exact_text(pivot), exact_text(b)], [exact_text(c), exact_text(r)]]


def exact_text(fr):
    """A dyadic fraction in 40 significant digits: close enough that it reads
    back as the same single."""
    with localcontext() as ctx:
        ctx.prec = 40
        return str(Decimal(fr.numerator) / Decimal(fr.denominator))


def matrix_rows(rng, n):
    """n rows of entry texts drawn from one family."""
    family = rng.choices(
        ["int", "mixed", "mag", "unit", "zero_pivot", "singular",
         "near_singular", "threshold", "zero_line", "trap"],
        weights=[14, 22, 10, 10, 10, 10, 10, 8, 5, 6])[0]
    if family in ("int", "mixed", "mag", "unit"):
        style = family
    else:
        style = rng.choice(["int", "mixed", "unit", "mag"])
    rows = [[entry_value(rng, style) for _ in range(n)] for _ in range(n)]

    if family == "trap" and n >= 2:
        (rows[0][0], rows[0][1]), (rows[1][0], rows[1][1]) = trap_rows(rng)

    if family == "zero_pivot":
        # zeros in the pivot positions and below them
        for _ in range(rng.randint(1, n)):
            i = rng.randrange(n)
            rows[i][rng.choice([i, rng.randrange(n)])] = rng.choice(ZERO_TEXTS)
        rows[0][0] = rng.choice(ZERO_TEXTS)
    elif family == "singular" and n >= 2:
        i, j = rng.sample(range(n), 2)
        k = rng.choice([1, -1, 2, 0.5, 3, -0.25])
        rows[j] = [fmt_number(rng, float(v) * k) for v in rows[i]]
        if rng.random() < 0.3 and n >= 3:
            # a third row the sum of two others
            a, b, c = rng.sample(range(n), 3)
            rows[c] = [fmt_number(rng, float(x) + float(y))
                       for x, y in zip(rows[a], rows[b])]
    elif family == "near_singular" and n >= 2:
        i, j = rng.sample(range(n), 2)
        eps = rng.choice([1e-7, 5e-7, 9.9e-7, 1e-6, 1.1e-6, 2e-6, 1e-5, 1e-3])
        rows[j] = [fmt_number(rng, float(v) + rng.choice([0.0, eps, -eps]))
                   for v in rows[i]]
    elif family == "threshold":
        for _ in range(rng.randint(1, n * n)):
            rows[rng.randrange(n)][rng.randrange(n)] = rng.choice(THRESHOLD_VALUES)
    elif family == "zero_line":
        k = rng.randrange(n)
        if rng.random() < 0.5:
            rows[k] = [rng.choice(ZERO_TEXTS) for _ in range(n)]
        else:
            for row in rows:
                row[k] = rng.choice(ZERO_TEXTS)
    return rows


def layout(rng, tokens_by_row):
    """Join the rows with assorted white space: one row per line, everything
    on one line, or ragged."""
    mode = rng.randrange(4)
    if mode == 0:
        return "\n".join(" ".join(r) for r in tokens_by_row) + "\n"
    if mode == 1:
        return " ".join(t for r in tokens_by_row for t in r) + "\n"
    out = []
    for r in tokens_by_row:
        for t in r:
            out.append(t)
            out.append(rng.choice([" ", " ", "  ", "\t", "\n", " \n "]))
    return "".join(out)


def generate(seed):
    """One whole input text for the given seed."""
    rng = random.Random(seed)
    parts = []
    for _ in range(rng.randint(2, 4)):
        n = rng.choices([1, 2, 3, 4, 5, 6, 7, 8],
                        weights=[6, 22, 22, 16, 12, 9, 8, 2])[0]
        parts.append(rng.choice(["%d\n", "%d ", " %d\n"]) % n)
        parts.append(layout(rng, matrix_rows(rng, n)))
    parts.append(rng.choice(["0", "0", "-1", "-7", "-0", "+0", "-2147483648"]))
    parts.append(rng.choice(["\n", "", "\n5 1 2\n"]))  # text past the end is unread
    return "".join(parts)


def main():
    seed = int(sys.argv[1]) if len(sys.argv) > 1 else 0
    sys.stdout.write(generate(seed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
