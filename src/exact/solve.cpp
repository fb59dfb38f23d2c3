// Fraction-free Gauss-Jordan elimination (Bareiss's method, carried above the
// diagonal as well) on [B | I], B the integer rows of scaling.h. After the
// pivot of column k, every value is a minor of order k + 2 of [B | I] and
// every division is exact (Sylvester's identity), so the integers never grow
// beyond Hadamard's bound, which estimate.h computes beforehand. At the end
// the left half is d times a permutation, d the last pivot, and the right
// half d times the inverse of B with its rows in pivot order.
//
// Two savings keep the work at about n^3 updates rather than 2n^3: a pivot
// row is never moved but remembered, and the right half's column r stays the
// identity's (the latest pivot at row r, zeros elsewhere) until row r gives a
// pivot, so it is taken into the work only then. Columns left of the pivot
// column hold zeros but at the pivot rows, which hold the latest pivot; they
// are not touched either.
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
    std::vector<std::int32_t> live;     // the right half's columns taken into the work, in order
    std::vector<std::int32_t> pivot_of; // for each column done, the row that gave its pivot
    std::vector<bool> used;             // for each row, whether it has given a pivot
    BigInt pivot;                       // the latest pivot; 1 before the first
    BigInt product;                     // scratch for one product
};

// B, the entries times 10^-t_i in row i.
std::vector<BigInt> integer_rows(std::int32_t n, const std::vector<Decimal>& entries,
                                 const std::vector<std::int64_t>& exponents) {
    std::vector<BigInt> rows(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const Decimal& entry = entries[k];
        if (entry.digits != 0)
            rows[k] = entry.digits * power_of_ten(entry.exponent - exponents[k / n]);
    }
    return rows;
}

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

// Eliminates column k with the first row not yet used whose value there is
// not 0; false when there is none, and the matrix is singular.
bool eliminate_column(Elimination& e, std::int32_t k) {
    const std::int32_t n = e.n;
    std::int32_t q = 0;
    while (q < n && (e.used[q] || e.left[q * n + k] == 0))
        ++q;
    if (q == n)
        return false;
    e.right[q * n + q] = e.pivot;
    e.live.push_back(q);
    const BigInt& p = e.left[q * n + k];
    for (std::int32_t i = 0; i < n; ++i) {
        if (i == q)
            continue;
        BigInt& f = e.left[i * n + k];
        for (std::int32_t j = k + 1; j < n; ++j)
            update(e, e.left[i * n + j], e.left[q * n + j], p, f);
        for (const std::int32_t c : e.live)
            update(e, e.right[i * n + c], e.right[q * n + c], p, f);
        f = 0;
    }
    e.used[q] = true;
    e.pivot_of.push_back(q);
    e.pivot = p;
    return true;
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

// numerator * 10^exponent / denominator, in lowest terms. The library wants
// the denominator positive: given a negative one, it takes the limits of an
// integer without any for 0 and refuses it.
Fraction scaled_fraction(BigInt numerator, std::int64_t exponent, BigInt denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    if (exponent >= 0)
        numerator *= power_of_ten(exponent);
    else
        denominator *= power_of_ten(-exponent);
    return Fraction(numerator, denominator);
}

} // namespace

ExactSolution solve_exactly(std::int32_t n, const std::vector<Decimal>& entries) {
    const std::vector<std::int64_t> exponents = row_exponents(n, entries);
    Elimination e{n,
                  integer_rows(n, entries, exponents),
                  std::vector<BigInt>(entries.size()),
                  {},
                  {},
                  std::vector<bool>(n, false),
                  1,
                  0};
    for (std::int32_t k = 0; k < n; ++k)
        if (!eliminate_column(e, k))
            return {0, {}};
    // A = 10^T B with T = diag(t_i), so det A = 10^(sum t_i) det B, and the
    // inverse of A is B's inverse with column j times 10^-t_j.
    std::int64_t exponent_sum = 0;
    for (const std::int64_t t : exponents)
        exponent_sum += t;
    ExactSolution solution{scaled_fraction(permutation_sign(e.pivot_of) * e.pivot, exponent_sum, 1),
                           {}};
    solution.inverse.reserve(entries.size());
    for (std::int32_t k = 0; k < n; ++k)
        for (std::int32_t j = 0; j < n; ++j)
            solution.inverse.push_back(
                scaled_fraction(e.right[e.pivot_of[k] * n + j], -exponents[j], e.pivot));
    return solution;
}
