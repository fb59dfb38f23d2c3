// Input that cannot be used never reaches the arithmetic. At a terminal the
// person is told and asked again, losing at most the row being typed; from a
// file or a pipe the dialogue ends, so that a script never gets the inverse
// of a matrix other than the one it meant.
#include "dialogue/dialogue.h"

#include "engine/engine.h"
#include "exact/exact_part.h"
#include "numbers/numread.h"
#include "streams/input.h"
#include "streams/output.h"
#include "streams/report.h"
#include "text/texts.h"

#include <string>
#include <vector>

namespace {

bool interactive;               // standard input is a terminal
std::int32_t largest;           // the largest dimension the process can hold
std::string token;              // the last token read
bool exact;                     // each result block is followed by the exact part
std::vector<std::string> typed; // the entries as typed, for the exact part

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

// Reads the next token, flushing the prompt first; OUTCOME_GOING_ON when
// there is one to judge (`too_long` tells whether it was cut), else what
// ends the dialogue. `ended` is the outcome for the end of input there.
Outcome read_token(Outcome ended, bool& too_long) {
    const TokenStatus status = in_token(token);
    too_long = status == TOKEN_TOO_LONG;
    if (output_outcome() != OUTCOME_GOING_ON)
        return output_outcome();
    switch (status) {
    case TOKEN_READ:
    case TOKEN_TOO_LONG:
        return OUTCOME_GOING_ON;
    case TOKEN_END:
        return ended;
    case TOKEN_READ_FAILED:
        break;
    }
    return OUTCOME_READ_FAILED;
}

// Unusable input at a terminal: everything typed ahead goes before the
// message is written, so that what the person types once they have read it
// is kept.
void drop_typed_ahead() {
    if (interactive)
        in_discard_typed_ahead();
}

// After a message about unusable input: at a terminal the caller asks again
// (OUTCOME_GOING_ON); otherwise the dialogue ends.
Outcome after_message() {
    if (output_outcome() != OUTCOME_GOING_ON)
        return output_outcome();
    return interactive ? OUTCOME_GOING_ON : OUTCOME_UNUSABLE_INPUT;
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

// Judges the dimension token: true when it is usable (stored in nSize, its
// state reserved) or ends the dialogue (0 or less); otherwise tells why.
bool take_dimension(bool too_long) {
    std::int32_t n;
    if (too_long || !parse_dimension(token, n)) {
        drop_typed_ahead();
        report_bad_dimension(token);
        return false;
    }
    if (n > 0 && (n > largest || !reserve_state(n))) {
        // The figures for the process's memory can promise more than the
        // allocator then gives.
        if (n <= largest)
            largest = largest_reservable(n);
        drop_typed_ahead();
        report_too_large(largest);
        return false;
    }
    nSize = n;
    return true;
}

// Asks for the dimension until one is usable; OUTCOME_GOING_ON when nSize
// holds it.
Outcome read_dimension() {
    for (;;) {
        out_text(text(TEXT_ASK_DIMENSION));
        bool too_long;
        const Outcome read = read_token(OUTCOME_END_AT_PROMPT, too_long);
        if (read != OUTCOME_GOING_ON)
            return read;
        if (take_dimension(too_long))
            return OUTCOME_GOING_ON;
        if (const Outcome outcome = after_message(); outcome != OUTCOME_GOING_ON)
            return outcome;
    }
}

void write_row_prompt(std::int32_t i) {
    out_text(text(TEXT_ROW_OPEN));
    out_int(i + 1);
    out_text(text(TEXT_ROW_CLOSE));
    out_line_end();
}

// Whether the entries are kept as typed: for the exact part, which is made
// for dimensions up to its bound only.
bool keeps_typed() {
    return exact && nSize <= exact_dimension_max;
}

// Reads the n entries of row i into the row buffer, and as typed into
// `typed` when it keeps them. OUTCOME_GOING_ON with a full row, or with an
// empty one after telling that an entry is not a number; else what ends the
// dialogue.
Outcome read_entries(std::int32_t i) {
    line.clear();
    if (keeps_typed())
        typed.resize(static_cast<std::size_t>(i) * nSize);
    for (std::int32_t j = 0; j < nSize; ++j) {
        bool too_long;
        const Outcome read = read_token(OUTCOME_END_IN_MATRIX, too_long);
        if (read == OUTCOME_END_IN_MATRIX)
            report_input_ended(i + 1);
        if (read != OUTCOME_GOING_ON)
            return read;
        float value;
        if (too_long || !parse_entry(token, value)) {
            drop_typed_ahead();
            report_bad_entry(i + 1, j + 1, token);
            line.clear();
            return OUTCOME_GOING_ON;
        }
        line.push_back(value);
        if (keeps_typed())
            typed.push_back(token);
    }
    return OUTCOME_GOING_ON;
}

// Reads row i of the entered matrix, asking again after a typo at a
// terminal, and stores it, with row i of the identity on its right, as row
// i of the working matrix, whose room read_dimension has reserved.
Outcome read_row(std::int32_t i) {
    for (;;) {
        write_row_prompt(i);
        const Outcome read = read_entries(i);
        if (read != OUTCOME_GOING_ON)
            return read;
        if (line.size() == static_cast<std::size_t>(nSize))
            break;
        if (const Outcome outcome = after_message(); outcome != OUTCOME_GOING_ON)
            return outcome;
    }
    for (std::int32_t j = 0; j < nSize; ++j)
        line.push_back(j == i ? 1.0f : 0.0f);
    matrix[i] = line;
    return OUTCOME_GOING_ON;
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

// The exact part of the matrix just inverted, after its result block.
void write_exact() {
    std::vector<float> shown;
    if (keeps_typed()) {
        shown.reserve(typed.size());
        for (std::int32_t i = 0; i < nSize; ++i)
            shown.insert(shown.end(), matrix[i].begin() + nSize, matrix[i].end());
    }
    write_exact_part(nSize, exact_part(nSize, typed, shown));
}

// One cycle of the dialogue; OUTCOME_GOING_ON when it wrote its result.
Outcome run_cycle() {
    step = 0;
    matrix.clear();
    line.clear();
    print_banner();
    const Outcome dimension = read_dimension();
    if (dimension == OUTCOME_END_AT_PROMPT)
        out_line_end(); // the shell's prompt starts on a fresh line
    if (dimension != OUTCOME_GOING_ON)
        return dimension;
    if (nSize <= 0)
        return OUTCOME_DIMENSION_ENDS;
    for (std::int32_t i = 0; i < nSize; ++i)
        if (const Outcome row = read_row(i); row != OUTCOME_GOING_ON)
            return row;
    out_line_end();
    work1(matrix);
    work2(matrix);
    makeunit(matrix);
    out_line_end();
    write_line(TEXT_RESULT_RULE);
    write_line(TEXT_RESULT_TITLE);
    outprint(matrix);
    write_line(TEXT_RESULT_RULE);
    if (exact)
        write_exact();
    return OUTCOME_GOING_ON;
}

} // namespace

Outcome output_outcome() {
    switch (out_status()) {
    case WRITE_DONE:
        return OUTCOME_GOING_ON;
    case WRITE_CLOSED:
        return OUTCOME_READER_GONE;
    case WRITE_FAILED:
        break;
    }
    return OUTCOME_WRITE_FAILED;
}

Outcome run_dialogue(bool is_interactive, std::int32_t largest_dimension, bool with_exact) {
    interactive = is_interactive;
    largest = largest_dimension;
    exact = with_exact;
    Outcome outcome;
    do
        outcome = run_cycle();
    while (outcome == OUTCOME_GOING_ON && output_outcome() == OUTCOME_GOING_ON);
    // A write that failed on the way, even the last line end, decides.
    return output_outcome() != OUTCOME_GOING_ON ? output_outcome() : outcome;
}
