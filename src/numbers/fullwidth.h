// The forms that typed or pasted text writes a number's characters in, other
// than ASCII: the full-width forms that a Chinese input method types, ０-９,
// ＋, －, ．, ｅ, Ｅ and a fraction's ／; the other minus signs that text
// copied from a web page, a PDF or a word processor brings: the minus sign
// U+2212, the small hyphen-minus U+FE63, and the hyphens and dashes U+2010 to
// U+2013; and the fraction slash U+2044 and the division slash U+2215.
#pragma once

#include <string>
#include <string_view>

// `token` with each of these forms replaced by its ASCII twin, in the token's
// own encoding (UTF-8 EF BC 90 or GBK A3 B0 for ０, see characters.h; U+2212,
// U+2011, U+2012 and U+2044 are UTF-8 only, U+FE63 also GBK's A9 81, U+2010
// A9 5C, U+2013 A8 43 and U+2215 A8 4D); every other byte stays as it is, so a
// sign anywhere but where a sign stands still makes a token that is not a
// number. A token that holds other full-width characters, the full-width
// comma for one, stays a token that is not a number.
std::string ascii_twin(std::string_view token);
