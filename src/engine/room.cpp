// The memory of the engine's state, and the budget beside it.
#include "engine/room.h"

#include "engine/engine.h"
#include "streams/output.h"

#include <cstdint>

// Beside each of the state's 2n + 3 blocks (the rows, the two matrices' row
// headers, the row buffer) an allocator keeps a size and pads to an
// alignment: two words at most.
double state_bytes(double n) {
    constexpr double beside_block = 2 * sizeof(void*);
    const double row = static_cast<double>(sizeof(Row)) + 2 * n * sizeof(float) + beside_block;
    return 2 * n * row + 2 * n * sizeof(float) + 3 * beside_block;
}

namespace {

// `bytes` as a whole count; past the range of 64 bits, the largest count,
// which no allocator gives either.
std::uint64_t whole_bytes(double bytes) {
    return bytes < 0x1p64 ? static_cast<std::uint64_t>(bytes) : UINT64_MAX;
}

// The bytes the state of dimension `largest` takes beyond that of dimension
// n (n <= largest): memory the figures allow beside the state of n, which a
// cache may take without pressing the state; SIZE_MAX past its range.
std::size_t memory_beside_state(std::int32_t largest, std::int32_t n) {
    const double beside = state_bytes(largest) - state_bytes(n);
    return beside < static_cast<double>(SIZE_MAX) ? static_cast<std::size_t>(beside) : SIZE_MAX;
}

// Empties `v` and gives back its room.
template <typename Vector> void release(Vector& v) {
    Vector().swap(v);
}

// Room for `count` values in `v`, which is empty; false when it cannot be had.
// The allocator is asked first: operator new would end the program rather
// than answer no.
template <typename Vector>
bool reserve_room(Vector& v, std::size_t count, const MemoryProbes& probes) {
    if (!probes.block(count * sizeof(typename Vector::value_type)))
        return false;
    v.reserve(count);
    return true;
}

// Rows with room but no values: the room is taken from the allocator and not
// yet touched, and filling a row later moves nothing. False when the room
// cannot be had.
bool reserve_rows(Matrix& m, std::int32_t n, const MemoryProbes& probes) {
    if (!reserve_room(m, static_cast<std::size_t>(n), probes))
        return false;
    m.resize(static_cast<std::size_t>(n));
    for (Row& row : m)
        if (!reserve_room(row, 2 * static_cast<std::size_t>(n), probes))
            return false;
    return true;
}

// Reserves the state for the largest dimension up to `n` that the allocator
// gives it for now, and returns that dimension (0, with nothing held, when
// none). Found by halving between 0 and `n`, which is tried first, as memory
// is mostly short by little. A failed try gives all back, so the one found
// may have to be reserved once more, and where the allocator has moved
// meanwhile (its own bookkeeping takes a few pages) the next below it is
// taken.
std::int32_t reserve_largest(std::int32_t n, const MemoryProbes& probes) {
    std::int32_t low = 0;
    std::int32_t high = n;
    bool held = false; // the state is reserved for `low`
    for (std::int32_t tried = n; low < high; tried = low + (high - low + 1) / 2) {
        held = reserve_state(tried, probes);
        if (held)
            low = tried;
        else
            high = tried - 1;
    }
    while (!held && low > 0) {
        held = reserve_state(low, probes);
        if (!held)
            --low;
    }
    return low;
}

} // namespace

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

void room_reset(Room& r, std::uint64_t memory, const MemoryProbes& probes) {
    r.probes = probes;
    r.largest = largest_dimension(memory);
    r.held = 0;
}

RoomAnswer room_for(Room& r, Writer& out, std::int32_t n) {
    // The memo gives its memory back before the state is reserved, and takes
    // only what the state leaves.
    out_listing_room(out, 0);
    if (n != r.held && (n > r.largest || !reserve_state(n, r.probes))) {
        if (n > r.largest)
            return {false, r.largest};
        r.held = reserve_largest(n - 1, r.probes);
        return {false, r.held};
    }
    r.held = 0;
    out_listing_room(out, memory_beside_state(r.largest, n));
    return {true, n};
}
