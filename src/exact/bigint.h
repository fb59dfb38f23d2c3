// The integers of the exact part: Boost.Multiprecision's header-only cpp_int
// (Debian's libboost-dev). It builds with
// every compiler the program is built with, for every target, with no library
// to link; GMP is faster, but Debian builds it neither for Windows nor for
// WebAssembly. A failed allocation inside it goes through operator new, and so
// through main's new-handler, like every other allocation of the program.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

using BigInt = boost::multiprecision::cpp_int;

// A fraction as two integers, the denominator positive, not necessarily in
// lowest terms: reducing costs a greatest common divisor, the slowest
// operation of the library, and most results are only ever rounded.
struct Ratio {
    BigInt numerator;
    BigInt denominator;
};
