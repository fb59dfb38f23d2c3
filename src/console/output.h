// Standard output through one buffer of the program's own. Everything is
// written piece by piece into the buffer; each line end empties it with a
// single write, as does out_flush before the program waits for input.
#pragma once

#include <cstdint>
#include <string_view>

void out_text(std::string_view bytes);
void out_int(std::int32_t value);
void out_number(float value); // the value's number text, e.g. 1.5, -0.5, 1e+07
void out_line_end();          // a line end, then the buffer goes out
void out_flush();
