// Which bytes carry the Chinese of the fixed texts. GBK is the program's own
// encoding and goes into every pipe and file unchanged; a terminal that decodes
// UTF-8 would show GBK as mojibake, so it gets the same characters in UTF-8.
#pragma once

#include <optional>
#include <string_view>

enum Encoding {
    ENCODING_GBK,  // code page 936, the bytes every transcript holds
    ENCODING_UTF8, // only for a terminal: under a UTF-8 locale, or none
};

// The locale the person named for `category` ("LC_CTYPE" for the character
// set, "LC_MESSAGES" for the language): the value of the first of LC_ALL,
// `category` and LANG that is set and not empty, as the C library takes
// them; empty when none is.
std::string_view named_locale(const char* category);

// GBK for a stream that is not a terminal, so that output which is kept or
// passed on never changes by a byte. A terminal gets UTF-8 when no locale is
// named or the one named is "C" or "POSIX": that names no character set of
// the terminal's, and terminals decode UTF-8 today (a fresh container, or a
// login over SSH that passes no LANG, lands there). Under any other locale a
// terminal gets UTF-8 when the locale's character set is UTF-8, GBK when it
// is not. `installed_codeset` is the character set the C library gives for
// the locale named `locale` ("UTF-8", "GBK"), or nullopt when that locale
// cannot be set, as when it is not installed: then the name decides, by the
// part after its dot and before any '@' ("en_US.UTF-8", "zh_CN.utf8@euro").
// The person named a UTF-8 locale, so their terminal decodes UTF-8 whether
// or not this machine has that locale's data.
Encoding choose_encoding(bool to_terminal, std::string_view locale,
                         std::optional<std::string_view> installed_codeset);
