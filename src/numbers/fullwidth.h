// The full-width forms that a Chinese input method types in place of the
// characters of a number: ０-９, ＋, －, ．, ｅ and Ｅ.
#pragma once

#include <string>
#include <string_view>

// `token` with each full-width form of a number's characters replaced by its
// ASCII twin, in the token's own encoding (UTF-8 EF BC 90 or GBK A3 B0 for
// ０, see characters.h); every other byte stays as it is. A token that holds
// other full-width characters, the full-width comma for one, stays a token
// that is not a number.
std::string ascii_twin(std::string_view token);
