// The memo of listing texts against listing_texts itself: the same bytes for
// every run, whether copied or made, through listings that change as an
// elimination's do; and a copy for every run that comes again unchanged in
// its place.
#include "numbers/listing_memo.h"
#include "numbers/numtext.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

std::string plain_text(const std::vector<float>& run) {
    std::vector<char> text(run.size() * listing_text_max);
    return std::string(text.data(),
                       listing_texts(run.data(), run.data() + run.size(), text.data()));
}

std::string memo_text(ListingMemo& memo, const std::vector<float>& run) {
    std::vector<char> text(run.size() * listing_text_max);
    char* const end = listing_memo_texts(memo, run.data(), run.data() + run.size(), text.data());
    return std::string(text.data(), end);
}

// A value of any kind: a zero of either sign, a small integer, a residue in
// scientific notation, or any bits at all (the longest texts, NaNs).
float any_value(std::mt19937& random) {
    switch (random() % 4) {
    case 0:
        return random() % 2 ? 0.0f : -0.0f;
    case 1:
        return static_cast<float>(static_cast<int>(random() % 21) - 10);
    case 2:
        return std::ldexp(static_cast<float>(random() % 1000 + 1), -26);
    default:
        return std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    }
}

// The bits of a run, to tell whether it changed: -0 from 0, one NaN from
// another.
std::vector<std::uint32_t> bits_of(const std::vector<float>& run) {
    std::vector<std::uint32_t> bits;
    for (const float value : run)
        bits.push_back(std::bit_cast<std::uint32_t>(value));
    return bits;
}

// Listings of an n x 2n matrix, each written as its rows' two halves, the
// runs the step listing writes. Between listings a random half of the rows
// change, in a value or in all of them, some only in the sign of a zero or in
// a NaN's payload. Checks every run's bytes, and that exactly the runs
// unchanged since the listing before were copied.
void expect_listings_agree(std::size_t n, int listings, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::vector<float>> rows(n, std::vector<float>(2 * n));
    for (auto& row : rows)
        for (float& value : row)
            value = any_value(random);
    std::vector<std::vector<std::uint32_t>> listed(2 * n);
    ListingMemo memo;
    listing_memo_allow(memo, SIZE_MAX);
    std::uint64_t unchanged_runs = 0;
    for (int listing = 0; listing < listings; ++listing) {
        for (auto& row : rows) {
            if (random() % 2 == 0)
                continue;
            float& value = row[random() % row.size()];
            switch (random() % 4) {
            case 0:
                value = std::bit_cast<float>(std::bit_cast<std::uint32_t>(value) ^ 0x80000000);
                break;
            case 1:
                value = std::bit_cast<float>(
                    static_cast<std::uint32_t>(0x7fc00000 | (random() & 0x3fffff)));
                break;
            case 2:
                value = any_value(random);
                break;
            default:
                for (float& each : row)
                    each = any_value(random);
            }
        }
        listing_memo_begin(memo);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t half = 0; half < 2; ++half) {
                const std::vector<float> run(rows[i].begin() + half * n,
                                             rows[i].begin() + (half + 1) * n);
                ASSERT_EQ(memo_text(memo, run), plain_text(run))
                    << "listing " << listing << ", row " << i << ", half " << half;
                std::vector<std::uint32_t> bits = bits_of(run);
                unchanged_runs += bits == listed[2 * i + half];
                listed[2 * i + half] = std::move(bits);
            }
    }
    EXPECT_EQ(memo.runs_copied, unchanged_runs);
    EXPECT_GT(unchanged_runs, 0u);
    listing_memo_reset(memo);
}

TEST(ListingMemo, AgreesWithListingTextsThroughChangingListings) {
    expect_listings_agree(listing_memo_run_min, 100, 1);
    expect_listings_agree(40, 30, 2);
    expect_listings_agree(200, 6, 3);
}

// One listing of runs of many lengths, written twice: runs too short to keep,
// runs cut short in the place of a longer one (as at the end of a buffer),
// runs longer than any before (for which the memo takes larger slots and
// forgets the runs it held), one too long to keep, and more runs than a
// listing of the longest run has places for.
TEST(ListingMemo, RunsOfEveryLengthGetTheirOwnText) {
    std::mt19937 random(4);
    std::vector<float> values(2010);
    for (float& value : values)
        value = any_value(random);
    std::vector<std::size_t> lengths = {0, 1, 15, 16, 17, 40, 39, 200, 100, 2000};
    lengths.resize(410, 20);
    ListingMemo memo;
    listing_memo_allow(memo, SIZE_MAX);
    for (int pass = 0; pass < 2; ++pass) {
        listing_memo_begin(memo);
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            const auto start = values.begin() + static_cast<std::ptrdiff_t>(i % 7);
            const std::vector<float> run(start, start + static_cast<std::ptrdiff_t>(lengths[i]));
            ASSERT_EQ(memo_text(memo, run), plain_text(run)) << "pass " << pass << ", run " << i;
        }
    }
    // The second pass copies the runs kept since the memo took slots for 200
    // values, at run 7: runs 7 and 8, and the runs of 20 in places up to 399.
    EXPECT_EQ(memo.runs_copied, 2u + 390u);
    listing_memo_reset(memo);
    EXPECT_EQ(memo.room, nullptr);
}

// The memo takes no more memory than it is allowed: with too little for a
// listing of the run, every run is made afresh, and the text is the same.
// A memo never allowed any, as a reset leaves it, takes none.
TEST(ListingMemo, TakesOnlyTheMemoryItIsAllowed) {
    const std::vector<float> run(40, 0.25f);
    struct Case {
        bool allow;
        std::size_t bytes;
        std::uint64_t copied; // of three runs in the same place
    };
    for (const Case& c : {Case{false, 0, 0}, Case{true, 1000, 0}, Case{true, 1 << 20, 2}}) {
        ListingMemo memo;
        if (c.allow)
            listing_memo_allow(memo, c.bytes);
        for (int listing = 0; listing < 3; ++listing) {
            listing_memo_begin(memo);
            ASSERT_EQ(memo_text(memo, run), plain_text(run));
        }
        EXPECT_EQ(memo.runs_copied, c.copied) << c.bytes;
        EXPECT_EQ(memo.room != nullptr, c.copied > 0) << c.bytes;
        listing_memo_reset(memo);
    }
}

} // namespace
