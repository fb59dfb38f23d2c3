// Writes web/texts.js, the program's fixed texts as the page sees them (in
// UTF-8), from the program's own table, so that the page never spells one
// again: `export const TEXTS = { BANNER_TITLE: ' *********...', ... };`,
// each named for its id without the TEXT_ prefix. The build runs it once.
#include "text/texts.h"

#include <cstdio>
#include <iterator>
#include <string_view>

namespace {

struct NamedText {
    Text id;
    std::string_view name; // the id as written, TEXT_ prefix and all
};

#define NAMED(id)                                                                                  \
    { id, #id }

constexpr NamedText named[] = {
    NAMED(TEXT_BANNER_TITLE),
    NAMED(TEXT_BANNER_AUTHOR),
    NAMED(TEXT_BANNER_HOME),
    NAMED(TEXT_ASK_DIMENSION),
    NAMED(TEXT_ROW_OPEN),
    NAMED(TEXT_ROW_CLOSE),
    NAMED(TEXT_STEP_OPEN),
    NAMED(TEXT_STEP_CLOSE),
    NAMED(TEXT_RESULT_RULE),
    NAMED(TEXT_RESULT_TITLE),
    NAMED(TEXT_EXACT_TITLE),
    NAMED(TEXT_EXACT_DETERMINANT),
    NAMED(TEXT_EXACT_INVERSE),
    NAMED(TEXT_EXACT_ERROR),
    NAMED(TEXT_EXACT_SINGULAR),
    NAMED(TEXT_EXACT_DIMENSION_OPEN),
    NAMED(TEXT_EXACT_DIMENSION_CLOSE),
    NAMED(TEXT_EXACT_TOO_LONG),
    NAMED(TEXT_APPROXIMATELY),
    NAMED(TEXT_FRACTIONS_TITLE),
    NAMED(TEXT_FRACTIONS_TIMES),
    NAMED(TEXT_FRACTIONS_COLUMN_OPEN),
    NAMED(TEXT_FRACTIONS_NO_PIVOT),
    NAMED(TEXT_FRACTIONS_DIMENSION_CLOSE),
    NAMED(TEXT_FRACTIONS_TOO_LONG),
    NAMED(TEXT_HELP),
    NAMED(TEXT_HELP_ENGLISH),
    NAMED(TEXT_NOT_DIMENSION),
    NAMED(TEXT_ENTRY_ROW),
    NAMED(TEXT_ENTRY_COLUMN),
    NAMED(TEXT_NOT_ENTRY),
    NAMED(TEXT_FRACTION_ZERO_DENOMINATOR),
    NAMED(TEXT_FRACTION_NO_DENOMINATOR),
    NAMED(TEXT_FRACTION_NO_NUMERATOR),
    NAMED(TEXT_FRACTION_SLASHES),
    NAMED(TEXT_FRACTION_SIGNED_DENOMINATOR),
    NAMED(TEXT_FRACTION_NOT_INTEGERS),
    NAMED(TEXT_TOO_LONG),
    NAMED(TEXT_ENTRY_LONG),
    NAMED(TEXT_LONG_CLOSE),
    NAMED(TEXT_ENDED_OPEN),
    NAMED(TEXT_ENDED_CLOSE),
    NAMED(TEXT_TOO_LARGE),
    NAMED(TEXT_OUT_OF_MEMORY),
    NAMED(TEXT_WRITE_FAILED),
    NAMED(TEXT_READ_FAILED),
    NAMED(TEXT_BAD_ARGUMENT),
    NAMED(TEXT_SEE_HELP),
    NAMED(TEXT_BAD_ARGUMENT_ENGLISH),
    NAMED(TEXT_SEE_HELP_ENGLISH),
};

// Every text, in the enum's order: a text added to the program and not here
// fails the build.
constexpr bool all_in_order() {
    for (std::size_t i = 0; i < std::size(named); ++i)
        if (named[i].id != static_cast<Text>(i))
            return false;
    return std::size(named) == TEXT_COUNT;
}
static_assert(all_in_order(), "one name for each text, in their order");

constexpr std::string_view prefix = "TEXT_";

// `text` as a JavaScript string literal in single quotes; its UTF-8 bytes
// stay as they are, the few that a literal cannot hold are escaped.
void write_literal(std::string_view text) {
    std::putchar('\'');
    for (const char c : text) {
        if (c == '\'' || c == '\\')
            std::printf("\\%c", c);
        else if (c == '\n')
            std::fputs("\\n", stdout);
        else
            std::putchar(c);
    }
    std::putchar('\'');
}

} // namespace

int main() {
    std::puts("// The program's fixed texts in UTF-8, written by web/texts_js.cpp from its table.");
    std::puts("export const TEXTS = Object.freeze({");
    for (const NamedText& text : named) {
        std::printf("    %.*s: ", static_cast<int>(text.name.size() - prefix.size()),
                    text.name.data() + prefix.size());
        write_literal(text_in(text.id, ENCODING_UTF8));
        std::puts(",");
    }
    std::puts("});");
    return std::ferror(stdout) ? 1 : 0;
}
