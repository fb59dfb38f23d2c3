#include "report.h"

#include "output.h"
#include "platform.h"
#include "shown.h"
#include "texts.h"

#include <cstdlib>

namespace {

// What the person typed, as far as standard error can show it.
std::string shown(const std::string& token) {
    return shown_token(token, encoding_of_messages());
}

void write_message(const std::string& line) {
    out_flush();
    const std::string with_end = line + '\n';
    platform_write_error(with_end.data(), with_end.size());
}

} // namespace

void report_bad_dimension(const std::string& token) {
    write_message(std::string(message(TEXT_NOT_DIMENSION)) + shown(token));
}

void report_bad_entry(std::int32_t row, std::int32_t column, const std::string& token) {
    write_message(std::string(message(TEXT_ENTRY_ROW)) + std::to_string(row) +
                  std::string(message(TEXT_ENTRY_COLUMN)) + std::to_string(column) +
                  std::string(message(TEXT_NOT_ENTRY)) + shown(token));
}

void report_too_large(std::int32_t largest) {
    write_message(std::string(message(TEXT_TOO_LARGE)) + std::to_string(largest));
}

void report_unknown_argument(const std::string& argument) {
    write_message(std::string(message(TEXT_BAD_ARGUMENT)) + shown(argument) +
                  std::string(message(TEXT_SEE_HELP)));
}

void fail_input_ended(std::int32_t row) {
    write_message(std::string(message(TEXT_ENDED_OPEN)) + std::to_string(row) +
                  std::string(message(TEXT_ENDED_CLOSE)));
    std::exit(1);
}

void fail_read() {
    write_message(std::string(message(TEXT_READ_FAILED)));
    std::exit(1);
}

// Memory may be gone and standard output broken: no allocation, no flush.
[[noreturn]] static void fail_plainly(Text id) {
    platform_write_error(message(id).data(), message(id).size());
    platform_write_error("\n", 1);
    std::exit(1);
}

void fail_out_of_memory() {
    // What was written so far goes out first: it needs no memory.
    out_flush();
    fail_plainly(TEXT_OUT_OF_MEMORY);
}

void fail_write() {
    fail_plainly(TEXT_WRITE_FAILED);
}
