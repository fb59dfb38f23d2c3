// The forms that typed or pasted text writes a number's characters in, other
// than ASCII: the full-width forms that a Chinese input method types, ０-９,
// ＋, －, ．, ｅ, Ｅ and a fraction's ／; the other minus signs that text
// copied from a web page, a PDF or a word processor brings: the minus sign
// U+2212, the small hyphen-minus U+FE63, and the hyphens and dashes U+2010 to
// U+2013; the fraction slash U+2044 and the division slash U+2215; and the
// vulgar fractions of a worksheet, ½, ¼, ¾ and U+2150-215E (⅐ to ⅞).
#pragma once

#include <string>
#include <string_view>

// `token` with each of these forms replaced by its ASCII twin, in the token's
// own encoding (UTF-8 EF BC 90 or GBK A3 B0 for ０, see characters.h; U+2212,
// U+2011, U+2012 and U+2044 are UTF-8 only, U+FE63 also GBK's A9 81, U+2010
// A9 5C, U+2013 A8 43 and U+2215 A8 4D); every other byte stays as it is, so a
// sign anywhere but where a sign stands still makes a token that is not a
// number. A vulgar fraction (UTF-8 only: GBK has none) is replaced by its
// text, ½ by 1/2, only when it is the whole token after an optional sign:
// within other characters (1½, ½3) it stays, and the token is no number,
// since 1½ would read as 11/2 and a mixed number is no form an entry takes.
// A token that holds other full-width characters, the full-width comma for
// one, stays a token that is not a number.
std::string ascii_twin(std::string_view token);
