// The two kinds of number the user types, judged a whole token at a time and
// independent of the locale. A token may write any character of a number in
// its full-width form, as a Chinese input method types it, or as text copied
// from a web page or a worksheet writes it (U+2212 for '-', ⁄ for '/', ½ for
// the whole of 1/2; fullwidth.h): it is judged as its ASCII twin and gives
// exactly the number the twin gives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A dimension: [sign] digits, judged as a whole integer of any length. One
// outside the range of a signed 32-bit integer is clamped to its nearer end,
// which keeps its meaning: any negative one ends the program, and no positive
// one that large fits in memory.
bool parse_dimension(const std::string& token, std::int32_t& value);

// A part of an entry's text: `size` bytes from `begin`. Positions rather than
// views, so that the entry can be copied and moved.
struct TextPart {
    std::uint32_t begin;
    std::uint32_t size;
};

// An entry, read once: a decimal [sign] digits [. [digits]] [exponent] or
// [sign] . digits [exponent], the exponent e or E, [sign], digits; or a
// fraction [sign] digits / digits, the denominator not 0. Both its value in
// single precision and its exact value are taken from this one reading.
struct EntryText {
    std::string ascii;    // the token's ASCII twin, which the parts index
    bool fraction;        // numerator / denominator, not a decimal
    bool negative;        // its sign is '-'
    TextPart whole;       // the digits before the point, or the numerator's
    TextPart decimals;    // the digits after the point; empty in a fraction
    TextPart exponent;    // the exponent's digits; empty when it has none
    bool exponent_minus;  // the exponent's sign is '-'
    TextPart denominator; // a fraction's denominator; empty in a decimal
};

// How a token reads as an entry: a number, or why it is none. The fraction
// forms are told apart, as the student who types one means a number.
enum EntryStatus {
    ENTRY_NUMBER,                // a decimal or a fraction
    ENTRY_NOT_NUMBER,            // no number at all
    ENTRY_ZERO_DENOMINATOR,      // 1/0
    ENTRY_NO_DENOMINATOR,        // 1/
    ENTRY_NO_NUMERATOR,          // /3
    ENTRY_SLASHES,               // 1/2/3
    ENTRY_SIGNED_DENOMINATOR,    // 1/-3
    ENTRY_FRACTION_NOT_INTEGERS, // 1.5/2, 1/2e3
};

// Reads `token` into `entry`, which holds it when the answer is ENTRY_NUMBER
// and is unspecified otherwise.
EntryStatus parse_entry(const std::string& token, EntryText& entry);

// The characters of `part` of `entry`.
std::string_view entry_part(const EntryText& entry, TextPart part);

// The value the elimination takes: the decimal or the quotient, exactly,
// rounded to the nearest double and that to the nearest float, ties to even
// both times; beyond the float range an infinity, below it a zero, each with
// the entry's sign.
float entry_value(const EntryText& entry);
