// libFuzzer target over the token reader and the number conversion. The
// fuzzer's bytes are standard input, through the platform seam over memory;
// every token is judged both as a dimension and as an entry and checked
// against plain references.
#include "console/input.h"
#include "console/numread.h"
#include "console/platform/memory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

namespace {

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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Reads of at most 7 bytes, so that tokens straddle them.
    memory_platform_load({std::string_view(reinterpret_cast<const char*>(data), size), false, 7,
                          false, SIZE_MAX, WRITE_FAILED, UINT64_MAX});
    in_discard_typed_ahead();
    std::string token;
    TokenStatus status;
    while ((status = in_token(token)) != TOKEN_END) {
        if (status == TOKEN_TOO_LONG) {
            if (token.size() != token_max)
                std::abort();
            // What a terminal does after a message: the rest goes.
            in_discard_typed_ahead();
            continue;
        }
        if (token.empty() || token.size() > token_max)
            std::abort();
        check(token);
    }
    return 0;
}
