#pragma once

#include <cstdint>

#include "engine/pixel/blend_params64.h"

namespace tolv {

// Fills count 64-bit pixels from index with the record's colour: 0 stores it, 1 blends it
// keeping each pixel's alpha, 2 blends it with full alpha. A null row, an empty run or any
// other code changes nothing.
void fillRow64(const TRowFill64& fill, uint64_t* dst, int32_t index, int32_t count);

} // namespace tolv
