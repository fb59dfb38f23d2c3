#!/usr/bin/env python3
"""Generator of matinv inputs for the exact part's differential test.

Each input holds 2 or 3 matrices of dimension 1 to 6 and ends with a dimension
of 0. Entries are integers and short decimals, up to six significant digits,
spelled in the ways the program reads them (".5", "5.", "2.50", "25e-1", "-0"),
now and then scaled down to the zero threshold or up past the single range, or
one row by a power of ten of hundreds of digits; about a fifth of the matrices
are singular (a row or column of zeros, a row a multiple of another, a row the
sum of two others), so that both the determinant's zero and the fractions of an
inverse get their share. Some regular ones have determinants that the first
primes of the program's elimination divide (rows times those primes, or those
primes on the diagonal), which it must pass over without calling the matrix
singular.

With fractions, a seventh of the matrices hold typed fractions ("1/3",
"-4/6", "+7/2") among integers and decimals, and no row is scaled by hundreds
of digits, which would pass the fraction part's size bound.

Usage: exact_gen.py SEED [--fractions]   (writes one input to stdout)
"""

import random
import sys
from decimal import Decimal
from fractions import Fraction


def decimal_text(value):
    """The exact decimal text of a Fraction whose denominator divides a power
    of ten."""
    text = format(Decimal(value.numerator) / Decimal(value.denominator), "f")
    return text


def spelled(rng, value):
    """An exact decimal value in one of the spellings the program reads."""
    text = decimal_text(value)
    if "." in text:
        text = text.rstrip("0").rstrip(".") if rng.random() < 0.7 else text
    r = rng.random()
    if r < 0.1 and text.startswith("0."):
        return text[1:]                                   # ".5"
    if r < 0.2 and text.startswith("-0."):
        return "-" + text[2:]                             # "-.5"
    if r < 0.3 and "." not in text:
        return text + rng.choice([".", ".0", "e0"])       # "5.", "5.0", "5e0"
    if r < 0.4 and value != 0:
        digits, exponent = mantissa(value)
        return "%de%d" % (digits, exponent)               # "25e-1"
    if r < 0.45 and value > 0:
        return "+" + text
    return text


def mantissa(value):
    """(integer, exponent) with value = integer * 10^exponent."""
    exponent = 0
    while value.denominator != 1:
        value *= 10
        exponent -= 1
    return value.numerator, exponent


def fraction_spelled(rng, value):
    """A value as a typed fraction, now and then not in lowest terms or with
    a plus sign."""
    k = rng.choice([1, 1, 1, 2, 3])
    text = "%d/%d" % (value.numerator * k, value.denominator * k)
    return "+" + text if value > 0 and rng.random() < 0.1 else text


def entry(rng, style):
    if style == "typed":
        return Fraction(rng.randint(-20, 20), rng.randint(1, 12))
    if style == "int":
        return Fraction(rng.randint(-9, 9))
    if style == "tenths":
        return Fraction(rng.randint(-99, 99), 10)
    if style == "hundredths":
        return Fraction(rng.randint(-999, 999), 100)
    if style == "six":
        return Fraction(rng.randint(-999999, 999999), 100000)
    # "wide": a short mantissa over a wide range of exponents
    return Fraction(rng.randint(-99, 99)) * Fraction(10) ** rng.randint(-8, 8)


def singular(rng, rows):
    """Makes the matrix singular in one of several ways (n >= 2)."""
    n = len(rows)
    i, j = rng.sample(range(n), 2)
    way = rng.randrange(4)
    if way == 0:
        rows[j] = [Fraction(0)] * n
    elif way == 1:
        k = rng.choice([Fraction(1), Fraction(-1), Fraction(2), Fraction(1, 2), Fraction(10),
                        Fraction(-1, 10), Fraction(101, 1000)])
        rows[j] = [v * k for v in rows[i]]
    elif way == 2 and n >= 3:
        a, b, c = rng.sample(range(n), 3)
        rows[c] = [x + y for x, y in zip(rows[a], rows[b])]
    else:
        for row in rows:
            row[j] = Fraction(0)


# The largest primes below 2^28, the first the program eliminates modulo.
PRIMES = [268435399, 268435367, 268435361]


def divisible(rng, rows):
    """Makes the determinant a multiple of the first primes: a row or two
    times them, or a diagonal of them."""
    n = len(rows)
    if rng.random() < 0.5:
        for i, p in zip(rng.sample(range(n), min(n, rng.randint(1, 2))), PRIMES):
            rows[i] = [v * p for v in rows[i]]
    else:
        for i in range(n):
            rows[i] = [Fraction(PRIMES[i % 2] if i == j else 0) for j in range(n)]


def matrix(rng, fractions):
    n = rng.choices(range(1, 7), weights=[2, 5, 5, 4, 3, 3])[0]
    styles = ["int", "int", "tenths", "hundredths", "six", "wide"]
    style = rng.choice(styles + ["typed"] if fractions else styles)
    rows = [[entry(rng, style) for _ in range(n)] for _ in range(n)]
    if n >= 2 and rng.random() < 0.22:
        singular(rng, rows)
    elif rng.random() < 0.08:
        divisible(rng, rows)
    # Not with fractions: the fraction part's size bound would leave it out.
    if rng.random() < 0.04 and not fractions:
        i = rng.randrange(n)
        rows[i] = [v * Fraction(10) ** rng.randint(-600, 600) for v in rows[i]]
    scale = rng.choices([Fraction(1), Fraction(1, 10 ** 6), Fraction(10 ** 40)],
                        weights=[18, 1, 1])[0]
    if style == "typed":
        return n, [[fraction_spelled(rng, v * scale) if rng.random() < 0.7
                    else spelled(rng, Fraction(rng.randint(-9, 9))) for v in row] for row in rows]
    return n, [[spelled(rng, v * scale) for v in row] for row in rows]


def generate(seed, fractions=False):
    rng = random.Random(seed)
    parts = []
    for _ in range(rng.randint(2, 3)):
        n, rows = matrix(rng, fractions)
        parts.append(str(n))
        parts.extend(" ".join(row) for row in rows)
    parts.append("0")
    return "\n".join(parts) + "\n"


def main():
    sys.stdout.write(generate(int(sys.argv[1]), "--fractions" in sys.argv[2:]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
