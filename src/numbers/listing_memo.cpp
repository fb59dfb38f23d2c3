// The memo of listing texts. The slots are visited in the order the runs
// come, so the memory is read and written front to back, as a processor
// fetches it best; a run whose slot holds the same values is copied, any
// other is made and stored over the slot.
//
// Sizes, for runs of L values: a slot holds a run's 4L bytes of values and at
// most 15L bytes of text (the longest number text, 12 bytes, and three
// blanks a value; about 11L in practice), and a listing has 2L slots.
#include "numbers/listing_memo.h"

#include "numbers/numtext.h"

#include <cstdlib>
#include <cstring>

namespace {

// The start of a slot: how many values the run has (0 for an empty slot) and
// how many bytes its text; the values follow, then the text.
struct SlotHead {
    std::uint32_t count;
    std::uint32_t size;
};

constexpr std::size_t text_per_value_max = 15;

constexpr std::size_t slot_bytes(std::size_t run_length) {
    const std::size_t bytes = sizeof(SlotHead) + run_length * (sizeof(float) + text_per_value_max);
    return (bytes + 7) / 8 * 8; // each slot's head aligned
}

// The longest run whose listing fits in listing_memo_room_max.
constexpr std::size_t run_max = [] {
    std::size_t length = listing_memo_run_min;
    while (2 * (length + 1) * slot_bytes(length + 1) <= listing_memo_room_max)
        ++length;
    return length;
}();

// Makes the memo ready for runs of `count` values: true when it holds slots
// large enough, after taking them if need be (new slots are empty); slots
// taken for longer runs serve.
bool make_room(ListingMemo& memo, std::size_t count) {
    if (count < listing_memo_run_min || count > run_max)
        return false;
    if (memo.room != nullptr && count <= memo.run_length)
        return true;
    if (count <= memo.refused_length)
        return false;
    const std::size_t slot_size = slot_bytes(count);
    const std::size_t room_size = 2 * count * slot_size;
    if (room_size > memo.allowed) {
        memo.refused_length = count;
        return false;
    }
    // The room held goes back first, so that the allocator can give it again.
    std::free(memo.room);
    memo.room = static_cast<char*>(std::malloc(room_size));
    if (memo.room == nullptr) {
        memo.run_length = memo.slot_count = memo.slot_size = 0;
        memo.refused_length = count;
        return false;
    }
    memo.run_length = count;
    memo.slot_count = 2 * count;
    memo.slot_size = slot_size;
    for (std::size_t i = 0; i < memo.slot_count; ++i)
        std::memset(memo.room + i * slot_size, 0, sizeof(SlotHead));
    return true;
}

// Asks the processor to fetch the head and values of the slot after this
// one, which the next run of `count` values is compared with. A slot is too
// far from the last for the processor to foresee it; fetched while this run
// is written, it is at hand when the next one comes.
void fetch_ahead(const char* slot, std::size_t count) {
    const std::size_t compared = sizeof(SlotHead) + count * sizeof(float);
    for (std::size_t line = 0; line < compared; line += 64)
        __builtin_prefetch(slot + line);
}

} // namespace

void listing_memo_begin(ListingMemo& memo) {
    memo.next = 0;
}

char* listing_memo_texts(ListingMemo& memo, const float* first, const float* last, char* out) {
    const auto count = static_cast<std::size_t>(last - first);
    const bool usable = make_room(memo, count);
    const std::size_t place = memo.next++;
    if (!usable || place >= memo.slot_count)
        return listing_texts(first, last, out);
    char* const slot = memo.room + place * memo.slot_size;
    if (place + 1 < memo.slot_count)
        fetch_ahead(slot + memo.slot_size, count);
    char* const values = slot + sizeof(SlotHead);
    char* const text = values + count * sizeof(float);
    SlotHead head;
    std::memcpy(&head, slot, sizeof head);
    if (head.count == count && std::memcmp(values, first, count * sizeof(float)) == 0) {
        std::memcpy(out, text, head.size);
        ++memo.runs_copied;
        return out + head.size;
    }
    char* const end = listing_texts(first, last, out);
    head = {static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(end - out)};
    std::memcpy(slot, &head, sizeof head);
    std::memcpy(values, first, count * sizeof(float));
    std::memcpy(text, out, head.size);
    return end;
}

void listing_memo_reset(ListingMemo& memo) {
    listing_memo_allow(memo, 0);
}

void listing_memo_allow(ListingMemo& memo, std::size_t bytes) {
    std::free(memo.room);
    memo = ListingMemo{};
    memo.allowed = bytes;
}
