// The step listing. It runs once per pivot column over the whole n x 2n
// matrix, so it is the program's hot path: a row is reached once per line,
// and the writes it makes are inline.
#include "engine.h"

#include "../console/output.h"
#include "../console/texts.h"

// Writes one value of a step listing. A tiny value is a residue of the row
// additions: it becomes an exact zero in the matrix itself, before the next
// pivot column is worked, and is written as such.
static void list_value(float& value) {
    if (is_tiny(value))
        value = 0.0f;
    out_number(value);
    out_text("   ");
}

void printstep(Matrix& m) {
    ++step;
    out_text(text(TEXT_STEP_OPEN));
    out_int(step);
    out_text(text(TEXT_STEP_CLOSE));
    out_line_end();
    for (std::int32_t i = 0; i < nSize; ++i) {
        float* const row = m[i].data();
        for (std::int32_t j = 0; j < nSize; ++j)
            list_value(row[j]);
        out_text("  |  ");
        for (std::int32_t j = nSize; j < 2 * nSize; ++j)
            list_value(row[j]);
        out_line_end();
    }
    out_line_end();
}
