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
// of 2L runs of L values, and never more than listing_memo_room_max: for
// longer runs, whose listings would not fit, the memo stands aside, as it
// does when the memory cannot be had; the text never depends on it.
#pragma once

#include <cstddef>
#include <cstdint>

// The most memory the memo takes.
inline constexpr std::size_t listing_memo_room_max = std::size_t{8} << 20;

// The shortest run the memo keeps: shorter ones cost too little to be worth
// comparing.
inline constexpr std::size_t listing_memo_run_min = 16;

struct ListingMemo {
    char* room;                 // one block from malloc holding the slots; null
                                // while the memo holds nothing
    std::size_t run_length;     // the longest run a slot holds
    std::size_t slot_count;     // slots: the runs of a listing, 2 * run_length
    std::size_t slot_size;      // bytes of a slot: its count of values and of
                                // text bytes, its values and its text
    std::size_t next;           // the slot of the next run written
    std::size_t refused_length; // the longest run for which malloc gave nothing,
                                // not asked for again
    std::uint64_t runs_copied;  // runs whose text came from the memo
};

// The runs written from now on are those of a new listing, from its first.
void listing_memo_begin(ListingMemo& memo);

// Writes the values from first to last, the next run of the listing, as
// listing_texts does into `out`, which has room for listing_text_max bytes
// per value, and returns the end of the text: copied when the last listing
// had the same values in the same place, else made and kept.
char* listing_memo_texts(ListingMemo& memo, const float* first, const float* last, char* out);

// Gives back the memory and forgets every run: the memo as new (all fields
// zero, as a value-initialised ListingMemo is).
void listing_memo_reset(ListingMemo& memo);
