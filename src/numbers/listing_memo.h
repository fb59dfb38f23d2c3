// The listing texts of the last listing, kept to be copied where the next
// listing has the same run of values in the same place: a step listing
// repeats about half of the rows of the one before it unchanged (the rows the
// pivot column left alone), and comparing their values and copying their
// text costs much less than making the text afresh.
//
// A listing is a sequence of runs, the halves of its rows, and the memo
// holds one slot for each place in it: the run last written there, its values
// and its text. Whoever writes the listing says where each listing begins.
// The memory is taken when a run is long enough to pay for it, for a listing
// of 2L runs of L values, and never more than its owner allows nor more than
// listing_memo_room_max: for longer runs, whose listings would not fit, the
// memo stands aside, as it does when the memory cannot be had; the text never
// depends on it.
#pragma once

#include <cstddef>
#include <cstdint>

// The most memory the memo takes.
inline constexpr std::size_t listing_memo_room_max = std::size_t{8} << 20;

// The shortest run the memo keeps: shorter ones cost too little to be worth
// comparing.
inline constexpr std::size_t listing_memo_run_min = 16;

// Every field starts as zero, so that the first reset of a memo never
// defined before has no block to give back.
struct ListingMemo {
    char* room = nullptr;           // one block from malloc holding the slots; null
                                    // while the memo holds nothing
    std::size_t allowed = 0;        // the most bytes the room may have
    std::size_t run_length = 0;     // the longest run a slot holds
    std::size_t slot_count = 0;     // slots: the runs of a listing, 2 * run_length
    std::size_t slot_size = 0;      // bytes of a slot: its count of values and of
                                    // text bytes, its values and its text
    std::size_t next = 0;           // the slot of the next run written
    std::size_t refused_length = 0; // the longest run for which malloc gave nothing,
                                    // not asked for again
    std::uint64_t runs_copied = 0;  // runs whose text came from the memo
};

// The runs written from now on are those of a new listing, from its first.
void listing_memo_begin(ListingMemo& memo);

// Writes the values from first to last, the next run of the listing, as
// listing_texts does into `out`, which has room for listing_text_max bytes
// per value, and returns the end of the text: copied when the last listing
// had the same values in the same place, else made and kept.
char* listing_memo_texts(ListingMemo& memo, const float* first, const float* last, char* out);

// Gives back the memory and forgets every run: the memo as new (all fields
// zero), which takes no memory until it is allowed some.
void listing_memo_reset(ListingMemo& memo);

// Gives back the memory and forgets every run, as listing_memo_reset does,
// and lets the memo take up to `bytes` from now on.
void listing_memo_allow(ListingMemo& memo, std::size_t bytes);
