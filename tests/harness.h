// What the unit tests and the fuzz target share: a run of the dialogue on the
// platform seam over memory (platform/memory.h), started as main starts its
// own session.
#pragma once

#include "command/options.h"
#include "command/outcome.h"
#include "platform/memory.h"
#include "session/session.h"

#include <string>

// What a run gives.
struct SessionRun {
    Outcome outcome;    // what ended the dialogue
    std::string output; // standard output; empty when the setup keeps none
    std::string error;  // standard error
};

// Loads `setup` on the memory platform, starts `session` on it with
// `options` as main starts its own, and runs the dialogue until something
// ends it. The writer's memo gives its memory back at the end: a session of
// main's lives as long as the process, a test's may not, and the next start
// forgets it anyway. The platform's counts stay for the caller to read.
SessionRun run_session(Session& session, const MemoryPlatform& setup, const Options& options = {});
