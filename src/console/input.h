// Standard input as a stream of white-space separated tokens; line ends
// carry no meaning, except to in_discard_line.
#pragma once

#include <string>

// Reads the next token into `token`. Pending output is flushed first, so a
// prompt is on the screen while the program waits. Returns false at the end
// of input.
bool in_token(std::string& token);

// Drops the rest of the current input line, its line end included: what a
// person typed after a mistake.
void in_discard_line();
