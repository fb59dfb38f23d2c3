#include "latex/latex_steps.h"

#include "fractions/fraction_layout.h"
#include "latex/latex_writer.h"

#include <algorithm>
#include <string_view>

namespace {

// ---- How wide TeX sets them ----

// A width as TeX sets it, estimated from the texts: `ems` of the type in
// use, and `points` that stay whatever the type (the array's column gaps).
struct Width {
    double ems;
    double points;
};

Width operator+(Width a, Width b) {
    return {a.ems + b.ems, a.points + b.points};
}

double points_at(Width width, double type_points) {
    return width.ems * type_points + width.points;
}

// The widths of Computer Modern's math in ems: a digit, a minus sign, a
// binary operator's spaces; sub- and superscripts and a fraction's numbers
// are set at 70 %. Estimates that err wide by a little.
constexpr double digit = 0.5;
constexpr double minus = 0.78;
constexpr double binary_spaces = 0.44;
constexpr double script = 0.7;

// A number's text as the exact text writes it ("-3/2", "1.5e+25").
double number_ems(std::string_view text) {
    double ems = 0;
    if (!text.empty() && text[0] == '-') {
        ems += minus;
        text.remove_prefix(1);
    }
    if (const std::size_t slash = text.find('/'); slash != std::string_view::npos)
        return ems + 0.2 + script * digit * std::max(slash, text.size() - slash - 1);
    const std::size_t e = std::min(text.find('e'), text.size());
    ems += digit * static_cast<double>(e);
    if (e < text.size()) // " \times 10^{25}"
        ems += minus + binary_spaces + 2 * digit + script * digit * (text.size() - e - 1);
    return ems;
}

// A value as latex_value writes it.
double value_ems(const ExactText& value) {
    return number_ems(value.text) + (value.approximate ? minus + 0.28 : 0);
}

// The matrix of latex_matrix: its brackets, each column as wide as its
// widest value, and the array's gaps (2 \arraycolsep, 10 pt, a column).
Width matrix_width(std::int32_t n, const std::vector<Fraction>& matrix) {
    std::vector<double> columns(2 * n, 0);
    for (std::size_t k = 0; k < matrix.size(); ++k)
        columns[k % columns.size()] =
            std::max(columns[k % columns.size()], value_ems(value_text(matrix[k])));
    Width width{1.6, 10.0 * static_cast<double>(columns.size())};
    for (const double column : columns)
        width.ems += column;
    return width;
}

// An operation as latex_operation writes it, in the arrow's script type.
double operation_ems(const RowOperation& operation) {
    const double row = 0.45 + script * digit * (operation.target >= 9 ? 2 : 1);
    const double factor = value_ems(value_text(abs(operation.factor))) + 0.8;
    return script * (2 * row + minus + binary_spaces + factor);
}

// The arrow with its operations over and under it, and a relation's spaces.
Width arrow_width(const LatexStep& step) {
    double label = step.kind == STEP_REPAIR ? script * 6 : 0; // （主元为 0）
    for (const RowOperation& operation : step.operations)
        label = std::max(label, operation_ems(operation));
    return {label + 1.5, 0};
}

// ---- The steps' LaTeX ----

// The type the steps are set in, from the largest: its command and its size
// in points (ctexart's, whose normal type is 10.5 pt). Smaller type than
// \small makes a fraction's numbers hard to read on paper.
struct LatexType {
    const char* command;
    double points;
};

constexpr LatexType types[] = {{"\\normalsize", 10.54}, {"\\small", 9.03}};

// The line of an A4 page with margins of 2 cm, in points, as the document's
// preamble sets it, less a tenth: the estimates above came out up to 7 %
// narrow against what TeX set in the trials (docs/fractions.md: 6 x 6
// matrices of entries -5 ... 5 fit, a step a line in \small; 7 x 7 do not).
constexpr double line_points = 483.7 / 1.1;

// The operations of `first` to `last` stacked, one a line.
std::string stacked(const std::vector<RowOperation>& operations, std::size_t first,
                    std::size_t last) {
    if (last - first == 1)
        return latex_operation(operations[first]);
    std::string latex = "\\substack{";
    for (std::size_t k = first; k < last; ++k)
        latex += (k > first ? " \\\\ " : "") + latex_operation(operations[k]);
    return latex + "}";
}

// The arrow of `step`: its operations over it, the later half of several
// under it; a repair's reason under it.
std::string arrow(const LatexStep& step) {
    const std::vector<RowOperation>& operations = step.operations;
    const std::size_t above = (operations.size() + 1) / 2;
    std::string under;
    if (step.kind == STEP_REPAIR)
        under = "\\text{" + latex_text(TEXT_FRACTIONS_ZERO_PIVOT) + "}";
    else if (above < operations.size())
        under = stacked(operations, above, operations.size());
    const std::string over = stacked(operations, 0, above);
    return "\\xrightarrow" + (under.empty() ? "" : "[" + under + "]") + "{" + over + "}";
}

std::string matrix_latex(std::int32_t n, const std::vector<Fraction>& matrix) {
    std::vector<ExactText> values;
    values.reserve(matrix.size());
    for (const Fraction& value : matrix)
        values.push_back(value_text(value));
    return latex_matrix(values, 2 * n, n);
}

// Whether every one of `widths` fits a line in `type`.
bool fit(const std::vector<Width>& widths, const LatexType& type) {
    return std::all_of(widths.begin(), widths.end(),
                       [&](Width width) { return points_at(width, type.points) <= line_points; });
}

// The type for steps whose neighbours take `pairs` side by side and which
// take `singles` each: the first type every pair fits, else the first every
// step fits; nothing when none does.
std::optional<LatexType> type_for(const std::vector<Width>& pairs,
                                  const std::vector<Width>& singles) {
    for (const LatexType& type : types)
        if (fit(pairs, type))
            return type;
    for (const LatexType& type : types)
        if (fit(singles, type))
            return type;
    return std::nullopt;
}

} // namespace

std::optional<std::string> latex_steps(std::int32_t n, const std::vector<LatexStep>& steps) {
    std::vector<Width> pairs;
    std::vector<Width> singles;
    for (const LatexStep& step : steps) {
        if (step.kind != STEP_START && step.operations.empty())
            continue;
        const Width matrix = matrix_width(n, step.matrix);
        singles.push_back(step.kind == STEP_START ? matrix : arrow_width(step) + matrix);
        if (singles.size() > 1)
            pairs.push_back(singles[singles.size() - 2] + singles.back());
    }
    const std::optional<LatexType> type = type_for(pairs, singles);
    if (!type)
        return std::nullopt;
    // TeX breaks the formula before an arrow only: a relation's own break,
    // after it, is forbidden, so that each line but the first begins with
    // the arrow, as textbooks break a chain of matrices.
    std::string latex = std::string("{") + type->command +
                        "\\raggedright\\setlength{\\lineskip}{1.5ex}\\relpenalty=10000\n$";
    for (const LatexStep& step : steps) {
        if (step.kind != STEP_START && step.operations.empty())
            continue;
        if (step.kind != STEP_START)
            latex += "\n\\allowbreak" + arrow(step) + "\n";
        latex += matrix_latex(n, step.matrix);
    }
    return latex + "$\\par}\n";
}
