// The NaN rule and the quotient.
#include "arithmetic.h"
#include "engine.h"

#include <bit>
#include <cstdint>

float nan_result(float s, float t) {
    constexpr std::uint32_t default_nan = 0xFFC00000;
    constexpr std::uint32_t quiet_bit = 0x00400000;
    constexpr std::uint32_t significand = 0x007FFFFF;
    if (!std::isnan(s) && !std::isnan(t))
        return std::bit_cast<float>(default_nan);
    const std::uint32_t s_bits = std::bit_cast<std::uint32_t>(s) | quiet_bit;
    const std::uint32_t t_bits = std::bit_cast<std::uint32_t>(t) | quiet_bit;
    if (!std::isnan(t))
        return std::bit_cast<float>(s_bits);
    if (!std::isnan(s))
        return std::bit_cast<float>(t_bits);
    if ((s_bits & significand) != (t_bits & significand))
        return std::bit_cast<float>((s_bits & significand) > (t_bits & significand) ? s_bits
                                                                                    : t_bits);
    return std::bit_cast<float>(s_bits & t_bits);
}

// Rounding the exact quotient of two floats to double and then to float gives
// the correctly rounded float quotient: the double carries more than twice the
// float's significand, so its rounding never lands on a float midpoint the
// exact quotient was not on. The same holds for a 64-bit significand, so this
// is the quotient rounded there and then to float.
float quotient(float numerator, float denominator) {
    const float result = static_cast<float>(static_cast<double>(numerator) / denominator);
    return std::isnan(result) ? nan_result(numerator, denominator) : result;
}
