// How far the result block is from the exact inverse, in one figure.
#pragma once

#include "rational/fraction.h"

#include <optional>
#include <vector>

// max |shown - exact| over the entries, divided by max |exact|, exactly:
// "shown" is each value of the result block as stored, widened to double.
// So a correct result gives about 1e-7, the float's own rounding. No value
// when the result holds an infinity or a NaN. `shown` and `exact` are of the
// same size, and `exact` not all zeros (an inverse).
std::optional<UnreducedFraction> relative_error(const std::vector<float>& shown,
                                                const std::vector<UnreducedFraction>& exact);
