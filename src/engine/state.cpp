// The program-wide state, and the largest dimension it can hold.
#include "engine.h"

#include <cstdint>

std::int32_t nSize;
std::int32_t step;
Matrix matrix;
Row line;
Matrix mat;

// Bytes of the state for dimension n, in double: for the largest dimensions
// the count passes the range of a 64-bit integer. Beside each of its 2n + 3
// blocks (the rows, the two matrices' row headers, the row buffer) an
// allocator keeps a size and pads to an alignment: two words at most.
static double state_bytes(double n) {
    constexpr double beside_block = 2 * sizeof(void*);
    const double row = static_cast<double>(sizeof(Row)) + 2 * n * sizeof(float) + beside_block;
    return 2 * n * row + 2 * n * sizeof(float) + 3 * beside_block;
}

// `bytes` as a whole count; past the range of 64 bits, the largest count,
// which no allocator gives either.
static std::uint64_t whole_bytes(double bytes) {
    return bytes < 0x1p64 ? static_cast<std::uint64_t>(bytes) : UINT64_MAX;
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

std::size_t memory_beside_state(std::int32_t largest, std::int32_t n) {
    const double beside = state_bytes(largest) - state_bytes(n);
    return beside < static_cast<double>(SIZE_MAX) ? static_cast<std::size_t>(beside) : SIZE_MAX;
}

// Empties `v` and gives back its room.
template <typename Vector> static void release(Vector& v) {
    Vector().swap(v);
}

// Room for `count` values in `v`, which is empty; false when it cannot be had.
// The allocator is asked first: operator new would end the program rather
// than answer no.
template <typename Vector>
static bool reserve_room(Vector& v, std::size_t count, const MemoryProbes& probes) {
    if (!probes.block(count * sizeof(typename Vector::value_type)))
        return false;
    v.reserve(count);
    return true;
}

// Rows with room but no values: the room is taken from the allocator and not
// yet touched, and filling a row later moves nothing. False when the room
// cannot be had.
static bool reserve_rows(Matrix& m, std::int32_t n, const MemoryProbes& probes) {
    if (!reserve_room(m, static_cast<std::size_t>(n), probes))
        return false;
    m.resize(static_cast<std::size_t>(n));
    for (Row& row : m)
        if (!reserve_room(row, 2 * static_cast<std::size_t>(n), probes))
            return false;
    return true;
}

bool reserve_state(std::int32_t n, const MemoryProbes& probes) {
    // Every row goes back first, and with it the room of the outer vectors,
    // so that all the room there is can be had.
    release(matrix);
    release(mat);
    release(line);
    // The whole room is asked for at once before row by row.
    if (probes.blocks(whole_bytes(state_bytes(n))) && reserve_rows(matrix, n, probes) &&
        reserve_rows(mat, n, probes) && reserve_room(line, 2 * static_cast<std::size_t>(n), probes))
        return true;
    release(matrix);
    release(mat);
    release(line);
    return false;
}
