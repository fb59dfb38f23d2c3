// The LaTeX of one value, one matrix and one row operation, as a textbook
// sets them: -\frac{1}{2}, an augmented matrix with its bar, r_2 - 3r_1.
// Each is a function of its arguments alone, free of any document's state,
// so that the one writer serves the document of --latex and whatever else
// offers a value, a matrix or an operation to copy as LaTeX.
#pragma once

#include "fractions/fraction_steps.h"
#include "rational/exact_text.h"
#include "text/text_ids.h"

#include <cstdint>
#include <string>
#include <vector>

// `value` as math-mode LaTeX: "-2", "-\frac{1}{2}", and a value the exact
// text writes rounded marked so, its exponent as a power of ten:
// "\approx 0.142857143", "\approx -1.5 \times 10^{25}"; "1e+39" is "10^{39}".
std::string latex_value(const ExactText& value);

// The matrix of `values` (row by row, `columns` to a row) in round brackets,
// each column centred, with a bar before column `bar` (counted from 0; 0 for
// none): "\left(\begin{array}{cc|cc} 1 & 2 & 1 & 0 \\ ... \end{array}\right)",
// a row a line. An array rather than pmatrix, which stops at 10 columns.
std::string latex_matrix(const std::vector<ExactText>& values, std::int32_t columns,
                         std::int32_t bar);

// `operation` in math mode, rows counted from 1 as r_1: "r_2 - 3r_1",
// "r_1 + r_3", "r_3 + \frac{1}{2}r_1", "r_3 - \left(\approx 0.333333333\right)r_1",
// "r_2 \times \left(-\frac{1}{2}\right)", "r_1 \times 2". A factor stands
// bare when it is positive and exact, else in brackets.
std::string latex_operation(const RowOperation& operation);

// Row `row` (from 0) as the operations name it: "r_2", "r_{12}".
std::string latex_row(std::int32_t row);

// The UTF-8 of fixed text `id` without the blanks at its ends, as a document
// takes it whatever the console's encoding.
std::string latex_text(Text id);
