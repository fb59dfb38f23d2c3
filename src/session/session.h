// A run of the program: what it keeps between its reads and writes, and the
// one place that starts it from the platform and the command line. main, the
// unit tests and the fuzz targets all start their sessions here.
#pragma once

#include "command/options.h"
#include "dialogue/dialogue.h"
#include "streams/input.h"
#include "streams/output.h"

struct Session {
    Reader reader;     // standard input, as tokens
    Writer writer;     // standard output, and the encodings of both output streams
    Dialogue dialogue; // the dialogue's state beyond the engine's program-wide state
};

// Makes `s` a session that has read and written nothing, as the platform
// stands now: the texts in the encodings the standard streams take (UTF-8
// on both with `options.utf8`), standard output written line by line at a
// terminal, the dialogue's terminal questions answered, the memory of its
// state figured from the process's memory room and asked of the allocator,
// the exact and fraction parts as `options.exact` and `options.fractions`
// say, and each matrix kept for the document when `options.latex` names one. Every field is set, so
// one session serves any number of starts, each as if it were the first.
void session_start(Session& s, const Options& options);
