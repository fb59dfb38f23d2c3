// The dialogue as main runs it, on the platform seam over memory, for the
// fuzz target and the unit tests. A session holds everything a run keeps
// between its calls; each run first resets it through its owners' resets,
// so that one session serves any number of runs, each as if it were alone.
#pragma once

#include "dialogue/dialogue.h"
#include "engine/engine.h"
#include "platform/memory.h"
#include "streams/input.h"
#include "streams/output.h"

#include <string>

// What main owns: the reader, the writer and the dialogue's state.
struct Session {
    Reader reader;
    Writer writer;
    Dialogue dialogue;
};

// What a run gives.
struct Result {
    Outcome outcome;
    std::string output; // standard output
    std::string error;  // standard error
};

// Runs the dialogue in `session` on the memory platform as loaded, with the
// encodings and the largest dimension that main would take from the
// platform; `exact` and `fractions` as the command line's --exact and
// --fractions.
inline Outcome run_loaded(Session& session, bool exact = false, bool fractions = false) {
    in_reset(session.reader);
    out_reset(session.writer, platform_stream_encodings(false), platform_output_is_terminal());
    dialogue_reset(session.dialogue, platform_input_is_terminal(),
                   largest_dimension(platform_memory_room()), platform_shared_terminal(), exact,
                   fractions);
    return run_dialogue(session.dialogue, session.reader, session.writer);
}

// Loads `setup` and runs the dialogue in `session` on it, as run_loaded.
inline Result run_session(Session& session, const MemoryPlatform& setup, bool exact = false,
                          bool fractions = false) {
    memory_platform_load(setup);
    const Outcome outcome = run_loaded(session, exact, fractions);
    return {outcome, memory_platform_output(), memory_platform_error()};
}
