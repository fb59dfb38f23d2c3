// The memory of the engine's state, decided in one place: whether the state
// of a dimension can be had, the largest that can when it cannot, and what
// the process may have beside it, which the writer's memo of listing texts
// is given. The dialogue only asks for the room of the dimension it takes.
#pragma once

#include <cstddef>
#include <cstdint>

struct Writer;

// The allocator's answers to "can these bytes be had now?", asked before the
// state takes them: operator new would end the program rather than answer no
// (a WebAssembly build has no exceptions). The caller passes the platform's;
// how to ask is the platform's business, not the engine's.
struct MemoryProbes {
    bool (*block)(std::size_t bytes);    // one block of `bytes`
    bool (*blocks)(std::uint64_t bytes); // `bytes` in all, in blocks of any size
};

// The budget of the state, kept from one dimension to the next.
struct Room {
    MemoryProbes probes;  // asked before the state takes any memory
    std::int32_t largest; // the largest dimension the figures for the process's memory allow;
                          // the allocator may give less at a moment, which is tried then
    std::int32_t held;    // the dimension named by the last refusal within the figures, whose
                          // state stays reserved until the next room is asked for; 0 when none
};

// Makes `r` a budget of `memory` bytes, the process's memory room, that asks
// `probes`, with nothing held. Every field is set.
void room_reset(Room& r, std::uint64_t memory, const MemoryProbes& probes);

// What room_for found for a dimension.
struct RoomAnswer {
    bool reserved;        // its state is reserved
    std::int32_t largest; // when not, the largest dimension that can be had: past the figures
                          // the largest they allow; within them the largest the allocator
                          // gives now, whose state is held, so that it is taken when asked next
};

// Reserves the state for dimension n > 0 (reserve_state, below), unless
// it is the one held, whose state is reserved already. The memo of `out`
// gives its memory back first, and once the state is reserved may take what
// the figures allow beside it. `r.largest` stays after a refusal, so that a
// larger dimension is tried again once memory is back.
RoomAnswer room_for(Room& r, Writer& out, std::int32_t n);

// The bytes the state of dimension n takes, the allocator's own words beside
// each block included; in double, as for the largest dimensions the count
// passes the range of a 64-bit integer.
double state_bytes(double n);

// The largest dimension whose working matrix, scratch matrix and row buffer
// fit together in `memory` bytes and whose row width 2n is still an int32.
std::int32_t largest_dimension(std::uint64_t memory);

// Takes the memory the state needs for dimension n before the first row is
// read: `matrix` gets n empty rows and `mat` n, each with room for 2n values,
// and `line` room for 2n, so that a dimension that cannot be held is refused
// before anything is typed. False, with the state emptied, when `probes` say
// the memory cannot be had.
bool reserve_state(std::int32_t n, const MemoryProbes& probes);
