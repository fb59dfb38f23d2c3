// The full-width forms that a Chinese input method types in place of the
// characters of a number: ０-９, ＋, －, ．, ｅ, Ｅ and a fraction's ／; and
// the other minus signs that text copied from a web page, a PDF or a word
// processor brings: the minus sign U+2212, the small hyphen-minus U+FE63,
// and the hyphens and dashes U+2010 to U+2013.
#pragma once

#include <string>
#include <string_view>

// `token` with each of these forms replaced by its ASCII twin, in the token's
// own encoding (UTF-8 EF BC 90 or GBK A3 B0 for ０, see characters.h; U+2212,
// U+2011 and U+2012 are UTF-8 only, U+FE63 also GBK's A9 81, U+2010 A9 5C and
// U+2013 A8 43); every other byte stays as it is, so a sign anywhere but
// where a sign stands still makes a token that is not a number. A
// token that holds other full-width characters, the full-width comma for one,
// stays a token that is not a number.
std::string ascii_twin(std::string_view token);
