// The console dialogue: banner, dimension, rows, the three stages of the
// inversion, the result block; over and over until a dimension of 0 or less.
#include "console/input.h"
#include "console/numread.h"
#include "console/output.h"
#include "console/platform.h"
#include "console/texts.h"
#include "engine/engine.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string token; // the last token read

void write_line(Text id) {
    out_text(text(id));
    out_line_end();
}

void print_banner() {
    write_line(TEXT_BANNER_TITLE);
    write_line(TEXT_BANNER_AUTHOR);
    write_line(TEXT_BANNER_HOME);
    out_line_end();
}

// Ends the program on input it cannot use.
[[noreturn]] void stop_on_bad_input() {
    std::fputs("matinv: not a number\n", stderr);
    std::exit(1);
}

// Reads the dimension into nSize; false at the end of input.
bool read_dimension() {
    if (!in_token(token))
        return false;
    if (!parse_dimension(token, nSize))
        stop_on_bad_input();
    return true;
}

// Reads row i of the entered matrix and appends it, with row i of the
// identity on its right, to the working matrix.
void read_row(std::int32_t i) {
    line.clear();
    out_text(text(TEXT_ROW_OPEN));
    out_int(i + 1);
    out_text(text(TEXT_ROW_CLOSE));
    out_line_end();
    for (std::int32_t j = 0; j < nSize; ++j) {
        float value;
        if (!in_token(token) || !parse_entry(token, value))
            stop_on_bad_input();
        line.push_back(value);
    }
    for (std::int32_t j = 0; j < nSize; ++j)
        line.push_back(j == i ? 1.0f : 0.0f);
    matrix.push_back(line);
}

} // namespace

// Writes the right half of the working matrix, the inverse after makeunit.
void outprint(Matrix& m) {
    for (std::int32_t i = 0; i < nSize; ++i) {
        for (std::int32_t j = nSize; j < 2 * nSize; ++j) {
            out_number(m[i][j]);
            out_text("   ");
        }
        out_line_end();
    }
}

int main() {
    // Chosen once: a UTF-8 terminal would show the GBK texts as mojibake,
    // while everything kept or passed on gets the GBK bytes unchanged.
    use_encoding(choose_encoding(platform_stdout_is_terminal(), platform_locale_codeset()));
    for (;;) {
        step = 0;
        matrix.clear();
        line.clear();
        print_banner();
        out_text(text(TEXT_ASK_DIMENSION));
        if (!read_dimension()) {
            out_line_end();
            return 0;
        }
        if (nSize <= 0)
            return 0;
        for (std::int32_t i = 0; i < nSize; ++i)
            read_row(i);
        out_line_end();
        work1(matrix);
        work2(matrix);
        makeunit(matrix);
        out_line_end();
        write_line(TEXT_RESULT_RULE);
        write_line(TEXT_RESULT_TITLE);
        outprint(matrix);
        write_line(TEXT_RESULT_RULE);
    }
}
