// The steps of one matrix as a textbook sets them: (A | E), then each step
// as an arrow with its operations over it (and under it, when there are
// several) and the matrix they leave, in type small enough for the page.
#pragma once

#include "fractions/fraction_steps.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A step as fraction_steps hands it over.
struct LatexStep {
    StepKind kind;
    std::vector<RowOperation> operations; // none: the step is left out
    std::vector<Fraction> matrix;         // n x 2n, row by row
};

// The steps' paragraph, `steps` the fraction part's (the first the start),
// which TeX breaks before an arrow where a line is full: in the normal type
// when a step and the one before it fit a line, else in the smaller type
// when they fit there, else in the largest in which one step fits a line;
// nothing when none does, as the page cannot hold the steps.
std::optional<std::string> latex_steps(std::int32_t n, const std::vector<LatexStep>& steps);
