/*
 * Composes the messages for standard error and writes them after emptying standard output's
 * buffer, so that the two streams keep their order. Most reporters join fixed texts, numbers and
 * the typed token into one line and hand it to write_message; the last two write their bytes
 * directly. Texts and tokens take the error stream's encoding, which may differ from standard
 * output's.
 */
#include "streams/report.h"

#include "platform/platform.h"
#include "text/shown.h"

namespace {

// What the person typed, as far as standard error can show it.
std::string shown(const Writer& out, const std::string& token) {
    return shown_token(token, out.encodings.error);
}

// Text `id` as standard error takes it.
std::string message(const Writer& out, Text id) {
    // Copied into a string because the pieces of a message are joined with +, which a string_view
    // does not offer here.
    return std::string(text_in(id, out.encodings.error));
}

// The end of the message about an entry that is no number, before the token.
Text entry_fault(EntryStatus status) {
    switch (status) {
    case ENTRY_ZERO_DENOMINATOR:
        return TEXT_FRACTION_ZERO_DENOMINATOR;
    case ENTRY_NO_DENOMINATOR:
        return TEXT_FRACTION_NO_DENOMINATOR;
    case ENTRY_NO_NUMERATOR:
        return TEXT_FRACTION_NO_NUMERATOR;
    case ENTRY_SLASHES:
        return TEXT_FRACTION_SLASHES;
    case ENTRY_SIGNED_DENOMINATOR:
        return TEXT_FRACTION_SIGNED_DENOMINATOR;
    case ENTRY_FRACTION_NOT_INTEGERS:
        return TEXT_FRACTION_NOT_INTEGERS;
    // Neither status names a fault of a fraction, so both leave the switch for the general text
    // below it.
    case ENTRY_NUMBER:
    case ENTRY_NOT_NUMBER:
        break;
    }
    return TEXT_NOT_ENTRY;
}

void write_message(Writer& out, const std::string& line) {
    out_flush(out);
    // The line end is joined on first, so the whole message goes out in a single call.
    const std::string with_end = line + '\n';
    platform_write_error(with_end.data(), with_end.size());
}

} // namespace

void report_bad_dimension(Writer& out, const std::string& token) {
    write_message(out, message(out, TEXT_NOT_DIMENSION) + shown(out, token));
}

void report_bad_entry(Writer& out, std::int32_t row, std::int32_t column, const std::string& token,
                      EntryStatus status) {
    // Row and column are printed exactly as passed, so the caller supplies them in the numbering
    // the person is to read.
    write_message(out, message(out, TEXT_ENTRY_ROW) + std::to_string(row) +
                           message(out, TEXT_ENTRY_COLUMN) + std::to_string(column) +
                           message(out, entry_fault(status)) + shown(out, token));
}

void report_long_dimension(Writer& out, std::size_t bound) {
    write_message(out, message(out, TEXT_TOO_LONG) + std::to_string(bound) +
                           message(out, TEXT_LONG_CLOSE));
}

// Takes the bound instead of the token, since a token over the bound was not read to its end.
void report_long_entry(Writer& out, std::int32_t row, std::int32_t column, std::size_t bound) {
    write_message(out, message(out, TEXT_ENTRY_ROW) + std::to_string(row) +
                           message(out, TEXT_ENTRY_COLUMN) + std::to_string(column) +
                           message(out, TEXT_ENTRY_LONG) + std::to_string(bound) +
                           message(out, TEXT_LONG_CLOSE));
}

void report_too_large(Writer& out, std::int32_t largest) {
    write_message(out, message(out, TEXT_TOO_LARGE) + std::to_string(largest));
}

void report_unknown_argument(Writer& out, const std::string& argument, Language language) {
    // The language picks only the wording; the bytes still follow the writer's error encoding.
    const bool chinese = language == LANGUAGE_CHINESE;
    write_message(out, message(out, chinese ? TEXT_BAD_ARGUMENT : TEXT_BAD_ARGUMENT_ENGLISH) +
                           (argument.empty() ? "''" : shown(out, argument)) +
                           message(out, chinese ? TEXT_SEE_HELP : TEXT_SEE_HELP_ENGLISH));
}

void report_unwritten_file(Writer& out, const std::string& path) {
    write_message(out, message(out, TEXT_LATEX_UNWRITTEN) + shown(out, path));
}

void report_input_ended(Writer& out, std::int32_t row) {
    write_message(out, message(out, TEXT_ENDED_OPEN) + std::to_string(row) +
                           message(out, TEXT_ENDED_CLOSE));
}

void report_line_end(Writer& out) {
    out_flush(out);
    platform_write_error("\n", 1);
}

// Needs no joined string: the fixed text is written straight from its view, then the line end in a
// second call.
void report(Writer& out, Text id) {
    out_flush(out);
    const std::string_view bytes = text_in(id, out.encodings.error);
    platform_write_error(bytes.data(), bytes.size());
    platform_write_error("\n", 1);
}
