// The program: start-up, the dialogue, and the one place that decides how
// the program ends. Nothing below main ends the process; each way out of the
// dialogue comes back here as an outcome and is looked up in one table.
#include "command/options.h"
#include "command/outcome.h"
#include "dialogue/dialogue.h"
#include "enum_table.h"
#include "latex/latex_document.h"
#include "platform/platform.h"
#include "session/session.h"
#include "streams/output.h"
#include "streams/report.h"
#include "text/texts.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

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
    {OUTCOME_DIMENSION_ENDS, no_message, 0},
    {OUTCOME_END_AT_PROMPT, no_message, 0}, // after a line end on standard output
    {OUTCOME_UNUSABLE_INPUT, no_message, 1},
    {OUTCOME_END_IN_MATRIX, no_message, 1},
    {OUTCOME_READ_FAILED, TEXT_READ_FAILED, 1},
    {OUTCOME_WRITE_FAILED, TEXT_WRITE_FAILED, 1},
    {OUTCOME_READER_GONE, no_message, 1},           // it wants nothing more, and hears nothing more
    {OUTCOME_OUT_OF_MEMORY, TEXT_OUT_OF_MEMORY, 1}, // after what was written so far
    {OUTCOME_DOCUMENT_UNWRITTEN, no_message, 1},
    {OUTCOME_ANSWERED, no_message, 0},
    {OUTCOME_UNKNOWN_ARGUMENT, no_message, 2},
};

static_assert(in_enum_order(ways_out, &WayOut::outcome, OUTCOME_COUNT),
              "one way out for each outcome, in their order");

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

// Nothing when `options` ask for the dialogue; otherwise what they asked
// for, once answered. An answer that could not be written ends the program
// as a failed write does in the dialogue.
std::optional<Outcome> answer_command_line(Writer& out, const Options& options) {
    answer_options(out, options, platform_language());
    out_flush(out);
    if (const std::optional<Outcome> failed = output_outcome(out))
        return failed;
    switch (options.request) {
    case REQUEST_DIALOGUE:
        break;
    case REQUEST_HELP:
    case REQUEST_VERSION:
        return OUTCOME_ANSWERED;
    case REQUEST_UNKNOWN:
        return OUTCOME_UNKNOWN_ARGUMENT;
    }
    return std::nullopt;
}

// Writes the document of the problems the dialogue kept to `path`; nothing
// when it went well, else its way out, told already. The file is written
// whole in one call, so that a reader never finds half a document.
std::optional<Outcome> write_document(Writer& out, const std::string& path,
                                      const std::vector<Problem>& problems) {
    const std::string document = latex_document(problems);
    if (platform_write_file(path.c_str(), document.data(), document.size()))
        return std::nullopt;
    report_unwritten_file(out, path);
    return OUTCOME_DOCUMENT_UNWRITTEN;
}

} // namespace

int main(int argc, char* argv[]) {
    platform_start();
    // The session is main's, its reader and writer passed to all that reads
    // or writes. It is static only for their 64 KiB buffers, more than a
    // WebAssembly module's stack holds, and so starts out zeroed: an empty
    // writer with its texts in GBK, until the session starts.
    static Session session;
    // An allocation that fails ends the program where it happens, through its
    // way out: a build without C++ exceptions (WebAssembly) has no other way
    // back, so every build takes this one, from the first allocation on.
    writer_at_exit = &session.writer;
    std::set_new_handler(end_out_of_memory);
    // The options come first: --utf8 decides the encodings the session's
    // writer takes.
    const Options options = parse_options(argc, argv);
    session_start(session, options);
    if (const std::optional<Outcome> asked = answer_command_line(session.writer, options))
        return end_with(session.writer, *asked);
    const Outcome ended = run_dialogue(session.dialogue, session.reader, session.writer);
    const int status = end_with(session.writer, ended);
    if (!options.latex)
        return status;
    // After the console's output, whatever ended the dialogue: of two
    // statuses the graver stands.
    const std::optional<Outcome> document =
        write_document(session.writer, *options.latex, session.dialogue.problems);
    return document ? std::max(status, end_with(session.writer, *document)) : status;
}
