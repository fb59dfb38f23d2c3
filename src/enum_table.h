// Tables looked up by an enum's value: one row for each value, in the enum's
// order, so that the value is the row's index. Checked when compiled.
#pragma once

#include <cstddef>

// True when `table` holds one row for each of the `count` values of an enum,
// the row for value i at index i, `key` naming the row's value.
template <typename Row, std::size_t size, typename Key>
constexpr bool in_enum_order(const Row (&table)[size], Key Row::*key, std::size_t count) {
    for (std::size_t i = 0; i < size; ++i)
        if (table[i].*key != static_cast<Key>(i))
            return false;
    return size == count;
}
