#include "numbers/numread.h"

#include "numbers/fullwidth.h"
#include "numbers/nearest_double.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Advances `i` past a run of digits; returns how many there were.
std::size_t skip_digits(std::string_view s, std::size_t& i) {
    const std::size_t start = i;
    while (i < s.size() && is_digit(s[i]))
        ++i;
    return i - start;
}

// Advances `i` past a sign; returns whether it was '-'.
bool skip_sign(std::string_view s, std::size_t& i) {
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        return s[i++] == '-';
    return false;
}

TextPart part_between(std::size_t begin, std::size_t end) {
    return {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end - begin)};
}

// A decimal read from the part of a text from `offset` on, its positions
// counted in the whole text.
struct DecimalParts {
    bool negative;
    bool point; // a point is written, even one with no digits after it
    TextPart whole;
    TextPart decimals;
    TextPart exponent;
    bool exponent_minus;
};

// Whether `s` is a decimal: [sign] digits [. [digits]] [exponent] or
// [sign] . digits [exponent]; its parts into `parts`, `offset` added.
bool read_decimal(std::string_view s, std::size_t offset, DecimalParts& parts) {
    std::size_t i = 0;
    parts.negative = skip_sign(s, i);
    const std::size_t whole_begin = i;
    std::size_t digits = skip_digits(s, i);
    parts.whole = part_between(offset + whole_begin, offset + i);
    parts.point = i < s.size() && s[i] == '.';
    parts.decimals = part_between(offset + i, offset + i);
    if (parts.point) {
        const std::size_t decimals_begin = ++i;
        digits += skip_digits(s, i);
        parts.decimals = part_between(offset + decimals_begin, offset + i);
    }
    if (digits == 0)
        return false;
    parts.exponent = part_between(offset + i, offset + i);
    parts.exponent_minus = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        parts.exponent_minus = skip_sign(s, i);
        const std::size_t exponent_begin = i;
        if (skip_digits(s, i) == 0)
            return false;
        parts.exponent = part_between(offset + exponent_begin, offset + i);
    }
    return i == s.size();
}

bool is_integer(const DecimalParts& parts) {
    return !parts.point && parts.exponent.size == 0 && parts.whole.size > 0;
}

// Whether `s` is a sign alone, or nothing.
bool is_bare_sign(std::string_view s) {
    return s.empty() || s == "+" || s == "-";
}

// Judges `entry.ascii`, which holds one '/' or more at `slash` on: a fraction,
// or which of its forms it takes without being one.
EntryStatus read_fraction(EntryText& entry, std::size_t slash) {
    const std::string_view s = entry.ascii;
    if (s.find('/', slash + 1) != std::string_view::npos)
        return ENTRY_SLASHES;
    const std::string_view numerator = s.substr(0, slash);
    std::string_view denominator = s.substr(slash + 1);
    DecimalParts top{};
    DecimalParts bottom{};
    const bool top_number = read_decimal(numerator, 0, top);
    if (denominator.empty())
        return top_number ? ENTRY_NO_DENOMINATOR : ENTRY_NOT_NUMBER;
    const bool signed_bottom = denominator[0] == '+' || denominator[0] == '-';
    const bool bottom_number =
        read_decimal(denominator.substr(signed_bottom), slash + 1 + signed_bottom, bottom);
    if (!bottom_number)
        return ENTRY_NOT_NUMBER;
    if (!top_number)
        return is_bare_sign(numerator) ? ENTRY_NO_NUMERATOR : ENTRY_NOT_NUMBER;
    if (signed_bottom)
        return ENTRY_SIGNED_DENOMINATOR;
    if (!is_integer(top) || !is_integer(bottom))
        return ENTRY_FRACTION_NOT_INTEGERS;
    denominator = s.substr(bottom.whole.begin, bottom.whole.size);
    if (denominator.find_first_not_of('0') == std::string_view::npos)
        return ENTRY_ZERO_DENOMINATOR;
    entry.fraction = true;
    entry.negative = top.negative;
    entry.whole = top.whole;
    entry.decimals = part_between(slash, slash);
    entry.exponent = part_between(slash, slash);
    entry.exponent_minus = false;
    entry.denominator = bottom.whole;
    return ENTRY_NUMBER;
}

} // namespace

bool parse_dimension(const std::string& typed, std::int32_t& value) {
    const std::string token = ascii_twin(typed);
    std::size_t i = 0;
    const bool negative = skip_sign(token, i);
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

EntryStatus parse_entry(const std::string& typed, EntryText& entry) {
    entry.ascii = ascii_twin(typed);
    const std::size_t slash = entry.ascii.find('/');
    if (slash != std::string::npos)
        return read_fraction(entry, slash);
    DecimalParts parts;
    if (!read_decimal(entry.ascii, 0, parts))
        return ENTRY_NOT_NUMBER;
    entry.fraction = false;
    entry.negative = parts.negative;
    entry.whole = parts.whole;
    entry.decimals = parts.decimals;
    entry.exponent = parts.exponent;
    entry.exponent_minus = parts.exponent_minus;
    entry.denominator = part_between(entry.ascii.size(), entry.ascii.size());
    return ENTRY_NUMBER;
}

std::string_view entry_part(const EntryText& entry, TextPart part) {
    return std::string_view(entry.ascii).substr(part.begin, part.size);
}

float entry_value(const EntryText& entry) {
    if (entry.fraction) {
        const double magnitude =
            nearest_double(entry_part(entry, entry.whole), entry_part(entry, entry.denominator));
        return static_cast<float>(entry.negative ? -magnitude : magnitude);
    }
    // A decimal is the whole text: the grammar leaves strtod nothing to
    // interpret but a plain decimal number, and the program never sets
    // LC_NUMERIC, so the point is '.'.
    return static_cast<float>(std::strtod(entry.ascii.c_str(), nullptr));
}
