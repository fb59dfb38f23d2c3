#include "rational/decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The exponent's digits as a number, clamped to decimal_exponent_max.
std::int64_t exponent_value(std::string_view digits) {
    std::int64_t value = 0;
    for (const char c : digits) {
        value = std::min(10 * value + (c - '0'), decimal_exponent_max);
    }
    return value;
}

// `digits` (a text of digits) times 10^exponent as a Decimal: the leading
// zeros dropped, the trailing ones moved into the exponent.
Decimal make_decimal(std::string digits, std::int64_t exponent, bool negative) {
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return {0, 0, 0, 1};
    const auto last = digits.find_last_not_of('0');
    exponent += static_cast<std::int64_t>(digits.size() - 1 - last);
    digits.resize(last + 1);
    digits.erase(0, first);
    exponent = std::clamp(exponent, -decimal_exponent_max, decimal_exponent_max);
    Decimal decimal{BigInt(digits), exponent, static_cast<std::int64_t>(digits.size()), 1};
    if (negative)
        decimal.digits = -decimal.digits;
    return decimal;
}

// The decimal digits of `value`, positive: 10^(d-1) <= value < 10^d. Its
// length in bits puts d within one of the estimate.
std::int64_t decimal_length(const BigInt& value) {
    const auto bits = static_cast<double>(boost::multiprecision::msb(value));
    auto length = static_cast<std::int64_t>(std::floor(bits * std::log10(2.0))) + 1;
    if (value >= power_of_ten(length))
        ++length;
    return length;
}

// A fraction in lowest terms: the common divisor of the typed terms goes
// first, so that the scaling of rows takes the least common multiple of
// denominators that are already as small as they get.
Decimal typed_fraction(const EntryText& entry) {
    BigInt numerator = integer_of(entry_part(entry, entry.whole));
    BigInt denominator = integer_of(entry_part(entry, entry.denominator));
    if (numerator == 0)
        return {0, 0, 0, 1};
    const BigInt divisor = gcd(numerator, denominator);
    numerator /= divisor;
    denominator /= divisor;
    std::int64_t exponent = 0;
    BigInt quotient;
    BigInt remainder;
    for (;;) {
        boost::multiprecision::divide_qr(numerator, BigInt(10), quotient, remainder);
        if (remainder != 0)
            break;
        numerator.swap(quotient);
        ++exponent;
    }
    const std::int64_t length = decimal_length(numerator);
    return {entry.negative ? BigInt(-numerator) : numerator, exponent, length,
            std::move(denominator)};
}

} // namespace

Decimal decimal_of(const EntryText& entry) {
    if (entry.fraction)
        return typed_fraction(entry);
    std::int64_t exponent = exponent_value(entry_part(entry, entry.exponent));
    if (entry.exponent_minus)
        exponent = -exponent;
    // The point moves into the exponent: one place for each digit after it.
    exponent -= static_cast<std::int64_t>(entry.decimals.size);
    std::string digits(entry_part(entry, entry.whole));
    digits += entry_part(entry, entry.decimals);
    return make_decimal(std::move(digits), exponent, entry.negative);
}

Fraction fraction_of(const Decimal& decimal) {
    const BigInt power = power_of_ten(std::abs(decimal.exponent));
    if (decimal.exponent >= 0)
        return Fraction(decimal.digits * power, decimal.denominator);
    return Fraction(decimal.digits, decimal.denominator * power);
}
