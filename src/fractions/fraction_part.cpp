#include "fractions/fraction_part.h"

#include "fractions/fraction_steps.h"
#include "rational/decimal.h"
#include "rational/estimate.h"
#include "rational/exact_text.h"
#include "streams/output.h"
#include "text/texts.h"

#include <algorithm>
#include <string>

namespace {

// A value as it is written: its text, marked approximate or not.
ExactText value_text(const Fraction& value) {
    return exact_text({numerator(value), denominator(value)});
}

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

// The augmented matrix, its halves parted by a bar, then a blank line.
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

// The inverse, each line after one blank.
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

void write_row(Writer& out, std::int32_t row) {
    out_text(out, "r");
    out_int(out, row + 1);
}

// A factor as it stands before a row or after ×: a positive integer in
// digits bare, anything else (a fraction, a negative number, a number in
// scientific form, a rounded value) in brackets.
void write_factor(Writer& out, const Fraction& factor) {
    const ExactText text = value_text(factor);
    const bool bare =
        !text.approximate && text.text.find_first_not_of("0123456789") == std::string::npos;
    if (!bare)
        out_text(out, "(");
    write_exact_text(out, text);
    if (!bare)
        out_text(out, ")");
}

// One operation on a line: " r2 - 3r1", " r1 + r3", " r3 - (1/2)r1", " r2 × (-1/2)".
void write_operation(Writer& out, const RowOperation& operation) {
    out_text(out, " ");
    write_row(out, operation.target);
    if (operation.source < 0) {
        out_text(out, " ");
        out_text(out, TEXT_FRACTIONS_TIMES);
        out_text(out, " ");
        write_factor(out, operation.factor);
    } else {
        out_text(out, operation.factor < 0 ? " - " : " + ");
        const Fraction size = abs(operation.factor);
        if (size != 1)
            write_factor(out, size);
        write_row(out, operation.source);
    }
    out_line_end(out);
}

// Writes the line that stands for the part beyond its bounds; false, with
// nothing written, within them.
bool write_bound_line(Writer& out, std::int32_t n, const std::vector<Decimal>& entries) {
    if (n > fractions_dimension_max) {
        out_text(out, TEXT_EXACT_DIMENSION_OPEN);
        out_int(out, fractions_dimension_max);
        out_line(out, TEXT_FRACTIONS_DIMENSION_CLOSE);
        return true;
    }
    if (fraction_number_bits(n, entries) > fractions_number_bits_max) {
        out_line(out, TEXT_FRACTIONS_TOO_LONG);
        return true;
    }
    return false;
}

// Everything between the title and the closing rule.
void write_body(Writer& out, std::int32_t n, const std::vector<EntryText>& typed) {
    std::vector<Decimal> entries;
    if (n <= fractions_dimension_max) {
        entries.reserve(typed.size());
        for (const EntryText& entry : typed)
            entries.push_back(decimal_of(entry));
    }
    if (write_bound_line(out, n, entries))
        return;
    std::vector<Fraction> matrix;
    matrix.reserve(entries.size());
    for (const Decimal& entry : entries)
        matrix.push_back(fraction_of(entry));
    std::int32_t number = 0;
    const StepSink step = [&out, n, &number](const std::vector<RowOperation>& operations,
                                             const std::vector<Fraction>& m) {
        out_text(out, TEXT_STEP_OPEN);
        out_int(out, ++number);
        out_line(out, TEXT_STEP_CLOSE);
        for (const RowOperation& operation : operations)
            write_operation(out, operation);
        write_matrix(out, n, m);
    };
    const FractionOutcome outcome = fraction_steps(n, matrix, step);
    if (outcome.no_pivot != 0) {
        out_text(out, TEXT_FRACTIONS_COLUMN_OPEN);
        out_int(out, outcome.no_pivot);
        out_line(out, TEXT_FRACTIONS_NO_PIVOT);
    } else {
        write_inverse(out, n, outcome.inverse);
    }
    out_text(out, TEXT_EXACT_DETERMINANT);
    write_exact_text(out, value_text(outcome.determinant));
    out_line_end(out);
}

} // namespace

void write_fraction_part(Writer& out, std::int32_t n, const std::vector<EntryText>& typed) {
    out_line(out, TEXT_FRACTIONS_TITLE);
    write_body(out, n, typed);
    out_line(out, TEXT_RESULT_RULE);
}
