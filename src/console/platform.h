// The few operating-system calls the program needs, kept in one place:
// platform_posix.cpp implements them for Linux and other POSIX systems,
// platform_windows.cpp for Windows.
#pragma once

#include <cstddef>

// Readies the process before anything is computed or written: on Windows it
// sets the x87 unit to the 64-bit significand the arithmetic needs and decides
// how standard output reaches the console. Called first thing in main.
void platform_start();

// Writes all `size` bytes to standard output. A failed write ends the program
// with status 1.
void platform_write(const char* bytes, std::size_t size);

// Reads up to `size` bytes from standard input; returns the count read, 0 at
// the end of input (a read error counts as the end).
std::size_t platform_read(char* bytes, std::size_t size);
