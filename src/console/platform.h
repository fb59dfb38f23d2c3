// The few operating-system calls the program needs, kept in one place:
// platform_posix.cpp implements them for Linux and other POSIX systems.
#pragma once

#include <cstddef>
#include <string>

// Writes all `size` bytes to standard output. A failed write ends the program
// with status 1.
void platform_write(const char* bytes, std::size_t size);

// Reads up to `size` bytes from standard input; returns the count read, 0 at
// the end of input (a read error counts as the end).
std::size_t platform_read(char* bytes, std::size_t size);

// True when standard output is a terminal, not a pipe or a file.
bool platform_stdout_is_terminal();

// The character set of the user's locale as the environment sets it (LC_ALL,
// LC_CTYPE, LANG), e.g. "UTF-8"; the "C" locale's when the locale named there
// is not installed. The program's own locale stays "C" throughout.
std::string platform_locale_codeset();
