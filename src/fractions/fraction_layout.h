// How the fraction part lays out its values: matrices in aligned columns,
// the inverse, and a factor as it stands in an operation or a product.
#pragma once

#include "rational/exact_text.h"
#include "rational/fraction.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct Writer;

// A value as it is written: its text, marked approximate or not.
ExactText value_text(const Fraction& value);

// The augmented matrix (n x 2n, row by row), its halves parted by a bar,
// each column right-aligned to its widest value, then a blank line.
void write_matrix(Writer& out, std::int32_t n, const std::vector<Fraction>& matrix);

// The inverse (n x n), after its title line, aligned as the matrices are.
void write_inverse(Writer& out, std::int32_t n, const std::vector<Fraction>& inverse);

// A factor as it stands before a row or after ×: a positive integer in
// digits bare, anything else (a fraction, a negative number, a number in
// scientific form, a rounded value) in brackets.
void write_factor(Writer& out, const Fraction& factor);

// The characters write_factor writes for `factor`, ≈ counted as one.
std::size_t factor_length(const Fraction& factor);
