// Chinese remaindering: integers from their residues modulo several primes.
#pragma once

#include "exact/modular.h"
#include "numbers/bigint.h"

#include <cstddef>
#include <vector>

// The `count` integers whose residues modulo moduli[i] are residues[i * count
// + t] (t = 0 .. count - 1), each taken as the one of least magnitude: in
// (-M/2, M/2), M the product of the moduli. `residues` is used as scratch.
std::vector<BigInt> chinese_remainders(const std::vector<Modulus>& moduli,
                                       std::vector<Residue>& residues, std::size_t count);
