// The few operating-system calls the program needs, kept in one place:
// platform_posix.cpp implements them for Linux and other POSIX systems.
#pragma once

#include <cstddef>

// Writes all `size` bytes to standard output. A failed write ends the program
// with status 1.
void platform_write(const char* bytes, std::size_t size);

// Reads up to `size` bytes from standard input; returns the count read, 0 at
// the end of input (a read error counts as the end).
std::size_t platform_read(char* bytes, std::size_t size);
