// The step listing. It runs once per pivot column over the whole n x 2n
// matrix, so it is the program's hot path: each row gets its zero test in a
// pass of its own, which the compiler turns into vector instructions, and is
// then written in two runs of values, whose text the writer copies from the
// listing before wherever the pivot column left the run alone.
#include "engine.h"

#include "streams/output.h"

void printstep(Matrix& m, Writer& out) {
    ++step;
    out_text(out, TEXT_STEP_OPEN);
    out_int(out, step);
    out_line(out, TEXT_STEP_CLOSE);
    out_listing_begin(out);
    for (std::int32_t i = 0; i < nSize; ++i) {
        float* const row = m[i].data();
        // Residues of the row additions become exact zeros in the matrix
        // itself before they are written, and so before the next pivot
        // column is worked.
        for (std::int32_t j = 0; j < 2 * nSize; ++j)
            row[j] = is_tiny(row[j]) ? 0.0f : row[j];
        out_listing_values(out, row, row + nSize);
        out_text(out, "  |  ");
        out_listing_values(out, row + nSize, row + 2 * nSize);
        out_line_end(out);
    }
    out_line_end(out);
}
