// Input that cannot be used never reaches the arithmetic. At a terminal the
// person is told and asked again, losing at most the row being typed; from a
// file or a pipe the dialogue ends, so that a script never gets the inverse
// of a matrix other than the one it meant.
#include "dialogue/dialogue.h"

#include "engine/engine.h"
#include "exact/exact_part.h"
#include "exact/fraction_part.h"
#include "numbers/numread.h"
#include "platform/platform.h"
#include "streams/input.h"
#include "streams/output.h"
#include "streams/report.h"
#include "text/texts.h"

#include <string>
#include <utility>
#include <vector>

namespace {

void print_banner(Writer& out) {
    out_line(out, TEXT_BANNER_TITLE);
    out_line(out, TEXT_BANNER_AUTHOR);
    out_line(out, TEXT_BANNER_HOME);
    out_line_end(out);
}

// Reads the next token into d.token, flushing the prompt first, so that it
// is on the screen while the read waits; OUTCOME_GOING_ON when there is one
// to judge (d.token_cut tells whether it was cut), else what ends the
// dialogue. `ended` is the outcome for the end of input there.
Outcome read_token(Dialogue& d, Reader& in, Writer& out, Outcome ended) {
    out_flush(out);
    const TokenStatus status = in_token(in, d.token);
    d.token_cut = status == TOKEN_TOO_LONG;
    if (output_outcome(out) != OUTCOME_GOING_ON)
        return output_outcome(out);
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

// Before a message at a terminal: everything typed ahead goes, so that what
// the person types once they have read it is kept; and where the person's
// typing stands last on the screen with its line open (2, Ctrl-D, Ctrl-D),
// that line is ended first, so that the message starts a line of its own.
void prepare_message(const Dialogue& d, Reader& in, Writer& out) {
    if (d.interactive)
        in_discard_typed_ahead(in);
    if (!d.tty.error)
        return;
    if (in.line_open)
        report_line_end(out);
    in_line_covered(in); // by the message, which ends its line
}

// A prompt has been written: on standard input's terminal it follows the
// typing read so far. Every output between two reads ends in a prompt.
void note_prompt(const Dialogue& d, Reader& in) {
    if (d.tty.output)
        in_line_covered(in);
}

// After a message about unusable input: at a terminal the caller asks again
// (OUTCOME_GOING_ON); otherwise the dialogue ends.
Outcome after_message(const Dialogue& d, const Writer& out) {
    if (output_outcome(out) != OUTCOME_GOING_ON)
        return output_outcome(out);
    return d.interactive ? OUTCOME_GOING_ON : OUTCOME_UNUSABLE_INPUT;
}

// The platform's answers to whether memory can be had, which the engine asks
// before it takes any.
constexpr MemoryProbes memory_probes = {platform_allocatable, platform_allocatable_in_blocks};

// Reserves the state for the largest dimension up to `n` that the allocator
// gives it for now, and returns that dimension (0, with nothing held, when
// none). Found by halving between 0 and `n`, which is tried first, as memory
// is mostly short by little. A failed try gives all back, so the one found
// may have to be reserved once more, and where the allocator has moved
// meanwhile (its own bookkeeping takes a few pages) the next below it is
// taken.
std::int32_t reserve_largest(std::int32_t n) {
    std::int32_t low = 0;
    std::int32_t high = n;
    bool held = false; // the state is reserved for `low`
    for (std::int32_t tried = n; low < high; tried = low + (high - low + 1) / 2) {
        held = reserve_state(tried, memory_probes);
        if (held)
            low = tried;
        else
            high = tried - 1;
    }
    while (!held && low > 0) {
        held = reserve_state(low, memory_probes);
        if (!held)
            --low;
    }
    return low;
}

// Judges the dimension token: true when it is usable (stored in nSize, its
// state reserved) or ends the dialogue (0 or less); otherwise tells why.
bool take_dimension(Dialogue& d, Reader& in, Writer& out) {
    std::int32_t n;
    if (d.token_cut || !parse_dimension(d.token, n)) {
        prepare_message(d, in, out);
        if (d.token_cut)
            report_long_dimension(out, token_max);
        else
            report_bad_dimension(out, d.token);
        return false;
    }
    // The memo of listing texts gives its memory back before the state is
    // reserved, and takes only what the state leaves.
    out_listing_room(out, 0);
    if (n > 0 && n != d.held && (n > d.largest || !reserve_state(n, memory_probes))) {
        // Past the figures for the process's memory the largest they allow
        // is named. Within them the allocator may give less at this moment:
        // the largest it gives now is named, and its state held, so that it
        // is taken when typed next. d.largest stays, so that a larger one is
        // tried again once memory is back.
        if (n <= d.largest)
            d.held = reserve_largest(n - 1);
        prepare_message(d, in, out);
        report_too_large(out, n > d.largest ? d.largest : d.held);
        return false;
    }
    d.held = 0;
    nSize = n;
    if (n > 0)
        out_listing_room(out, memory_beside_state(d.largest, n));
    return true;
}

// Asks for the dimension until one is usable; OUTCOME_GOING_ON when nSize
// holds it.
Outcome read_dimension(Dialogue& d, Reader& in, Writer& out) {
    for (;;) {
        out_text(out, TEXT_ASK_DIMENSION);
        note_prompt(d, in);
        const Outcome read = read_token(d, in, out, OUTCOME_END_AT_PROMPT);
        if (read != OUTCOME_GOING_ON)
            return read;
        if (take_dimension(d, in, out))
            return OUTCOME_GOING_ON;
        if (const Outcome outcome = after_message(d, out); outcome != OUTCOME_GOING_ON)
            return outcome;
    }
}

void write_row_prompt(Writer& out, std::int32_t i) {
    out_text(out, TEXT_ROW_OPEN);
    out_int(out, i + 1);
    out_line(out, TEXT_ROW_CLOSE);
}

// Whether the entries are kept as read: for the exact part and the fraction
// part, each made for dimensions up to its bound only.
bool keeps_typed(const Dialogue& d) {
    return (d.exact && nSize <= exact_dimension_max) ||
           (d.fractions && nSize <= fractions_dimension_max);
}

// Reads the n entries of row i into the row buffer, and as typed into
// d.typed when it keeps them. OUTCOME_GOING_ON with a full row, or with an
// empty one after telling that an entry is not a number; else what ends the
// dialogue.
Outcome read_entries(Dialogue& d, Reader& in, Writer& out, std::int32_t i) {
    line.clear();
    if (keeps_typed(d))
        d.typed.resize(static_cast<std::size_t>(i) * nSize);
    for (std::int32_t j = 0; j < nSize; ++j) {
        const Outcome read = read_token(d, in, out, OUTCOME_END_IN_MATRIX);
        if (read == OUTCOME_END_IN_MATRIX) {
            prepare_message(d, in, out);
            report_input_ended(out, i + 1);
        }
        if (read != OUTCOME_GOING_ON)
            return read;
        EntryText entry;
        const EntryStatus status = d.token_cut ? ENTRY_NOT_NUMBER : parse_entry(d.token, entry);
        if (status != ENTRY_NUMBER) {
            prepare_message(d, in, out);
            if (d.token_cut)
                report_long_entry(out, i + 1, j + 1, token_max);
            else
                report_bad_entry(out, i + 1, j + 1, d.token, status);
            line.clear();
            return OUTCOME_GOING_ON;
        }
        line.push_back(entry_value(entry));
        if (keeps_typed(d))
            d.typed.push_back(std::move(entry));
    }
    return OUTCOME_GOING_ON;
}

// Reads row i of the entered matrix, asking again after a typo at a
// terminal, and stores it, with row i of the identity on its right, as row
// i of the working matrix, whose room read_dimension has reserved.
Outcome read_row(Dialogue& d, Reader& in, Writer& out, std::int32_t i) {
    for (;;) {
        write_row_prompt(out, i);
        note_prompt(d, in);
        const Outcome read = read_entries(d, in, out, i);
        if (read != OUTCOME_GOING_ON)
            return read;
        if (line.size() == static_cast<std::size_t>(nSize))
            break;
        if (const Outcome outcome = after_message(d, out); outcome != OUTCOME_GOING_ON)
            return outcome;
    }
    for (std::int32_t j = 0; j < nSize; ++j)
        line.push_back(j == i ? 1.0f : 0.0f);
    matrix[i] = line;
    return OUTCOME_GOING_ON;
}

// Writes the right half of the working matrix, the inverse after makeunit,
// to `out`.
void outprint(Matrix& m, Writer& out) {
    for (std::int32_t i = 0; i < nSize; ++i) {
        for (std::int32_t j = nSize; j < 2 * nSize; ++j) {
            out_number(out, m[i][j]);
            out_text(out, "   ");
        }
        out_line_end(out);
    }
}

// The exact part of the matrix just inverted, after its result block.
void write_exact(const Dialogue& d, Writer& out) {
    std::vector<float> shown;
    if (keeps_typed(d)) {
        shown.reserve(d.typed.size());
        for (std::int32_t i = 0; i < nSize; ++i)
            shown.insert(shown.end(), matrix[i].begin() + nSize, matrix[i].end());
    }
    write_exact_part(out, nSize, exact_part(nSize, d.typed, shown));
}

// One cycle of the dialogue; OUTCOME_GOING_ON when it wrote its result.
Outcome run_cycle(Dialogue& d, Reader& in, Writer& out) {
    step = 0;
    matrix.clear();
    line.clear();
    print_banner(out);
    const Outcome dimension = read_dimension(d, in, out);
    if (dimension == OUTCOME_END_AT_PROMPT)
        out_line_end(out); // the shell's prompt starts on a fresh line
    if (dimension != OUTCOME_GOING_ON)
        return dimension;
    if (nSize <= 0)
        return OUTCOME_DIMENSION_ENDS;
    for (std::int32_t i = 0; i < nSize; ++i)
        if (const Outcome row = read_row(d, in, out, i); row != OUTCOME_GOING_ON)
            return row;
    out_line_end(out);
    work1(matrix, out);
    work2(matrix, out);
    makeunit(matrix);
    out_line_end(out);
    out_line(out, TEXT_RESULT_RULE);
    out_line(out, TEXT_RESULT_TITLE);
    outprint(matrix, out);
    out_line(out, TEXT_RESULT_RULE);
    if (d.exact)
        write_exact(d, out);
    if (d.fractions)
        write_fraction_part(out, nSize, d.typed);
    return OUTCOME_GOING_ON;
}

} // namespace

void dialogue_reset(Dialogue& d, bool interactive, std::int32_t largest, SharedTerminal tty,
                    bool exact, bool fractions) {
    d.interactive = interactive;
    d.largest = largest;
    d.exact = exact;
    d.fractions = fractions;
    d.typed.clear();
    d.held = 0;
    d.token.clear();
    d.token_cut = false;
    d.tty = tty;
}

Outcome output_outcome(const Writer& out) {
    switch (out.status) {
    case WRITE_DONE:
        return OUTCOME_GOING_ON;
    case WRITE_CLOSED:
        return OUTCOME_READER_GONE;
    case WRITE_FAILED:
        break;
    }
    return OUTCOME_WRITE_FAILED;
}

Outcome run_dialogue(Dialogue& d, Reader& in, Writer& out) {
    Outcome outcome;
    do
        outcome = run_cycle(d, in, out);
    while (outcome == OUTCOME_GOING_ON && output_outcome(out) == OUTCOME_GOING_ON);
    // A write that failed on the way, even the last line end, decides.
    return output_outcome(out) != OUTCOME_GOING_ON ? output_outcome(out) : outcome;
}
