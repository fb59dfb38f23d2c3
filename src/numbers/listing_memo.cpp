// The memo of listing texts. A run is looked up by a hash of its values in a
// table of four-slot buckets and confirmed by comparing the values kept with
// it, so a hash that collides costs a comparison, never a wrong text. The
// runs are kept in a ring, each stored behind the last: once the ring has
// gone round past a run, the run is gone. Every run written is stored
// afresh, found or not, so that the ring holds the runs of the last listing
// however long ago a run first came.
//
// Sizes, for runs of L values: a listing has 2L of them, each of 4L bytes of
// values and at most 15L bytes of text (the longest number text, 12 bytes,
// and three blanks a value; about 11L in practice). A ring of 40L^2 bytes
// holds all 38L^2 of a listing and the bytes left unused where a run did not
// fit before the end of the ring (less than 19L a round, and L >= 16), so
// every run of one listing is still there when the next one comes to it.
#include "numbers/listing_memo.h"

#include "numbers/numtext.h"

#include <bit>
#include <cstdlib>
#include <cstring>

struct ListingMemoSlot {
    std::uint64_t key;      // the run's hash
    std::uint64_t position; // ListingMemo::stored when the run was stored
    std::uint32_t offset;   // where in the ring its values begin, its text after them
    std::uint32_t count;    // its values; 0 for an empty slot
    std::uint32_t size;     // the bytes of its text
};

namespace {

constexpr std::size_t ring_bytes(std::size_t count) {
    return 40 * count * count;
}

// Slots for 32 times the 2L runs of a listing. A run is lost from its bucket
// only when four runs stored after it land there before it comes again: with
// 2L runs stored over 16L buckets meanwhile, for about one run in 100,000.
constexpr std::size_t bucket_size = 4;
constexpr std::size_t slots_for(std::size_t count) {
    return std::bit_ceil(64 * count);
}

// The longest run whose ring fits in listing_memo_room_max with its slots.
constexpr std::size_t run_max = [] {
    std::size_t count = listing_memo_run_min;
    while (ring_bytes(count + 1) + slots_for(count + 1) * sizeof(ListingMemoSlot) <=
           listing_memo_room_max)
        ++count;
    return count;
}();

// Makes the memo ready for runs of `count` values: true when it holds room
// enough, after taking it if need be. Room taken for longer runs serves.
bool make_room(ListingMemo& memo, std::size_t count) {
    if (count < listing_memo_run_min || count > run_max || count <= memo.refused_length)
        return false;
    if (memo.room != nullptr && memo.ring_size >= ring_bytes(count) &&
        memo.slot_count >= slots_for(count))
        return true;
    // The room held goes back first, so that the allocator can give it again.
    std::free(memo.room);
    memo.room = nullptr;
    memo.slot_count = slots_for(count);
    memo.ring_size = ring_bytes(count);
    const std::size_t slots_size = memo.slot_count * sizeof(ListingMemoSlot);
    memo.room = static_cast<char*>(std::malloc(slots_size + memo.ring_size));
    if (memo.room == nullptr) {
        const std::uint64_t runs_copied = memo.runs_copied;
        memo = ListingMemo{};
        memo.refused_length = count;
        memo.runs_copied = runs_copied;
        return false;
    }
    memo.slots = reinterpret_cast<ListingMemoSlot*>(memo.room);
    std::memset(memo.room, 0, slots_size);
    memo.ring = memo.room + slots_size;
    memo.stored = 0;
    return true;
}

// A hash of the bits of `count` values, in four lanes of 64 bits that a
// processor works side by side, then mixed so that every bit of the values
// reaches the high bits, which pick the bucket.
std::uint64_t hash_of(const float* values, std::size_t count) {
    constexpr std::uint64_t odd = 0x9e3779b97f4a7c15;
    std::uint64_t lanes[4] = {1, 2, 3, 4};
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8)
        for (int lane = 0; lane < 4; ++lane) {
            std::uint64_t word;
            std::memcpy(&word, values + i + 2 * lane, 8);
            lanes[lane] = (lanes[lane] ^ word) * odd;
        }
    for (; i < count; ++i) {
        std::uint32_t word;
        std::memcpy(&word, values + i, 4);
        lanes[0] = (lanes[0] ^ word) * odd;
    }
    std::uint64_t hash = lanes[0] ^ std::rotl(lanes[1], 16) ^ std::rotl(lanes[2], 32) ^
                         std::rotl(lanes[3], 48) ^ count;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccd;
    hash ^= hash >> 33;
    return hash;
}

// Whether the ring still holds the run of `slot`.
bool is_intact(const ListingMemo& memo, const ListingMemoSlot& slot) {
    return slot.count != 0 && memo.stored - slot.position <= memo.ring_size;
}

// Stores the run of `count` values with its text into the ring, behind the
// last run or, where it would not fit before the end, at the start, and
// points `slot` at it.
void keep(ListingMemo& memo, ListingMemoSlot& slot, std::uint64_t key, const float* values,
          std::size_t count, const char* text, std::size_t size) {
    const std::size_t values_size = count * sizeof(float);
    std::size_t offset = memo.stored % memo.ring_size;
    if (offset + values_size + size > memo.ring_size) {
        memo.stored += memo.ring_size - offset;
        offset = 0;
    }
    std::memcpy(memo.ring + offset, values, values_size);
    std::memcpy(memo.ring + offset + values_size, text, size);
    slot = {key, memo.stored, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(count),
            static_cast<std::uint32_t>(size)};
    memo.stored += values_size + size;
}

} // namespace

char* listing_memo_texts(ListingMemo& memo, const float* first, const float* last, char* out) {
    const auto count = static_cast<std::size_t>(last - first);
    if (!make_room(memo, count))
        return listing_texts(first, last, out);
    const std::uint64_t key = hash_of(first, count);
    ListingMemoSlot* const bucket = memo.slots + ((key >> 32) & (memo.slot_count - bucket_size));
    for (std::size_t i = 0; i < bucket_size; ++i) {
        ListingMemoSlot& slot = bucket[i];
        const char* const kept = memo.ring + slot.offset;
        if (slot.key != key || slot.count != count || !is_intact(memo, slot) ||
            std::memcmp(kept, first, count * sizeof(float)) != 0)
            continue;
        const std::size_t size = slot.size;
        std::memcpy(out, kept + count * sizeof(float), size);
        keep(memo, slot, key, first, count, out, size);
        ++memo.runs_copied;
        return out + size;
    }
    char* const end = listing_texts(first, last, out);
    // The run goes over the run of the bucket stored longest ago, which is
    // one no longer in the ring if there is any.
    ListingMemoSlot* oldest = bucket;
    for (std::size_t i = 1; i < bucket_size; ++i)
        if (bucket[i].position < oldest->position)
            oldest = bucket + i;
    keep(memo, *oldest, key, first, count, out, static_cast<std::size_t>(end - out));
    return end;
}

void listing_memo_reset(ListingMemo& memo) {
    std::free(memo.room);
    memo = ListingMemo{};
}
