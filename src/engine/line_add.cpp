// The row addition, the one elementary operation of the elimination.
#include "engine.h"

// Each product of two floats is exact in the 64-bit significand of long
// double; the sum is rounded there first and only then to float on the store.
// That double rounding is part of the result: a fused multiply-add, plain
// float arithmetic or double arithmetic each differ from it on rare inputs.
//
// The loop runs over plain pointers with the width read once, so it compiles
// to one x87 load-multiply-add-store per value.
void line_add(Matrix& m, std::int32_t a, std::int32_t b, float x) {
    float* const dst = m[a].data();
    const float* const src = m[b].data();
    const long double factor = x;
    const std::size_t width = m[0].size();
#if defined(__clang__)
    // clang would otherwise pass the values between SSE and x87 registers
    // through memory to handle four at a time, which only adds work: the
    // arithmetic has to be x87 all the same.
#pragma clang loop vectorize(disable)
#endif
    for (std::size_t k = 0; k < width; ++k)
        dst[k] = static_cast<float>(dst[k] + factor * src[k]);
}
