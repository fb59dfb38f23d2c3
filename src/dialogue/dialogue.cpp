// Input that cannot be used never reaches the arithmetic. At a terminal the
// person is told and asked again, losing at most the row being typed; from a
// file or a pipe the dialogue ends, so that a script never gets the inverse
// of a matrix other than the one it meant.
#include "dialogue/dialogue.h"

#include "engine/engine.h"
#include "engine/room.h"
#include "exact/exact_part.h"
#include "fractions/fraction_part.h"
#include "numbers/numread.h"
#include "numbers/numtext.h"
#include "platform/platform.h"
#include "streams/input.h"
#include "streams/output.h"
#include "streams/report.h"
#include "text/texts.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// What ended the dialogue; nothing while it goes on.
using Ended = std::optional<Outcome>;

void print_banner(Writer& out) {
    out_line(out, TEXT_BANNER_TITLE);
    out_line(out, TEXT_BANNER_AUTHOR);
    out_line(out, TEXT_BANNER_HOME);
    out_line_end(out);
}

// Reads the next token into d.token, flushing the prompt first, so that it
// is on the screen while the read waits; nothing when there is one to judge
// (d.token_cut tells whether it was cut), else what ends the dialogue.
// `ended` is the outcome for the end of input there.
Ended read_token(Dialogue& d, Reader& in, Writer& out, Outcome ended) {
    out_flush(out);
    const TokenStatus status = in_token(in, d.token);
    d.token_cut = status == TOKEN_TOO_LONG;
    if (const Ended failed = output_outcome(out))
        return failed;
    switch (status) {
    case TOKEN_READ:
    case TOKEN_TOO_LONG:
        return std::nullopt;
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
// (nothing ends); otherwise the dialogue ends.
Ended after_message(const Dialogue& d, const Writer& out) {
    if (const Ended failed = output_outcome(out))
        return failed;
    return d.interactive ? Ended() : OUTCOME_UNUSABLE_INPUT;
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
    if (n > 0) {
        const RoomAnswer room = room_for(d.room, out, n);
        if (!room.reserved) {
            prepare_message(d, in, out);
            report_too_large(out, room.largest);
            return false;
        }
    }
    nSize = n;
    return true;
}

// Asks for the dimension until one is usable; nothing when nSize holds it.
Ended read_dimension(Dialogue& d, Reader& in, Writer& out) {
    for (;;) {
        out_text(out, TEXT_ASK_DIMENSION);
        note_prompt(d, in);
        if (const Ended read = read_token(d, in, out, OUTCOME_END_AT_PROMPT))
            return read;
        if (take_dimension(d, in, out))
            return std::nullopt;
        if (const Ended ended = after_message(d, out))
            return ended;
    }
}

void write_row_prompt(Writer& out, std::int32_t i) {
    out_text(out, TEXT_ROW_OPEN);
    out_int(out, i + 1);
    out_line(out, TEXT_ROW_CLOSE);
}

// Whether the entries are kept as read: for the exact part, the fraction
// part and the document, each made for dimensions up to its bound only.
bool keeps_typed(const Dialogue& d) {
    return (d.exact && nSize <= exact_dimension_max) ||
           (d.fractions && nSize <= fractions_dimension_max) ||
           (d.latex && nSize <= latex_dimension_max);
}

// Reads the n entries of row i into the row buffer, and as typed into
// d.typed when it keeps them. Nothing with a full row, or with an
// empty one after telling that an entry is not a number; else what ends the
// dialogue.
Ended read_entries(Dialogue& d, Reader& in, Writer& out, std::int32_t i) {
    line.clear();
    if (keeps_typed(d))
        d.typed.resize(static_cast<std::size_t>(i) * nSize);
    for (std::int32_t j = 0; j < nSize; ++j) {
        const Ended read = read_token(d, in, out, OUTCOME_END_IN_MATRIX);
        if (read == OUTCOME_END_IN_MATRIX) {
            prepare_message(d, in, out);
            report_input_ended(out, i + 1);
        }
        if (read)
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
            return std::nullopt;
        }
        line.push_back(entry_value(entry));
        if (keeps_typed(d))
            d.typed.push_back(std::move(entry));
    }
    return std::nullopt;
}

// Reads row i of the entered matrix, asking again after a typo at a
// terminal, and stores it, with row i of the identity on its right, as row
// i of the working matrix, whose room read_dimension has reserved.
Ended read_row(Dialogue& d, Reader& in, Writer& out, std::int32_t i) {
    for (;;) {
        write_row_prompt(out, i);
        note_prompt(d, in);
        if (const Ended read = read_entries(d, in, out, i))
            return read;
        if (line.size() == static_cast<std::size_t>(nSize))
            break;
        if (const Ended ended = after_message(d, out))
            return ended;
    }
    for (std::int32_t j = 0; j < nSize; ++j)
        line.push_back(j == i ? 1.0f : 0.0f);
    matrix[i] = line;
    return std::nullopt;
}

// Writes the right half of the working matrix, the inverse after makeunit,
// to `out`.
void outprint(Matrix& m, Writer& out) {
    for (std::int32_t i = 0; i < nSize; ++i) {
        for (std::int32_t j = nSize; j < 2 * nSize; ++j) {
            out_number(out, m[i][j]);
            out_text(out, value_gap);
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

// One cycle of the dialogue; nothing when it wrote its result.
Ended run_cycle(Dialogue& d, Reader& in, Writer& out) {
    step = 0;
    matrix.clear();
    line.clear();
    print_banner(out);
    const Ended dimension = read_dimension(d, in, out);
    if (dimension == OUTCOME_END_AT_PROMPT)
        out_line_end(out); // the shell's prompt starts on a fresh line
    if (dimension)
        return dimension;
    if (nSize <= 0)
        return OUTCOME_DIMENSION_ENDS;
    for (std::int32_t i = 0; i < nSize; ++i)
        if (const Ended row = read_row(d, in, out, i))
            return row;
    if (d.latex)
        d.problems.push_back(
            {nSize, nSize <= latex_dimension_max ? d.typed : std::vector<EntryText>{}});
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
    return std::nullopt;
}

} // namespace

void dialogue_reset(Dialogue& d, bool interactive, const Room& room, SharedTerminal tty, bool exact,
                    bool fractions, bool latex) {
    d.interactive = interactive;
    d.room = room;
    d.exact = exact;
    d.fractions = fractions;
    d.latex = latex;
    d.problems.clear();
    d.typed.clear();
    d.token.clear();
    d.token_cut = false;
    d.tty = tty;
}

Outcome run_dialogue(Dialogue& d, Reader& in, Writer& out) {
    Ended ended;
    do
        ended = run_cycle(d, in, out);
    while (!ended && !output_outcome(out));
    // A write that failed on the way, even the last line end, decides.
    if (const Ended failed = output_outcome(out))
        return *failed;
    return *ended;
}
