// The program's fixed texts, each held once by meaning with its GBK bytes
// (code page 936) and its UTF-8 bytes side by side; every text begins and ends
// with a blank. Which of the two text() gives is chosen once, at start-up.
#pragma once

#include "encoding.h"

#include <string_view>

enum Text {
    TEXT_BANNER_TITLE,  // first banner line: the program's title
    TEXT_BANNER_AUTHOR, // second banner line
    TEXT_BANNER_HOME,   // third banner line: the home page
    TEXT_ASK_DIMENSION, // prompt for the dimension; 0 or less ends the program
    TEXT_ROW_OPEN,      // row prompt, before the row number
    TEXT_ROW_CLOSE,     // row prompt, after the row number
    TEXT_STEP_OPEN,     // step listing header, before the step number
    TEXT_STEP_CLOSE,    // step listing header, after the step number
    TEXT_RESULT_RULE,   // opening and closing line of the result block
    TEXT_RESULT_TITLE,  // title line of the result block
    TEXT_COUNT,         // not a text: the number of texts
};

// Makes text() give the bytes of `encoding` from now on; until the first call
// it gives GBK.
void use_encoding(Encoding encoding);

// The bytes of text `id` in the encoding in use.
std::string_view text(Text id);

// The bytes of text `id` in `encoding`, whichever is in use.
std::string_view text_in(Text id, Encoding encoding);
