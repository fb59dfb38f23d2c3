#include "exact/exact_text.h"

#include "exact/approximation.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

using boost::multiprecision::msb;

BigInt power_of_ten(std::int64_t exponent) {
    return boost::multiprecision::pow(BigInt(10), static_cast<unsigned>(exponent));
}

// Whether a / b >= 10^k, for positive a and b.
bool reaches(const BigInt& a, const BigInt& b, std::int64_t k) {
    return k >= 0 ? a >= b * power_of_ten(k) : a * power_of_ten(-k) >= b;
}

// The decimal exponent k of a / b: 10^k <= a / b < 10^(k+1). The lengths in
// bits put it within one of the estimate.
std::int64_t decimal_exponent(const BigInt& a, const BigInt& b) {
    const double bits = static_cast<double>(msb(a)) - static_cast<double>(msb(b));
    auto k = static_cast<std::int64_t>(std::floor(bits * std::log10(2.0)));
    while (!reaches(a, b, k))
        --k;
    while (reaches(a, b, k + 1))
        ++k;
    return k;
}

// a / b rounded to `digits` significant digits, ties to even: the digits as
// an integer of exactly that many, and the decimal exponent of the first.
struct Rounded {
    std::uint64_t digits;
    std::int64_t exponent;
};

Rounded round_exactly(const BigInt& a, const BigInt& b, int digits) {
    std::int64_t exponent = decimal_exponent(a, b);
    const std::int64_t shift = digits - 1 - exponent;
    BigInt numerator = shift >= 0 ? a * power_of_ten(shift) : a;
    BigInt denominator = shift >= 0 ? b : b * power_of_ten(-shift);
    BigInt quotient;
    BigInt remainder;
    boost::multiprecision::divide_qr(numerator, denominator, quotient, remainder);
    remainder *= 2;
    if (remainder > denominator || (remainder == denominator && bit_test(quotient, 0)))
        ++quotient;
    auto whole = quotient.convert_to<std::uint64_t>();
    if (whole == static_cast<std::uint64_t>(power_of_ten(digits))) { // 9.99... went up to 10
        whole /= 10;
        ++exponent;
    }
    return {whole, exponent};
}

// Powers of five up to 5^27 fit 64 bits: 10^k is 5^k 2^k.
constexpr std::int64_t five_power_max = 27;

std::uint64_t power_of_five(std::int64_t k) {
    std::uint64_t power = 1;
    for (; k > 0; --k)
        power *= 5;
    return power;
}

std::uint64_t small_power_of_ten(int k) {
    std::uint64_t power = 1;
    for (; k > 0; --k)
        power *= 10;
    return power;
}

// round_exactly's answer from approximations of a / b 10^k, or none when
// they cannot tell it: when the value lies within their error of a
// rounding tie or of a power of ten, or is too far from 1. The error is
// below 8 units of the mantissa's last place; 16 are kept clear.
std::optional<Rounded> round_quickly(const BigInt& a, const BigInt& b, int digits) {
    const Approximation x = approximate(a, b);
    const double log2_value =
        std::log2(static_cast<double>(x.mantissa)) + static_cast<double>(x.exponent);
    auto exponent = static_cast<std::int64_t>(std::floor(log2_value * std::log10(2.0)));
    const std::uint64_t low = small_power_of_ten(digits - 1);
    const std::uint64_t high = 10 * low;
    constexpr Wide margin = 16;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::int64_t shift = digits - 1 - exponent; // a / b 10^shift is in [low, high)
        if (shift > five_power_max || shift < -five_power_max)
            return std::nullopt;
        const Approximation y = shift >= 0 ? approximate(a * power_of_five(shift), b)
                                           : approximate(a, b * power_of_five(-shift));
        const std::int64_t point = -(y.exponent + shift); // the value is mantissa 2^-point
        if (point <= 0 || point >= 120)
            return std::nullopt;
        const Wide one = Wide{1} << point;
        const Wide whole = y.mantissa >> point;
        const Wide fraction = y.mantissa & (one - 1);
        if (whole < low) {
            if (whole + 1 < low || fraction + margin < one) {
                --exponent;
                continue;
            }
            return std::nullopt;
        }
        if (whole >= high) {
            if (whole > high || fraction >= margin) {
                ++exponent;
                continue;
            }
            return std::nullopt;
        }
        const Wide half = one >> 1;
        if ((whole == low && fraction < margin) ||
            (whole == high - 1 && fraction + margin >= one) ||
            (fraction + margin > half && fraction < half + margin))
            return std::nullopt;
        auto rounded = static_cast<std::uint64_t>(whole) + (fraction > half);
        if (rounded == high) { // 9.99... went up to 10
            rounded = low;
            ++exponent;
        }
        return Rounded{rounded, exponent};
    }
    return std::nullopt;
}

Rounded round_significant(const BigInt& a, const BigInt& b, int digits) {
    if (const std::optional<Rounded> rounded = round_quickly(a, b, digits))
        return *rounded;
    return round_exactly(a, b, digits);
}

// Appends the decimal digits of `magnitude`, below 10^20, to `text`:
// two 64-bit halves of nineteen digits at most.
void append_decimal(std::string& text, const BigInt& magnitude) {
    static const BigInt half = power_of_ten(19);
    const auto upper = static_cast<std::uint64_t>(magnitude / half);
    const std::string lower = std::to_string(static_cast<std::uint64_t>(magnitude % half));
    if (upper == 0) {
        text += lower;
        return;
    }
    text += std::to_string(upper);
    text.append(19 - lower.size(), '0').append(lower);
}

// Short fractions: p / q of at most fraction_text_max characters has
// |p| q < 10^20.
const Wide short_product = Wide{10'000'000'000} * 10'000'000'000;

// a b + c, when it is below 2^68; false otherwise, and then it is no term of
// a short fraction.
bool next_term(Wide a, Wide b, Wide c, Wide& out) {
    constexpr Wide limit = Wide{1} << 68;
    if (b != 0 && (a >= limit || b >= limit || (a >> 34 != 0 && b >> 34 != 0)))
        return false;
    out = a * b + c;
    return out < limit;
}

// Whether h k < 10^20, for h and k below 2^68.
bool short_pair(Wide h, Wide k) {
    return (h >> 34 == 0 || k >> 34 == 0) && h * k < short_product;
}

// The last convergent h / k of the continued fraction of x = mantissa
// 2^exponent (x about 1 or more) with h k < 10^20. Any fraction of that size
// within a relative 2^-71 of x is a convergent of x (Legendre: it is within
// 1 / 2k^2 of x), and the convergent after it has h k > 10^22, so it is the
// last one. Also whether x is close enough to h / k for that:
// |k mantissa - h 2^-exponent| is the remainder where h / k was found.
struct Candidate {
    Wide h;
    Wide k;
    bool close;
};

std::optional<Candidate> last_short_convergent(const Approximation& x) {
    if (x.exponent >= 0 || x.exponent <= -120)
        return std::nullopt;
    Wide numerator = x.mantissa;
    Wide denominator = Wide{1} << -x.exponent;
    Wide h[2] = {0, 1}; // the two convergents before, oldest first
    Wide k[2] = {1, 0};
    std::optional<Candidate> last;
    Wide remainder = 0;
    while (denominator != 0) {
        Wide a;
        if (numerator >> 64 == 0) {
            const auto n = static_cast<std::uint64_t>(numerator);
            const auto d = static_cast<std::uint64_t>(denominator);
            a = n / d;
            remainder = n % d;
        } else {
            a = numerator / denominator;
            remainder = numerator - a * denominator;
        }
        Wide next_h;
        Wide next_k;
        if (!next_term(a, h[1], h[0], next_h) || !next_term(a, k[1], k[0], next_k) ||
            !short_pair(next_h, next_k))
            break;
        last = Candidate{next_h, next_k, false};
        // x is within a relative 2^-71 of h / k only if the remainder is at
        // most k mantissa 2^-71; twice that leaves room for the doubles.
        last->close = std::ldexp(static_cast<double>(remainder), 70) <=
                      static_cast<double>(next_k) * static_cast<double>(x.mantissa);
        h[0] = h[1];
        h[1] = next_h;
        k[0] = k[1];
        k[1] = next_k;
        numerator = denominator;
        denominator = remainder;
    }
    return last;
}

BigInt big(Wide x) {
    BigInt value = static_cast<std::uint64_t>(x >> 64);
    value <<= 64;
    value |= static_cast<std::uint64_t>(x);
    return value;
}

// `value` in lowest terms when |p| q < 10^20 there. The candidate comes from
// the continued fraction of a 72-bit approximation, so long numbers are only
// multiplied by short ones, once, to check it.
std::optional<Ratio> short_terms(const Ratio& value) {
    if (value.numerator == 0)
        return Ratio{0, 1};
    Approximation x = approximate(value.numerator, value.denominator);
    // x below 1: the continued fraction of 1 / x instead, its terms turned.
    const bool turned = x.exponent <= -74 || x.mantissa >> -x.exponent == 0;
    if (turned)
        x = approximate(value.denominator, value.numerator);
    const std::optional<Candidate> candidate = last_short_convergent(x);
    if (!candidate || !candidate->close)
        return std::nullopt;
    BigInt p = big(turned ? candidate->k : candidate->h);
    BigInt q = big(turned ? candidate->h : candidate->k);
    if (value.numerator < 0)
        p = -p;
    if (value.numerator * q != p * value.denominator)
        return std::nullopt;
    return Ratio{std::move(p), std::move(q)};
}

// The digits without their trailing zeros.
std::string significant_digits(std::uint64_t digits) {
    std::string text = std::to_string(digits);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

// %g's layout: fixed notation for exponents from -4 to digits - 1, else
// scientific with at least two exponent digits; no trailing zeros and no
// trailing point. Appended piece by piece onto `text`.
void append_layout(std::string& text, const Rounded& rounded, int digits) {
    const std::string significant = significant_digits(rounded.digits);
    const std::int64_t exponent = rounded.exponent;
    if (exponent < -4 || exponent >= digits) {
        text += significant[0];
        if (significant.size() > 1)
            text.append(".").append(significant, 1);
        const std::string power = std::to_string(std::llabs(exponent));
        text += exponent < 0 ? "e-" : "e+";
        if (power.size() < 2)
            text += '0';
        text += power;
    } else if (exponent < 0) {
        text.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(significant);
    } else {
        const auto whole = static_cast<std::size_t>(exponent + 1);
        text.append(significant, 0, whole);
        if (significant.size() <= whole)
            text.append(whole - significant.size(), '0');
        else
            text.append(".").append(significant, whole);
    }
}

} // namespace

std::string significant_text(const BigInt& numerator, const BigInt& denominator, int digits) {
    if (numerator == 0)
        return "0";
    std::string text = numerator < 0 ? "-" : "";
    append_layout(text, round_significant(abs(numerator), denominator, digits), digits);
    return text;
}

ExactText exact_text(const Ratio& value) {
    if (const std::optional<Ratio> terms = short_terms(value)) {
        std::string text = terms->numerator < 0 ? "-" : "";
        append_decimal(text, abs(terms->numerator));
        if (terms->denominator != 1)
            append_decimal(text.append("/"), terms->denominator);
        if (text.size() <= fraction_text_max)
            return {false, text};
    }
    return {true, significant_text(value.numerator, value.denominator, exact_digits)};
}
