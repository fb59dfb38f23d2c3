#include "exact/relative_error.h"

#include "rational/approximation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// A finite float is its 24-bit significand times 2^exponent.
struct Binary {
    std::int32_t significand;
    int exponent;
};

Binary binary(float value) {
    int exponent;
    const float fraction = std::frexp(value, &exponent);
    return {static_cast<std::int32_t>(std::ldexp(fraction, 24)), exponent - 24};
}

// Keeps in `largest` the greater of it and a / b (b positive).
void keep_larger(UnreducedFraction& largest, BigInt a, BigInt b) {
    if (a * largest.denominator > largest.numerator * b)
        largest = {std::move(a), std::move(b)};
}

// The entries that may hold the largest difference and the largest
// magnitude, told apart with doubles: each exact value is taken within a
// relative 2^-51 (approximation.h), and an entry is left out only when its
// bounds fall below another's. All of them when a value is beyond a double's
// normal range.
struct Contenders {
    std::vector<std::size_t> difference;
    std::vector<std::size_t> magnitude;
};

Contenders contenders(const std::vector<float>& shown,
                      const std::vector<UnreducedFraction>& exact) {
    const std::size_t count = shown.size();
    std::vector<double> value(count, 0.0);
    for (std::size_t k = 0; k < count; ++k) {
        if (exact[k].numerator == 0)
            continue;
        value[k] = to_double(approximate(exact[k].numerator, exact[k].denominator));
        if (!std::isnormal(value[k])) { // beyond the doubles' range or precision
            Contenders all;
            for (std::size_t i = 0; i < count; ++i) {
                all.difference.push_back(i);
                all.magnitude.push_back(i);
            }
            return all;
        }
        if (exact[k].numerator < 0)
            value[k] = -value[k];
    }
    const double slack = std::ldexp(1.0, -49);
    std::vector<double> difference(count);
    double difference_floor = 0;
    double magnitude_floor = 0;
    for (std::size_t k = 0; k < count; ++k) {
        difference[k] = std::fabs(static_cast<double>(shown[k]) - value[k]);
        const double error = (std::fabs(value[k]) + difference[k]) * slack;
        difference_floor = std::max(difference_floor, difference[k] - error);
        magnitude_floor = std::max(magnitude_floor, std::fabs(value[k]) * (1 - slack));
    }
    Contenders some;
    for (std::size_t k = 0; k < count; ++k) {
        const double error = (std::fabs(value[k]) + difference[k]) * slack;
        if (difference[k] + error >= difference_floor)
            some.difference.push_back(k);
        if (std::fabs(value[k]) * (1 + slack) >= magnitude_floor)
            some.magnitude.push_back(k);
    }
    return some;
}

} // namespace

// Every shown value times 2^-least is an integer; so |shown - p/q| is
// |s 2^(e - least) q - p 2^-least| / (q 2^-least), and the common factor
// 2^-least cancels in the quotient of the two maxima.
std::optional<UnreducedFraction> relative_error(const std::vector<float>& shown,
                                                const std::vector<UnreducedFraction>& exact) {
    int least = 0;
    for (const float value : shown) {
        if (!std::isfinite(value))
            return std::nullopt;
        if (value != 0)
            least = std::min(least, binary(value).exponent);
    }
    const Contenders some = contenders(shown, exact);
    UnreducedFraction difference{0, 1};
    for (const std::size_t k : some.difference) {
        const Binary b = binary(shown[k]);
        const BigInt& p = exact[k].numerator;
        const BigInt& q = exact[k].denominator;
        BigInt scaled_shown = BigInt(b.significand) * q;
        scaled_shown <<= shown[k] == 0 ? 0 : b.exponent - least;
        keep_larger(difference, abs(scaled_shown - (p << -least)), q << -least);
    }
    UnreducedFraction magnitude{0, 1};
    for (const std::size_t k : some.magnitude)
        keep_larger(magnitude, abs(exact[k].numerator), exact[k].denominator);
    return UnreducedFraction{difference.numerator * magnitude.denominator,
                             difference.denominator * magnitude.numerator};
}
