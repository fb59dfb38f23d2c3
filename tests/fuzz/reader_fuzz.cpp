// libFuzzer target over the token reader and the number conversion. The
// fuzzer's bytes are standard input, through the platform seam over memory;
// every token is judged both as a dimension and as an entry (a decimal or a
// fraction) and checked against plain references applied to its ASCII twin.
#include "numbers/fullwidth.h"
#include "numbers/numread.h"
#include "platform/memory.h"
#include "streams/input.h"
#include "text/characters.h"
#include "text/shown.h"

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

void check(const std::string& typed) {
    const std::string token = ascii_twin(typed);
    static const std::regex dimension_grammar("[+-]?[0-9]+");
    static const std::regex entry_grammar("[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?");
    // strtoll saturates at its own range, which is past the int32 one.
    const long long whole = std::strtoll(token.c_str(), nullptr, 10);
    const long long clamped = std::clamp<long long>(whole, INT32_MIN, INT32_MAX);
    std::int32_t n;
    const bool is_dimension = parse_dimension(typed, n);
    if (is_dimension != matches(token, dimension_grammar))
        std::abort();
    if (is_dimension && n != clamped)
        std::abort();
    static const std::regex fraction_grammar("[+-]?[0-9]+/0*[1-9][0-9]*");
    EntryText entry;
    const EntryStatus status = parse_entry(typed, entry);
    const bool is_fraction = matches(token, fraction_grammar);
    if ((status == ENTRY_NUMBER) != (matches(token, entry_grammar) || is_fraction))
        std::abort();
    if (status != ENTRY_NUMBER)
        return;
    const float value = entry_value(entry);
    if (!is_fraction) {
        const float expected = static_cast<float>(std::strtod(token.c_str(), nullptr));
        if (std::memcmp(&expected, &value, sizeof value) != 0)
            std::abort();
        return;
    }
    // Terms of at most 15 digits are doubles exactly, and the division of
    // two doubles is the quotient rounded once.
    const std::size_t slash = token.find('/');
    const std::size_t sign = token[0] == '+' || token[0] == '-';
    if (slash - sign <= 15 && token.size() - slash - 1 <= 15) {
        const double quotient =
            std::strtod(token.c_str(), nullptr) / std::strtod(token.c_str() + slash + 1, nullptr);
        const auto expected = static_cast<float>(quotient);
        if (std::memcmp(&expected, &value, sizeof value) != 0)
            std::abort();
    }
}

// The token that a UTF-8 token shown on a UTF-8 stream was: each code
// <U+XXXX> turned back into its character, and the rest as it is.
std::string unshown_utf8(const std::string& shown) {
    std::string token;
    for (std::size_t i = 0; i < shown.size();) {
        char* end = nullptr;
        const bool code = shown.compare(i, 3, "<U+") == 0;
        const unsigned long value = code ? std::strtoul(shown.c_str() + i + 3, &end, 16) : 0;
        if (code && end != nullptr && *end == '>') {
            char character[character_max];
            token.append(character, utf8_encode(static_cast<char32_t>(value), character));
            i = static_cast<std::size_t>(end + 1 - shown.c_str());
        } else {
            token.push_back(shown[i++]);
        }
    }
    return token;
}

// A shown token holds nothing that a terminal would act on: on a GBK stream
// printable ASCII and pairs in A1-FE only, on a UTF-8 stream valid UTF-8
// without controls or bidirectional overrides. It shows all that is there: a
// short UTF-8 token on a UTF-8 stream comes back from its codes whole.
void check_shown(const std::string& token) {
    const std::string gbk = shown_token(token, ENCODING_GBK);
    for (std::size_t i = 0; i < gbk.size(); ++i) {
        const auto c = static_cast<unsigned char>(gbk[i]);
        const bool pair = c >= 0xA1 && c <= 0xFE && i + 1 < gbk.size() &&
                          static_cast<unsigned char>(gbk[i + 1]) >= 0xA1 &&
                          static_cast<unsigned char>(gbk[i + 1]) <= 0xFE;
        if (pair)
            ++i;
        else if (c <= ' ' || c >= 0x7F)
            std::abort();
    }
    const std::string utf8 = shown_token(token, ENCODING_UTF8);
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = utf8_length(std::string_view(utf8).substr(i));
        if (length == 0)
            std::abort();
        const char32_t code = utf8_decode(std::string_view(utf8).substr(i, length));
        if (code <= ' ' || (code >= 0x7F && code < 0xA0) || (code >= 0x202A && code <= 0x202E) ||
            (code >= 0x2066 && code <= 0x2069))
            std::abort();
        i += length;
    }
    // A '<' typed in the token could pass for the start of a code.
    if (token_encoding(token) == ENCODING_UTF8 && token.size() <= shown_token_max &&
        token.find('<') == std::string::npos && unshown_utf8(utf8) != token)
        std::abort();
}

// The one reader of the process, as main has one, reset for each input.
Reader reader;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Reads of at most 7 bytes, so that tokens straddle them.
    memory_platform_load(
        {.input = std::string_view(reinterpret_cast<const char*>(data), size), .read_most = 7});
    in_reset(reader);
    std::string token;
    TokenStatus status;
    while ((status = in_token(reader, token)) != TOKEN_END) {
        // Characters are kept whole: a token cut short holds the most of
        // them that fit.
        if (status == TOKEN_TOO_LONG) {
            if (token.size() > token_max || token.size() + character_max <= token_max)
                std::abort();
            // What a terminal does after a message: the rest goes.
            in_discard_typed_ahead(reader);
            continue;
        }
        if (token.empty() || token.size() > token_max ||
            token.find_first_of(" \t\n\v\f\r") != std::string::npos)
            std::abort();
        check(token);
        check_shown(token);
    }
    return 0;
}
