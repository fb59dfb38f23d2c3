#include "fractions/fraction_steps.h"

#include <algorithm>

namespace {

struct Elimination {
    std::int32_t n;
    std::vector<Fraction> m;              // [A | I], n x 2n, row by row
    std::vector<RowOperation> operations; // those of the step under way
};

Fraction& at(Elimination& e, std::int32_t row, std::int32_t column) {
    return e.m[static_cast<std::size_t>(row) * 2 * e.n + column];
}

// Row `target` += factor * row `source`, written down; nothing for 0.
void add_row(Elimination& e, std::int32_t target, std::int32_t source, const Fraction& factor) {
    if (factor == 0)
        return;
    for (std::int32_t c = 0; c < 2 * e.n; ++c)
        if (at(e, source, c) != 0)
            at(e, target, c) += factor * at(e, source, c);
    e.operations.push_back({target, source, factor});
}

// The step is done: handed over, and a new one begins.
void end_step(Elimination& e, StepKind kind, const StepSink& step) {
    step(kind, e.operations, e.m);
    e.operations.clear();
}

// The first row (from 0) whose left half is all zero; n when none is.
std::int32_t first_zero_row(Elimination& e) {
    for (std::int32_t i = 0; i < e.n; ++i) {
        std::int32_t c = 0;
        while (c < e.n && at(e, i, c) == 0)
            ++c;
        if (c == e.n)
            return i;
    }
    return e.n;
}

// The outcome of a matrix found singular at row `row` (from 0): its right
// half holds the combination of the typed rows that its left half is.
FractionOutcome zero_row_outcome(Elimination& e, std::int32_t row) {
    FractionOutcome outcome{0, {}, 0, row + 1, {}, {}};
    for (std::int32_t c = e.n; c < 2 * e.n; ++c)
        outcome.relation.push_back(at(e, row, c));
    return outcome;
}

// The row below `a` to add to row a, whose pivot is 0: the first with a
// non-zero value in column a; n when there is none.
std::int32_t repair_row(Elimination& e, std::int32_t a) {
    std::int32_t r = a + 1;
    while (r < e.n && at(e, r, a) == 0)
        ++r;
    return r;
}

} // namespace

FractionOutcome fraction_steps(std::int32_t n, const std::vector<Fraction>& entries,
                               const StepSink& step) {
    Elimination e{n, std::vector<Fraction>(static_cast<std::size_t>(2) * n * n), {}};
    for (std::int32_t i = 0; i < n; ++i) {
        for (std::int32_t j = 0; j < n; ++j)
            at(e, i, j) = entries[static_cast<std::size_t>(i) * n + j];
        at(e, i, n + i) = 1;
    }
    end_step(e, STEP_START, step);
    if (const std::int32_t zero = first_zero_row(e); zero < n)
        return zero_row_outcome(e, zero);
    // The forward stage: every row a step leaves with a zero left half is
    // caught there, and so is a zero last pivot, whose row is then all zero
    // on the left.
    for (std::int32_t a = 0; a + 1 < n; ++a) {
        if (at(e, a, a) == 0) {
            const std::int32_t r = repair_row(e, a);
            if (r == n)
                return {0, {}, a + 1, 0, {}, {}};
            add_row(e, a, r, 1);
            end_step(e, STEP_REPAIR, step);
        }
        for (std::int32_t j = a + 1; j < n; ++j)
            add_row(e, j, a, -at(e, j, a) / at(e, a, a));
        end_step(e, STEP_ELIMINATE, step);
        if (const std::int32_t zero = first_zero_row(e); zero < n)
            return zero_row_outcome(e, zero);
    }
    // Row additions leave the determinant as it is: it is the product of the
    // pivots of the triangle.
    FractionOutcome outcome{1, {}, 0, 0, {}, {}};
    for (std::int32_t i = 0; i < n; ++i) {
        outcome.pivots.push_back(at(e, i, i));
        outcome.determinant *= at(e, i, i);
    }
    for (std::int32_t c = n - 1; c >= 1; --c) {
        for (std::int32_t k = c - 1; k >= 0; --k)
            add_row(e, k, c, -at(e, k, c) / at(e, c, c));
        end_step(e, STEP_ELIMINATE, step);
    }
    for (std::int32_t i = 0; i < n; ++i) {
        if (at(e, i, i) == 1)
            continue;
        const Fraction factor = 1 / at(e, i, i);
        for (std::int32_t c = 0; c < 2 * n; ++c)
            at(e, i, c) *= factor;
        e.operations.push_back({i, -1, factor});
    }
    end_step(e, STEP_NORMALISE, step);
    outcome.inverse.reserve(static_cast<std::size_t>(n) * n);
    for (std::int32_t i = 0; i < n; ++i)
        for (std::int32_t j = n; j < 2 * n; ++j)
            outcome.inverse.push_back(at(e, i, j));
    return outcome;
}

std::vector<BigInt> integer_relation(const std::vector<Fraction>& relation) {
    BigInt scale = 1;
    for (const Fraction& c : relation)
        scale = lcm(scale, BigInt(denominator(c)));
    std::vector<BigInt> integers;
    BigInt divisor = 0;
    for (const Fraction& c : relation) {
        integers.push_back(BigInt(numerator(c)) * (scale / denominator(c)));
        divisor = gcd(divisor, integers.back());
    }
    const auto first =
        std::find_if(integers.begin(), integers.end(), [](const BigInt& c) { return c != 0; });
    if (first != integers.end() && *first < 0)
        divisor = -divisor;
    for (BigInt& c : integers)
        c /= divisor;
    return integers;
}
