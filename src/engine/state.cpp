// The program-wide state, and the largest dimension it can hold.
#include "engine.h"

#include <new>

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

// Rows with room but no values: the room is taken from the allocator and not
// yet touched, and filling a row later moves nothing.
static void reserve_rows(Matrix& m, std::int32_t n) {
    m.assign(n, Row());
    for (Row& row : m)
        row.reserve(2 * static_cast<std::size_t>(n));
}

bool reserve_state(std::int32_t n) {
    matrix.clear();
    mat.clear();
    line.clear();
    try {
        reserve_rows(matrix, n);
        reserve_rows(mat, n);
        line.reserve(2 * static_cast<std::size_t>(n));
        return true;
    } catch (const std::bad_alloc&) {
        // Give every row back, and with it the room of the outer vectors.
        Matrix().swap(matrix);
        Matrix().swap(mat);
        Row().swap(line);
        return false;
    }
}
