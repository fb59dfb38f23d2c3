// The program: start-up, the dialogue, and the one place that decides how
// the program ends. Nothing below main ends the process; each way out of the
// dialogue comes back here as an outcome and is looked up in one table.
#include "command/options.h"
#include "command/outcome.h"
#include "dialogue/dialogue.h"
#include "engine/engine.h"
#include "platform/platform.h"
#include "streams/input.h"
#include "streams/output.h"
#include "streams/report.h"
#include "text/texts.h"

#include <cstdlib>
#include <iterator>
#include <new>

namespace {

constexpr Text no_message = TEXT_COUNT;

// Every way out of the dialogue: the message it writes here on standard error,
// if any, and the exit status. Messages that name a token or a row are written
// by the dialogue, which knows them, as it does at a terminal where the
// dialogue goes on.
struct WayOut {
    Outcome outcome;
    Text message; // or no_message
    int status;
};

constexpr WayOut ways_out[] = {
    {OUTCOME_GOING_ON, no_message, 0}, // not a way out; run_dialogue never returns it
    {OUTCOME_DIMENSION_ENDS, no_message, 0},
    {OUTCOME_END_AT_PROMPT, no_message, 0}, // after a line end on standard output
    {OUTCOME_UNUSABLE_INPUT, no_message, 1},
    {OUTCOME_END_IN_MATRIX, no_message, 1},
    {OUTCOME_READ_FAILED, TEXT_READ_FAILED, 1},
    {OUTCOME_WRITE_FAILED, TEXT_WRITE_FAILED, 1},
    {OUTCOME_READER_GONE, no_message, 1},           // it wants nothing more, and hears nothing more
    {OUTCOME_OUT_OF_MEMORY, TEXT_OUT_OF_MEMORY, 1}, // after what was written so far
    {OUTCOME_ANSWERED, no_message, 0},
    {OUTCOME_UNKNOWN_ARGUMENT, no_message, 2},
};

constexpr bool in_outcome_order() {
    for (std::size_t i = 0; i < std::size(ways_out); ++i)
        if (ways_out[i].outcome != static_cast<Outcome>(i))
            return false;
    return std::size(ways_out) == OUTCOME_COUNT;
}
static_assert(in_outcome_order(), "one way out for each outcome, in their order");

// Writes the message of `outcome`'s way out, after what `out` still holds,
// and returns its exit status.
int end_with(Writer& out, Outcome outcome) {
    const WayOut& way = ways_out[outcome];
    if (way.message != no_message)
        report(out, way.message);
    out_flush(out);
    return way.status;
}

// The writer that the new-handler ends the program through. A new-handler
// takes no arguments, so main points this at its own writer once, at
// start-up, before anything is allocated, as a platform sets its handles;
// nothing else reads it.
Writer* writer_at_exit;

[[noreturn]] void end_out_of_memory() {
    std::exit(end_with(*writer_at_exit, OUTCOME_OUT_OF_MEMORY));
}

// OUTCOME_GOING_ON when `options` ask for the dialogue; otherwise what they
// asked for, once answered. An answer that could not be written ends the
// program as a failed write does in the dialogue.
Outcome answer_command_line(Writer& out, const Options& options) {
    answer_options(out, options, platform_language());
    out_flush(out);
    if (output_outcome(out) != OUTCOME_GOING_ON)
        return output_outcome(out);
    switch (options.request) {
    case REQUEST_DIALOGUE:
        break;
    case REQUEST_HELP:
    case REQUEST_VERSION:
        return OUTCOME_ANSWERED;
    case REQUEST_UNKNOWN:
        return OUTCOME_UNKNOWN_ARGUMENT;
    }
    return OUTCOME_GOING_ON;
}

} // namespace

int main(int argc, char* argv[]) {
    platform_start();
    // The reader and the writer are main's, passed to all that reads or
    // writes. They are static only for their 64 KiB buffers, more than a
    // WebAssembly module's stack holds.
    static Reader reader;
    static Writer writer;
    in_reset(reader);
    const Options options = parse_options(argc, argv);
    // The encoding of the texts on each of standard output and standard
    // error, chosen once: a UTF-8 terminal would show GBK as mojibake, while
    // whatever is kept in a file or passed on through a pipe gets the GBK
    // bytes unchanged, unless --utf8 asks for UTF-8 there too. Standard output
    // is written line by line only where a person may be reading it as it
    // comes.
    out_reset(writer, platform_stream_encodings(options.utf8), platform_output_is_terminal());
    // An allocation that fails ends the program where it happens, through its
    // way out: a build without C++ exceptions (WebAssembly) has no other way
    // back, so every build takes this one.
    writer_at_exit = &writer;
    std::set_new_handler(end_out_of_memory);
    const Outcome asked = answer_command_line(writer, options);
    if (asked != OUTCOME_GOING_ON)
        return end_with(writer, asked);
    Dialogue dialogue;
    dialogue_reset(dialogue, platform_input_is_terminal(),
                   largest_dimension(platform_memory_room()), platform_shared_terminal(),
                   options.exact, options.fractions);
    return end_with(writer, run_dialogue(dialogue, reader, writer));
}
