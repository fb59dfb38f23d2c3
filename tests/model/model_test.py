#!/usr/bin/env python3
"""Checks of the reference model itself, against hand-worked expectations: the
worked dialogues, the two row additions that tell the exact operation from its
look-alikes, the x87 NaN rules, the single rounding and the number text.

Usage: model_test.py   (plain unittest)
"""

import math
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "model"))

import model  # noqa: E402
from model import (FINITE, INF, NAN, ext_add, ext_div, ext_mul, ext_neg,  # noqa: E402
                   from_single, number_text, single_from_text, to_single)

BANNER = (" *********矩阵 求逆********* \n"
          " *********Tarvimone********* \n"
          " https://matinv.example.org \n\n")
PROMPT = " 请输入矩阵维数(输入0退出)： "


def row_prompts(n):
    return "".join(" 输入第 %d  行:  \n" % (i + 1) for i in range(n))


def listing(step, rows):
    """A step listing; rows given as (left values, right values) of text."""
    text = " 第  %d 步 \n" % step
    for left, right in rows:
        text += "".join(v + "   " for v in left) + "  |  "
        text += "".join(v + "   " for v in right) + "\n"
    return text + "\n"


def result(rows):
    text = "\n ######################## \n ##求逆结果： \n"
    text += "".join("".join(v + "   " for v in row) + "\n" for row in rows)
    return text + " ######################## \n"


def cycle(n, listings, result_rows):
    return (BANNER + PROMPT + row_prompts(n) + "\n" + "".join(listings)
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


END = BANNER + PROMPT


class WorkedDialogues(unittest.TestCase):
    CASES = [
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

    def test_dialogues(self):
        for text, expected in self.CASES:
            with self.subTest(input=text):
                self.assertEqual(model.model_output(text).decode("gbk"), expected)


def step1_row2_col2(text):
    out = model.model_output(text).decode("gbk")
    line = out.split(" 第  1 步 \n")[1].split("\n")[1]
    return line.split()[1]


class ExactRowAddition(unittest.TestCase):
    def test_look_alikes_are_told_apart(self):
        # product 2^-24 - 2^-70: the 64-bit sum is a tie, goes to even, then
        # the single rounding ties again
        self.assertEqual(step1_row2_col2(
            "2 1.0 0.00024414059589616954 -0.00024414065410383046 "
            "1.0000048875808716 0"), "1.00001")
        # product 2^-24 - 2^-58: exact in 64 bits, rounds down to 1
        self.assertEqual(step1_row2_col2(
            "2 1.0 0.00024413876235485077 -0.00024414248764514923 "
            "1.0000048875808716 0"), "1")

    def test_infinite_factor_and_unit_factor(self):
        eng = model.Engine(None)
        m = [[1.0, 0.0, -0.0, math.inf], [2.0, 3.0, 4.0, 5.0]]
        eng.line_add(m, 1, 0, 1.0)
        self.assertEqual(m[1], [3.0, 3.0, 4.0, math.inf])
        m = [[1.0, 0.0, -2.0, 5.0], [2.0, 3.0, math.inf, -1.0]]
        eng.line_add(m, 1, 0, math.inf)
        self.assertEqual([number_text(v) for v in m[1]],
                         [b"inf", b"-nan", b"-nan", b"inf"])


def sx(t):
    """Text of an extended value after rounding to single."""
    return number_text(to_single(t))


P = from_single(math.copysign(math.nan, 1.0))
N = from_single(math.copysign(math.nan, -1.0))
PINF, NINF = from_single(math.inf), from_single(-math.inf)
ZERO, NZERO, ONE = from_single(0.0), from_single(-0.0), from_single(1.0)


class X87NanRules(unittest.TestCase):
    CASES = [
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

    def test_table(self):
        for op, a, b, expected in self.CASES:
            with self.subTest(op=op.__name__, a=a, b=b):
                self.assertEqual(sx(op(a, b)), expected)

    def test_negation_flips_nan(self):
        self.assertEqual(sx(ext_neg(N)), b"nan")
        self.assertEqual(sx(ext_neg(P)), b"-nan")

    def test_signed_zero_sums(self):
        self.assertEqual(math.copysign(1, to_single(ext_add(NZERO, NZERO))), -1)
        self.assertEqual(math.copysign(1, to_single(ext_add(NZERO, ZERO))), 1)
        self.assertEqual(math.copysign(1, to_single(ext_add(ONE, ext_neg(ONE)))), 1)


class SingleRounding(unittest.TestCase):
    CASES = [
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
    ]

    def test_entries(self):
        for text, expected in self.CASES:
            with self.subTest(text=text):
                got = single_from_text(text)
                self.assertEqual((got, math.copysign(1, got)),
                                 (expected, math.copysign(1, expected)))

    def test_subnormal_ties(self):
        from fractions import Fraction
        q = Fraction(1, 2 ** 150)
        self.assertEqual(to_single((FINITE, False, q)), 0.0)
        self.assertEqual(to_single((FINITE, False, 3 * q)), 2.0 ** -148)


class ThresholdAndText(unittest.TestCase):
    def test_threshold_sides(self):
        for text, tiny, nonzero in [("9.99999997e-7", True, False),
                                    ("-9.99999997e-7", True, False),
                                    ("1.00000011e-6", False, True),
                                    ("1e-6", True, False),
                                    ("-0", True, False)]:
            v = single_from_text(text)
            with self.subTest(text=text):
                self.assertEqual((model.is_tiny(v), model.is_clearly_nonzero(v)),
                                 (tiny, nonzero))
        nan = to_single((NAN, True, None))
        self.assertEqual((model.is_tiny(nan), model.is_clearly_nonzero(nan)),
                         (False, False))
        inf = to_single((INF, True, None))
        self.assertTrue(model.is_clearly_nonzero(inf))

    def test_number_text(self):
        for v, text in [(1.0, b"1"), (-0.5, b"-0.5"), (1.0 / 3, b"0.333333"),
                        (1e7, b"1e+07"), (1234565.0, b"1.23456e+06"),
                        (123456.5, b"123456"), (999999.5, b"1e+06"),
                        (0.0001, b"0.0001"), (2.0 ** -149, b"1.4013e-45")]:
            with self.subTest(v=v):
                self.assertEqual(number_text(to_single(from_single(v))), text)


if __name__ == "__main__":
    unittest.main()
