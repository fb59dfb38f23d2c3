#include "latex/latex_document.h"

#include "fractions/fraction_layout.h"
#include "fractions/fraction_part.h"
#include "fractions/fraction_steps.h"
#include "latex/latex_steps.h"
#include "latex/latex_writer.h"
#include "rational/decimal.h"
#include "rational/estimate.h"
#include "text/texts.h"

#include <string_view>

namespace {

// A4 with margins of 2 cm (latex_steps.cpp counts on its line), no indent,
// and \fitwidth, which shrinks a box wider than the line to the line: a
// problem or an inverse is always given whole, small as it may have to be.
constexpr std::string_view preamble = R"(\documentclass[a4paper]{ctexart}
\usepackage{amsmath}
\usepackage{graphicx}
\usepackage[margin=2cm]{geometry}
\setlength{\parindent}{0pt}
\setlength{\parskip}{1ex}
\newsavebox{\matinvbox}
\newcommand{\fitwidth}[1]{\sbox{\matinvbox}{#1}%
  \ifdim\wd\matinvbox>\linewidth\resizebox{\linewidth}{!}{\usebox{\matinvbox}}%
  \else\usebox{\matinvbox}\fi}
\begin{document}
)";

std::string number_text(std::int64_t number) {
    return std::to_string(number);
}

// A problem's heading: "\subsection*{第 1 题}".
std::string heading(std::size_t number) {
    return "\\subsection*{" + latex_text(TEXT_LATEX_PROBLEM_OPEN) + " " + number_text(number) +
           " " + latex_text(TEXT_LATEX_PROBLEM_CLOSE) + "}\n";
}

// `math` displayed, shrunk to the line where it is wider.
std::string displayed(const std::string& math) {
    return "\\begin{center}\\fitwidth{$\\displaystyle " + math + "$}\\end{center}\n";
}

std::vector<Fraction> fractions_of(const std::vector<Decimal>& entries) {
    std::vector<Fraction> values;
    values.reserve(entries.size());
    for (const Decimal& entry : entries)
        values.push_back(fraction_of(entry));
    return values;
}

std::vector<ExactText> texts_of(const std::vector<Fraction>& values) {
    std::vector<ExactText> texts;
    texts.reserve(values.size());
    for (const Fraction& value : values)
        texts.push_back(value_text(value));
    return texts;
}

// The line for a matrix above latex_dimension_max: "维数大于 100，矩阵从略".
std::string too_large_line() {
    return latex_text(TEXT_EXACT_DIMENSION_OPEN) + " " + number_text(latex_dimension_max) +
           latex_text(TEXT_LATEX_NOT_WRITTEN) + "\n\n";
}

// ---- The problems ----

std::string problem_latex(const Problem& problem) {
    if (problem.typed.empty())
        return too_large_line();
    std::vector<Decimal> entries;
    for (const EntryText& entry : problem.typed)
        entries.push_back(decimal_of(entry));
    return displayed("A = " + latex_matrix(texts_of(fractions_of(entries)), problem.n, 0));
}

// ---- The solutions ----

std::string determinant_line(const std::string& math) {
    return latex_text(TEXT_EXACT_DETERMINANT) + " $|A| = " + math + "$\n\n";
}

std::string inverse_lines(std::int32_t n, const std::vector<ExactText>& inverse) {
    return latex_text(TEXT_EXACT_INVERSE) + "\n" +
           displayed("A^{-1} = " + latex_matrix(inverse, n, 0));
}

// "2r_1 - r_2 = 0": how the typed rows make the zero row.
std::string relation_latex(const std::vector<Fraction>& relation) {
    std::string latex;
    const std::vector<BigInt> integers = integer_relation(relation);
    for (std::size_t k = 0; k < integers.size(); ++k) {
        const BigInt& c = integers[k];
        if (c == 0)
            continue;
        if (!latex.empty())
            latex += c < 0 ? " - " : " + ";
        const BigInt size = latex.empty() ? c : BigInt(abs(c));
        latex +=
            (size == 1 ? "" : decimal_text(size) + "\\,") + latex_row(static_cast<std::int32_t>(k));
    }
    return latex + " = 0";
}

// The product of the pivots and its value: "1 \times (-2) = -2"; the value
// alone for one pivot. TeX breaks a long product after a \times.
std::string product_latex(const std::vector<Fraction>& pivots, const Fraction& determinant) {
    std::string latex;
    for (std::size_t k = 0; pivots.size() > 1 && k < pivots.size(); ++k) {
        const ExactText text = value_text(pivots[k]);
        const bool bare = pivots[k] > 0 && !text.approximate;
        latex += (k > 0 ? " \\times " : "") +
                 (bare ? latex_value(text) : "\\left(" + latex_value(text) + "\\right)");
    }
    return latex + (latex.empty() ? "" : " = ") + latex_value(value_text(determinant));
}

// What the fraction part found: the inverse and the determinant as the
// product of the pivots, or why there is no inverse.
std::string outcome_latex(std::int32_t n, const FractionOutcome& outcome) {
    if (outcome.zero_row != 0)
        return latex_text(TEXT_FRACTIONS_ROW_OPEN) + " " + number_text(outcome.zero_row) + " " +
               latex_text(TEXT_FRACTIONS_ZERO_ROW) + "\n\n" + latex_text(TEXT_FRACTIONS_RELATION) +
               " $" + relation_latex(outcome.relation) + "$\n\n" + determinant_line("0");
    if (outcome.no_pivot != 0)
        return latex_text(TEXT_FRACTIONS_COLUMN_OPEN) + " " + number_text(outcome.no_pivot) + " " +
               latex_text(TEXT_FRACTIONS_NO_PIVOT) + "\n\n" + determinant_line("0");
    return inverse_lines(n, texts_of(outcome.inverse)) +
           determinant_line(product_latex(outcome.pivots, outcome.determinant));
}

// Without the steps: `reason`, then what the exact part gives.
std::string without_steps(const Problem& problem, const std::string& reason) {
    const ExactPart part = exact_part(problem.n, problem.typed, {});
    switch (part.outcome) {
    case EXACT_TOO_LARGE:
    case EXACT_TOO_LONG:
        return reason + "\n\n" + latex_text(TEXT_EXACT_TOO_LONG) + "\n\n";
    case EXACT_SINGULAR:
        return reason + "\n\n" + latex_text(TEXT_EXACT_SINGULAR) + "\n\n" + determinant_line("0");
    case EXACT_SOLVED:
        break;
    }
    return reason + "\n\n" + inverse_lines(problem.n, part.inverse) +
           determinant_line(latex_value(part.determinant));
}

// The reason the fraction part gives no steps for `entries`; empty within
// its bounds.
std::string fraction_bound_reason(std::int32_t n, const std::vector<Decimal>& entries) {
    if (n > fractions_dimension_max)
        return latex_text(TEXT_EXACT_DIMENSION_OPEN) + " " + number_text(fractions_dimension_max) +
               latex_text(TEXT_LATEX_DIMENSION_CLOSE);
    if (fraction_number_bits(n, entries) > fractions_number_bits_max)
        return latex_text(TEXT_LATEX_TOO_LONG);
    return {};
}

std::string solution_latex(const Problem& problem) {
    if (problem.typed.empty())
        return too_large_line();
    std::vector<Decimal> entries;
    for (const EntryText& entry : problem.typed)
        entries.push_back(decimal_of(entry));
    const std::string beyond = fraction_bound_reason(problem.n, entries);
    if (!beyond.empty())
        return without_steps(problem, beyond);
    std::vector<LatexStep> steps;
    const FractionOutcome outcome =
        fraction_steps(problem.n, fractions_of(entries),
                       [&steps](StepKind kind, const std::vector<RowOperation>& operations,
                                const std::vector<Fraction>& matrix) {
                           steps.push_back({kind, operations, matrix});
                       });
    const std::optional<std::string> set = latex_steps(problem.n, steps);
    if (!set)
        return without_steps(problem, latex_text(TEXT_LATEX_TOO_WIDE));
    return *set + "\n" + outcome_latex(problem.n, outcome);
}

} // namespace

std::string latex_document(const std::vector<Problem>& problems) {
    std::string latex(preamble);
    latex += "\\section*{" + latex_text(TEXT_LATEX_PROBLEMS) + "}\n" + latex_text(TEXT_LATEX_TASK) +
             "\n";
    for (std::size_t k = 0; k < problems.size(); ++k)
        latex += heading(k + 1) + problem_latex(problems[k]);
    latex += "\n\\newpage\n\\section*{" + latex_text(TEXT_LATEX_SOLUTIONS) + "}\n";
    for (std::size_t k = 0; k < problems.size(); ++k)
        latex += heading(k + 1) + solution_latex(problems[k]);
    return latex + "\\end{document}\n";
}
