#include "texts.h"

// Byte escapes keep the sources ASCII, so the compiler's execution character
// set cannot change a byte. The Chinese of each text is given beside it.
static constexpr std::string_view gbk[] = {
    // " *********矩阵 求逆********* "
    " *********\xBE\xD8\xD5\xF3 \xC7\xF3\xC4\xE6********* ",
    " *********Tarvimone********* ",
    " https://matinv.example.org ",
    // " 请输入矩阵维数(输入0退出)： "
    " \xC7\xEB\xCA\xE4\xC8\xEB\xBE\xD8\xD5\xF3\xCE\xAC\xCA\xFD(\xCA\xE4\xC8\xEB"
    "0\xCD\xCB\xB3\xF6)\xA3\xBA ",
    // " 输入第 "
    " \xCA\xE4\xC8\xEB\xB5\xDA ",
    // "  行:  "
    "  \xD0\xD0:  ",
    // " 第  "
    " \xB5\xDA  ",
    // " 步 "
    " \xB2\xBD ",
    " ######################## ",
    // " ##求逆结果： "
    " ##\xC7\xF3\xC4\xE6\xBD\xE1\xB9\xFB\xA3\xBA ",
};

std::string_view text(Text id) {
    return gbk[id];
}
