// The program-wide state.
#include "engine.h"

std::int32_t nSize;
std::int32_t step;
Matrix matrix;
Row line;
Matrix mat;
