#include "command/options.h"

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

bool is_exact(std::string_view argument) {
    return argument == "--exact" || argument == "-e";
}

bool known(std::string_view argument) {
    return asks_help(argument) || asks_version(argument) || is_exact(argument);
}

} // namespace

Arguments answer_arguments(Writer& out, int argc, char* argv[], bool& exact) {
    exact = false;
    for (int i = 1; i < argc; ++i) {
        if (!known(argv[i])) {
            report_unknown_argument(out, argv[i]);
            return ARGUMENTS_UNKNOWN;
        }
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (asks_help(argument) || asks_version(argument)) {
            if (asks_help(argument))
                write_help(out);
            else
                write_version(out);
            return ARGUMENTS_ANSWERED;
        }
        exact = true;
    }
    return ARGUMENTS_NONE;
}
