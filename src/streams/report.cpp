#include "streams/report.h"

#include "platform/platform.h"
#include "streams/output.h"
#include "text/shown.h"
#include "text/texts.h"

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

void report_input_ended(std::int32_t row) {
    write_message(std::string(message(TEXT_ENDED_OPEN)) + std::to_string(row) +
                  std::string(message(TEXT_ENDED_CLOSE)));
}

void report(Text id) {
    out_flush();
    platform_write_error(message(id).data(), message(id).size());
    platform_write_error("\n", 1);
}
