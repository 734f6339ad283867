/*
 * Turns the cycles counted during one fill into whole milliseconds and adds them to the profiler
 * when the timing object is destroyed. Counts and carried fractions are kept per thread, and the
 * constructor clears the counts, so two timings must not overlap on one thread.
 */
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

void gapStepMilliseconds(uint64_t (&cycles)[gapStepSlots], int64_t elapsedNs, uint64_t elapsedCycles,
                         double (&carriedMs)[gapStepSlots], uint64_t (&wholeMs)[gapStepSlots])
{
    for (uint64_t& ms : wholeMs)
        ms = 0;
    if (elapsedCycles == 0 || elapsedNs <= 0)
        return;
    // One division of the products keeps the result exact wherever it can be.
    const double nsPerMsTimesCycles = 1e6 * double(elapsedCycles);
    for (int32_t i = 0; i < gapStepSlots; ++i) {
        if (cycles[i] == 0)
            continue;
        // With 0.75 carried, 3,000,000 of 6,000,000 cycles in a span of 5 ms give 0.75 + 2.5 =
        // 3.25: 3 is reported and 0.25 carried.
        const double ms = carriedMs[i] + double(cycles[i]) * double(elapsedNs) / nsPerMsTimesCycles;
        wholeMs[i] = uint64_t(ms);
        carriedMs[i] = ms - double(wholeMs[i]);
        cycles[i] = 0;
    }
}

CGapFillTiming::~CGapFillTiming()
{
    const uint64_t endCycles = __rdtsc();
    const int64_t ns = gapFillNowNs() - startNs_;
    // The unsigned difference would wrap to a huge span; returning here leaves the carried
    // fractions as they were.
    if (endCycles <= startCycles_)
        return;
    uint64_t wholeMs[gapStepSlots];
    gapStepMilliseconds(gapStepCycles, ns, endCycles - startCycles_, gapStepCarriedMs, wholeMs);
    for (int32_t i = 0; i < gapStepSlots; ++i) {
        if (wholeMs[i] != 0)
            CProfiler::instance().add(gapStepFirstSlot + i, wholeMs[i]);
    }
}

} // namespace tolv
