// The texts of exact values: a fraction in lowest terms when it is short, a
// decimal of few digits in scientific form, and any other value rounded once
// to a number of significant digits, in the layout of printf's %g (an
// exponent of at least two digits) but from the exact value, whatever its
// size: 1e-400 is as good a result as 0.5.
#pragma once

#include "numbers/bigint.h"
#include "rational/fraction.h"

#include <string>

struct Writer;

// The longest fraction written as it is; a longer one is written in
// scientific form or rounded.
inline constexpr std::size_t fraction_text_max = 20;

// The most digits of m in a value m 10^k written exactly in scientific form:
// the digits that tell any two doubles apart, so that a double typed in full
// is shown exactly; m then fits 64 bits.
inline constexpr int decimal_digits_max = 17;

// Significant digits of a rounded exact value, and of the relative error.
inline constexpr int exact_digits = 9;
inline constexpr int error_digits = 6;

struct ExactText {
    bool approximate; // `text` is the value rounded, to be marked as such
    std::string text;
};

// `value` as an integer ("-2") or p/q in lowest terms with the sign on p
// ("-1/2") when that takes at most fraction_text_max characters, even where
// the next form fits too ("1000", "1/8"); else, when it is m 10^k with m an
// integer of at most decimal_digits_max digits, exactly, in scientific form
// with all of m's digits whatever k ("1e+39", "-2.5e-27", "9.765625e-24"),
// so that it never reads like a rounded value's fixed text; otherwise
// rounded to exact_digits significant digits ("0.142857143",
// "1.23456789e+25") and marked approximate: the one text not the value.
ExactText exact_text(const UnreducedFraction& value);

// numerator / denominator (positive) rounded once to `digits` significant
// digits, ties to even, in the layout of %.<digits>g: "0", "-0.5",
// "0.0219178", "1e-07", "1.5e+400". The fraction need not be in lowest terms.
std::string significant_text(const BigInt& numerator, const BigInt& denominator, int digits);

// Writes `value` through `out`, marked as rounded where it is.
void write_exact_text(Writer& out, const ExactText& value);
