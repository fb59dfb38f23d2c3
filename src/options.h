// The command line. Without arguments the program is its dialogue; --help
// (-h) and --version (-V) are answered on standard output instead; anything
// else is refused, so that a mistyped option never starts a dialogue that
// waits for input the caller does not mean to give.
#pragma once

struct Writer;

enum Arguments {
    ARGUMENTS_NONE,     // no argument: the dialogue runs
    ARGUMENTS_ANSWERED, // --help, -h, --version or -V, answered
    ARGUMENTS_UNKNOWN,  // an argument it does not know, named on standard error
};

// Looks at argv[1] to argv[argc - 1]. When every one is --help, -h, --version
// or -V, writes the answer to the first of them (the usage in the person's
// language, or "matinv" and the version) and returns ARGUMENTS_ANSWERED; when
// one is neither, writes a message naming the first such and pointing to
// --help, and returns ARGUMENTS_UNKNOWN. Writes nothing when there is none.
// Everything goes through `out`.
Arguments answer_arguments(Writer& out, int argc, char* argv[]);
