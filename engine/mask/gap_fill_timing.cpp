#include "engine/mask/gap_fill_timing.h"

#include <chrono>

#include "engine/base/profiler.h"

namespace tolv {

namespace {

int64_t gapFillNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The milliseconds of each slot not yet whole.
thread_local double gapStepCarriedMs[gapStepSlots] = {};

} // namespace

CGapFillTiming::CGapFillTiming() : startNs_(gapFillNowNs()), startCycles_(__rdtsc())
{
    for (uint64_t& cycles : gapStepCycles)
        cycles = 0;
}

CGapFillTiming::~CGapFillTiming()
{
    const uint64_t endCycles = __rdtsc();
    const int64_t ns = gapFillNowNs() - startNs_;
    if (endCycles <= startCycles_ || ns <= 0)
        return;
    const double msPerCycle = double(ns) / 1e6 / double(endCycles - startCycles_);
    for (int32_t i = 0; i < gapStepSlots; ++i) {
        if (gapStepCycles[i] == 0)
            continue;
        const double ms = gapStepCarriedMs[i] + double(gapStepCycles[i]) * msPerCycle;
        const uint64_t whole = uint64_t(ms);
        gapStepCarriedMs[i] = ms - double(whole);
        CProfiler::instance().add(gapStepFirstSlot + i, whole);
        gapStepCycles[i] = 0;
    }
}

} // namespace tolv
