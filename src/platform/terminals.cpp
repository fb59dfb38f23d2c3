// Which standard streams are terminals, for the platforms whose streams are
// numbered descriptors and whose isatty tells a terminal: POSIX systems and
// WASI runtimes alike (the memory platform answers from its setup instead).
#include "platform/descriptors.h"
#include "platform/platform.h"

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
