// The three Gauss-Jordan stages. There is no row exchange: a tiny pivot is
// repaired by adding another row to it, and a singular matrix is carried
// through to infinities and NaNs rather than detected.
#include "engine.h"

// The row added to a tiny pivot row a: the first row below it, short of the
// last, that is clearly non-zero in column a; otherwise the last row, untested.
static std::int32_t repair_row(const Matrix& m, std::int32_t a) {
    for (std::int32_t r = a + 1; r <= nSize - 2; ++r)
        if (is_clearly_nonzero(m[r][a]))
            return r;
    return nSize - 1;
}

void work1(Matrix& m, Writer& out) {
    for (std::int32_t i = 1; i <= nSize - 1; ++i) {
        const std::int32_t a = i - 1;
        if (is_tiny(m[a][a]))
            line_add(m, a, repair_row(m, a), 1.0f);
        for (std::int32_t j = i; j <= nSize - 1; ++j)
            line_add(m, j, a, quotient(-m[j][a], m[a][a]));
        printstep(m, out);
    }
}

void work2(Matrix& m, Writer& out) {
    for (std::int32_t c = nSize - 1; c >= 1; --c) {
        for (std::int32_t k = c - 1; k >= 0; --k)
            line_add(m, k, c, quotient(-m[k][c], m[c][c]));
        printstep(m, out);
    }
}

// mat is emptied row by row rather than as a whole, so that each row keeps
// the room reserve_state gave it and takes its copy of line there, as the
// copy of mat fills the rows of m in their own room: the stage allocates
// nothing.
void makeunit(Matrix& m) {
    for (Row& row : mat)
        row.clear();
    for (std::int32_t i = 0; i < nSize; ++i) {
        line.clear();
        for (std::int32_t j = 0; j < 2 * nSize; ++j) {
            const float x = quotient(m[i][j], m[i][i]);
            line.push_back(is_tiny(x) ? 0.0f : x);
        }
        mat[i] = line;
    }
    m = mat;
}
