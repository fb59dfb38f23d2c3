#include "fractions/fraction_part.h"

#include "fractions/fraction_layout.h"
#include "fractions/fraction_steps.h"
#include "rational/decimal.h"
#include "rational/estimate.h"
#include "rational/exact_text.h"
#include "streams/output.h"
#include "text/texts.h"

namespace {

// The longest determinant line that shows the product of the pivots, in
// characters; past it the value stands alone.
constexpr std::size_t product_line_max = 100;

void write_row(Writer& out, std::int32_t row) {
    out_text(out, "r");
    out_int(out, row + 1);
}

// One operation, without its line end: " r2 - 3r1", " r1 + r3",
// " r3 - (1/2)r1", " r2 × (-1/2)".
void write_operation(Writer& out, const RowOperation& operation) {
    out_text(out, " ");
    write_row(out, operation.target);
    if (operation.source < 0) {
        out_text(out, " ");
        out_text(out, TEXT_FRACTIONS_TIMES);
        out_text(out, " ");
        write_factor(out, operation.factor);
        return;
    }
    out_text(out, operation.factor < 0 ? " - " : " + ");
    const Fraction size = abs(operation.factor);
    if (size != 1)
        write_factor(out, size);
    write_row(out, operation.source);
}

// One step: its number, its operations a line each (a repair with its
// reason), or the line that says it has none and no matrix, as that is
// the one above; otherwise the matrix they leave.
void write_step(Writer& out, std::int32_t number, std::int32_t n, StepKind kind,
                const std::vector<RowOperation>& operations, const std::vector<Fraction>& m) {
    out_text(out, TEXT_STEP_OPEN);
    out_int(out, number);
    out_line(out, TEXT_STEP_CLOSE);
    if (kind != STEP_START && operations.empty()) {
        out_line(out, TEXT_FRACTIONS_NOTHING_TO_DO);
        out_line_end(out);
        return;
    }
    for (const RowOperation& operation : operations) {
        write_operation(out, operation);
        if (kind == STEP_REPAIR)
            out_text(out, TEXT_FRACTIONS_ZERO_PIVOT);
        out_line_end(out);
    }
    write_matrix(out, n, m);
}

// The row whose left half became zero, and how the typed rows make it:
// " 第 2 行的左半全为零，矩阵不可逆 ", " 原矩阵的行满足： 2 × 第 1 行 - 第 2 行 = 0 ".
void write_zero_row(Writer& out, std::int32_t row, const std::vector<Fraction>& relation) {
    out_text(out, TEXT_FRACTIONS_ROW_OPEN);
    out_int(out, row);
    out_line(out, TEXT_FRACTIONS_ZERO_ROW);
    out_text(out, TEXT_FRACTIONS_RELATION);
    bool first = true;
    const std::vector<BigInt> integers = integer_relation(relation);
    for (std::size_t k = 0; k < integers.size(); ++k) {
        const BigInt& c = integers[k];
        if (c == 0)
            continue;
        if (!first)
            out_text(out, c < 0 ? " - " : " + ");
        const BigInt size = first ? c : BigInt(abs(c));
        if (size != 1) {
            out_text(out, decimal_text(size));
            out_text(out, " ");
            out_text(out, TEXT_FRACTIONS_TIMES);
            out_text(out, " ");
        }
        out_text(out, TEXT_ROW_NAME_OPEN);
        out_int(out, static_cast<std::int32_t>(k) + 1);
        out_text(out, TEXT_ROW_NAME_CLOSE);
        first = false;
    }
    out_text(out, " = 0");
    out_line_end(out);
}

// Whether the determinant line with the product of `pivots` and the value
// `value` fits product_line_max characters: " 行列式 = " is 7 of them.
bool product_fits(const std::vector<Fraction>& pivots, const ExactText& value) {
    std::size_t length = 7 + 3 + value.text.size() + (value.approximate ? 1 : 0);
    for (const Fraction& pivot : pivots)
        length += factor_length(pivot) + 3;
    return length - 3 <= product_line_max;
}

// The determinant: " 行列式 = 1 × (-2) × (-1) = 2 " where a product of
// two or more pivots fits a line, " 行列式： 2 " otherwise.
void write_determinant(Writer& out, const Fraction& determinant,
                       const std::vector<Fraction>& pivots) {
    const ExactText value = value_text(determinant);
    if (pivots.size() < 2 || !product_fits(pivots, value)) {
        out_text(out, TEXT_EXACT_DETERMINANT);
        write_exact_text(out, value);
        out_line_end(out);
        return;
    }
    out_text(out, TEXT_FRACTIONS_DETERMINANT_PRODUCT);
    for (std::size_t k = 0; k < pivots.size(); ++k) {
        if (k > 0) {
            out_text(out, " ");
            out_text(out, TEXT_FRACTIONS_TIMES);
            out_text(out, " ");
        }
        write_factor(out, pivots[k]);
    }
    out_text(out, " = ");
    write_exact_text(out, value);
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
    const StepSink step = [&out, n, &number](StepKind kind,
                                             const std::vector<RowOperation>& operations,
                                             const std::vector<Fraction>& m) {
        write_step(out, number++, n, kind, operations, m);
    };
    const FractionOutcome outcome = fraction_steps(n, matrix, step);
    if (outcome.zero_row != 0) {
        write_zero_row(out, outcome.zero_row, outcome.relation);
    } else if (outcome.no_pivot != 0) {
        out_text(out, TEXT_FRACTIONS_COLUMN_OPEN);
        out_int(out, outcome.no_pivot);
        out_line(out, TEXT_FRACTIONS_NO_PIVOT);
    } else {
        write_inverse(out, n, outcome.inverse);
    }
    write_determinant(out, outcome.determinant, outcome.pivots);
}

} // namespace

void write_fraction_part(Writer& out, std::int32_t n, const std::vector<EntryText>& typed) {
    out_line(out, TEXT_FRACTIONS_TITLE);
    write_body(out, n, typed);
    out_line(out, TEXT_RESULT_RULE);
}
