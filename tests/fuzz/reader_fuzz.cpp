// libFuzzer target over the token reader and the number conversion. The
// fuzzer's bytes stand in for standard input; every token is judged both as
// a dimension and as an entry and checked against plain references.
#include "console/input.h"
#include "console/numread.h"
#include "console/platform.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

namespace {

const std::uint8_t* input;
std::size_t input_left;

bool matches(const std::string& token, const std::regex& grammar) {
    return std::regex_match(token, grammar);
}

void check(const std::string& token) {
    static const std::regex dimension_grammar("[+-]?[0-9]+");
    static const std::regex entry_grammar("[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?");
    errno = 0;
    const long long whole = std::strtoll(token.c_str(), nullptr, 10);
    const bool in_range = errno == 0 && whole >= INT32_MIN && whole <= INT32_MAX;
    std::int32_t n;
    const bool is_dimension = parse_dimension(token, n);
    if (is_dimension != (matches(token, dimension_grammar) && in_range))
        std::abort();
    if (is_dimension && n != whole)
        std::abort();
    float value;
    const bool is_entry = parse_entry(token, value);
    if (is_entry != matches(token, entry_grammar))
        std::abort();
    if (is_entry) {
        const float expected = static_cast<float>(std::strtod(token.c_str(), nullptr));
        if (std::memcmp(&expected, &value, sizeof value) != 0)
            std::abort();
    }
}

} // namespace

// The reader's view of the platform: standard input is the fuzzer's data.
std::size_t platform_read(char* bytes, std::size_t size) {
    const std::size_t n = std::min(size, input_left);
    std::memcpy(bytes, input, n);
    input += n;
    input_left -= n;
    return n;
}

// The reader flushes output before it reads; there is none here.
void out_flush() {}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    input = data;
    input_left = size;
    std::string token;
    while (in_token(token)) {
        check(token);
        // A token that starts with '#' makes the reader drop the rest of its
        // line, as after a typo at the terminal.
        if (token[0] == '#')
            in_discard_line();
    }
    return 0;
}
