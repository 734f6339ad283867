#pragma once

#include <cstdint>

#include "engine/geometry/point2.h"

namespace tolv {

// What lies under the pointer on the free transform, as the last hit test found it.
struct TTransformHit {
    // The handle under the pointer or -1.
    int32_t handle = -1;
    // The view position at which a handle of the normal mode was hit.
    int32_t x = 0;
    int32_t y = 0;
    // Drag flags of the pointer handlers; every hit test clears them.
    uint8_t dragMove = 0;
    uint8_t dragScale = 0;
    uint8_t dragRotate = 0;
    // 0 on a handle, 1 inside, 2 outside, -1 when nothing applies.
    int32_t result = -1;
    // The eight normal-mode handle points in document coordinates, kept by a hit test on a press.
    TPointList handles;
};

} // namespace tolv
