// The determinant and the adjugate of B, the integer rows of scaling.h, by
// elimination modulo as many 28-bit primes as it takes (adjugate.h), then
// Chinese remaindering (remainders.h); the big integers only for B and the
// results. Every number wanted is a minor of B: the determinant, or up to
// sign one of order n - 1 for each entry of the adjugate; Hadamard's bound
// on them sets how many primes: their product exceeds twice the bound, so
// each number is the residue of least magnitude.
//
// A prime that divides the determinant says nothing about the adjugate and
// is passed over. The matrix is singular only when the determinant is 0
// modulo primes whose product exceeds twice the bound: a determinant that
// is not 0 cannot be a multiple of a product larger than itself.
#include "exact/solve.h"

#include "exact/adjugate.h"
#include "exact/remainders.h"
#include "rational/scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

// A number above log2 x, for x >= 1: from its leading 53 bits plus one,
// with room for the error of log2.
double log2_above(const BigInt& x) {
    const auto top = static_cast<std::int64_t>(boost::multiprecision::msb(x));
    const std::int64_t shift = std::max<std::int64_t>(top - 52, 0);
    const BigInt shifted = x >> shift;
    const auto leading = shifted.convert_to<std::uint64_t>();
    return std::log2(static_cast<double>(leading + (shift > 0))) + static_cast<double>(shift) +
           1e-9;
}

// Bits that bound every minor of B of order n or n - 1 (Hadamard): the
// product of its rows' lengths, each taken as at least 1 for the row a
// minor leaves out.
double minor_bits(std::int32_t n, const std::vector<BigInt>& b) {
    double bits = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        BigInt square_sum = 1;
        for (std::int32_t j = 0; j < n; ++j) {
            const BigInt& v = b[static_cast<std::size_t>(i) * n + j];
            if (v != 0)
                square_sum += v * v;
        }
        bits += log2_above(square_sum) / 2;
    }
    return bits;
}

// The entries of B as 32-bit limbs, least significant first, for reducing
// them modulo each prime in turn.
struct LimbRows {
    std::vector<std::uint32_t> limbs;
    std::vector<std::size_t> starts; // entry k's limbs are [starts[k], starts[k + 1])
    std::vector<bool> negative;
};

LimbRows limb_rows(const std::vector<BigInt>& b) {
    LimbRows rows{{}, {0}, {}};
    for (const BigInt& v : b) {
        if (v != 0)
            boost::multiprecision::export_bits(BigInt(abs(v)), std::back_inserter(rows.limbs), 32,
                                               false);
        rows.starts.push_back(rows.limbs.size());
        rows.negative.push_back(v < 0);
    }
    return rows;
}

void reduce_rows(const LimbRows& rows, const Modulus& m, std::vector<Residue>& out) {
    for (std::size_t k = 0; k < out.size(); ++k) {
        Residue r = 0;
        for (std::size_t l = rows.starts[k + 1]; l-- > rows.starts[k];)
            r = nmod_reduce((static_cast<std::uint64_t>(r) << 32) | rows.limbs[l], m);
        out[k] = rows.negative[k] ? nmod_sub(0, r, m) : r;
    }
}

// The adjugate of B row by row, then its determinant; none when B is
// singular.
std::vector<BigInt> adjugate_and_determinant(std::int32_t n, const std::vector<BigInt>& b) {
    const std::size_t size = b.size();
    const double needed_bits = minor_bits(n, b) + 1;
    const LimbRows rows = limb_rows(b);
    std::vector<Residue> reduced(size);
    std::vector<Modulus> moduli;
    std::vector<Residue> residues;
    double bits = 0;
    double zero_bits = 0; // of the primes that divide the determinant, before any that does not
    for (std::size_t k = 0; bits <= needed_bits; ++k) {
        const Modulus m = nmod_prime(k);
        reduce_rows(rows, m, reduced);
        residues.resize((moduli.size() + 1) * (size + 1));
        if (adjugate_modulo(n, reduced.data(), m, &residues[moduli.size() * (size + 1)])) {
            moduli.push_back(m);
            bits += m.bits;
        } else if (moduli.empty() && (zero_bits += m.bits) > needed_bits) {
            return {};
        }
    }
    residues.resize(moduli.size() * (size + 1));
    return chinese_remainders(moduli, residues, size + 1);
}

// numerator * 10^exponent / denominator, with the denominator made positive.
UnreducedFraction scaled_fraction(BigInt numerator, const BigInt& power, bool up,
                                  BigInt denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    if (up)
        numerator *= power;
    else
        denominator *= power;
    return {std::move(numerator), std::move(denominator)};
}

} // namespace

ExactSolution solve_exactly(std::int32_t n, const std::vector<Decimal>& entries) {
    const std::vector<std::int64_t> exponents = row_exponents(n, entries);
    const std::vector<BigInt> denominators = row_denominators(n, entries);
    std::vector<BigInt> values =
        adjugate_and_determinant(n, integer_rows(n, entries, exponents, denominators));
    if (values.empty())
        return {{0, 1}, {}};
    // A = 10^T L^-1 B with T = diag(t_i) and L = diag(L_i), so det A =
    // 10^(sum t_i) det B / prod L_i, and the inverse of A is adj B / det B
    // with column j times 10^-t_j L_j.
    const BigInt& determinant = values.back();
    std::int64_t exponent_sum = 0;
    for (const std::int64_t t : exponents)
        exponent_sum += t;
    BigInt denominator_product = 1;
    for (const BigInt& l : denominators)
        denominator_product *= l;
    ExactSolution solution{scaled_fraction(determinant, power_of_ten(std::llabs(exponent_sum)),
                                           exponent_sum >= 0, std::move(denominator_product)),
                           std::vector<UnreducedFraction>(entries.size())};
    for (std::int32_t c = 0; c < n; ++c) {
        const BigInt power = power_of_ten(std::llabs(exponents[c]));
        for (std::int32_t i = 0; i < n; ++i) {
            const std::size_t k = static_cast<std::size_t>(i) * n + c;
            if (denominators[c] != 1)
                values[k] *= denominators[c];
            solution.inverse[k] =
                scaled_fraction(std::move(values[k]), power, exponents[c] <= 0, determinant);
        }
    }
    return solution;
}
