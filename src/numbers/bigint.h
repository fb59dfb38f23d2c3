// The long integers of the exact answers: Boost.Multiprecision's header-only
// cpp_int (Debian's libboost-dev). It builds with every compiler the program
// is built with, for every target, with no library to link; GMP is faster,
// but Debian builds it neither for Windows nor for WebAssembly. A failed
// allocation inside it goes through operator new, and so through main's
// new-handler, like every other allocation of the program.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>
#include <string>
#include <string_view>

using BigInt = boost::multiprecision::cpp_int;

// The integer that `digits`, decimal digits, write; leading zeros allowed
// (the library alone would read them as the mark of an octal number).
BigInt integer_of(std::string_view digits);

// 10^exponent, for 0 <= exponent < 2^32.
BigInt power_of_ten(std::int64_t exponent);

// The decimal digits of `value`, '-' first when it is negative. Not the
// library's str(), whose formatting flags are the stream library's and bring
// it into a WebAssembly module that has no other use for it.
std::string decimal_text(const BigInt& value);
