// The console dialogue: banner, dimension, rows, the three stages of the
// inversion, the result block; over and over until something ends it. It
// ends nothing itself: it hands back what ended it, and main decides what
// that means for the process.
#pragma once

#include <cstdint>

enum Outcome {
    OUTCOME_GOING_ON,       // nothing has ended the dialogue: the next cycle begins
    OUTCOME_DIMENSION_ENDS, // a dimension of 0 or less
    OUTCOME_END_AT_PROMPT,  // the input ended at the dimension prompt
    OUTCOME_UNUSABLE_INPUT, // input it cannot use, not at a terminal (told already)
    OUTCOME_END_IN_MATRIX,  // the input ended inside a matrix (told already)
    OUTCOME_READ_FAILED,    // standard input cannot be read
    OUTCOME_WRITE_FAILED,   // standard output cannot be written
    OUTCOME_READER_GONE,    // the reader of standard output has gone
    OUTCOME_OUT_OF_MEMORY,  // memory ran out all the same (main's new-handler)
    // Ways out before the dialogue, decided by the command line
    OUTCOME_ANSWERED,         // --help or --version, answered
    OUTCOME_UNKNOWN_ARGUMENT, // an argument it does not know (told already)
    OUTCOME_COUNT,            // not an outcome: the number of outcomes
};

// Runs cycles until one ends the dialogue and returns that outcome, never
// OUTCOME_GOING_ON. `interactive`: standard input is a terminal, where input
// that cannot be used is told and asked again; `largest`: the largest
// dimension the process can hold; `exact`: each result block is followed by
// the exact part (exact/exact_part.h). A failed write ends the dialogue as soon
// as it is seen and wins over whatever else ended the cycle. Memory that
// runs out is no outcome of the dialogue: main's new-handler ends the
// program with OUTCOME_OUT_OF_MEMORY's way out where it happens.
Outcome run_dialogue(bool interactive, std::int32_t largest, bool exact);

// OUTCOME_GOING_ON while every write to standard output has gone out, else
// what the failure means: OUTCOME_READER_GONE or OUTCOME_WRITE_FAILED.
Outcome output_outcome();
