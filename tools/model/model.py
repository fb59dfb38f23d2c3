#!/usr/bin/env python3
"""Reference model of matinv: reads a whole input on stdin, writes the exact
bytes the program must write on stdout.

The arithmetic is modelled exactly with fractions.Fraction, not with the host's
floating point: every stored value is an IEEE single; a row addition forms the
exact product of two singles, rounds the sum to a 64-bit significand (x87
extended) and then to single; a quotient is rounded the same two ways.

Stored singles are kept as Python floats (every single is exactly a double, and
a float keeps the sign of zero and of NaN). Intermediate extended values are
tuples (kind, neg, mag) with mag an exact non-negative Fraction.

NaN signs follow the x87 unit, as measured on the target machine:
  - an invalid operation (0*inf, inf-inf, 0/0, inf/inf) gives the default NaN,
    whose sign bit is set: printed "-nan";
  - a NaN operand propagates unchanged, sign included, also as the subtrahend;
  - two NaN operands (same payload here, only the default NaN ever arises)
    give the positive one when their signs differ, whichever the order;
  - negation flips the sign of a NaN.

Usage: model.py < input > expected_output
"""

import math
import os
import sys
from fractions import Fraction

# The program's texts, as every test spells them.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests"))
from suite import GBK  # noqa: E402

FINITE, INF, NAN = 0, 1, 2

SINGLE_PREC = 24
SINGLE_MIN_Q = -149  # quantum of the single subnormals
SINGLE_OVERFLOW = Fraction(2) ** 128
EXT_PREC = 64  # extended exponent range never binds for these operands

ZERO_THRESHOLD = 1e-6  # the double constant; floats compare exactly

LINE_END = b"\n"
VALUE_GAP = b"   "
HALF_BAR = b"  |  "


# ---------------------------------------------------------------- rounding

def round_mag(x, prec, min_q=None):
    """Round the positive Fraction x to prec significant bits, ties to even.
    min_q, when given, is the smallest allowed quantum exponent (subnormals)."""
    n, d = x.numerator, x.denominator
    e = n.bit_length() - d.bit_length()  # floor(log2 x) is e or e-1
    if (n >= d << e) if e >= 0 else ((n << -e) >= d):
        pass
    else:
        e -= 1
    q = e - prec + 1
    if min_q is not None and q < min_q:
        q = min_q
    if q >= 0:
        m, r = divmod(n, d << q)
        den = d << q
    else:
        m, r = divmod(n << -q, d)
        den = d
    if 2 * r > den or (2 * r == den and m & 1):
        m += 1
    return Fraction(m) * 2 ** q if q >= 0 else Fraction(m, 1 << -q)


def make_nan(neg):
    return math.copysign(math.nan, -1.0 if neg else 1.0)


DEFAULT_NAN = (NAN, True, None)


def from_single(v):
    """Widen a stored single (a Python float) to an exact extended value."""
    if v != v:
        return (NAN, math.copysign(1.0, v) < 0, None)
    neg = math.copysign(1.0, v) < 0
    if math.isinf(v):
        return (INF, neg, None)
    return (FINITE, neg, abs(Fraction(v)))


def to_single(t):
    """Round an extended value to single on store: ties to even, subnormals,
    overflow to infinity, the sign of zero kept."""
    kind, neg, mag = t
    if kind == NAN:
        return make_nan(neg)
    if kind == INF:
        return -math.inf if neg else math.inf
    if mag:
        mag = round_mag(mag, SINGLE_PREC, SINGLE_MIN_Q)
        if mag >= SINGLE_OVERFLOW:
            return -math.inf if neg else math.inf
    v = float(mag)  # exact: mag is a single
    return -v if neg else v


def single_from_text(text):
    """An entry: a decimal, or a fraction p/q taken exactly, to the nearest
    double (Python divides integers with one rounding), then rounded to
    single."""
    if "/" in text:
        numerator, denominator = text.split("/")
        negative = numerator.startswith("-")
        try:
            value = abs(int(numerator)) / int(denominator)
        except OverflowError:
            value = float("inf")
        if negative:
            value = -value
        return to_single(from_single(value))
    return to_single(from_single(float(text)))


def ext(neg, mag):
    """A finite exact result rounded to the extended significand."""
    if mag:
        mag = round_mag(mag, EXT_PREC)
    return (FINITE, neg, mag)


def nan_operands(s, t):
    """The result when at least one operand is a NaN."""
    if s[0] == NAN and t[0] == NAN:
        return (NAN, s[1] and t[1], None)
    return s if s[0] == NAN else t


# ---------------------------------------------------------------- extended ops

def ext_neg(t):
    return (t[0], not t[1], t[2])


def ext_mul(s, t):
    if s[0] == NAN or t[0] == NAN:
        return nan_operands(s, t)
    neg = s[1] != t[1]
    if s[0] == INF or t[0] == INF:
        if (s[0] == FINITE and not s[2]) or (t[0] == FINITE and not t[2]):
            return DEFAULT_NAN
        return (INF, neg, None)
    return ext(neg, s[2] * t[2])


def ext_add(s, t):
    if s[0] == NAN or t[0] == NAN:
        return nan_operands(s, t)
    if s[0] == INF and t[0] == INF:
        return (INF, s[1], None) if s[1] == t[1] else DEFAULT_NAN
    if s[0] == INF:
        return s
    if t[0] == INF:
        return t
    a = -s[2] if s[1] else s[2]
    b = -t[2] if t[1] else t[2]
    total = a + b
    if total == 0:
        # an exact zero sum is +0 under round to nearest, unless both are -0
        return (FINITE, s[1] and t[1] and not s[2] and not t[2], Fraction(0))
    return ext(total < 0, abs(total))


def ext_div(s, t):
    if s[0] == NAN or t[0] == NAN:
        return nan_operands(s, t)
    neg = s[1] != t[1]
    if s[0] == INF:
        return DEFAULT_NAN if t[0] == INF else (INF, neg, None)
    if t[0] == INF:
        return (FINITE, neg, Fraction(0))
    if not t[2]:
        return DEFAULT_NAN if not s[2] else (INF, neg, None)
    return ext(neg, s[2] / t[2])


# ---------------------------------------------------------------- number text

def number_text(v):
    """printf("%.6g") of the single widened to double."""
    if v != v:
        return b"-nan" if math.copysign(1.0, v) < 0 else b"nan"
    if math.isinf(v):
        return b"-inf" if v < 0 else b"inf"
    return ("%.6g" % v).encode("ascii")


def is_tiny(v):
    return abs(v) < ZERO_THRESHOLD  # False for NaN


def is_clearly_nonzero(v):
    return abs(v) > ZERO_THRESHOLD  # False for NaN


# ---------------------------------------------------------------- the engine

class Engine:
    def __init__(self, out):
        self.out = out
        self.step = 0

    def line_add(self, m, a, b, x):
        """Row a += x * row b over the length of row 0."""
        xe = from_single(x)
        row_a, row_b = m[a], m[b]
        for k in range(len(m[0])):
            prod = ext_mul(xe, from_single(row_b[k]))
            row_a[k] = to_single(ext_add(from_single(row_a[k]), prod))

    def quotient(self, p, q):
        return to_single(ext_div(from_single(p), from_single(q)))

    def work1(self, m, n):
        for i in range(1, n):
            a = i - 1
            if is_tiny(m[a][a]):
                r = n - 1
                for cand in range(a + 1, n - 1):
                    if is_clearly_nonzero(m[cand][a]):
                        r = cand
                        break
                self.line_add(m, a, r, 1.0)
            for j in range(i, n):
                x = to_single(ext_div(ext_neg(from_single(m[j][a])),
                                      from_single(m[a][a])))
                self.line_add(m, j, a, x)
            self.printstep(m, n)

    def work2(self, m, n):
        for c in range(n - 1, 0, -1):
            for k in range(c - 1, -1, -1):
                x = to_single(ext_div(ext_neg(from_single(m[k][c])),
                                      from_single(m[c][c])))
                self.line_add(m, k, c, x)
            self.printstep(m, n)

    def makeunit(self, m, n):
        mat = []
        for i in range(n):
            line = []
            for j in range(2 * n):
                x = self.quotient(m[i][j], m[i][i])
                if is_tiny(x):
                    x = 0.0
                line.append(x)
            mat.append(line)
        m[:] = mat

    def printstep(self, m, n):
        w = self.out.write
        self.step += 1
        w(GBK.step_heading(self.step))
        for row in m:
            for j in range(2 * n):
                if is_tiny(row[j]):
                    row[j] = 0.0
                w(number_text(row[j]) + VALUE_GAP)
                if j == n - 1:
                    w(HALF_BAR)
            w(LINE_END)
        w(LINE_END)

    def outprint(self, m, n):
        w = self.out.write
        for row in m:
            for j in range(n, 2 * n):
                w(number_text(row[j]) + VALUE_GAP)
            w(LINE_END)


def run(text, out, exact=None, fractions=None):
    """Play the whole dialogue for the given input text, writing to out. With
    `exact`, a function of a matrix's tokens and its result block's rows that
    gives bytes (exact_model.exact_part), those follow each result block; with
    `fractions`, a function of the tokens and the dimension
    (fraction_model.fraction_part), those follow them."""
    tokens = iter(text.split())
    w = out.write
    while True:
        engine = Engine(out)
        w(GBK.banner)
        w(GBK.ask_dimension)
        tok = next(tokens, None)
        if tok is None:
            return
        n = int(tok)
        if n <= 0:
            return
        m = []
        typed = []
        for i in range(n):
            w(GBK.row_prompt(i + 1))
            line = []
            for _ in range(n):
                tok = next(tokens, None)
                if tok is None:
                    return
                line.append(single_from_text(tok))
                typed.append(tok)
            line += [1.0 if k == i else 0.0 for k in range(n)]
            m.append(line)
        w(LINE_END)
        engine.work1(m, n)
        engine.work2(m, n)
        engine.makeunit(m, n)
        w(LINE_END + GBK.result_rule + GBK.result_title)
        engine.outprint(m, n)
        w(GBK.result_rule)
        if exact:
            w(exact(typed, [row[n:] for row in m]))
        if fractions:
            w(fractions(typed, n))


class _Buffer:
    def __init__(self):
        self.parts = []

    def write(self, b):
        self.parts.append(b)

    def getvalue(self):
        return b"".join(self.parts)


def model_output(text, exact=None, fractions=None):
    """The exact bytes the program writes for the given input text (with
    `exact` and `fractions`, as run() takes them, those parts too)."""
    buf = _Buffer()
    run(text, buf, exact, fractions)
    return buf.getvalue()


def main():
    text = sys.stdin.buffer.read().decode("ascii")
    sys.stdout.buffer.write(model_output(text))
    return 0


if __name__ == "__main__":
    sys.exit(main())
