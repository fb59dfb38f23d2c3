// Crout's form of the LU decomposition, then one forward and one backward
// substitution for each column of the identity: about n^3 products in all,
// every one in a dot product (modular.h), which sums them in 64 bits and
// reduces once. Any residue that is not 0 serves as a pivot: the first one
// in its column is taken and its row brought up.
#include "exact/adjugate.h"

#include <numeric>
#include <utility>
#include <vector>

namespace {

// P b = L U, with L unit lower triangular and U upper: the rows of L below
// the diagonal and of U on and above it, in one n x n array each.
struct Decomposition {
    std::int32_t n;
    std::vector<std::int32_t> row_of;    // row_of[i]: the row of b that is row i of P b
    std::vector<Residue> lower;          // L, row by row; the diagonal's ones are not stored
    std::vector<Residue> upper;          // U, row by row
    std::vector<Residue> pivot_inverses; // 1 / U_ii
    Residue determinant;
};

// Column j of L and U from column j of P b, into `column`: the part above
// the diagonal is a forward substitution with L, the rest has all j terms
// taken off. Then the pivot: the first row from j down that is not 0,
// brought up to row j. False when there is none.
bool decompose_column(Decomposition& d, const Residue* b, std::int32_t j,
                      std::vector<Residue>& column, const Modulus& m) {
    const std::int32_t n = d.n;
    for (std::int32_t i = 0; i < n; ++i)
        column[i] = b[static_cast<std::size_t>(d.row_of[i]) * n + j];
    for (std::int32_t i = 0; i < n; ++i) {
        const Residue* row = &d.lower[static_cast<std::size_t>(i) * n];
        column[i] = nmod_sub(column[i], nmod_dot(row, column.data(), std::min(i, j), m), m);
    }
    std::int32_t q = j;
    while (q < n && column[q] == 0)
        ++q;
    if (q == n)
        return false;
    if (q != j) {
        std::swap(d.row_of[q], d.row_of[j]);
        std::swap(column[q], column[j]);
        std::swap_ranges(&d.lower[static_cast<std::size_t>(q) * n],
                         &d.lower[static_cast<std::size_t>(q) * n + j],
                         &d.lower[static_cast<std::size_t>(j) * n]);
        d.determinant = nmod_sub(0, d.determinant, m);
    }
    const Residue pivot_inverse = nmod_inv(column[j], m);
    d.pivot_inverses[j] = pivot_inverse;
    d.determinant = nmod_mul(d.determinant, column[j], m);
    for (std::int32_t i = 0; i <= j; ++i)
        d.upper[static_cast<std::size_t>(i) * n + j] = column[i];
    for (std::int32_t i = j + 1; i < n; ++i)
        d.lower[static_cast<std::size_t>(i) * n + j] = nmod_mul(column[i], pivot_inverse, m);
    return true;
}

// Column c of the adjugate, into `x`: det times column c of b's inverse,
// U^-1 L^-1 P e_c. P e_c has its one at the row that row c of b went to;
// the forward substitution starts there.
void adjugate_column(const Decomposition& d, std::int32_t start, std::vector<Residue>& y,
                     std::vector<Residue>& x, const Modulus& m) {
    const std::int32_t n = d.n;
    std::fill(y.begin(), y.begin() + start, 0);
    y[start] = d.determinant;
    for (std::int32_t i = start + 1; i < n; ++i) {
        const Residue* row = &d.lower[static_cast<std::size_t>(i) * n + start];
        y[i] = nmod_sub(0, nmod_dot(row, &y[start], i - start, m), m);
    }
    for (std::int32_t i = n - 1; i >= 0; --i) {
        const Residue* row = &d.upper[static_cast<std::size_t>(i) * n + i + 1];
        const Residue sum = nmod_dot(row, &x[i + 1], n - 1 - i, m);
        x[i] = nmod_mul(nmod_sub(y[i], sum, m), d.pivot_inverses[i], m);
    }
}

} // namespace

bool adjugate_modulo(std::int32_t n, const Residue* b, const Modulus& m, Residue* out) {
    const auto size = static_cast<std::size_t>(n) * n;
    Decomposition d{n,
                    std::vector<std::int32_t>(n),
                    std::vector<Residue>(size),
                    std::vector<Residue>(size),
                    std::vector<Residue>(n),
                    1};
    std::iota(d.row_of.begin(), d.row_of.end(), 0);
    std::vector<Residue> y(n);
    for (std::int32_t j = 0; j < n; ++j)
        if (!decompose_column(d, b, j, y, m))
            return false;
    std::vector<std::int32_t> position(n);
    for (std::int32_t i = 0; i < n; ++i)
        position[d.row_of[i]] = i;
    std::vector<Residue> x(n + 1);
    for (std::int32_t c = 0; c < n; ++c) {
        adjugate_column(d, position[c], y, x, m);
        for (std::int32_t i = 0; i < n; ++i)
            out[static_cast<std::size_t>(i) * n + c] = x[i];
    }
    out[size] = d.determinant;
    return true;
}
