// The LaTeX of one value, one matrix and one row operation: what the
// document and every copy of a value as LaTeX are made of.
#include "latex/latex_writer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A true flag puts \approx in front, and the sign of a fraction stands before \frac. An exponent
// loses its plus and leading zeros, so e-07 gives 10^{-7}, and a mantissa of 1 is dropped. 1e-400
// is below the range of a double, so a conversion through one would give 0.
TEST(LatexWriter, Values) {
    const struct {
        ExactText value;
        const char* latex;
    } cases[] = {
        {{false, "0"}, "0"},
        {{false, "-2"}, "-2"},
        {{false, "3/2"}, "\\frac{3}{2}"},
        {{false, "-1/2"}, "-\\frac{1}{2}"},
        {{false, "-1/10000000"}, "-\\frac{1}{10000000}"},
        {{true, "0.142857143"}, "\\approx 0.142857143"},
        {{true, "-0.333333333"}, "\\approx -0.333333333"},
        {{true, "1.23456789e+25"}, "\\approx 1.23456789 \\times 10^{25}"},
        {{true, "-1.5e-07"}, "\\approx -1.5 \\times 10^{-7}"},
        {{true, "1e-400"}, "\\approx 10^{-400}"},
        {{false, "1e+39"}, "10^{39}"},
        {{false, "-1e+39"}, "-10^{39}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(latex_value(c.value), c.latex) << c.value.text;
}

// Takes decimal strings because a term such as 300000000000000000000000 does not fit in 64 bits.
Fraction fraction(const char* numerator, const char* denominator) {
    return Fraction(BigInt(numerator), BigInt(denominator));
}

// Each operation is a target row, a source row and a factor, with rows counted from 0 and shown
// from 1: {11, 9, -1} gives r_{12} - r_{10}. A source of -1 means the target is scaled. When rows
// are added, the factor's sign becomes the operator and a factor of 1 vanishes; in a scaling, a
// negative factor keeps its sign inside parentheses.
TEST(LatexWriter, Operations) {
    const struct {
        RowOperation operation;
        const char* latex;
    } cases[] = {
        {{1, 0, -3}, "r_2 - 3r_1"},
        {{0, 2, 1}, "r_1 + r_3"},
        {{1, 0, -1}, "r_2 - r_1"},
        {{2, 0, fraction("1", "2")}, "r_3 + \\frac{1}{2}r_1"},
        {{2, 0, fraction("-5", "2")}, "r_3 - \\frac{5}{2}r_1"},
        {{2, 0, fraction("-1", "300000000000000000000000")},
         "r_3 - \\left(\\approx 3.33333333 \\times 10^{-24}\\right)r_1"},
        {{11, 9, -1}, "r_{12} - r_{10}"},
        {{1, -1, fraction("-1", "2")}, "r_2 \\times \\left(-\\frac{1}{2}\\right)"},
        {{1, -1, -1}, "r_2 \\times \\left(-1\\right)"},
        {{0, -1, 2}, "r_1 \\times 2"},
        {{2, -1, fraction("1", "3")}, "r_3 \\times \\frac{1}{3}"},
        {{0, -1, fraction("1", "300000000000000000000000")},
         "r_1 \\times \\left(\\approx 3.33333333 \\times 10^{-24}\\right)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(latex_operation(c.operation), c.latex) << c.latex;
}

TEST(LatexWriter, Matrices) {
    // One column and a bar position of 0, which draws no bar.
    EXPECT_EQ(latex_matrix({{false, "-3/4"}}, 1, 0),
              "\\left(\\begin{array}{c}\n-\\frac{3}{4}\n\\end{array}\\right)");
    EXPECT_EQ(latex_matrix({{false, "1"},
                            {false, "2"},
                            {false, "1"},
                            {false, "0"},
                            {false, "3"},
                            {false, "4"},
                            {false, "0"},
                            {false, "1"}},
                           4, 2),
              "\\left(\\begin{array}{cc|cc}\n1 & 2 & 1 & 0 \\\\\n3 & 4 & 0 & 1\n"
              "\\end{array}\\right)");
}

// The texts go in UTF-8 whatever the console takes, without the blanks that
// part them from a number on the console.
TEST(LatexWriter, TextsInUtf8) {
    // The comparison is byte for byte, so another encoding or a blank left at either end fails.
    EXPECT_EQ(latex_text(TEXT_LATEX_SOLUTIONS), "解答");
    EXPECT_EQ(latex_text(TEXT_FRACTIONS_ZERO_PIVOT), "（主元为 0）");
}

} // namespace
