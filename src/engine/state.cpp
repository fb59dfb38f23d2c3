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
// the count passes the range of a 64-bit integer. Beside each of its 2n + 3
// blocks (the rows, the two matrices' row headers, the row buffer) an
// allocator keeps a size and pads to an alignment: two words at most.
static double state_bytes(double n) {
    constexpr double beside_block = 2 * sizeof(void*);
    const double row = static_cast<double>(sizeof(Row)) + 2 * n * sizeof(float) + beside_block;
    return 2 * n * row + 2 * n * sizeof(float) + 3 * beside_block;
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

// Whether `bytes` can be had from the allocator now. malloc answers with a
// null pointer where operator new would end the program through the
// new-handler (a WebAssembly build has no exceptions to catch). The block goes
// back at once, to be taken by the allocations that follow; the volatile
// keeps the compiler from leaving out the pair of calls, as it may.
static bool allocatable(std::size_t bytes) {
    void* volatile block = std::malloc(bytes);
    void* const taken = block;
    std::free(taken);
    return taken != nullptr;
}

// Whether `bytes` can be had from the allocator now, taken in blocks of at
// most 1 GiB and all given back: a WebAssembly allocator grows its heap by
// less than 2 GiB at a time, and a runtime grows memory for a large block in
// one step rather than in thousands, each of which costs Node 20 a garbage
// collection. Each block holds the address of the one taken before it.
static bool allocatable_in_blocks(double bytes) {
    constexpr std::size_t block_max = std::size_t{1} << 30;
    void* last = nullptr;
    bool enough = true;
    for (; bytes > 0; bytes -= block_max) {
        const std::size_t size =
            bytes < block_max ? static_cast<std::size_t>(bytes) + sizeof(void*) : block_max;
        void* const block = std::malloc(size);
        if (block == nullptr) {
            enough = false;
            break;
        }
        *static_cast<void**>(block) = last;
        last = block;
    }
    while (last != nullptr) {
        void* const before = *static_cast<void**>(last);
        std::free(last);
        last = before;
    }
    return enough;
}

// Empties `v` and gives back its room.
template <typename Vector> static void release(Vector& v) {
    Vector().swap(v);
}

// Room for `count` values in `v`, which is empty; false when it cannot be had.
template <typename Vector> static bool reserve_room(Vector& v, std::size_t count) {
    if (!allocatable(count * sizeof(typename Vector::value_type)))
        return false;
    v.reserve(count);
    return true;
}

// Rows with room but no values: the room is taken from the allocator and not
// yet touched, and filling a row later moves nothing. False when the room
// cannot be had.
static bool reserve_rows(Matrix& m, std::int32_t n) {
    if (!reserve_room(m, static_cast<std::size_t>(n)))
        return false;
    m.resize(static_cast<std::size_t>(n));
    for (Row& row : m)
        if (!reserve_room(row, 2 * static_cast<std::size_t>(n)))
            return false;
    return true;
}

bool reserve_state(std::int32_t n) {
    // Every row goes back first, and with it the room of the outer vectors,
    // so that all the room there is can be had.
    release(matrix);
    release(mat);
    release(line);
    // The whole room is asked for at once before row by row.
    if (allocatable_in_blocks(state_bytes(n)) && reserve_rows(matrix, n) && reserve_rows(mat, n) &&
        reserve_room(line, 2 * static_cast<std::size_t>(n)))
        return true;
    release(matrix);
    release(mat);
    release(line);
    return false;
}
