// The two kinds of number the user types, judged a whole token at a time and
// independent of the locale. A token may write any character of a number in
// its full-width form, as a Chinese input method types it (fullwidth.h): it
// is judged as its ASCII twin and gives exactly the number the twin gives.
#pragma once

#include <cstdint>
#include <string>

// A dimension: [sign] digits, judged as a whole integer of any length. One
// outside the range of a signed 32-bit integer is clamped to its nearer end,
// which keeps its meaning: any negative one ends the program, and no positive
// one that large fits in memory.
bool parse_dimension(const std::string& token, std::int32_t& value);

// An entry: [sign] digits [. [digits]] [exponent] or [sign] . digits
// [exponent], where the exponent is e or E, [sign], digits. The text is
// rounded to the nearest double and that to the nearest float, so values
// beyond the float range become infinities.
bool parse_entry(const std::string& token, float& value);
