// How the program ends. Every way out comes back to main as one of these and
// is looked up in main's one table; nothing below main ends the process.
#pragma once

#include "streams/output.h"

#include <optional>

enum Outcome {
    OUTCOME_DIMENSION_ENDS, // a dimension of 0 or less
    OUTCOME_END_AT_PROMPT,  // the input ended at the dimension prompt
    OUTCOME_UNUSABLE_INPUT, // input it cannot use, not at a terminal (told already)
    OUTCOME_END_IN_MATRIX,  // the input ended inside a matrix (told already)
    OUTCOME_READ_FAILED,    // standard input cannot be read
    OUTCOME_WRITE_FAILED,   // standard output cannot be written
    OUTCOME_READER_GONE,    // the reader of standard output has gone
    OUTCOME_OUT_OF_MEMORY,  // memory ran out all the same (main's new-handler)
    // After the dialogue, however it ended
    OUTCOME_DOCUMENT_UNWRITTEN, // the document of --latex cannot be written (told already)
    // Ways out before the dialogue, decided by the command line
    OUTCOME_ANSWERED,         // --help or --version, answered
    OUTCOME_UNKNOWN_ARGUMENT, // an argument it does not know (told already)
    OUTCOME_COUNT,            // not an outcome: the number of outcomes
};

// Nothing while every write through `out` has gone out, else what the
// failure means: OUTCOME_READER_GONE or OUTCOME_WRITE_FAILED.
inline std::optional<Outcome> output_outcome(const Writer& out) {
    switch (out.status) {
    case WRITE_DONE:
        return std::nullopt;
    case WRITE_CLOSED:
        return OUTCOME_READER_GONE;
    case WRITE_FAILED:
        break;
    }
    return OUTCOME_WRITE_FAILED;
}
