/*
 * Turns the text of an entry into an integer times a power of ten, with no floating point on the
 * way. One scan drops the sign, the leading zeros and the point while counting the digits after
 * the point. The typed exponent is then corrected by that count and by the trailing zeros cut off.
 */
#include "exact/decimal.h"

#include <algorithm>
#include <string>

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The exponent's digits as a number, clamped to decimal_exponent_max.
std::int64_t exponent_value(std::string_view digits) {
    std::int64_t value = 0;
    for (const char c : digits) {
        // Clamping at each digit keeps 10 * value near 10^10, so a long run of digits cannot
        // overflow.
        value = std::min(10 * value + (c - '0'), decimal_exponent_max);
    }
    return value;
}

} // namespace

Decimal decimal_from_text(std::string_view ascii) {
    const bool negative = !ascii.empty() && ascii[0] == '-';
    if (!ascii.empty() && (ascii[0] == '-' || ascii[0] == '+'))
        ascii.remove_prefix(1);
    // The significant digits, the point skipped, and how many of them stand
    // after the point.
    std::string_view::size_type end = 0;
    std::string digits;
    std::int64_t after_point = 0;
    bool point = false;
    for (; end < ascii.size() && (is_digit(ascii[end]) || ascii[end] == '.'); ++end) {
        if (ascii[end] == '.') {
            point = true;
        } else if (!digits.empty() || ascii[end] != '0') {
            digits.push_back(ascii[end]);
            after_point += point;
        } else {
            // A leading zero after the point still counts: 0.05 keeps the digit 5 with after_point
            // 2, hence 5 * 10^-2.
            after_point += point;
        }
    }
    if (digits.empty())
        return {0, 0, 0};
    std::int64_t exponent = 0;
    if (end < ascii.size()) { // e or E, [sign], digits
        std::string_view rest = ascii.substr(end + 1);
        const bool exponent_negative = rest[0] == '-';
        if (rest[0] == '-' || rest[0] == '+')
            rest.remove_prefix(1);
        exponent = exponent_value(rest);
        if (exponent_negative)
            exponent = -exponent;
    }
    const auto last = digits.find_last_not_of('0');
    // 120.0e3 has digits 1200, last 1 and after_point 1: 3 + 2 - 1 gives 12 * 10^4.
    exponent += static_cast<std::int64_t>(digits.size() - 1 - last) - after_point;
    digits.resize(last + 1);
    exponent = std::clamp(exponent, -decimal_exponent_max, decimal_exponent_max);
    // No leading zero is left here; cpp_int would read one as the mark of an octal number.
    Decimal decimal{BigInt(digits), exponent, static_cast<std::int64_t>(digits.size())};
    if (negative)
        decimal.digits = -decimal.digits;
    return decimal;
}
