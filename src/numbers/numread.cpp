#include "numbers/numread.h"

#include "numbers/fullwidth.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Advances `i` past a run of digits; returns how many there were.
std::size_t skip_digits(const std::string& s, std::size_t& i) {
    const std::size_t start = i;
    while (i < s.size() && is_digit(s[i]))
        ++i;
    return i - start;
}

void skip_sign(const std::string& s, std::size_t& i) {
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
}

bool is_decimal(const std::string& s) {
    std::size_t i = 0;
    skip_sign(s, i);
    std::size_t digits = skip_digits(s, i);
    if (i < s.size() && s[i] == '.') {
        ++i;
        digits += skip_digits(s, i);
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        skip_sign(s, i);
        if (skip_digits(s, i) == 0)
            return false;
    }
    return i == s.size();
}

} // namespace

bool parse_dimension(const std::string& typed, std::int32_t& value) {
    const std::string token = ascii_twin(typed);
    std::size_t i = 0;
    skip_sign(token, i);
    const bool negative = i == 1 && token[0] == '-';
    const std::size_t first_digit = i;
    if (skip_digits(token, i) == 0 || i != token.size())
        return false;
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT32_MIN) : INT32_MAX;
    std::int64_t magnitude = 0;
    for (std::size_t k = first_digit; k < token.size() && magnitude <= limit; ++k)
        magnitude = 10 * magnitude + (token[k] - '0');
    magnitude = std::min(magnitude, limit);
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

bool parse_entry(const std::string& typed, float& value) {
    const std::string token = ascii_twin(typed);
    if (!is_decimal(token))
        return false;
    // The grammar above leaves strtod nothing to interpret but a plain
    // decimal number; the program never sets LC_NUMERIC, so the point is '.'.
    value = static_cast<float>(std::strtod(token.c_str(), nullptr));
    return true;
}
