// What POSIX systems and WASI runtimes answer alike, their streams being
// numbered descriptors whose isatty tells a terminal and their locale named
// by the environment: which standard streams are terminals, and the
// person's language (the memory platform answers from its setup instead).
#include "platform/descriptors.h"
#include "platform/platform.h"
#include "text/encoding.h"

#include <unistd.h>

bool platform_input_is_terminal() {
    return is_terminal(STDIN_FILENO);
}

bool platform_output_is_terminal() {
    return is_terminal(STDOUT_FILENO);
}

SharedTerminal platform_shared_terminal() {
    return {shares_input_terminal(STDOUT_FILENO), shares_input_terminal(STDERR_FILENO)};
}

Language platform_language() {
    return locale_language(named_locale("LC_MESSAGES"));
}
