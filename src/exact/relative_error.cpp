#include "exact/relative_error.h"

#include <cmath>

namespace {

// A finite float as the fraction it is exactly: its 24-bit significand times
// a power of two.
Fraction exact_value(float value) {
    int exponent;
    const float significand = std::frexp(value, &exponent);
    const auto whole = static_cast<std::int32_t>(std::ldexp(significand, 24));
    exponent -= 24;
    const BigInt power = BigInt(1) << std::abs(exponent);
    return exponent >= 0 ? Fraction(whole * power) : Fraction(BigInt(whole), power);
}

} // namespace

std::optional<Fraction> relative_error(const std::vector<float>& shown,
                                       const std::vector<Fraction>& exact) {
    Fraction largest_difference = 0;
    Fraction largest_exact = 0;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        if (!std::isfinite(shown[k]))
            return std::nullopt;
        const Fraction difference = abs(exact_value(shown[k]) - exact[k]);
        if (difference > largest_difference)
            largest_difference = difference;
        const Fraction magnitude = abs(exact[k]);
        if (magnitude > largest_exact)
            largest_exact = magnitude;
    }
    return largest_difference / largest_exact;
}
