// How the program ends. Every way out comes back to main as one of these and
// is looked up in main's one table; nothing below main ends the process.
#pragma once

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
