// What every stored result of the engine's arithmetic shares: plain IEEE
// double operations, and one rule for the NaN a result may be.
#pragma once

#include <cfloat>

// The row addition and the quotient are exact only if each double operation
// rounds to double. Where the compiler keeps doubles in a wider format (32-bit
// x86 with x87 maths) the error of a sum is no longer the exact remainder.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must be evaluated in double");

// The NaN an operation on s and t gives when its result is NaN. With no NaN
// operand the operation was invalid (0 * inf, inf - inf, 0 / 0, inf / inf): the
// default NaN, whose sign bit is set. With one NaN operand, that NaN; with two,
// the one with the larger significand, and the positive one of two that differ
// only in sign. A signalling NaN is made quiet first. CPUs differ in all of
// this, so it is decided here rather than left to the hardware.
float nan_result(float s, float t);
