// The two kinds of exact fraction. The exact part's results are kept
// unreduced, as reducing costs a greatest common divisor, the slowest
// operation of the library, and most of them are only ever rounded; the
// fraction steps keep theirs in lowest terms, as each is written whole.
#pragma once

#include "numbers/bigint.h"

#include <boost/multiprecision/cpp_int.hpp>

// A fraction as two integers, the denominator positive, not necessarily in
// lowest terms.
struct UnreducedFraction {
    BigInt numerator;
    BigInt denominator;
};

// A fraction always in lowest terms, its denominator positive.
using Fraction = boost::multiprecision::cpp_rational;
