/*
 * Decides whether the exact results can be afforded, computes them as texts and writes them out.
 * The tests run from cheap to costly: the dimension, then the size estimated from the converted
 * entries, and only then the solving. The outcome stored in the ExactPart says which of its fields
 * are filled, and the writing side picks its lines by it.
 */
#include "exact/exact_part.h"

#include "exact/relative_error.h"
#include "exact/solve.h"
#include "numbers/numtext.h"
#include "rational/decimal.h"
#include "rational/estimate.h"
#include "streams/output.h"
#include "text/texts.h"

namespace {

// The determinant, the inverse row by row and the relative error, or the
// line that stands for them.
void write_body(Writer& out, std::int32_t n, const ExactPart& part) {
    switch (part.outcome) {
    case EXACT_TOO_LARGE:
        out_text(out, TEXT_EXACT_DIMENSION_OPEN);
        out_int(out, exact_dimension_max);
        out_line(out, TEXT_EXACT_DIMENSION_CLOSE);
        return;
    case EXACT_TOO_LONG:
        out_line(out, TEXT_EXACT_TOO_LONG);
        return;
    case EXACT_SINGULAR:
    case EXACT_SOLVED:
        break;
    }
    out_line(out, TEXT_EXACT_TITLE);
    out_text(out, TEXT_EXACT_DETERMINANT);
    // Written before the singular case leaves, because both remaining outcomes carry a
    // determinant.
    write_exact_text(out, part.determinant);
    out_line_end(out);
    if (part.outcome == EXACT_SINGULAR) {
        out_line(out, TEXT_EXACT_SINGULAR);
        return;
    }
    out_line(out, TEXT_EXACT_INVERSE);
    for (std::int32_t i = 0; i < n; ++i) {
        for (std::int32_t j = 0; j < n; ++j) {
            // The cast comes first so that the index is computed in std::size_t, not in 32 bits.
            write_exact_text(out, part.inverse[static_cast<std::size_t>(i) * n + j]);
            out_text(out, value_gap);
        }
        out_line_end(out);
    }
    out_text(out, TEXT_EXACT_ERROR);
    out_text(out, part.error);
    out_line_end(out);
}

} // namespace

ExactPart exact_part(std::int32_t n, const std::vector<EntryText>& typed,
                     const std::vector<float>& shown) {
    if (n > exact_dimension_max)
        return {EXACT_TOO_LARGE, {}, {}, {}};
    std::vector<Decimal> entries;
    entries.reserve(typed.size());
    for (const EntryText& entry : typed)
        entries.push_back(decimal_of(entry));
    const ExactSize size = estimate_size(n, entries);
    if (size.number_bits > exact_number_bits_max || size.bytes > exact_bytes_max)
        return {EXACT_TOO_LONG, {}, {}, {}};
    const ExactSolution solution = solve_exactly(n, entries);
    // The part starts out as singular and is promoted only once an inverse turns out to exist; an
    // empty inverse is how the solver's result shows a zero determinant.
    ExactPart part{EXACT_SINGULAR, exact_text(solution.determinant), {}, {}};
    if (solution.inverse.empty())
        return part;
    part.outcome = EXACT_SOLVED;
    part.inverse.reserve(solution.inverse.size());
    for (const UnreducedFraction& value : solution.inverse)
        part.inverse.push_back(exact_text(value));
    if (shown.empty())
        return part;
    // Measured on the exact fractions, not on their texts, which may be rounded. No value comes
    // back when a shown entry is infinite or NaN, and the text is then "inf".
    const std::optional<UnreducedFraction> error = relative_error(shown, solution.inverse);
    part.error =
        error ? significant_text(error->numerator, error->denominator, error_digits) : "inf";
    return part;
}

void write_exact_part(Writer& out, std::int32_t n, const ExactPart& part) {
    write_body(out, n, part);
    out_line(out, TEXT_RESULT_RULE);
}
