// The exact part's modular arithmetic on seeded random inputs, against its
// defining identities: B adj(B) = det(B) I modulo a prime, with the
// determinant from an elimination of the test's own, a rank-deficient matrix
// found singular; and integers of every size back from their residues by
// Chinese remaindering. Each generator is seeded (std::mt19937_64, whose
// output the standard fixes, so every runner draws the same cases) and takes
// well under a second.
#include "exact/adjugate.h"
#include "exact/remainders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Random = std::mt19937_64;

// A random integer from lowest to highest, both included.
std::int64_t between(Random& random, std::int64_t lowest, std::int64_t highest) {
    return lowest +
           static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(highest - lowest + 1));
}

// ---- The adjugate identity ----

// The kinds of integer matrix drawn.
enum Kind {
    KIND_SMALL,          // entries -9 .. 9
    KIND_RESIDUES,       // entries 0 .. p - 1: the largest products
    KIND_NEAR_PRIME,     // p + d, -p + d, 2p + d, 2^28 + d, d: residues next to 0 and to p
    KIND_SPARSE,         // three entries in four 0: pivots found in lower rows
    KIND_ROW_DEPENDS,    // one row a combination of the others: singular
    KIND_COLUMN_DEPENDS, // one column a combination of the others: singular
};
constexpr int kind_count = 6;
const char* const kind_names[kind_count] = {"small",  "residues",    "near the prime",
                                            "sparse", "row depends", "column depends"};

std::int64_t entry(Random& random, Kind kind, std::int64_t p) {
    switch (kind) {
    case KIND_RESIDUES:
        return between(random, 0, p - 1);
    case KIND_NEAR_PRIME: {
        const std::int64_t bases[] = {p, -p, 2 * p, std::int64_t{1} << 28, 0};
        return bases[random() % 5] + between(random, -3, 3);
    }
    case KIND_SPARSE:
        return random() % 4 == 0 ? between(random, -(std::int64_t{1} << 40), std::int64_t{1} << 40)
                                 : 0;
    default:
        return between(random, -9, 9);
    }
}

// An n x n integer matrix of the kind, row by row. The singular kinds take
// their entries from another kind, then make row r (or column r) a
// combination of the others with coefficients -2 .. 2 (for n = 1, all 0).
std::vector<std::int64_t> integer_matrix(Random& random, std::int32_t n, Kind kind,
                                         std::int64_t p) {
    const bool row = kind == KIND_ROW_DEPENDS;
    const bool singular = row || kind == KIND_COLUMN_DEPENDS;
    const Kind entries = singular ? static_cast<Kind>(random() % 4) : kind;
    std::vector<std::int64_t> b(static_cast<std::size_t>(n) * n);
    for (std::int64_t& v : b)
        v = entry(random, entries, p);
    if (!singular)
        return b;
    const auto at = [&](std::int32_t line, std::int32_t k) -> std::int64_t& {
        return row ? b[static_cast<std::size_t>(line) * n + k]
                   : b[static_cast<std::size_t>(k) * n + line];
    };
    const auto r = static_cast<std::int32_t>(random() % n);
    for (std::int32_t k = 0; k < n; ++k)
        at(r, k) = 0;
    for (std::int32_t other = 0; other < n; ++other) {
        const std::int64_t c = other == r ? 0 : between(random, -2, 2);
        for (std::int32_t k = 0; k < n; ++k)
            at(r, k) += c * at(other, k);
    }
    return b;
}

Residue residue(std::int64_t x, Residue p) {
    const std::int64_t r = x % p;
    return static_cast<Residue>(r < 0 ? r + p : r);
}

std::uint64_t power(std::uint64_t base, std::uint64_t exponent, std::uint64_t p) {
    std::uint64_t result = 1;
    for (; exponent != 0; exponent >>= 1, base = base * base % p)
        if (exponent & 1)
            result = result * base % p;
    return result;
}

// det b modulo p by Gaussian elimination in plain % arithmetic, inverses by
// Fermat's little theorem: nothing of modular.h.
Residue determinant(std::int32_t n, std::vector<Residue> b, Residue p) {
    std::uint64_t det = 1;
    const auto at = [&](std::int32_t i, std::int32_t j) -> Residue& {
        return b[static_cast<std::size_t>(i) * n + j];
    };
    for (std::int32_t j = 0; j < n; ++j) {
        std::int32_t q = j;
        while (q < n && at(q, j) == 0)
            ++q;
        if (q == n)
            return 0;
        if (q != j) {
            for (std::int32_t k = 0; k < n; ++k)
                std::swap(at(q, k), at(j, k));
            det = (p - det) % p;
        }
        det = det * at(j, j) % p;
        const std::uint64_t inverse = power(at(j, j), p - 2, p);
        for (std::int32_t i = j + 1; i < n; ++i) {
            const std::uint64_t factor = at(i, j) * inverse % p;
            for (std::int32_t k = j; k < n; ++k)
                at(i, k) = static_cast<Residue>((at(i, k) + (p - factor) * at(j, k)) % p);
        }
    }
    return static_cast<Residue>(det);
}

// Whether b a = d I modulo p, for n x n matrices row by row, n < 256: so
// many products of residues below 2^28 add up in 64 bits.
bool is_scalar_product(std::int32_t n, const std::vector<Residue>& b, const Residue* a, Residue d,
                       Residue p) {
    for (std::int32_t i = 0; i < n; ++i)
        for (std::int32_t j = 0; j < n; ++j) {
            std::uint64_t sum = 0;
            for (std::int32_t k = 0; k < n; ++k)
                sum += std::uint64_t{b[static_cast<std::size_t>(i) * n + k]} *
                       a[static_cast<std::size_t>(k) * n + j];
            if (sum % p != (i == j ? d : 0))
                return false;
        }
    return true;
}

// What adjugate_modulo gives for the integer matrix modulo m, against the
// identity and the test's own determinant; `singular`: the matrix is known
// to be so.
testing::AssertionResult adjugate_holds(std::int32_t n, const std::vector<std::int64_t>& integers,
                                        const Modulus& m, bool singular) {
    std::vector<Residue> b(integers.size());
    for (std::size_t e = 0; e < b.size(); ++e)
        b[e] = residue(integers[e], m.p);
    std::vector<Residue> out(b.size() + 1);
    const bool regular = adjugate_modulo(n, b.data(), m, out.data());
    const Residue det = determinant(n, b, m.p);
    if (singular && det != 0)
        return testing::AssertionFailure()
               << "the test's determinant of a singular matrix is " << det;
    if (regular != (det != 0))
        return testing::AssertionFailure() << "regular " << regular << ", determinant " << det;
    if (regular && out[b.size()] != det)
        return testing::AssertionFailure() << "determinant " << out[b.size()] << ", not " << det;
    if (regular && !is_scalar_product(n, b, out.data(), det, m.p))
        return testing::AssertionFailure() << "B adj(B) is not det(B) I";
    return testing::AssertionSuccess();
}

// Seed 28: for each of the primes 0, 1, 17 and 299 of the program's list,
// sizes 1 to 12 with five matrices of each kind, and 129 (dot products past
// one 64-bit sum) with one of each.
TEST(AdjugateIdentity, RandomMatricesModuloSeveralPrimes) {
    Random random(28);
    std::vector<std::int32_t> sizes;
    for (std::int32_t n = 1; n <= 12; ++n)
        sizes.push_back(n);
    sizes.push_back(129);
    for (const std::size_t k : {0, 1, 17, 299}) {
        const Modulus m = nmod_prime(k);
        for (const std::int32_t n : sizes)
            for (int kind = 0; kind < kind_count; ++kind)
                for (int draw = 0; draw < (n > 12 ? 1 : 5); ++draw) {
                    const auto drawn = static_cast<Kind>(kind);
                    const bool singular = drawn == KIND_ROW_DEPENDS || drawn == KIND_COLUMN_DEPENDS;
                    ASSERT_TRUE(
                        adjugate_holds(n, integer_matrix(random, n, drawn, m.p), m, singular))
                        << "prime " << m.p << ", n " << n << ", " << kind_names[kind] << ", draw "
                        << draw;
                }
    }
}

// ---- Chinese remaindering ----

struct Case {
    BigInt value;
    std::string kind;
};

// A random integer of `bits` bits at most.
BigInt integer_of_bits(Random& random, unsigned bits) {
    std::vector<std::uint64_t> words((bits + 63) / 64);
    for (std::uint64_t& word : words)
        word = random();
    BigInt x;
    boost::multiprecision::import_bits(x, words.begin(), words.end());
    return x >> (words.size() * 64 - bits);
}

// Integers of least magnitude modulo M, the product of `moduli` (M odd, so
// from -(M-1)/2 to (M-1)/2): 0 and ±1, ±2, the ends and their neighbours,
// products of the first primes and their neighbours, and 24 random integers
// of random lengths and either sign, every sixth within 2^64 of an end.
std::vector<Case> integers_modulo(Random& random, const std::vector<Modulus>& moduli) {
    BigInt product = 1;
    for (const Modulus& m : moduli)
        product *= m.p;
    const BigInt half = (product - 1) / 2;
    std::vector<Case> cases = {{0, "0"},
                               {1, "1"},
                               {-1, "-1"},
                               {2, "2"},
                               {-2, "-2"},
                               {half, "(M-1)/2"},
                               {-half, "-(M-1)/2"},
                               {half - 1, "(M-1)/2 - 1"},
                               {1 - half, "-(M-1)/2 + 1"}};
    BigInt first_primes = 1;
    for (std::size_t i = 0; i + 1 < moduli.size(); ++i) {
        first_primes *= moduli[i].p;
        if (random() % 8 == 0 || i + 2 == moduli.size()) {
            const std::string name = "p_0 ... p_" + std::to_string(i);
            cases.push_back({first_primes, name});
            cases.push_back({-first_primes + 1, "-" + name + " + 1"});
        }
    }
    const auto length = static_cast<unsigned>(boost::multiprecision::msb(half));
    for (int draw = 0; draw < 24; ++draw) {
        const unsigned bits = 1 + static_cast<unsigned>(random() % length);
        BigInt x = integer_of_bits(random, bits);
        if (draw % 6 == 5)
            x = half - x % (BigInt(1) << 64); // within 2^64 of an end
        cases.push_back(
            {random() % 2 == 0 ? x : BigInt(-x), "random of " + std::to_string(bits) + " bits"});
    }
    return cases;
}

// Seed 300: the first k primes of the program's list for 24 k from 1 to
// 300, on either side of 127 and 254 (where the sums of the mixed-radix
// digits are cut back) and between, 33 to 110 integers each. -1 has every
// digit p_i - 1, the largest sums there are: without the sums cut back, they
// pass 2^63 from 253 primes on and -1 comes back wrong.
TEST(ChineseRemainders, RoundTripsOfIntegersOfEverySize) {
    Random random(300);
    for (const std::size_t k : {1,   2,   3,   4,   5,   8,   13,  30,  64,  100, 126, 127,
                                128, 129, 130, 200, 253, 254, 255, 256, 257, 280, 299, 300}) {
        std::vector<Modulus> moduli;
        for (std::size_t i = 0; i < k; ++i)
            moduli.push_back(nmod_prime(i));
        const std::vector<Case> cases = integers_modulo(random, moduli);
        const std::size_t count = cases.size();
        std::vector<Residue> residues(k * count);
        for (std::size_t t = 0; t < count; ++t) {
            std::vector<std::uint32_t> limbs; // of |value|, the most significant first
            boost::multiprecision::export_bits(BigInt(abs(cases[t].value)),
                                               std::back_inserter(limbs), 32);
            for (std::size_t i = 0; i < k; ++i) {
                const Residue p = moduli[i].p;
                std::uint64_t r = 0;
                for (const std::uint32_t limb : limbs)
                    r = (r << 32 | limb) % p;
                residues[i * count + t] =
                    static_cast<Residue>(cases[t].value < 0 && r != 0 ? p - r : r);
            }
        }
        const std::vector<BigInt> values = chinese_remainders(moduli, residues, count);
        ASSERT_EQ(values.size(), count);
        for (std::size_t t = 0; t < count; ++t)
            ASSERT_TRUE(values[t] == cases[t].value) << cases[t].kind << " over " << k << " primes";
    }
}

} // namespace
