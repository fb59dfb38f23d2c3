// Messages on standard error: one line each, in the dialogue's language.
// Pending standard output goes out first, so the two streams read in order
// on a terminal.
#pragma once

#include <cstdint>
#include <string>

// The token read as the dimension is not an integer in range.
void report_bad_dimension(const std::string& token);

// The token read as entry `column` of row `row` (both from 1) is not a number.
void report_bad_entry(std::int32_t row, std::int32_t column, const std::string& token);

// The dimension is too large for this machine; `largest` is the largest that fits.
void report_too_large(std::int32_t largest);

// The command line holds `argument`, which the program does not know.
void report_unknown_argument(const std::string& argument);

// The input ended before row `row` (from 1) was complete; ends the program.
[[noreturn]] void fail_input_ended(std::int32_t row);

// Standard input cannot be read; ends the program.
[[noreturn]] void fail_read();

// Memory ran out; ends the program.
[[noreturn]] void fail_out_of_memory();

// Standard output cannot be written; ends the program.
[[noreturn]] void fail_write();
