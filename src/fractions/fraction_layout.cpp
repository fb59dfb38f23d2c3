#include "fractions/fraction_layout.h"

#include "streams/output.h"
#include "text/texts.h"

#include <algorithm>
#include <string>

ExactText value_text(const Fraction& value) {
    return exact_text({numerator(value), denominator(value)});
}

namespace {

// The columns a value takes on the screen: ≈ is one character of two
// columns in GBK, as a GBK terminal and the Windows console show it, and of
// one in UTF-8.
std::size_t display_width(const ExactText& value, Encoding encoding) {
    const std::size_t mark = encoding == ENCODING_GBK ? 2 : 1;
    return value.text.size() + (value.approximate ? mark : 0);
}

// `value` right-aligned in `width` columns.
void write_aligned(Writer& out, const ExactText& value, std::size_t width) {
    const std::size_t own = display_width(value, out.encodings.output);
    out_text(out, std::string(width - std::min(width, own), ' '));
    write_exact_text(out, value);
}

// Values row by row as they are written: their texts, and the width of each
// column, that of its widest text.
struct Table {
    std::vector<ExactText> texts;
    std::vector<std::size_t> widths;
};

// The table of `values`, `columns` to a row, for a stream in `encoding`.
Table make_table(const std::vector<Fraction>& values, std::int32_t columns, Encoding encoding) {
    Table table{{}, std::vector<std::size_t>(columns, 0)};
    table.texts.reserve(values.size());
    for (std::size_t k = 0; k < values.size(); ++k) {
        table.texts.push_back(value_text(values[k]));
        std::size_t& width = table.widths[k % columns];
        width = std::max(width, display_width(table.texts.back(), encoding));
    }
    return table;
}

// Whether a factor stands without brackets: a positive integer written in
// digits (not in scientific form, which would run into the row's name).
bool is_bare(const ExactText& text) {
    return !text.approximate && text.text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

void write_matrix(Writer& out, std::int32_t n, const std::vector<Fraction>& matrix) {
    const Table table = make_table(matrix, 2 * n, out.encodings.output);
    for (std::int32_t i = 0; i < n; ++i) {
        for (std::int32_t j = 0; j < 2 * n; ++j) {
            if (j > 0)
                out_text(out, j == n ? "  |  " : "  ");
            write_aligned(out, table.texts[static_cast<std::size_t>(i) * 2 * n + j],
                          table.widths[j]);
        }
        out_line_end(out);
    }
    out_line_end(out);
}

void write_inverse(Writer& out, std::int32_t n, const std::vector<Fraction>& inverse) {
    out_line(out, TEXT_EXACT_INVERSE);
    const Table table = make_table(inverse, n, out.encodings.output);
    for (std::int32_t i = 0; i < n; ++i) {
        for (std::int32_t j = 0; j < n; ++j) {
            out_text(out, j == 0 ? " " : "  ");
            write_aligned(out, table.texts[static_cast<std::size_t>(i) * n + j], table.widths[j]);
        }
        out_line_end(out);
    }
}

void write_factor(Writer& out, const Fraction& factor) {
    const ExactText text = value_text(factor);
    const bool bare = is_bare(text);
    if (!bare)
        out_text(out, "(");
    write_exact_text(out, text);
    if (!bare)
        out_text(out, ")");
}

std::size_t factor_length(const Fraction& factor) {
    const ExactText text = value_text(factor);
    return text.text.size() + (text.approximate ? 1 : 0) + (is_bare(text) ? 0 : 2);
}
