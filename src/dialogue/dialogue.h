// The console dialogue: banner, dimension, rows, the three stages of the
// inversion, the result block; over and over until something ends it. It
// ends nothing itself: it hands back what ended it, and main decides what
// that means for the process.
#pragma once

#include "command/outcome.h"
#include "engine/room.h"
#include "latex/latex_document.h"
#include "numbers/numread.h"
#include "platform/platform.h"

#include <cstdint>
#include <string>
#include <vector>

struct Reader;
struct Writer;

// What the dialogue knows beyond the engine's program-wide state: how it
// meets input it cannot use, how large a matrix it may take, and the token
// it is judging.
struct Dialogue {
    bool interactive;   // standard input is a terminal: unusable input is told and asked again
    Room room;          // the memory of the state: whether a dimension's can be had
    std::string token;  // the last token read
    bool token_cut;     // that token was longer than token_max, and cut
    SharedTerminal tty; // which output streams show on standard input's terminal
    bool exact;         // each result block is followed by the exact part (exact/exact_part.h)
    bool fractions;     // ... and by the fraction part (fractions/fraction_part.h)
    std::vector<EntryText> typed;  // the entries of the matrix as read, for those two parts
                                   // and the document
    bool latex;                    // each matrix typed whole is kept for the document
    std::vector<Problem> problems; // with `latex`: the matrices typed whole so far, in order
};

// Makes `d` a dialogue that has read nothing yet: `interactive`, `room`,
// `tty`, `exact`, `fractions` and `latex` as the fields say, no token, no
// entries and no problems kept. Every field is set.
void dialogue_reset(Dialogue& d, bool interactive, const Room& room, SharedTerminal tty, bool exact,
                    bool fractions, bool latex);

// Runs cycles until one ends the dialogue and returns that outcome. Tokens
// come from `in` and everything written goes through `out`.
// `d.interactive`: standard input is a terminal, where input that cannot be
// used is told and asked again; `d.room`: whether the state of a dimension
// can be had; a dimension refused for its size is told with the largest that
// can be had at that moment, which is then taken; `d.tty`: which of standard
// output and standard error show on standard input's terminal, where a
// message that would follow the person's unended line (2, Ctrl-D, Ctrl-D)
// starts a line of its own. A failed write ends the dialogue as soon as it
// is seen and wins over whatever else ended the cycle. Memory that runs out
// is no outcome of the dialogue: main's new-handler ends the program with
// OUTCOME_OUT_OF_MEMORY's way out where it happens.
Outcome run_dialogue(Dialogue& d, Reader& in, Writer& out);
