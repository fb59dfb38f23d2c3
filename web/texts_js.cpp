// Writes web/texts.js, the program's fixed texts as the page sees them (in
// UTF-8), from the program's own table, so that the page never spells one
// again: `export const TEXTS = { BANNER_TITLE: ' *********...', ... };`,
// each under its name in texts.txt (text/text_names.h). The build runs it once.
#include "text/text_names.h"
#include "text/texts.h"

#include <cstdio>
#include <string_view>

namespace {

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
    for (int id = 0; id < TEXT_COUNT; ++id) {
        std::printf("    %.*s: ", static_cast<int>(text_names[id].size()), text_names[id].data());
        write_literal(text_in(Text(id), ENCODING_UTF8));
        std::puts(",");
    }
    std::puts("});");
    return std::ferror(stdout) ? 1 : 0;
}
