// The command line. Without arguments the program is its dialogue; --exact
// (-e) adds the exact part to each result, --fractions (-f) the fraction part
// (the steps in fractions), --utf8 (-u) writes every text in UTF-8, and
// --latex FILE (or --latex=FILE, long form only) writes FILE, a LaTeX
// document of every matrix and its steps, once the dialogue ends; --help
// (-h) and --version (-V) are answered on standard output instead; anything
// else is refused, so that a mistyped option never starts a dialogue that
// waits for input the caller does not mean to give. Short options may be
// typed together (-eu, -eh) and "--" ends the options, as POSIX utilities
// take them; the program takes no operands, so whatever follows "--" is
// refused.
#pragma once

#include "text/language.h"

#include <optional>
#include <string>

struct Writer;

enum Request {
    REQUEST_DIALOGUE, // no answer asked for: the dialogue runs
    REQUEST_HELP,     // --help or -h, the first of the two answers asked for
    REQUEST_VERSION,  // --version or -V, the first of the two answers asked for
    REQUEST_UNKNOWN,  // an argument it does not know
};

// What the command line asks for, read before anything is written, since
// --utf8 decides the encoding of everything written, the answers included.
// A field left out is as without arguments: the dialogue, and no option.
struct Options {
    Request request = REQUEST_DIALOGUE;    // what to do; an unknown argument outranks the rest
    bool exact = false;                    // --exact: each result is followed by the exact part
    bool fractions = false;                // --fractions: ... and by the fraction part
    bool utf8 = false;                     // --utf8: every text in UTF-8, to a file or a pipe too
    std::optional<std::string> latex = {}; // --latex FILE: the document's path, as typed
    std::string unknown = {};              // REQUEST_UNKNOWN: the first argument refused, as typed;
                                           // for an unknown letter among short options, "-" and it
};

// Reads argv[1] to argv[argc - 1]. Writes nothing.
Options parse_options(int argc, char* argv[]);

// Writes what `options` asks for on the streams of `out`: the usage in
// `language`, the version, or the message that names the unknown argument
// (in `language`) and points to --help. Writes nothing for REQUEST_DIALOGUE.
void answer_options(Writer& out, const Options& options, Language language);
