// The program-wide state and the zero threshold.
#include "engine.h"

#include <cmath>

std::int32_t nSize;
std::int32_t step;
Matrix matrix;
Row line;
Matrix mat;

// The threshold is the double constant 1e-6, compared with the value widened
// exactly to double. The float nearest to 1e-6 (about 9.99999997e-7) is below
// it, so that value counts as tiny; no float equals the threshold.
static constexpr double zero_threshold = 1e-6;

bool is_tiny(float v) {
    return std::fabs(static_cast<double>(v)) < zero_threshold;
}

bool is_clearly_nonzero(float v) {
    return std::fabs(static_cast<double>(v)) > zero_threshold;
}
