#pragma once

#include <cstdint>

#include <x86intrin.h>

namespace tolv {

// The engine stopwatch's slots of the gap-closing fill's steps; the timings have no effect.
enum class TGapStep : int32_t { closing = 25, area = 27, allowed = 28, fill = 29, gaps = 30 };
constexpr int32_t gapStepFirstSlot = 25;
constexpr int32_t gapStepSlots = 6;

// The cycles each step's slot has run in the fill under way on this thread.
inline thread_local uint64_t gapStepCycles[gapStepSlots] = {};

// Turns the cycles each step ran into whole milliseconds at the rate that elapsedNs over elapsedCycles
// gives, adding each slot's fraction carried from before and keeping the new fraction there. A span
// without time or cycles converts nothing.
void gapStepMilliseconds(uint64_t (&cycles)[gapStepSlots], int64_t elapsedNs, uint64_t elapsedCycles,
                         double (&carriedMs)[gapStepSlots], uint64_t (&wholeMs)[gapStepSlots]);

// The timing of one fill. Its steps run tile by tile as the fill reaches the tiles, a hundred
// short stretches a click, which the processor's cycle counter times for a fraction of what a
// clock read costs. At the fill's end each slot's cycles become milliseconds at the rate the
// fill's own wall time gives; the fractions left over carry to the next fill.
class CGapFillTiming {
public:
    CGapFillTiming();
    ~CGapFillTiming();
    CGapFillTiming(const CGapFillTiming&) = delete;
    CGapFillTiming& operator=(const CGapFillTiming&) = delete;

private:
    int64_t startNs_;
    uint64_t startCycles_;
};

// One stretch of a step, within a CGapFillTiming.
class CGapStepTiming {
public:
    explicit CGapStepTiming(TGapStep step) : index_(int32_t(step) - gapStepFirstSlot), start_(__rdtsc()) {}
    ~CGapStepTiming()
    {
        const uint64_t end = __rdtsc();
        // A counter read on another core may lag: such a stretch counts as none.
        gapStepCycles[index_] += end > start_ ? end - start_ : 0;
    }
    CGapStepTiming(const CGapStepTiming&) = delete;
    CGapStepTiming& operator=(const CGapStepTiming&) = delete;

private:
    int32_t index_;
    uint64_t start_;
};

} // namespace tolv
