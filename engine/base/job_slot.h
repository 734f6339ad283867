#pragma once

#include <cstdint>

#include "engine/base/parallel_func_param.h"

namespace tolv {

// Which of the 12 per-slot resources a job uses. Jobs of the parallel for-each run in slots
// 0..11; the single-threaded path passes a negative slot.

// Composite-cache slot: clamped to 0..11, a negative slot gives 0.
inline int32_t compositeCacheSlot(int32_t slot)
{
    if (slot < 0)
        return 0;
    return slot < parallelBatchSize ? slot : parallelBatchSize - 1;
}

// Clip-cache slot: a negative slot gives 0; 12 or more has no clip cache (-1).
inline int32_t clipCacheSlot(int32_t slot)
{
    if (slot < 0)
        return 0;
    return slot < parallelBatchSize ? slot : -1;
}

} // namespace tolv
