#include "fractions/fraction_steps.h"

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
void end_step(Elimination& e, const StepSink& step) {
    step(e.operations, e.m);
    e.operations.clear();
}

// The forward stage's step for pivot column a; false when no row on or below
// the diagonal has a non-zero value there.
bool forward_step(Elimination& e, std::int32_t a) {
    if (at(e, a, a) == 0) {
        std::int32_t r = a + 1;
        while (r < e.n && at(e, r, a) == 0)
            ++r;
        if (r == e.n)
            return false;
        add_row(e, a, r, 1);
    }
    for (std::int32_t j = a + 1; j < e.n; ++j)
        add_row(e, j, a, -at(e, j, a) / at(e, a, a));
    return true;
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
    for (std::int32_t a = 0; a + 1 < n; ++a) {
        if (!forward_step(e, a))
            return {0, a + 1, {}};
        end_step(e, step);
    }
    if (at(e, n - 1, n - 1) == 0)
        return {0, n, {}};
    // Row additions leave the determinant as it is: it is the product of the
    // pivots of the triangle.
    Fraction determinant = 1;
    for (std::int32_t i = 0; i < n; ++i)
        determinant *= at(e, i, i);
    for (std::int32_t c = n - 1; c >= 1; --c) {
        for (std::int32_t k = c - 1; k >= 0; --k)
            add_row(e, k, c, -at(e, k, c) / at(e, c, c));
        end_step(e, step);
    }
    for (std::int32_t i = 0; i < n; ++i) {
        if (at(e, i, i) == 1)
            continue;
        const Fraction factor = 1 / at(e, i, i);
        for (std::int32_t c = 0; c < 2 * n; ++c)
            at(e, i, c) *= factor;
        e.operations.push_back({i, -1, factor});
    }
    end_step(e, step);
    FractionOutcome outcome{determinant, 0, {}};
    outcome.inverse.reserve(static_cast<std::size_t>(n) * n);
    for (std::int32_t i = 0; i < n; ++i)
        for (std::int32_t j = n; j < 2 * n; ++j)
            outcome.inverse.push_back(at(e, i, j));
    return outcome;
}
