// The integers and fractions of the exact part: Boost.Multiprecision's
// header-only cpp_int and cpp_rational (Debian's libboost-dev). It builds with
// every compiler the program is built with, for every target, with no library
// to link; GMP is faster, but Debian builds it neither for Windows nor for
// WebAssembly. A failed allocation inside it goes through operator new, and so
// through main's new-handler, like every other allocation of the program.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

using BigInt = boost::multiprecision::cpp_int;
using Fraction = boost::multiprecision::cpp_rational;
