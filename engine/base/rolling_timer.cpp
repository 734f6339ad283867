/*
 * Measures stretches of time from a start mark and averages the latest ten, dropping the oldest.
 * lap leaves the mark where it is, so call start before each stretch.
 */
#include "engine/base/rolling_timer.h"

#include <cstddef>

#include "engine/base/elapsed_clock.h"

namespace tolv {

namespace {
constexpr size_t kRollingTimerKept = 10;
}

void TRollingTimer::start()
{
    startTime = elapsedMsec();
}

void TRollingTimer::lap()
{
    durations.push_back(static_cast<uint64_t>(elapsedMsec() - startTime));
    if (durations.size() > kRollingTimerKept)
        durations.erase(durations.begin());
}

uint64_t TRollingTimer::average() const
{
    if (durations.empty())
        return 0;
    uint64_t sum = 0;
    for (uint64_t d : durations)
        sum += d;
    return sum / durations.size();
}

} // namespace tolv
