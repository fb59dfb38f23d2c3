// The row addition, the one elementary operation of the elimination.
//
// Each value becomes a + x*b with the product exact, the sum rounded to a
// 64-bit significand and then to float on the store. That double rounding is
// part of the result: a fused multiply-add, or plain float or double
// arithmetic, each differ from it on rare inputs. It is computed here in
// double, exactly:
//
// - The product of two floats (24-bit significands) is exact in double.
// - The sum s rounded to double rounds to the same float as the 64-bit sum
//   unless s lies exactly halfway between two floats: every such midpoint is
//   a double and a 64-bit value too, so neither rounding can carry the sum
//   past one, and only a sum that lands on one can end on either side.
// - On a midpoint the part of the sum that double lost, e = (a + x*b) - s
//   (exact, by the two-sum), decides: beyond half a unit in the 64th bit of s
//   the 64-bit sum leaves the midpoint, and the float is the neighbour on e's
//   side; otherwise it stays on it and ties to even, which (float)s does.
#include "arithmetic.h"
#include "engine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// ---- The exact path, one value at a time ----

// True when v lies exactly halfway between two neighbouring floats, or
// between two neighbouring multiples of the float's unit beyond the largest
// float (those all round to infinity either way): when the bits of its
// significand below the float's unit are a one and then zeros. v is finite and
// is either zero or at least 2^-298 in magnitude, as every sum of the row
// addition is, so a normal double.
bool is_float_midpoint(double v) {
    if (v == 0)
        return false;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    const int unit = std::max(exponent - 23, -149); // the float unit at v
    const int half_unit_bit = 51 - exponent + unit; // its half, counted from bit 0
    if (half_unit_bit > 52)
        return false; // v is below 2^-150, the first midpoint
    const std::uint64_t significand = (bits & 0xFFFFFFFFFFFFF) | (std::uint64_t{1} << 52);
    const std::uint64_t half_unit = std::uint64_t{1} << half_unit_bit;
    return (significand & (2 * half_unit - 1)) == half_unit;
}

// Half a unit in the 64th significant bit of the midpoint s. Below a power of
// two the unit would be half as large, but the one midpoint that is a power of
// two, 2^-150, is never a rounded sum: every sum that small is exact in double.
double half_unit_64(double s) {
    return std::ldexp(1.0, std::ilogb(s) - 64);
}

// a + x*b as the rule has it, for any operands.
float add_product(float a, float x, float b) {
    const double product = static_cast<double>(x) * b;
    const double sum = a + product;
    if (std::isnan(sum))
        return nan_result(a, std::isnan(product) ? nan_result(x, b) : 0.0f);
    if (!is_float_midpoint(sum))
        return static_cast<float>(sum);
    const double product_part = sum - a;
    const double lost = (a - (sum - product_part)) + (product - product_part);
    if (std::fabs(lost) <= half_unit_64(sum))
        return static_cast<float>(sum);
    constexpr double infinity = std::numeric_limits<double>::infinity();
    return static_cast<float>(std::nextafter(sum, lost > 0 ? infinity : -infinity));
}

// ---- The common path, a block at a time ----

// Values per block: a block is redone on the exact path when any of its values
// may need it.
constexpr std::size_t block_size = 64;

// Stores a + x*b rounded through double into `out` for `count` values of
// `dst` (the a) and `src` (the b). Returns true when any of them may need the
// exact path: a sum that is NaN (its sign is the NaN rule's), that lies halfway
// between two normal floats, or that is non-zero and below the normal floats,
// where the halfway points are further apart. This is the hot path: the tests
// are integer arithmetic on the sums' bits that leave each answer in the top
// bit, so that the loop compiles to vector instructions with no branch.
bool add_block_through_double(float* out, const float* dst, const float* src, double factor,
                              std::size_t count) {
    constexpr std::uint64_t magnitude = 0x7FFFFFFFFFFFFFFF;
    constexpr std::uint64_t infinity_bits = 0x7FF0000000000000;
    constexpr std::uint64_t smallest_normal_float = 0x3810000000000000; // 2^-126
    constexpr std::uint64_t below_float = 0x1FFFFFFF;                   // the 29 bits a float lacks
    constexpr std::uint64_t halfway = 0x10000000; // their pattern on a midpoint
    std::uint64_t signs = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const double sum = dst[k] + factor * src[k];
        out[k] = static_cast<float>(sum);
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(sum);
        const std::uint64_t size = bits & magnitude;
        signs |= ((bits & below_float) ^ halfway) - 1;         // halfway: 0 - 1
        signs |= infinity_bits - size;                         // NaN: negative
        signs |= (size - smallest_normal_float) & ~(size - 1); // small, not zero
    }
    return (signs >> 63) != 0;
}

} // namespace

void line_add(Matrix& m, std::int32_t a, std::int32_t b, float x) {
    float* const dst = m[a].data();
    const float* const src = m[b].data();
    const std::size_t width = m[0].size();
    float sums[block_size];
    for (std::size_t start = 0; start < width; start += block_size) {
        const std::size_t count = std::min(block_size, width - start);
        if (add_block_through_double(sums, dst + start, src + start, x, count))
            for (std::size_t k = start; k < start + count; ++k)
                dst[k] = add_product(dst[k], x, src[k]);
        else
            std::copy_n(sums, count, dst + start);
    }
}
