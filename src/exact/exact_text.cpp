#include "exact/exact_text.h"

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

Rounded round_significant(const BigInt& a, const BigInt& b, int digits) {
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

// Numbers from this bound on have more digits than fraction_text_max: they
// are not even turned into text.
const BigInt short_limit = power_of_ten(fraction_text_max);

// Appends the decimal digits of `magnitude`, below short_limit, to `text`:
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

// The most steps Euclid's algorithm takes for a fraction whose two terms are
// below short_limit: Lame's bound, log base phi of sqrt(5) 10^20, is 98 steps
// for the part below 1, and one more takes the whole part off.
constexpr int short_steps = 100;

// `value` in lowest terms when both terms are below short_limit. Euclid's
// algorithm runs for at most short_steps: a fraction whose lowest terms are
// that short is done by then, and a longer one is not looked at further,
// which a whole greatest common divisor of two long numbers would cost.
std::optional<Ratio> short_terms(const Ratio& value) {
    BigInt a = value.denominator;
    BigInt b = abs(value.numerator);
    for (int step = 0; b != 0; ++step) {
        if (step == short_steps)
            return std::nullopt;
        a %= b;
        swap(a, b);
    }
    Ratio terms{value.numerator / a, value.denominator / a};
    if (abs(terms.numerator) >= short_limit || terms.denominator >= short_limit)
        return std::nullopt;
    return terms;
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
