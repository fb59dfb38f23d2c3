// Which bytes carry the Chinese of the fixed texts. GBK is the program's own
// encoding and goes into every pipe and file unchanged; a terminal that decodes
// UTF-8 would show GBK as mojibake, so it gets the same characters in UTF-8.
#pragma once

#include <string_view>

enum Encoding {
    ENCODING_GBK,  // code page 936, the bytes every transcript holds
    ENCODING_UTF8, // only for a terminal under a UTF-8 locale
};

// UTF-8 when the stream is a terminal and `codeset`, the character set of the
// user's locale, names UTF-8; GBK in every other case, so that output which
// is kept or passed on never changes by a byte.
Encoding choose_encoding(bool to_terminal, std::string_view codeset);
