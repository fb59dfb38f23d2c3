/*
 * Builds math-mode LaTeX by cutting up the text of already formatted numbers, so no arithmetic is
 * done on their digits. Matrix cells and row-operation factors both go through latex_value, which
 * puts the rounding mark before what number_latex makes of the sign, fraction or power of ten.
 * latex_text stands apart and only trims a fixed text.
 */
#include "latex/latex_writer.h"

#include "fractions/fraction_layout.h"
#include "text/texts.h"

#include <string_view>

namespace {

// An exponent's digits as TeX takes them: "+25" and "-07" are 25 and -7.
std::string exponent_text(std::string_view exponent) {
    std::string sign;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        if (exponent[0] == '-')
            sign = "-";
        exponent.remove_prefix(1);
    }
    // Stops at one digit, so "+00" gives "0" rather than an empty exponent.
    while (exponent.size() > 1 && exponent[0] == '0')
        exponent.remove_prefix(1);
    return sign + std::string(exponent);
}

// A number's text as the exact text writes it ("-3/2", "7", "1.5e+25",
// "0.5") in math mode.
std::string number_latex(std::string_view text) {
    // The sign is taken off first so that it stands before the whole fraction, and so that
    // "-1e+39" still meets the mantissa test below and gives "-10^{39}".
    std::string sign;
    if (!text.empty() && text[0] == '-') {
        sign = "-";
        text.remove_prefix(1);
    }
    if (const std::size_t slash = text.find('/'); slash != std::string_view::npos)
        return sign + "\\frac{" + std::string(text.substr(0, slash)) + "}{" +
               std::string(text.substr(slash + 1)) + "}";
    const std::size_t e = text.find('e');
    if (e == std::string_view::npos)
        return sign + std::string(text);
    const std::string_view mantissa = text.substr(0, e);
    const std::string power = "10^{" + exponent_text(text.substr(e + 1)) + "}";
    return sign + (mantissa == "1" ? power : std::string(mantissa) + " \\times " + power);
}

// A factor before a row or after \times: bare when positive and exact.
std::string factor_latex(const Fraction& factor) {
    const ExactText text = value_text(factor);
    const std::string value = latex_value(text);
    if (factor > 0 && !text.approximate)
        return value;
    return "\\left(" + value + "\\right)";
}

} // namespace

std::string latex_value(const ExactText& value) {
    return (value.approximate ? "\\approx " : "") + number_latex(value.text);
}

std::string latex_matrix(const std::vector<ExactText>& values, std::int32_t columns,
                         std::int32_t bar) {
    std::string latex = "\\left(\\begin{array}{";
    for (std::int32_t j = 0; j < columns; ++j)
        latex += j == bar && j > 0 ? "|c" : "c";
    latex += "}\n";
    for (std::size_t k = 0; k < values.size(); ++k) {
        // `columns` must not be 0, as it divides here.
        const bool row_end = (k + 1) % columns == 0;
        latex += latex_value(values[k]);
        latex += row_end ? (k + 1 < values.size() ? " \\\\\n" : "\n") : " & ";
    }
    return latex + "\\end{array}\\right)";
}

std::string latex_row(std::int32_t row) {
    const std::string number = std::to_string(row + 1);
    // TeX takes only one character as a subscript without braces: row 9 counted from 0 needs
    // "r_{10}".
    return "r_" + (number.size() == 1 ? number : "{" + number + "}");
}

std::string latex_operation(const RowOperation& operation) {
    const std::string target = latex_row(operation.target);
    // Must come before the source is named: latex_row(-1) would give "r_0".
    if (operation.source < 0)
        return target + " \\times " + factor_latex(operation.factor);
    // The sign goes into the operator and the size into the factor: -3 gives "r_2 - 3r_1", -1 just
    // "r_2 - r_1".
    const Fraction size = abs(operation.factor);
    return target + (operation.factor < 0 ? " - " : " + ") + (size == 1 ? "" : factor_latex(size)) +
           latex_row(operation.source);
}

std::string latex_text(Text id) {
    std::string_view text = text_in(id, ENCODING_UTF8);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return std::string(text);
}
