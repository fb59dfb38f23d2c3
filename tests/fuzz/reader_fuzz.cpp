// libFuzzer target over the token reader and the number conversion. The
// fuzzer's bytes stand in for standard input; every token is judged both as
// a dimension and as an entry and checked against plain references.
#include "console/input.h"
#include "console/numread.h"
#include "console/platform.h"

#include <algorithm>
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
    // strtoll saturates at its own range, which is past the int32 one.
    const long long whole = std::strtoll(token.c_str(), nullptr, 10);
    const long long clamped = std::clamp<long long>(whole, INT32_MIN, INT32_MAX);
    std::int32_t n;
    const bool is_dimension = parse_dimension(token, n);
    if (is_dimension != matches(token, dimension_grammar))
        std::abort();
    if (is_dimension && n != clamped)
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
ReadStatus platform_read(char* bytes, std::size_t size, std::size_t& count) {
    count = std::min(size, input_left);
    std::memcpy(bytes, input, count);
    input += count;
    input_left -= count;
    return count > 0 ? READ_DONE : READ_END;
}

void platform_discard_input() {}

// The reader flushes output before it reads; there is none here.
void out_flush() {}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    input = data;
    input_left = size;
    in_discard_typed_ahead();
    std::string token;
    TokenStatus status;
    while ((status = in_token(token)) != TOKEN_END) {
        if (status == TOKEN_TOO_LONG) {
            if (token.size() != token_max)
                std::abort();
            in_discard_typed_ahead();
            continue;
        }
        check(token);
    }
    return 0;
}
