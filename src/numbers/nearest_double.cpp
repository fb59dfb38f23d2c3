// The quotient is rounded from its exact value in one step, as strtod rounds
// a decimal: the result's last place is fixed first, from the quotient's
// binary exponent (53 bits below it for a normal double, 2^-1074 for a
// subnormal one), and the quotient in units of that place is then rounded to
// an integer, which the double holds exactly.
#include "numbers/nearest_double.h"

#include "numbers/bigint.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// a * 2^k for any sign of k, as a fraction's two terms.
void scale_by_power_of_two(BigInt& a, BigInt& b, std::int64_t k) {
    if (k >= 0)
        a <<= static_cast<unsigned>(k);
    else
        b <<= static_cast<unsigned>(-k);
}

// The binary exponent e of a / b, both positive: 2^e <= a / b < 2^(e+1).
std::int64_t binary_exponent(const BigInt& a, const BigInt& b) {
    const auto e = static_cast<std::int64_t>(boost::multiprecision::msb(a)) -
                   static_cast<std::int64_t>(boost::multiprecision::msb(b));
    BigInt top = a;
    BigInt bottom = b;
    scale_by_power_of_two(bottom, top, e); // compares a with b * 2^e
    return top < bottom ? e - 1 : e;
}

} // namespace

double nearest_double(std::string_view numerator, std::string_view denominator) {
    BigInt a = integer_of(numerator);
    BigInt b = integer_of(denominator);
    if (a == 0)
        return 0.0;
    const std::int64_t e = binary_exponent(a, b);
    if (e > DBL_MAX_EXP) // at least 2^1025: past any rounding to the largest double
        return std::numeric_limits<double>::infinity();
    constexpr std::int64_t least_exponent = DBL_MIN_EXP - DBL_MANT_DIG; // 2^-1074
    if (e < least_exponent - 1) // below half the least subnormal
        return 0.0;
    const std::int64_t place =
        std::max<std::int64_t>(e - (DBL_MANT_DIG - 1), least_exponent); // the last place
    scale_by_power_of_two(a, b, -place);
    BigInt units;
    BigInt remainder;
    boost::multiprecision::divide_qr(a, b, units, remainder);
    remainder <<= 1;
    if (remainder > b || (remainder == b && bit_test(units, 0)))
        ++units;
    // At most 2^53 units, exact in a double; ldexp overflows to infinity
    // where the rounding went up past the largest double.
    return std::ldexp(units.convert_to<double>(), static_cast<int>(place));
}
