#pragma once

#include <cstdint>

#include "engine/base/profiler.h"

namespace tolv {

// The engine stopwatch's slots of the gap-closing fill's steps; the timings have no effect.
enum class TGapStep : int32_t { closing = 25, area = 27, allowed = 28, fill = 29, gaps = 30 };

class CGapStepTiming {
public:
    explicit CGapStepTiming(TGapStep step)
        : slot_(int32_t(step))
    {
        CProfiler::instance().start(slot_);
    }
    ~CGapStepTiming() { CProfiler::instance().stop(slot_); }
    CGapStepTiming(const CGapStepTiming&) = delete;
    CGapStepTiming& operator=(const CGapStepTiming&) = delete;

private:
    int32_t slot_;
};

} // namespace tolv
