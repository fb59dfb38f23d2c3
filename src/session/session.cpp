#include "session/session.h"

#include "engine/room.h"
#include "platform/platform.h"

void session_start(Session& s, const Options& options) {
    in_reset(s.reader);
    // The encoding of the texts on each of standard output and standard
    // error, chosen once: a UTF-8 terminal would show GBK as mojibake, while
    // whatever is kept in a file or passed on through a pipe gets the GBK
    // bytes unchanged, unless --utf8 asks for UTF-8 there too. Standard output
    // is written line by line only where a person may be reading it as it
    // comes.
    out_reset(s.writer, platform_stream_encodings(options.utf8), platform_output_is_terminal());
    Room room;
    room_reset(room, platform_memory_room(),
               {platform_allocatable, platform_allocatable_in_blocks});
    dialogue_reset(s.dialogue, platform_input_is_terminal(), room, platform_shared_terminal(),
                   options.exact, options.fractions, options.latex.has_value());
}
