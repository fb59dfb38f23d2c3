#include "rational/exact_text.h"

#include "rational/approximation.h"
#include "streams/output.h"
#include "text/texts.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

using boost::multiprecision::msb;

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

// a / b, for positive a and b, times the power of ten that puts `digits`
// digits before the point: its whole part and remainder over the divisor b
// became, and the decimal exponent of a / b.
struct ScaledQuotient {
    BigInt quotient;
    BigInt remainder;
    BigInt divisor;
    std::int64_t exponent;
};

ScaledQuotient divide_to_digits(const BigInt& a, const BigInt& b, int digits) {
    const std::int64_t exponent = decimal_exponent(a, b);
    const std::int64_t shift = digits - 1 - exponent;
    ScaledQuotient q{0, 0, shift >= 0 ? b : b * power_of_ten(-shift), exponent};
    boost::multiprecision::divide_qr(shift >= 0 ? a * power_of_ten(shift) : a, q.divisor,
                                     q.quotient, q.remainder);
    return q;
}

Rounded round_exactly(const BigInt& a, const BigInt& b, int digits) {
    ScaledQuotient q = divide_to_digits(a, b, digits);
    q.remainder *= 2;
    if (q.remainder > q.divisor || (q.remainder == q.divisor && bit_test(q.quotient, 0)))
        ++q.quotient;
    auto whole = q.quotient.convert_to<std::uint64_t>();
    std::int64_t exponent = q.exponent;
    if (whole == static_cast<std::uint64_t>(power_of_ten(digits))) { // 9.99... went up to 10
        whole /= 10;
        ++exponent;
    }
    return {whole, exponent};
}

// a / b, for positive a and b, as the digits of `digits` digits times a
// power of ten, when it is that; none when it is not.
std::optional<Rounded> whole_exactly(const BigInt& a, const BigInt& b, int digits) {
    const ScaledQuotient q = divide_to_digits(a, b, digits);
    if (q.remainder != 0)
        return std::nullopt;
    return Rounded{q.quotient.convert_to<std::uint64_t>(), q.exponent};
}

// x 10^k, within a further relative 2^-73 for each 13 of |k| begun
// (2^-71.4 for |k| <= 27): 10^k is 5^k 2^k, and 5^k goes in factors of at
// most 5^13, below 2^31, each product or quotient cut back to 74 bits (below
// 2^-73 each). The rounding scales by at most 27.
constexpr std::int64_t scale_max = 27;

Approximation times_power_of_ten(Approximation x, std::int64_t k) {
    x.exponent += k;
    for (std::int64_t left = k > 0 ? k : -k; left > 0; left -= 13) {
        std::uint64_t five = 1;
        for (std::int64_t i = std::min<std::int64_t>(left, 13); i > 0; --i)
            five *= 5;
        if (k > 0) {
            x.mantissa *= five;
        } else {
            x.mantissa = (x.mantissa << 53) / five;
            x.exponent -= 53;
        }
        const auto high = static_cast<std::uint64_t>(x.mantissa >> 64);
        const int excess = 64 + std::bit_width(high) - 74; // the bits above 2^74
        if (excess > 0) {
            x.mantissa >>= excess;
            x.exponent += excess;
        }
    }
    return x;
}

std::uint64_t small_power_of_ten(int k) {
    std::uint64_t power = 1;
    for (; k > 0; --k)
        power *= 10;
    return power;
}

// The decimal exponent of x, within one.
std::int64_t estimated_exponent(const Approximation& x) {
    const double log2_value =
        std::log2(static_cast<double>(static_cast<std::uint64_t>(x.mantissa >> 10))) +
        static_cast<double>(x.exponent + 10);
    return static_cast<std::int64_t>(std::floor(log2_value * std::log10(2.0)));
}

// round_exactly's answer from x, an approximation of the value (relative
// error below 2^-70), or none when x cannot tell it: when the value may lie
// within that error of a rounding tie or of a power of ten, or is too far
// from 1. Scaled to `digits` digits before the point, the error is below 23
// units of the mantissa's last place (2^74 times 2^-70 + 2^-71.4); 32 are
// kept clear.
std::optional<Rounded> round_quickly(const Approximation& x, int digits) {
    std::int64_t exponent = estimated_exponent(x);
    const std::uint64_t low = small_power_of_ten(digits - 1);
    const std::uint64_t high = 10 * low;
    constexpr Wide margin = 32;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::int64_t shift = digits - 1 - exponent; // the value 10^shift is in [low, high)
        if (shift > scale_max || shift < -scale_max)
            return std::nullopt;
        const Approximation y = times_power_of_ten(x, shift);
        const std::int64_t point = -y.exponent; // y is mantissa 2^-point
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

// Values m 10^k, m of at most decimal_digits_max digits, are told from
// their approximation when it is scaled by at most 10^decimal_scale_max:
// scaled, it is then within 16 + 2.01c units of its last place (c the steps
// of times_power_of_ten, 770 at most), inside the margin of 32 + 4c, while 1
// is at least 2^15.5 of those units.
constexpr std::int64_t decimal_scale_max = 10'000;

// Whether `value` is d.digits 10^(d.exponent - digits + 1): one product of
// each of its terms by d.digits or a power of ten, short unless k is large.
bool equals_decimal(const UnreducedFraction& value, const Rounded& d, int digits) {
    const std::int64_t power = d.exponent - (digits - 1);
    BigInt m = d.digits;
    if (value.numerator < 0)
        m = -m;
    if (power >= 0)
        return value.numerator == m * power_of_ten(power) * value.denominator;
    return value.numerator * power_of_ten(-power) == m * value.denominator;
}

// `value` (not 0) as m 10^k with m of at most decimal_digits_max digits: m
// with zeros after it to that many digits, and the decimal exponent of its
// first; none when it is no such value. Scaled to that many digits before
// the point, such a value is whole: x, its approximation, tells which whole
// number it can be, or that none is near, before any long number is
// multiplied, and no long number is divided unless x is scaled too far.
std::optional<Rounded> decimal_terms(const UnreducedFraction& value, const Approximation& x) {
    constexpr int digits = decimal_digits_max;
    const std::uint64_t low = small_power_of_ten(digits - 1);
    const std::uint64_t high = 10 * low;
    std::int64_t exponent = estimated_exponent(x);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::int64_t shift = digits - 1 - exponent; // the value 10^shift is in [low, high)
        if (shift > decimal_scale_max || shift < -decimal_scale_max)
            break;
        const Approximation y = times_power_of_ten(x, shift);
        const std::int64_t point = -y.exponent; // y is mantissa 2^-point
        if (point <= 0 || point >= 120)
            break;
        const Wide one = Wide{1} << point;
        const Wide margin = 32 + 4 * static_cast<Wide>((std::llabs(shift) + 12) / 13);
        const Wide whole = y.mantissa >> point;
        const Wide fraction = y.mantissa & (one - 1);
        const bool up = fraction + margin >= one; // it may be whole + 1
        if (whole >= high || (whole == high - 1 && up)) {
            ++exponent;
            continue;
        }
        if (whole + 1 < low || (whole + 1 == low && !up)) {
            --exponent;
            continue;
        }
        if (!up && fraction > margin)
            return std::nullopt;
        const Rounded candidate{static_cast<std::uint64_t>(whole + up), exponent};
        if (!equals_decimal(value, candidate, digits))
            return std::nullopt;
        return candidate;
    }
    return whole_exactly(abs(value.numerator), value.denominator, digits);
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
    if (a >> 32 == 0 && b >> 32 == 0) { // the most: a product in 64 bits
        out = static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b) + c;
        return out < limit;
    }
    if (b != 0 && (a >= limit || b >= limit || (a >> 34 != 0 && b >> 34 != 0)))
        return false;
    out = a * b + c;
    return out < limit;
}

// Whether h k < 10^20, for h and k below 2^68.
bool short_pair(Wide h, Wide k) {
    if (h >> 32 == 0 && k >> 32 == 0)
        return true; // below 2^64, so below 10^20
    return (h >> 34 == 0 || k >> 34 == 0) && h * k < short_product;
}

// The last convergent h / k of the continued fraction of x = mantissa
// 2^exponent (x about 1 or more) with h k < 10^20. Any fraction of that size
// within a relative 2^-70 of x is a convergent of x (Legendre: it is within
// 1 / 2k^2 of x), and the convergent after it has h k > 10^22, so it is the
// last one. With it, what tells whether x is close enough to h / k for
// that: |k mantissa - h 2^-exponent| is the remainder where h / k was found.
struct Candidate {
    Wide h;
    Wide k;
    Wide remainder;
};

// The state of Euclid's algorithm on x = numerator / denominator, with the
// last two convergents and the last one short enough.
struct ContinuedFraction {
    Wide h[2] = {0, 1}; // numerators of the two convergents before, oldest first
    Wide k[2] = {1, 0}; // their denominators
    std::optional<Candidate> last;
};

// Takes the term a, which left `remainder`; false when its convergent is
// not short.
bool take_term(ContinuedFraction& f, Wide a, Wide remainder) {
    Wide h;
    Wide k;
    if (!next_term(a, f.h[1], f.h[0], h) || !next_term(a, f.k[1], f.k[0], k) || !short_pair(h, k))
        return false;
    f.last = Candidate{h, k, remainder};
    f.h[0] = f.h[1];
    f.h[1] = h;
    f.k[0] = f.k[1];
    f.k[1] = k;
    return true;
}

// n / d and n mod d, for d > 0. The terms of a continued fraction are
// mostly small: a quotient below 2^52 comes from doubles, put right with
// one product, as WebAssembly divides 128-bit numbers slowly in software.
void divide(Wide n, Wide d, Wide& quotient, Wide& remainder) {
    if (n >> 64 == 0) {
        quotient = static_cast<std::uint64_t>(n) / static_cast<std::uint64_t>(d);
        remainder = static_cast<std::uint64_t>(n) % static_cast<std::uint64_t>(d);
        return;
    }
    const double estimate = static_cast<double>(n) / static_cast<double>(d);
    if (estimate >= 0x1p52) {
        quotient = n / d;
        remainder = n - quotient * d;
        return;
    }
    // Within a few units of n / d: the doubles are within a relative 2^-51.
    quotient = static_cast<std::uint64_t>(estimate);
    Wide product = quotient * d;
    for (; product > n; product -= d)
        --quotient;
    for (remainder = n - product; remainder >= d; remainder -= d)
        ++quotient;
}

std::optional<Candidate> last_short_convergent(const Approximation& x) {
    // At least 2^72 is beyond 10^20; below 2^-68, so is 1 / x.
    if (x.exponent >= 0 || x.exponent < -140)
        return std::nullopt;
    ContinuedFraction f;
    Wide numerator = x.mantissa;
    Wide denominator;
    const auto point = static_cast<int>(-x.exponent);
    if (point <= 126) {
        denominator = Wide{1} << point;
    } else {
        // x < 2^-52: the terms 0 and 2^point / mantissa taken here, as
        // 2^point does not fit.
        if (!take_term(f, 0, numerator))
            return f.last;
        const Wide base = Wide{1} << 126;
        const Wide rest = (base % x.mantissa) << (point - 126);
        if (!take_term(f, (base / x.mantissa << (point - 126)) + rest / x.mantissa,
                       rest % x.mantissa))
            return f.last;
        denominator = rest % x.mantissa;
    }
    while (denominator != 0) {
        Wide a;
        Wide remainder;
        divide(numerator, denominator, a, remainder);
        if (!take_term(f, a, remainder))
            break;
        numerator = denominator;
        denominator = remainder;
    }
    return f.last;
}

BigInt big(Wide x) {
    BigInt value = static_cast<std::uint64_t>(x >> 64);
    value <<= 64;
    value |= static_cast<std::uint64_t>(x);
    return value;
}

// `value` (not 0) in lowest terms when |p| q < 10^20 there, from x, its
// approximation: the candidate comes from x's continued fraction, so long
// numbers are only multiplied by short ones, once, to check it.
std::optional<UnreducedFraction> short_terms(const UnreducedFraction& value,
                                             const Approximation& x) {
    const std::optional<Candidate> candidate = last_short_convergent(x);
    // x is within a relative 2^-70 of h / k only if the remainder is at most
    // k mantissa 2^-70; the test allows twice as much and more, for the bits
    // cut off to keep the product within 128.
    if (!candidate || candidate->remainder > (candidate->k * (x.mantissa >> 35)) >> 34)
        return std::nullopt;
    BigInt p = big(candidate->h);
    BigInt q = big(candidate->k);
    if (value.numerator < 0)
        p = -p;
    if (value.numerator * q != p * value.denominator)
        return std::nullopt;
    return UnreducedFraction{std::move(p), std::move(q)};
}

// The digits without their trailing zeros.
std::string significant_digits(std::uint64_t digits) {
    std::string text = std::to_string(digits);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

// The digits `significant` times 10^(exponent - their number + 1) in
// scientific notation: the first digit, the others after a point, and at
// least two exponent digits ("1e+39", "9.765625e-04").
void append_scientific(std::string& text, const std::string& significant, std::int64_t exponent) {
    text += significant[0];
    if (significant.size() > 1)
        text.append(".").append(significant, 1);
    const std::string power = std::to_string(std::llabs(exponent));
    text += exponent < 0 ? "e-" : "e+";
    if (power.size() < 2)
        text += '0';
    text += power;
}

// %g's layout: fixed notation for exponents from -4 to digits - 1, else
// scientific with at least two exponent digits; no trailing zeros and no
// trailing point. Appended piece by piece onto `text`.
void append_layout(std::string& text, const Rounded& rounded, int digits) {
    const std::string significant = significant_digits(rounded.digits);
    const std::int64_t exponent = rounded.exponent;
    if (exponent < -4 || exponent >= digits) {
        append_scientific(text, significant, exponent);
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

// numerator / denominator rounded, from its approximation x when that can
// tell.
std::string rounded_text(const BigInt& numerator, const BigInt& denominator, const Approximation& x,
                         int digits) {
    std::string text = numerator < 0 ? "-" : "";
    const std::optional<Rounded> quick = round_quickly(x, digits);
    append_layout(text, quick ? *quick : round_exactly(abs(numerator), denominator, digits),
                  digits);
    return text;
}

} // namespace

std::string significant_text(const BigInt& numerator, const BigInt& denominator, int digits) {
    if (numerator == 0)
        return "0";
    return rounded_text(numerator, denominator, approximate(numerator, denominator), digits);
}

ExactText exact_text(const UnreducedFraction& value) {
    if (value.numerator == 0)
        return {false, "0"};
    const Approximation x = approximate(value.numerator, value.denominator);
    if (const std::optional<UnreducedFraction> terms = short_terms(value, x)) {
        std::string text = terms->numerator < 0 ? "-" : "";
        append_decimal(text, abs(terms->numerator));
        if (terms->denominator != 1)
            append_decimal(text.append("/"), terms->denominator);
        if (text.size() <= fraction_text_max)
            return {false, text};
    }
    if (const std::optional<Rounded> decimal = decimal_terms(value, x)) {
        std::string text = value.numerator < 0 ? "-" : "";
        append_scientific(text, significant_digits(decimal->digits), decimal->exponent);
        return {false, text};
    }
    return {true, rounded_text(value.numerator, value.denominator, x, exact_digits)};
}

void write_exact_text(Writer& out, const ExactText& value) {
    if (value.approximate)
        out_text(out, TEXT_APPROXIMATELY);
    out_text(out, value.text);
}
