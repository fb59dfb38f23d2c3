// The document of --latex FILE, the worked solution a teacher hands out: a
// complete LaTeX document (ctexart, for xelatex) in two parts, the problems
// (each matrix as typed, numbered, to print as a worksheet) and their solutions
// (the fraction part's steps as a textbook sets them, each step's operations
// over its arrow, then the inverse and the determinant, or why there is
// none). Always UTF-8, whatever the console's encoding.
#pragma once

#include "exact/exact_part.h"
#include "numbers/numread.h"

#include <cstdint>
#include <string>
#include <vector>

// The largest matrix the document writes: the exact part's, past which it
// gives no inverse. A larger one stands as its number and one line.
inline constexpr std::int32_t latex_dimension_max = exact_dimension_max;

// A matrix of the run, as the dialogue kept it for the document.
struct Problem {
    std::int32_t n;               // its dimension
    std::vector<EntryText> typed; // its n * n entries as read, row by row;
                                  // empty above latex_dimension_max
};

// The whole document for `problems`, in the order typed. The steps are the
// fraction part's, worked again here; within its bounds and what a page
// holds (latex_steps.h), else left out with the reason, the inverse and the
// determinant coming from the exact part.
std::string latex_document(const std::vector<Problem>& problems);
