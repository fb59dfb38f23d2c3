// The program's fixed texts, GBK bytes (code page 936) written exactly as they
// stand; every text begins and ends with a blank.
#pragma once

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
};

std::string_view text(Text id);
