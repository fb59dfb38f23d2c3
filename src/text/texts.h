// The program's fixed texts: the dialogue's on standard output, the messages
// on standard error. Each is held once by meaning, with its GBK bytes (code
// page 936) and its UTF-8 bytes side by side; every text begins and ends with
// a blank, except the two usages, whose lines begin with one, the sign
// before a rounded value, and the end of a sentence that follows a number.
// Each row of the table carries its id, and the compiler checks that they
// come in order.
#pragma once

#include "text/encoding.h"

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
    // The exact part (--exact), after the result block
    TEXT_EXACT_TITLE,           // its title line
    TEXT_EXACT_DETERMINANT,     // before the determinant
    TEXT_EXACT_INVERSE,         // the line before the inverse's rows
    TEXT_EXACT_ERROR,           // before the largest relative error of the result block
    TEXT_EXACT_SINGULAR,        // the matrix has no inverse
    TEXT_EXACT_DIMENSION_OPEN,  // not computed: before the largest dimension it is made for
    TEXT_EXACT_DIMENSION_CLOSE, // ... after it; begins with the full-width comma
    TEXT_EXACT_TOO_LONG,        // not computed: its numbers could pass the size bound
    TEXT_APPROXIMATELY,         // before a value that is rounded; no blanks
    // The fraction part (--fractions), after the result block and the exact part
    TEXT_FRACTIONS_TITLE,           // its title line
    TEXT_FRACTIONS_TIMES,           // a row multiplied, between the row and its factor; no blanks
    TEXT_FRACTIONS_COLUMN_OPEN,     // singular: before the column without a pivot
    TEXT_FRACTIONS_NO_PIVOT,        // ... after it
    TEXT_FRACTIONS_DIMENSION_CLOSE, // not computed: after the largest dimension it is made for
    TEXT_FRACTIONS_TOO_LONG,        // not computed: its numbers could pass the size bound
    TEXT_HELP,                      // the usage in Chinese, lines parted by '\n'
    TEXT_HELP_ENGLISH, // the usage in English, for a person whose language is not Chinese
    // Messages on standard error
    TEXT_NOT_DIMENSION, // the token read as the dimension is not an integer
    TEXT_ENTRY_ROW,     // names an entry: before its row number
    TEXT_ENTRY_COLUMN,  // names an entry: between its row and column numbers
    TEXT_NOT_ENTRY,     // after naming the entry that is not a number
    // ... or that is a fraction written wrongly:
    TEXT_FRACTION_ZERO_DENOMINATOR,   // 1/0
    TEXT_FRACTION_NO_DENOMINATOR,     // 1/
    TEXT_FRACTION_NO_NUMERATOR,       // /3
    TEXT_FRACTION_SLASHES,            // 1/2/3
    TEXT_FRACTION_SIGNED_DENOMINATOR, // 1/-3
    TEXT_FRACTION_NOT_INTEGERS,       // 1.5/2
    TEXT_TOO_LONG,             // the token read as the dimension is too long: before the bound
    TEXT_ENTRY_LONG,           // after naming the entry whose token is too long: before the bound
    TEXT_LONG_CLOSE,           // after the bound, in bytes, of a token too long
    TEXT_ENDED_OPEN,           // the input ended inside a matrix: before the row number
    TEXT_ENDED_CLOSE,          // ... after it
    TEXT_TOO_LARGE,            // the dimension does not fit; the largest that does follows
    TEXT_OUT_OF_MEMORY,        // memory ran out while the matrix was read or worked
    TEXT_WRITE_FAILED,         // standard output cannot be written
    TEXT_READ_FAILED,          // standard input cannot be read
    TEXT_BAD_ARGUMENT,         // an argument the program does not know follows
    TEXT_SEE_HELP,             // after it: where the usage is told
    TEXT_BAD_ARGUMENT_ENGLISH, // TEXT_BAD_ARGUMENT for a person whose language is not Chinese
    TEXT_SEE_HELP_ENGLISH,     // TEXT_SEE_HELP for a person whose language is not Chinese
    TEXT_COUNT,                // not a text: the number of texts
};

// The bytes of text `id` in `encoding`. Which encoding each stream takes is
// chosen once, at start-up, and kept by its writer (see streams/output.h).
std::string_view text_in(Text id, Encoding encoding);
