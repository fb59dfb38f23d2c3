// Text converted between encodings by the C library's iconv, a reading of
// GBK independent of the program's own.
#pragma once

#include <gtest/gtest.h>
#include <iconv.h>
#include <string>
#include <string_view>

// `text` converted from encoding `from` to `to`, e.g. "UTF-8" to "GBK", or ""
// when iconv cannot convert all of it.
inline std::string recode_or_empty(std::string_view text, const char* from, const char* to) {
    const iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string();
    std::string in(text);
    std::string out(4 * in.size(), '\0');
    char* in_next = in.data();
    std::size_t in_left = in.size();
    char* out_next = out.data();
    std::size_t out_left = out.size();
    const bool done = iconv(cd, &in_next, &in_left, &out_next, &out_left) != std::size_t(-1);
    iconv_close(cd);
    out.resize(out.size() - out_left);
    return done ? out : std::string();
}

// `text` converted as above; a failure to convert fails the test.
inline std::string recode(std::string_view text, const char* from, const char* to) {
    const std::string out = recode_or_empty(text, from, to);
    EXPECT_TRUE(text.empty() || !out.empty()) << from << " to " << to << ": " << text;
    return out;
}

inline std::string to_gbk(std::string_view utf8) {
    return recode(utf8, "UTF-8", "GBK");
}
