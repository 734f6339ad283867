/*
 * Throttles progress reports to callbacks and implements a cancel flag with an optional deadline.
 * A report function first answers true for a null callback, then asks progressDue, and only then
 * fills a record and returns the callback's answer. The time of the last report is shared, so
 * nested operations hold back each other's reports. Percent reports are mapped through the current
 * step; count reports go out as they are.
 */
#include "engine/base/progress.h"

#include "engine/base/elapsed_clock.h"

namespace tolv {

namespace {

constexpr uint64_t kProgressInterval = 100;

int64_t progressLastReport = 0;
int32_t progressStepIndex = 0;
int32_t progressStepCount = 0;

double progressMapped(double percent)
{
    if (progressStepCount == 0)
        return percent;
    // With index 1 of 4, 50 percent becomes 12.5 + 25 = 37.5.
    return percent / progressStepCount + (100 / progressStepCount) * progressStepIndex;
}

bool progressDeliverPercent(ProgressCallback callback, double percent)
{
    TProgressInfo info;
    info.setPercent(progressMapped(percent));
    return callback(info);
}

} // namespace

void TProgressInfo::setPercent(double p)
{
    kind = 0;
    percent = p;
}

void TProgressInfo::setCount(int32_t doneCount, int32_t totalCount)
{
    kind = 1;
    done = doneCount;
    total = totalCount;
}

void TProgressInfo::setValue(int32_t v)
{
    kind = 2;
    value = v;
}

// A true answer also starts the next interval, so ask only when ready to report.
bool progressDue(int64_t& now)
{
    now = elapsedMsec();
    // The unsigned cast turns a negative difference into a huge one, so a clock that went back
    // does not block reports.
    if (static_cast<uint64_t>(now - progressLastReport) < kProgressInterval)
        return false;
    progressLastReport = now;
    return true;
}

bool reportProgress(ProgressCallback callback, int32_t done, int32_t total)
{
    if (!callback)
        return true;
    int64_t now = 0;
    if (!progressDue(now) || total == 0)
        return true;
    return progressDeliverPercent(callback, static_cast<double>(done) / static_cast<double>(total) * 100.0);
}

bool reportProgressPercent(ProgressCallback callback, double percent)
{
    if (!callback)
        return true;
    int64_t now = 0;
    if (!progressDue(now))
        return true;
    return progressDeliverPercent(callback, percent);
}

bool reportProgressCount(ProgressCallback callback, int32_t done, int32_t total)
{
    if (!callback)
        return true;
    int64_t now = 0;
    if (!progressDue(now))
        return true;
    TProgressInfo info;
    info.setCount(done, total);
    return callback(info);
}

void setProgressStep(int32_t index, int32_t count)
{
    progressStepIndex = index;
    progressStepCount = count;
}

void clearProgressStep()
{
    progressStepIndex = 0;
    progressStepCount = 0;
}

// Only raised_ is atomic; the other fields are plain, so arm and disarm belong before the work
// starts or after it ends, not while other threads poll.
void CWorkCancel::arm(int64_t deadlineUsec)
{
    raised_.store(false, std::memory_order_relaxed);
    armed_ = true;
    deadlineUsec_ = deadlineUsec;
    owner_ = std::this_thread::get_id();
}

void CWorkCancel::disarm()
{
    raised_.store(false, std::memory_order_relaxed);
    armed_ = false;
}

bool CWorkCancel::poll()
{
    if (raised() || !armed_)
        return raised();
    if (msecClockReplaced() && std::this_thread::get_id() != owner_)
        return false;
    if (budgetClockUsec() > deadlineUsec_)
        raise();
    return raised();
}

} // namespace tolv
