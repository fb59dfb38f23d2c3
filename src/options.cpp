#include "options.h"

#include "platform/platform.h"
#include "streams/output.h"
#include "streams/report.h"
#include "text/texts.h"

#include <string_view>

namespace {

// The usage in the person's language, one line at a time, each with its line
// end.
void write_help(Writer& out) {
    const Text usage = platform_language() == LANGUAGE_CHINESE ? TEXT_HELP : TEXT_HELP_ENGLISH;
    std::string_view rest = text_in(usage, out.encodings.output);
    for (;;) {
        const std::size_t end = rest.find('\n');
        out_text(out, rest.substr(0, end));
        out_line_end(out);
        if (end == std::string_view::npos)
            return;
        rest.remove_prefix(end + 1);
    }
}

// MATINV_VERSION comes from the build, which takes it from the project's one
// version number.
void write_version(Writer& out) {
    out_text(out, "matinv " MATINV_VERSION);
    out_line_end(out);
}

bool asks_help(std::string_view argument) {
    return argument == "--help" || argument == "-h";
}

bool asks_version(std::string_view argument) {
    return argument == "--version" || argument == "-V";
}

} // namespace

Arguments answer_arguments(Writer& out, int argc, char* argv[]) {
    if (argc < 2)
        return ARGUMENTS_NONE;
    for (int i = 1; i < argc; ++i) {
        if (!asks_help(argv[i]) && !asks_version(argv[i])) {
            report_unknown_argument(out, argv[i]);
            return ARGUMENTS_UNKNOWN;
        }
    }
    if (asks_help(argv[1]))
        write_help(out);
    else
        write_version(out);
    return ARGUMENTS_ANSWERED;
}
