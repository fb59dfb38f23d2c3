#include "numtext.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

std::size_t number_text(float value, char* out) {
    // A NaN keeps its sign, as glibc's printf writes it ("-nan"); mingw's
    // printf leaves the sign out, and the bytes may not depend on the C runtime.
    if (std::isnan(value)) {
        const std::string_view nan = std::signbit(value) ? "-nan" : "nan";
        std::memcpy(out, nan.data(), nan.size());
        return nan.size();
    }
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
    for (int i = 0; i < length; ++i)
        out[i] = text[i];
    return static_cast<std::size_t>(length);
}
