// The program-wide state of the engine.
#include "engine.h"

#include <cstdint>

// Program-wide, as the design has it: one inversion at a time, and the stages
// and the listing name these rather than pass them.
std::int32_t nSize;
std::int32_t step;
Matrix matrix;
Row line;
Matrix mat;
