/*
 * Plays one dialogue from input in memory to captured output; the platform is loaded first because
 * the session starts on it.
 */
#include "harness.h"

#include "numbers/listing_memo.h"

SessionRun run_session(Session& session, const MemoryPlatform& setup, const Options& options) {
    memory_platform_load(setup);
    session_start(session, options);
    const Outcome outcome = run_dialogue(session.dialogue, session.reader, session.writer);
    listing_memo_reset(session.writer.memo);
    return {outcome, memory_platform_output(), memory_platform_error()};
}
