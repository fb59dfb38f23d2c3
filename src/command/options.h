// The command line. Without arguments the program is its dialogue, and with
// --exact (-e) the dialogue adds the exact part to each result; --help (-h)
// and --version (-V) are answered on standard output instead; anything else
// is refused, so that a mistyped option never starts a dialogue that waits
// for input the caller does not mean to give.
#pragma once

struct Writer;

enum Arguments {
    ARGUMENTS_NONE,     // nothing to answer: the dialogue runs
    ARGUMENTS_ANSWERED, // --help, -h, --version or -V, answered
    ARGUMENTS_UNKNOWN,  // an argument it does not know, named on standard error
};

// Looks at argv[1] to argv[argc - 1]. When one is none of --help, -h,
// --version, -V, --exact and -e, writes a message naming the first such and
// pointing to --help, and returns ARGUMENTS_UNKNOWN. Otherwise, when one asks
// for the usage or the version, writes the answer to the first of those (the
// usage in the person's language, or "matinv" and the version) and returns
// ARGUMENTS_ANSWERED; else returns ARGUMENTS_NONE, writing nothing, with
// `exact` telling whether --exact or -e was given.
// Everything goes through `out`.
Arguments answer_arguments(Writer& out, int argc, char* argv[], bool& exact);
