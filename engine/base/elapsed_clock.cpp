#include "engine/base/elapsed_clock.h"

#include <QElapsedTimer>

namespace tolv {

namespace {

MsecClock elapsedClockOverride = nullptr;

int64_t elapsedClockReal()
{
    static QElapsedTimer timer;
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

} // namespace tolv
