// The program-wide state, and the largest dimension it can hold.
#include "engine.h"

#include <cstdint>
#include <cstdlib>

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

// Whether `bytes` can be had from the allocator now. malloc answers with a
// null pointer where operator new would end the program through the
// new-handler (there are no exceptions to catch in a WebAssembly build).
static bool allocatable(double bytes) {
    if (bytes > static_cast<double>(SIZE_MAX))
        return false;
    void* const block = std::malloc(static_cast<std::size_t>(bytes));
    std::free(block);
    return block != nullptr;
}

bool reserve_state(std::int32_t n) {
    // Every row goes back first, and with it the room of the outer vectors,
    // so that the room asked for is all there is to be had.
    Matrix().swap(matrix);
    Matrix().swap(mat);
    Row().swap(line);
    if (!allocatable(state_bytes(n)))
        return false;
    reserve_rows(matrix, n);
    reserve_rows(mat, n);
    line.reserve(2 * static_cast<std::size_t>(n));
    return true;
}
