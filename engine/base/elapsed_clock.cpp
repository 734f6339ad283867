/*
 * Reads time from a replacement function while one is set and from system clocks otherwise; both
 * time queries look at the same pointer.
 */
#include "engine/base/elapsed_clock.h"

#include <QElapsedTimer>

#include <ctime>

namespace tolv {

namespace {

MsecClock elapsedClockOverride = nullptr;

int64_t elapsedClockReal()
{
    static QElapsedTimer timer;
    // The first real reading starts the timer and so defines zero.
    if (!timer.isValid()) {
        timer.start();
        return 0;
    }
    return timer.elapsed();
}

} // namespace

int64_t elapsedMsec()
{
    return elapsedClockOverride ? elapsedClockOverride() : elapsedClockReal();
}

void setMsecClock(MsecClock clock)
{
    elapsedClockOverride = clock;
}

bool msecClockReplaced()
{
    return elapsedClockOverride != nullptr;
}

int64_t budgetClockUsec()
{
    // The replacement counts milliseconds: 5 becomes 5000.
    if (elapsedClockOverride)
        return elapsedClockOverride() * 1000;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

} // namespace tolv
