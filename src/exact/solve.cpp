// Fraction-free elimination (Bareiss's method) on [B | I], B the integer
// rows of scaling.h, then fraction-free back substitution. After the pivot of
// column k every value below it is a minor of order k + 2 of [B | I], and
// every division is exact (Sylvester's identity), so the integers never grow
// beyond Hadamard's bound, which estimate.h computes beforehand. The last
// pivot d is the determinant of B up to the sign of the row order, and back
// substitution gives d times the inverse of B, an integer matrix, with exact
// divisions again.
//
// Some savings: a pivot row is never moved but remembered; the right half's
// column r stays the identity's (the latest pivot at row r, zeros elsewhere)
// until row r gives a pivot, and is taken into the work only then; columns
// left of the pivot column hold zeros below it and are not touched. Going
// back from the triangle rather than eliminating above the diagonal as well
// (Gauss-Jordan) divides n^2 times rather than n^3, and keeps the numbers of
// the early columns short: about a third of the work.
#include "exact/solve.h"

#include "exact/scaling.h"

namespace {

BigInt power_of_ten(std::int64_t exponent) {
    return boost::multiprecision::pow(BigInt(10), static_cast<unsigned>(exponent));
}

struct Elimination {
    std::int32_t n;
    std::vector<BigInt> left;           // B, n x n, row by row, as the elimination leaves it
    std::vector<BigInt> right;          // the right half, n x n; a column counts once it is live
    std::vector<std::int32_t> live;     // the right half's columns taken into the work
    std::vector<std::int32_t> pivot_of; // for each column done, the row that gave its pivot
    std::vector<bool> used;             // for each row, whether it has given a pivot
    BigInt pivot;                       // the latest pivot; 1 before the first
    BigInt product;                     // scratch for one product
};

// x = (p x - f y) / previous pivot, exactly.
void update(Elimination& e, BigInt& x, const BigInt& y, const BigInt& p, const BigInt& f) {
    if (x == 0 && (f == 0 || y == 0))
        return;
    x *= p;
    if (f != 0 && y != 0) {
        boost::multiprecision::multiply(e.product, f, y);
        x -= e.product;
    }
    if (e.pivot != 1)
        x /= e.pivot;
}

// Eliminates column k below its pivot, taken from the first row not yet used
// whose value there is not 0; false when there is none: the matrix is
// singular.
bool eliminate_column(Elimination& e, std::int32_t k) {
    const std::int32_t n = e.n;
    std::int32_t q = 0;
    while (q < n && (e.used[q] || e.left[q * n + k] == 0))
        ++q;
    if (q == n)
        return false;
    e.used[q] = true;
    e.pivot_of.push_back(q);
    e.right[q * n + q] = e.pivot;
    e.live.push_back(q);
    const BigInt& p = e.left[q * n + k];
    for (std::int32_t i = 0; i < n; ++i) {
        if (e.used[i])
            continue;
        BigInt& f = e.left[i * n + k];
        for (std::int32_t j = k + 1; j < n; ++j)
            update(e, e.left[i * n + j], e.left[q * n + j], p, f);
        for (const std::int32_t c : e.live)
            update(e, e.right[i * n + c], e.right[q * n + c], p, f);
        f = 0;
    }
    e.pivot = p;
    return true;
}

// Column c of d times the inverse of B, into x: from the last pivot row up,
// x_k = (d R_c - sum of U_kj x_j for j > k) / U_kk, with U and R the rows in
// pivot order, which the elimination left triangular.
void substitute(Elimination& e, std::int32_t c, std::vector<BigInt>& x) {
    const std::int32_t n = e.n;
    BigInt sum;
    for (std::int32_t k = n - 1; k >= 0; --k) {
        const std::int32_t r = e.pivot_of[k];
        boost::multiprecision::multiply(sum, e.pivot, e.right[r * n + c]);
        for (std::int32_t j = k + 1; j < n; ++j) {
            if (e.left[r * n + j] == 0 || x[j] == 0)
                continue;
            boost::multiprecision::multiply(e.product, e.left[r * n + j], x[j]);
            sum -= e.product;
        }
        x[k] = sum / e.left[r * n + k];
    }
}

// +1 or -1: the sign of the permutation that takes column k to row pivot_of[k].
int permutation_sign(const std::vector<std::int32_t>& pivot_of) {
    int sign = 1;
    for (std::size_t a = 0; a < pivot_of.size(); ++a)
        for (std::size_t b = a + 1; b < pivot_of.size(); ++b)
            if (pivot_of[a] > pivot_of[b])
                sign = -sign;
    return sign;
}

// numerator * 10^exponent / denominator, with the denominator made positive.
Ratio scaled_ratio(BigInt numerator, std::int64_t exponent, BigInt denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    if (exponent >= 0)
        numerator *= power_of_ten(exponent);
    else
        denominator *= power_of_ten(-exponent);
    return {std::move(numerator), std::move(denominator)};
}

} // namespace

ExactSolution solve_exactly(std::int32_t n, const std::vector<Decimal>& entries) {
    const std::vector<std::int64_t> exponents = row_exponents(n, entries);
    const std::vector<BigInt> denominators = row_denominators(n, entries);
    Elimination e{n,
                  integer_rows(n, entries, exponents, denominators),
                  std::vector<BigInt>(entries.size()),
                  {},
                  {},
                  std::vector<bool>(n, false),
                  1,
                  0};
    for (std::int32_t k = 0; k < n; ++k)
        if (!eliminate_column(e, k))
            return {{0, 1}, {}};
    // A = 10^T L^-1 B with T = diag(t_i) and L = diag(L_i), so det A =
    // 10^(sum t_i) det B / prod L_i, and the inverse of A is B's inverse
    // with column j times 10^-t_j L_j.
    std::int64_t exponent_sum = 0;
    for (const std::int64_t t : exponents)
        exponent_sum += t;
    BigInt denominator_product = 1;
    for (const BigInt& l : denominators)
        denominator_product *= l;
    ExactSolution solution{
        scaled_ratio(permutation_sign(e.pivot_of) * e.pivot, exponent_sum, denominator_product),
        {}};
    solution.inverse.resize(entries.size());
    std::vector<BigInt> x(n);
    for (std::int32_t c = 0; c < n; ++c) {
        substitute(e, c, x);
        for (std::int32_t k = 0; k < n; ++k)
            solution.inverse[k * n + c] =
                scaled_ratio(x[k] * denominators[c], -exponents[c], e.pivot);
    }
    return solution;
}
