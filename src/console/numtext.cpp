#include "numtext.h"

#include <cstdio>

std::size_t number_text(float value, char* out) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
    for (int i = 0; i < length; ++i)
        out[i] = text[i];
    return static_cast<std::size_t>(length);
}
