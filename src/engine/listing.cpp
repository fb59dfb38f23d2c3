// The step listing. It runs once per pivot column over the whole n x 2n
// matrix, so it is the program's hot path: a row is reached once per line,
// and the writes it makes are inline.
#include "engine.h"

#include "../console/output.h"
#include "../console/texts.h"

void printstep(Matrix& m) {
    ++step;
    out_text(text(TEXT_STEP_OPEN));
    out_int(step);
    out_text(text(TEXT_STEP_CLOSE));
    out_line_end();
    for (std::int32_t i = 0; i < nSize; ++i) {
        float* const row = m[i].data();
        for (std::int32_t j = 0; j < 2 * nSize; ++j) {
            // Residues of the row additions become exact zeros in the matrix
            // itself, before the next pivot column is worked.
            if (is_tiny(row[j]))
                row[j] = 0.0f;
            out_number(row[j]);
            out_text("   ");
            if (j == nSize - 1)
                out_text("  |  ");
        }
        out_line_end();
    }
    out_line_end();
}
