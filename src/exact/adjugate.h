// Elimination modulo one prime: the determinant and the adjugate of an
// integer matrix given by its residues.
#pragma once

#include "exact/modular.h"

#include <cstdint>

// Writes into `out` (n * n + 1 residues) the adjugate of the n x n matrix
// `b` (residues, row by row), row by row, then its determinant, all modulo
// m.p; the adjugate is det(b) times the inverse of b. False, with `out` left
// undefined, when the determinant is 0 modulo m.p: the prime then tells
// nothing about the adjugate, and the integer matrix may still be regular.
bool adjugate_modulo(std::int32_t n, const Residue* b, const Modulus& m, Residue* out);
