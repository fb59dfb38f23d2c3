// The console dialogue: banner, dimension, rows, the three stages of the
// inversion, the result block; over and over until a dimension of 0 or less.
//
// Input that cannot be used never reaches the arithmetic. At a terminal the
// person is told and asked again, losing at most the row being typed; from a
// file or a pipe the program stops with status 1, so that a script never gets
// the inverse of a matrix other than the one it meant.
#include "console/input.h"
#include "console/numread.h"
#include "console/options.h"
#include "console/output.h"
#include "console/platform.h"
#include "console/report.h"
#include "console/texts.h"
#include "engine/engine.h"

#include <cstdlib>
#include <new>
#include <string>

namespace {

bool interactive;     // standard input is a terminal
std::int32_t largest; // the largest dimension this machine can hold
std::string token;    // the last token read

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

// Unusable input at a terminal: everything typed ahead goes before the
// message is written, so that what the person types once they have read it
// is kept, and the caller asks again. Otherwise the program ends after the
// message.
void drop_typed_ahead() {
    if (interactive)
        in_discard_typed_ahead();
}

void end_unless_interactive() {
    if (!interactive)
        std::exit(1);
}

// The largest dimension below `n` whose state can be reserved now.
std::int32_t largest_reservable(std::int32_t n) {
    std::int32_t low = 0;
    std::int32_t high = n - 1;
    while (low < high) {
        const std::int32_t middle = low + (high - low + 1) / 2;
        if (reserve_state(middle))
            low = middle;
        else
            high = middle - 1;
    }
    reserve_state(0);
    return low;
}

// Asks for the dimension until one is usable, stores it in nSize and
// reserves the state it needs; false at the end of input.
bool read_dimension() {
    for (;;) {
        out_text(text(TEXT_ASK_DIMENSION));
        const TokenStatus status = in_token(token);
        if (status == TOKEN_END)
            return false;
        if (status == TOKEN_READ_FAILED)
            fail_read();
        std::int32_t n;
        if (status == TOKEN_TOO_LONG || !parse_dimension(token, n)) {
            drop_typed_ahead();
            report_bad_dimension(token);
        } else if (n <= 0) {
            nSize = n;
            return true;
        } else if (n > largest || !reserve_state(n)) {
            // The machine's figures may promise more than the process gets.
            if (n <= largest)
                largest = largest_reservable(n);
            drop_typed_ahead();
            report_too_large(largest);
        } else {
            nSize = n;
            return true;
        }
        end_unless_interactive();
    }
}

void write_row_prompt(std::int32_t i) {
    out_text(text(TEXT_ROW_OPEN));
    out_int(i + 1);
    out_text(text(TEXT_ROW_CLOSE));
    out_line_end();
}

// Reads the n entries of row i into the row buffer; false when one of them is
// not a number.
bool read_entries(std::int32_t i) {
    line.clear();
    for (std::int32_t j = 0; j < nSize; ++j) {
        const TokenStatus status = in_token(token);
        if (status == TOKEN_END)
            fail_input_ended(i + 1);
        if (status == TOKEN_READ_FAILED)
            fail_read();
        float value;
        if (status == TOKEN_TOO_LONG || !parse_entry(token, value)) {
            drop_typed_ahead();
            report_bad_entry(i + 1, j + 1, token);
            return false;
        }
        line.push_back(value);
    }
    return true;
}

// Reads row i of the entered matrix and stores it, with row i of the
// identity on its right, as row i of the working matrix, whose room
// read_dimension has reserved.
void read_row(std::int32_t i) {
    write_row_prompt(i);
    while (!read_entries(i)) {
        end_unless_interactive();
        write_row_prompt(i);
    }
    for (std::int32_t j = 0; j < nSize; ++j)
        line.push_back(j == i ? 1.0f : 0.0f);
    matrix[i] = line;
}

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

// One cycle of the dialogue; false when the dimension ends the program.
bool run_cycle() {
    step = 0;
    matrix.clear();
    line.clear();
    print_banner();
    if (!read_dimension()) {
        out_line_end(); // the shell's prompt starts on a fresh line
        return false;
    }
    if (nSize <= 0)
        return false;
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
    return true;
}

// Chooses once, for each of standard output and standard error, the encoding
// of its texts: a UTF-8 terminal would show GBK as mojibake, while whatever
// is kept in a file or passed on through a pipe gets the GBK bytes unchanged.
void choose_encodings() {
    const StreamEncodings encodings = platform_stream_encodings();
    use_encodings(encodings.output, encodings.error);
}

} // namespace

int main(int argc, char* argv[]) {
    platform_start();
    choose_encodings();
    switch (answer_arguments(argc, argv)) {
    case ARGUMENTS_NONE:
        break;
    case ARGUMENTS_ANSWERED:
        return 0;
    case ARGUMENTS_UNKNOWN:
        return 2;
    }
    interactive = platform_input_is_terminal();
    largest = largest_dimension(platform_memory_room());
    // An allocation that fails ends the program with its message where it
    // happens, the same in a build without C++ exceptions (WebAssembly).
    std::set_new_handler(fail_out_of_memory);
    while (run_cycle()) {
    }
    return 0;
}
