#include "command/options.h"

#include "streams/output.h"
#include "streams/report.h"
#include "text/texts.h"

#include <optional>
#include <string_view>

namespace {

// The usage in `language`, one line at a time, each with its line end.
void write_help(Writer& out, Language language) {
    const Text usage = language == LANGUAGE_CHINESE ? TEXT_HELP : TEXT_HELP_ENGLISH;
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

// Takes one option, by the letter of its short form, into `options`; false
// when there is no such option.
bool take_option(Options& options, char letter) {
    switch (letter) {
    case 'e':
        options.exact = true;
        return true;
    case 'f':
        options.fractions = true;
        return true;
    case 'u':
        options.utf8 = true;
        return true;
    case 'h':
    case 'V':
        if (options.request == REQUEST_DIALOGUE)
            options.request = letter == 'h' ? REQUEST_HELP : REQUEST_VERSION;
        return true;
    default:
        return false;
    }
}

// The short form of long option `argument`, or 0 when it is none.
char short_form(std::string_view argument) {
    constexpr struct {
        std::string_view name;
        char letter;
    } long_options[] = {{"--exact", 'e'},
                        {"--fractions", 'f'},
                        {"--utf8", 'u'},
                        {"--help", 'h'},
                        {"--version", 'V'}};
    for (const auto& option : long_options)
        if (argument == option.name)
            return option.letter;
    return 0;
}

// The one option that takes a value, "--latex FILE" or "--latex=FILE"; long
// form only, as no letter is free that would say what it does.
constexpr std::string_view latex_option = "--latex";

bool is_latex_option(std::string_view argument) {
    return argument == latex_option ||
           (argument.starts_with(latex_option) && argument[latex_option.size()] == '=');
}

// The value of the --latex option at argv[i], moving i past it when it is
// the next argument; empty when there is none. The value may begin with a
// dash, as getopt takes an option's value.
std::string_view latex_value(int argc, char* argv[], int& i) {
    const std::string_view argument = argv[i];
    if (argument != latex_option)
        return argument.substr(latex_option.size() + 1);
    return i + 1 < argc ? std::string_view(argv[++i]) : std::string_view();
}

// Takes `argument`, an option or a group of short options ("-eu"), into
// `options`; when it holds something else, the part of it to name.
std::optional<std::string> refused_part(Options& options, std::string_view argument) {
    if (argument.starts_with("--"))
        return take_option(options, short_form(argument)) ? std::nullopt
                                                          : std::optional<std::string>(argument);
    if (argument.size() < 2 || argument[0] != '-')
        return std::string(argument);
    for (const char letter : argument.substr(1)) {
        if (take_option(options, letter))
            continue;
        // In a group, the letter alone, unless it is no letter one could see
        // or a dash, which would name another option.
        const bool visible = letter > ' ' && letter < 0x7F && letter != '-';
        return argument.size() > 2 && visible ? std::string{'-', letter} : std::string(argument);
    }
    return std::nullopt;
}

} // namespace

Options parse_options(int argc, char* argv[]) {
    Options options = {};
    bool operands = false; // after "--"
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!operands && argument == "--") {
            operands = true;
            continue;
        }
        if (!operands && is_latex_option(argument)) {
            const std::string_view value = latex_value(argc, argv, i);
            if (!value.empty()) {
                options.latex = std::string(value);
                continue;
            }
        }
        const std::optional<std::string> refused = operands || is_latex_option(argument)
                                                       ? std::optional<std::string>(argument)
                                                       : refused_part(options, argument);
        if (refused) {
            options.request = REQUEST_UNKNOWN;
            options.unknown = *refused;
            return options;
        }
    }
    return options;
}

void answer_options(Writer& out, const Options& options, Language language) {
    switch (options.request) {
    case REQUEST_DIALOGUE:
        return;
    case REQUEST_HELP:
        write_help(out, language);
        return;
    case REQUEST_VERSION:
        write_version(out);
        return;
    case REQUEST_UNKNOWN:
        report_unknown_argument(out, options.unknown, language);
        return;
    }
}
