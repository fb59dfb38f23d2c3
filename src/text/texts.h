// The program's fixed texts: the dialogue's on standard output, the messages
// on standard error. Each is held once by meaning, with its GBK bytes (code
// page 936) and its UTF-8 bytes side by side; every text begins and ends with
// a blank, except the few that texts.txt names. They are written once, in
// UTF-8, in texts.txt, from which tools/texts.py writes their ids
// (text_ids.h) and their bytes (texts.cpp).
#pragma once

#include "text/encoding.h"
#include "text/text_ids.h"

#include <string_view>

// The bytes of text `id` in `encoding`. Which encoding each stream takes is
// chosen once, at start-up, and kept by its writer (see streams/output.h).
std::string_view text_in(Text id, Encoding encoding);
