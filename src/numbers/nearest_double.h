// A typed fraction's value in double precision: the quotient of two integers
// of any length, rounded once.
#pragma once

#include <string_view>

// numerator / denominator, both decimal digits (leading zeros allowed), the
// denominator not 0, rounded to the nearest double, ties to even: a subnormal
// where it is that small, 0 below half the least one, infinity from the
// midpoint above the largest double on.
double nearest_double(std::string_view numerator, std::string_view denominator);
