#include "exact/relative_error.h"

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
void keep_larger(Ratio& largest, BigInt a, BigInt b) {
    if (a * largest.denominator > largest.numerator * b)
        largest = {std::move(a), std::move(b)};
}

} // namespace

// Every shown value times 2^-least is an integer; so |shown - p/q| is
// |s 2^(e - least) q - p 2^-least| / (q 2^-least), and the common factor
// 2^-least cancels in the quotient of the two maxima.
std::optional<Ratio> relative_error(const std::vector<float>& shown,
                                    const std::vector<Ratio>& exact) {
    int least = 0;
    for (const float value : shown) {
        if (!std::isfinite(value))
            return std::nullopt;
        if (value != 0)
            least = std::min(least, binary(value).exponent);
    }
    Ratio difference{0, 1};
    Ratio magnitude{0, 1};
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const Binary b = binary(shown[k]);
        const BigInt& p = exact[k].numerator;
        const BigInt& q = exact[k].denominator;
        BigInt scaled_shown = BigInt(b.significand) * q;
        scaled_shown <<= shown[k] == 0 ? 0 : b.exponent - least;
        keep_larger(difference, abs(scaled_shown - (p << -least)), q << -least);
        keep_larger(magnitude, abs(p), q);
    }
    return Ratio{difference.numerator * magnitude.denominator,
                 difference.denominator * magnitude.numerator};
}
