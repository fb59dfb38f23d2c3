// Messages on standard error: one line each, in the dialogue's language and
// in the encoding the writer holds for standard error. Pending standard
// output goes out first, so the two streams read in order on a terminal. A
// message ends nothing: what follows it is the dialogue's decision.
#pragma once

#include "numbers/numread.h"
#include "streams/output.h"
#include "text/language.h"
#include "text/texts.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The token read as the dimension is not an integer.
void report_bad_dimension(Writer& out, const std::string& token);

// The token read as entry `column` of row `row` (both from 1) is not a
// number, for the reason `status` gives (not ENTRY_NUMBER).
void report_bad_entry(Writer& out, std::int32_t row, std::int32_t column, const std::string& token,
                      EntryStatus status);

// The token read as the dimension is longer than `bound` bytes.
void report_long_dimension(Writer& out, std::size_t bound);

// The token read as entry `column` of row `row` (both from 1) is longer than
// `bound` bytes.
void report_long_entry(Writer& out, std::int32_t row, std::int32_t column, std::size_t bound);

// The dimension is too large for this process; `largest` is the largest that fits.
void report_too_large(Writer& out, std::int32_t largest);

// The command line holds `argument`, which the program does not know: named
// in `language`, the usage's, since the line points to the usage. An empty
// argument is named as ''.
void report_unknown_argument(Writer& out, const std::string& argument, Language language);

// The file at `path`, as typed, cannot be written.
void report_unwritten_file(Writer& out, const std::string& path);

// The input ended before row `row` (from 1) was complete.
void report_input_ended(Writer& out, std::int32_t row);

// A line end alone, before a message: it ends the line that the person's
// typing left open on the terminal, so that the message starts a line of its
// own.
void report_line_end(Writer& out);

// A message that is one fixed text. It takes no memory, so it serves when
// memory has run out.
void report(Writer& out, Text id);
