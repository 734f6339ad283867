#pragma once

#include <cstdint>

#include "engine/pixel/blend_params.h"

namespace tolv {

// Fills of 8-bit rows with the low byte of the record's value. A null row or an empty run
// does nothing; a fill code the function does not handle leaves the row unchanged.

// Fills count bytes from index: 0 sets them, 6 raises them to at least the value, 1 and 2
// blend the value in at the record's opacity.
void fillRow8(const TRowFill& fill, uint8_t* dst, int32_t index, int32_t count);

// Blends the value over the span [x1, x2) of a row of length bytes, the end bytes by the
// share of them that the span covers. The fill code is not read.
void fillRowAA8(const TRowFill& fill, uint8_t* row, int32_t length, double x1, double x2);

} // namespace tolv
