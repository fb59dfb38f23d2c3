#!/usr/bin/env python3
"""Checks of the reference model itself, against hand-worked expectations: the
worked dialogues, the two row additions that tell the exact operation from its
look-alikes, the x87 NaN rules, the single rounding and the number text.

Usage: model_test.py
"""

import math
import os
import sys
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "model"))
sys.path.insert(0, os.path.join(HERE, ".."))

import model  # noqa: E402
import suite  # noqa: E402
from model import (FINITE, INF, NAN, ext_add, ext_div, ext_mul, ext_neg,  # noqa: E402
                   from_single, number_text, single_from_text, to_single)
from suite import expect_equal  # noqa: E402


def row_prompts(n):
    return "".join(suite.row_prompt(i + 1) for i in range(n))


def listing(step, rows):
    """A step listing; rows given as (left values, right values) of text."""
    text = suite.step_heading(step)
    for left, right in rows:
        text += "".join(v + "   " for v in left) + "  |  "
        text += "".join(v + "   " for v in right) + "\n"
    return text + "\n"


def result(rows):
    text = "\n" + suite.RESULT_RULE + "\n" + suite.RESULT_TITLE + "\n"
    text += "".join("".join(v + "   " for v in row) + "\n" for row in rows)
    return text + suite.RESULT_RULE + "\n"


def cycle(n, listings, result_rows):
    return (suite.BANNER + suite.ASK_DIMENSION + row_prompts(n) + "\n" + "".join(listings)
            + result(result_rows))


def L(text):
    """'1 2 | 1 0; 0 -2 | -3 1' -> rows of (left, right)."""
    rows = []
    for row in text.split(";"):
        left, right = row.split("|")
        rows.append((left.split(), right.split()))
    return rows


def R(text):
    return [row.split() for row in text.split(";")]


END = suite.BANNER + suite.ASK_DIMENSION

# The worked dialogues: (input, what the program writes, as text)
DIALOGUES = [
    ("2 1 2 3 4 0", cycle(2, [
        listing(1, L("1 2 | 1 0; 0 -2 | -3 1")),
        listing(2, L("1 0 | -2 1; 0 -2 | -3 1"))],
        R("-2 1; 1.5 -0.5")) + END),
    ("2\n0 1\n1 0\n0\n", cycle(2, [
        listing(1, L("1 1 | 1 1; 0 -1 | -1 0")),
        listing(2, L("1 0 | 0 1; 0 -1 | -1 0"))],
        R("0 1; 1 0")) + END),
    ("3 1 1 1 1 1 2 1 2 3 0", cycle(3, [
        listing(1, L("1 1 1 | 1 0 0; 0 0 1 | -1 1 0; 0 1 2 | -1 0 1")),
        listing(2, L("1 1 1 | 1 0 0; 0 1 3 | -2 1 1; 0 0 -1 | 1 -1 0")),
        listing(3, L("1 1 0 | 2 -1 0; 0 1 0 | 1 -2 1; 0 0 -1 | 1 -1 0")),
        listing(4, L("1 0 0 | 1 1 -1; 0 1 0 | 1 -2 1; 0 0 -1 | 1 -1 0"))],
        R("1 1 -1; 1 -2 1; -1 1 0")) + END),
    ("3 2 1 1 1 3 2 1 0 0 0", cycle(3, [
        listing(1, L("2 1 1 | 1 0 0; 0 2.5 1.5 | -0.5 1 0; 0 -0.5 -0.5 | -0.5 0 1")),
        listing(2, L("2 1 1 | 1 0 0; 0 2.5 1.5 | -0.5 1 0; 0 0 -0.2 | -0.6 0.2 1")),
        listing(3, L("2 1 0 | -2 1 5; 0 2.5 0 | -5 2.5 7.5; 0 0 -0.2 | -0.6 0.2 1")),
        listing(4, L("2 0 0 | 0 0 2; 0 2.5 0 | -5 2.5 7.5; 0 0 -0.2 | -0.6 0.2 1"))],
        R("0 0 1; -2 1 3; 3 -1 -5")) + END),
    ("1 4 0", cycle(1, [], R("0.25")) + END),
    ("1 10000000 -1", cycle(1, [], R("0")) + END),
    # the backward factor -2/0 is -inf; 1 + -inf*0 is the default NaN;
    # the normalisation divides by that -nan and by 0
    ("2 1 2 2 4 0", cycle(2, [
        listing(1, L("1 2 | 1 0; 0 0 | -2 1")),
        listing(2, L("-nan -nan | inf -inf; 0 0 | -2 1"))],
        R("-nan -nan; -inf inf")) + END),
    # two cycles, steps numbered from 1 again; all numbers on one line
    ("2 1 2 3 4 2 0 1 1 0 -5", cycle(2, [
        listing(1, L("1 2 | 1 0; 0 -2 | -3 1")),
        listing(2, L("1 0 | -2 1; 0 -2 | -3 1"))],
        R("-2 1; 1.5 -0.5")) + cycle(2, [
        listing(1, L("1 1 | 1 1; 0 -1 | -1 0")),
        listing(2, L("1 0 | 0 1; 0 -1 | -1 0"))],
        R("0 1; 1 0")) + END),
    ("0", END),
    ("-3\n", END),
]


def the_dialogue(text, expected):
    expect_equal(model.model_output(text).decode("gbk"), expected, "the model's output")


def step1_row2_col2(text):
    out = model.model_output(text).decode("gbk")
    line = out.split(suite.step_heading(1))[1].split("\n")[1]
    return line.split()[1]


# Two row additions that tell the exact operation from its look-alikes:
# (what it shows, input, the second row's second value after step 1)
LOOK_ALIKES = [
    ("a product 2^-24 - 2^-70: the 64-bit sum is a tie, goes to even, then "
     "the single rounding ties again",
     "2 1.0 0.00024414059589616954 -0.00024414065410383046 1.0000048875808716 0", "1.00001"),
    ("a product 2^-24 - 2^-58: exact in 64 bits, rounds down to 1",
     "2 1.0 0.00024413876235485077 -0.00024414248764514923 1.0000048875808716 0", "1"),
]


def look_alike(text, expected):
    expect_equal(step1_row2_col2(text), expected, "the value")


def infinite_factor_and_unit_factor():
    eng = model.Engine(None)
    m = [[1.0, 0.0, -0.0, math.inf], [2.0, 3.0, 4.0, 5.0]]
    eng.line_add(m, 1, 0, 1.0)
    expect_equal(m[1], [3.0, 3.0, 4.0, math.inf], "the row after adding the first once")
    m = [[1.0, 0.0, -2.0, 5.0], [2.0, 3.0, math.inf, -1.0]]
    eng.line_add(m, 1, 0, math.inf)
    expect_equal([number_text(v) for v in m[1]], [b"inf", b"-nan", b"-nan", b"inf"],
                 "the row after adding the first infinitely often")


def sx(t):
    """Text of an extended value after rounding to single."""
    return number_text(to_single(t))


P = from_single(math.copysign(math.nan, 1.0))
N = from_single(math.copysign(math.nan, -1.0))
PINF, NINF = from_single(math.inf), from_single(-math.inf)
ZERO, NZERO, ONE = from_single(0.0), from_single(-0.0), from_single(1.0)

# The x87 unit's NaN rules: (operation, operands, the result's text)
NAN_RULES = [
    # invalid operations give the default NaN, sign bit set
    (ext_mul, ZERO, PINF, b"-nan"), (ext_mul, NINF, NZERO, b"-nan"),
    (ext_add, PINF, NINF, b"-nan"), (ext_div, ZERO, ZERO, b"-nan"),
    (ext_div, NINF, PINF, b"-nan"),
    # a single NaN operand propagates, sign kept
    (ext_add, ONE, P, b"nan"), (ext_add, N, ONE, b"-nan"),
    (ext_mul, P, ZERO, b"nan"), (ext_div, ZERO, P, b"nan"),
    (ext_div, N, PINF, b"-nan"),
    # two NaNs: the positive one wins in either order
    (ext_add, N, P, b"nan"), (ext_add, P, N, b"nan"), (ext_add, N, N, b"-nan"),
    (ext_div, N, P, b"nan"), (ext_mul, P, N, b"nan"),
    # infinities that are not invalid
    (ext_div, ONE, ZERO, b"inf"), (ext_div, ONE, NZERO, b"-inf"),
    (ext_div, PINF, NZERO, b"-inf"), (ext_add, PINF, ONE, b"inf"),
]


def nan_rule(op, a, b, expected):
    expect_equal(sx(op(a, b)), expected, "the result")


def negation_flips_nan():
    expect_equal(sx(ext_neg(N)), b"nan", "-(-nan)")
    expect_equal(sx(ext_neg(P)), b"-nan", "-(nan)")


def signed_zero_sums():
    expect_equal(math.copysign(1, to_single(ext_add(NZERO, NZERO))), -1, "the sign of -0 + -0")
    expect_equal(math.copysign(1, to_single(ext_add(NZERO, ZERO))), 1, "the sign of -0 + 0")
    expect_equal(math.copysign(1, to_single(ext_add(ONE, ext_neg(ONE)))), 1, "the sign of 1 - 1")


# An entry's single: (text, the single it is stored as)
ENTRIES = [
    ("3.4028235e38", 3.4028234663852886e38),
    ("3.4028236e38", math.inf),        # past the midpoint to 2^128
    ("-1e39", -math.inf),
    ("1.4e-45", 2.0 ** -149),
    ("7.1e-46", 2.0 ** -149),
    ("7e-46", 0.0),                     # below half the smallest subnormal
    ("-1e-46", -0.0),
    ("16777217", 16777216.0),           # tie to even
    ("16777219", 16777220.0),
    ("0.1", 0.100000001490116119384765625),
    ("1.17549435e-38", 2.0 ** -126),
    # nearest double is the single midpoint 1 + 2^-24; ties to even (1),
    # though straight to single it would round up
    ("1.0000000596046447753906250000000001", 1.0),
    # typed fractions: the quotient rounded once to double, then to single
    ("1/3", 0.3333333432674408), ("-2/5", -0.4000000059604645), ("-0/5", -0.0),
    ("1208925891672223212634113/1208925819614629174706176", 1.0),
]


def entry_rounded(text, expected):
    got = single_from_text(text)
    expect_equal((got, math.copysign(1, got)), (expected, math.copysign(1, expected)),
                 "the single and its sign")


def subnormal_ties():
    q = Fraction(1, 2 ** 150)
    expect_equal(to_single((FINITE, False, q)), 0.0, "half the smallest subnormal")
    expect_equal(to_single((FINITE, False, 3 * q)), 2.0 ** -148, "one and a half of it")


# Either side of the zero threshold: (text, tiny, clearly non-zero)
THRESHOLD_SIDES = [("9.99999997e-7", True, False),
                   ("-9.99999997e-7", True, False),
                   ("1.00000011e-6", False, True),
                   ("1e-6", True, False),
                   ("-0", True, False)]


def threshold_side(text, tiny, nonzero):
    v = single_from_text(text)
    expect_equal((model.is_tiny(v), model.is_clearly_nonzero(v)), (tiny, nonzero),
                 "(tiny, clearly non-zero)")


def nan_and_infinity_against_the_threshold():
    nan = to_single((NAN, True, None))
    expect_equal((model.is_tiny(nan), model.is_clearly_nonzero(nan)), (False, False),
                 "a NaN: (tiny, clearly non-zero)")
    inf = to_single((INF, True, None))
    expect_equal(model.is_clearly_nonzero(inf), True, "an infinity is clearly non-zero")


# The number text: (value, text)
NUMBER_TEXTS = [(1.0, b"1"), (-0.5, b"-0.5"), (1.0 / 3, b"0.333333"),
                (1e7, b"1e+07"), (1234565.0, b"1.23456e+06"),
                (123456.5, b"123456"), (999999.5, b"1e+06"),
                (0.0001, b"0.0001"), (2.0 ** -149, b"1.4013e-45")]


def number_text_of(v, text):
    expect_equal(number_text(to_single(from_single(v))), text, "the text")


# The fraction part of [[1, 2], [3, 4]], worked by hand: step 0, each step's
# row operations, the matrix aligned by columns, the normalisation, the
# inverse, the determinant as the product of the pivots.
FRACTION_PART_2X2 = (suite.FRACTIONS_TITLE + "\n"
                     + suite.step_heading(0) +
                     "1  2  |  1  0\n"
                     "3  4  |  0  1\n\n"
                     + suite.step_heading(1) + " r2 - 3r1\n"
                     "1   2  |   1  0\n"
                     "0  -2  |  -3  1\n\n"
                     + suite.step_heading(2) + " r1 + r2\n"
                     "1   0  |  -2  1\n"
                     "0  -2  |  -3  1\n\n"
                     + suite.step_heading(3) + " r2 × (-1/2)\n"
                     "1  0  |   -2     1\n"
                     "0  1  |  3/2  -1/2\n\n"
                     + suite.EXACT_INVERSE + "\n"
                     "  -2     1\n"
                     " 3/2  -1/2\n"
                     + suite.DETERMINANT_PRODUCT + "1 × (-2) = -2\n"
                     + suite.RESULT_RULE + "\n")

# [[2, 4], [1, 2]]: row 2 is zero after step 1, and row 1 - 2 row 2 of the
# typed rows makes it.
FRACTION_PART_SINGULAR = (suite.FRACTIONS_TITLE + "\n"
                          + suite.step_heading(0) +
                          "2  4  |  1  0\n"
                          "1  2  |  0  1\n\n"
                          + suite.step_heading(1) + " r2 - (1/2)r1\n"
                          "2  4  |     1  0\n"
                          "0  0  |  -1/2  1\n\n"
                          + suite.fractions_zero_row(2) + "\n"
                          + suite.RELATION + suite.row_name(1) + " - 2 × " + suite.row_name(2)
                          + " = 0\n"
                          + suite.EXACT_DETERMINANT + "0\n"
                          + suite.RESULT_RULE + "\n")


def fraction_part_of_a_2x2():
    import fraction_model
    expect_equal(fraction_model.fraction_part(["1", "2", "3", "4"], 2),
                 FRACTION_PART_2X2.encode("gbk"), "the fraction part")


def fraction_part_of_a_singular_2x2():
    import fraction_model
    expect_equal(fraction_model.fraction_part(["2", "4", "1", "2"], 2),
                 FRACTION_PART_SINGULAR.encode("gbk"), "the fraction part")


def main():
    for text, expected in DIALOGUES:
        suite.run("the dialogue on %r" % text, the_dialogue, text, expected)
    for what, text, expected in LOOK_ALIKES:
        suite.run(what, look_alike, text, expected)
    for case in [infinite_factor_and_unit_factor, negation_flips_nan, signed_zero_sums,
                 subnormal_ties, nan_and_infinity_against_the_threshold,
                 fraction_part_of_a_2x2, fraction_part_of_a_singular_2x2]:
        suite.run(suite.name_of(case), case)
    for op, a, b, expected in NAN_RULES:
        suite.run("%s(%s, %s)" % (op.__name__, sx(a).decode(), sx(b).decode()),
                  nan_rule, op, a, b, expected)
    for text, expected in ENTRIES:
        suite.run("the entry %s" % text, entry_rounded, text, expected)
    for text, tiny, nonzero in THRESHOLD_SIDES:
        suite.run("%s against the zero threshold" % text, threshold_side, text, tiny, nonzero)
    for v, text in NUMBER_TEXTS:
        suite.run("the text of %r" % v, number_text_of, v, text)
    return suite.finish()


if __name__ == "__main__":
    sys.exit(main())
