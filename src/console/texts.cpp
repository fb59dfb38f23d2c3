#include "texts.h"

#include <iterator>

namespace {

struct TextBytes {
    std::string_view gbk;
    std::string_view utf8;
};

// Byte escapes keep the sources ASCII, so the compiler's execution character
// set cannot change a byte. The characters of each text are given above it;
// a text without Chinese is the same in both encodings.
constexpr TextBytes table[] = {
    // " *********矩阵 求逆********* "
    {" *********\xBE\xD8\xD5\xF3 \xC7\xF3\xC4\xE6********* ",
     " *********\xE7\x9F\xA9\xE9\x98\xB5 \xE6\xB1\x82\xE9\x80\x86********* "},
    {" *********Tarvimone********* ", " *********Tarvimone********* "},
    {" https://matinv.example.org ", " https://matinv.example.org "},
    // " 请输入矩阵维数(输入0退出)： "
    {" \xC7\xEB\xCA\xE4\xC8\xEB\xBE\xD8\xD5\xF3\xCE\xAC\xCA\xFD(\xCA\xE4\xC8\xEB"
     "0\xCD\xCB\xB3\xF6)\xA3\xBA ",
     " \xE8\xAF\xB7\xE8\xBE\x93\xE5\x85\xA5\xE7\x9F\xA9\xE9\x98\xB5\xE7\xBB\xB4\xE6\x95\xB0"
     "(\xE8\xBE\x93\xE5\x85\xA5"
     "0\xE9\x80\x80\xE5\x87\xBA)\xEF\xBC\x9A "},
    // " 输入第 "
    {" \xCA\xE4\xC8\xEB\xB5\xDA ", " \xE8\xBE\x93\xE5\x85\xA5\xE7\xAC\xAC "},
    // "  行:  "
    {"  \xD0\xD0:  ", "  \xE8\xA1\x8C:  "},
    // " 第  "
    {" \xB5\xDA  ", " \xE7\xAC\xAC  "},
    // " 步 "
    {" \xB2\xBD ", " \xE6\xAD\xA5 "},
    {" ######################## ", " ######################## "},
    // " ##求逆结果： "
    {" ##\xC7\xF3\xC4\xE6\xBD\xE1\xB9\xFB\xA3\xBA ",
     " ##\xE6\xB1\x82\xE9\x80\x86\xE7\xBB\x93\xE6\x9E\x9C\xEF\xBC\x9A "},
};
static_assert(std::size(table) == TEXT_COUNT, "one table row for each text");

Encoding in_use = ENCODING_GBK;

} // namespace

void use_encoding(Encoding encoding) {
    in_use = encoding;
}

std::string_view text(Text id) {
    return text_in(id, in_use);
}

std::string_view text_in(Text id, Encoding encoding) {
    const TextBytes& bytes = table[id];
    return encoding == ENCODING_UTF8 ? bytes.utf8 : bytes.gbk;
}
