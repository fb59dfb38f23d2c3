#include "numread.h"

#include "fullwidth.h"

#include <charconv>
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

bool parse_dimension(const std::string& token, std::int32_t& value) {
    const std::string ascii = ascii_twin(token);
    // from_chars takes no plus sign.
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && first != last;
}

bool parse_entry(const std::string& token, float& value) {
    const std::string ascii = ascii_twin(token);
    if (!is_decimal(ascii))
        return false;
    // The grammar above leaves strtod nothing to interpret but a plain
    // decimal number; the program never sets LC_NUMERIC, so the point is '.'.
    value = static_cast<float>(std::strtod(ascii.c_str(), nullptr));
    return true;
}
