// The program-wide state of the engine.
#include "engine.h"

#include <cstdint>

// Program-wide by design: one inversion at a time, which every stage names.
std::int32_t nSize;
std::int32_t step;
Matrix matrix;
Row line;
Matrix mat;
