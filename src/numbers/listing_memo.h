// The listing texts of runs of values written before, kept to be copied when
// the same run comes again: a step listing repeats about half of the rows of
// the one before it unchanged (the rows the pivot column left alone).
//
// Runs are found by their values alone, so whoever writes them need not say
// where a listing begins or which row a run belongs to. The memory is taken
// when a run is long enough to pay for it, sized for a listing of runs of
// that length, and never more than listing_memo_room_max: for longer
// runs, whose listings would not fit, the memo stands aside. When the memory
// cannot be had, it stands aside too; the text never depends on it.
#pragma once

#include <cstddef>
#include <cstdint>

// The most memory the memo takes.
inline constexpr std::size_t listing_memo_room_max = std::size_t{8} << 20;

// The shortest run the memo keeps: shorter ones cost too little to be worth
// looking up.
inline constexpr std::size_t listing_memo_run_min = 16;

struct ListingMemoSlot;

struct ListingMemo {
    char* room;                 // one block from malloc: the slots, then the ring
                                // of runs; null while the memo holds nothing
    ListingMemoSlot* slots;     // where each kept run is, found by a hash of its
                                // values
    std::size_t slot_count;     // slots, a power of two
    char* ring;                 // the kept runs, each its values and then its
                                // text, stored one after another round the ring
    std::size_t ring_size;      // bytes in the ring
    std::uint64_t stored;       // bytes ever stored in the ring: a run stored at
                                // p is intact while stored <= p + ring_size
    std::size_t refused_length; // the longest run for which malloc gave nothing,
                                // not asked for again
    std::uint64_t runs_copied;  // runs whose text came from the memo
};

// Writes the values from first to last as listing_texts does, into `out`,
// which has room for listing_text_max bytes per value, and returns the end of
// the text: copied when the memo holds the same run, else made and kept.
char* listing_memo_texts(ListingMemo& memo, const float* first, const float* last, char* out);

// Gives back the memory and forgets every run: the memo as new (all fields
// zero, as a value-initialised ListingMemo is).
void listing_memo_reset(ListingMemo& memo);
