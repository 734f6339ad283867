/*
 * Keeps one start time and one running total per slot in a single static object: start overwrites
 * the slot's start time, stop and add only grow its total, and elapsed reads it.
 */
#include "engine/base/profiler.h"

#include <algorithm>
#include <iterator>

#include "engine/base/elapsed_clock.h"

namespace tolv {

namespace {

// Constant-initialised, so it exists before any code of the program runs.
constinit CProfiler profilerInstance;

} // namespace

CProfiler& CProfiler::instance()
{
    return profilerInstance;
}

void CProfiler::start(int32_t slot)
{
    if (validSlot(slot))
        startTimes_[slot] = uint64_t(elapsedMsec());
}

void CProfiler::stop(int32_t slot)
{
    if (validSlot(slot))
        accumulated_[slot] += uint64_t(elapsedMsec()) - startTimes_[slot];
}

void CProfiler::add(int32_t slot, uint64_t milliseconds)
{
    if (validSlot(slot))
        accumulated_[slot] += milliseconds;
}

uint32_t CProfiler::elapsed(int32_t slot) const
{
    return validSlot(slot) ? uint32_t(accumulated_[slot]) : 0;
}

// Start times stay, so a slot running across the reset still gets its full time since start at the
// next stop.
void CProfiler::resetSlots()
{
    std::fill(std::begin(accumulated_), std::end(accumulated_), uint64_t(0));
}

} // namespace tolv
