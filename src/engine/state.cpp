// The program-wide state, and the largest dimension it can hold.
#include "engine.h"

std::int32_t nSize;
std::int32_t step;
Matrix matrix;
Row line;
Matrix mat;

// Bytes of the state for dimension n, in double: for the largest dimensions
// the count passes the range of a 64-bit integer.
static double state_bytes(double n) {
    const double row = static_cast<double>(sizeof(Row)) + 2 * n * sizeof(float);
    return 2 * n * row + 2 * n * sizeof(float);
}

std::int32_t largest_dimension(std::uint64_t memory) {
    std::int32_t low = 0;
    std::int32_t high = INT32_MAX / 2;
    while (low < high) {
        const std::int32_t middle = low + (high - low + 1) / 2;
        if (state_bytes(middle) <= static_cast<double>(memory))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}
