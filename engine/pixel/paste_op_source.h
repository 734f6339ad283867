#pragma once

#include "engine/pixel/paste_op.h"

#include <cstdint>

namespace tolv {

// False for the ops that change the destination where the source is empty, so the tiled paste
// code may skip empty source rows and tiles only when this is true.
inline bool opSkipsEmptySource(int32_t op)
{
    return op != PASTE_COPY && op != PASTE_ERASE_OUTSIDE && op != PASTE_FILL_UNCOVERED
        && op != PASTE_ERASE_ALPHA_OUTSIDE;
}

} // namespace tolv
