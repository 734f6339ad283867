/*
 * Runs callbacks at due times on the elapsed clock by arming a one-shot Qt timer for the remaining
 * wait. Qt timeouts and the calls queued by a clock step both end in fireIfDue, which compares the
 * clock with the due time and either waits again or fires. Timers stay in a shared list from
 * construction to destruction so that a step can reach them.
 */
#include "engine/base/msec_timer.h"

#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <vector>

namespace tolv {

namespace {

// The live timers, which a step of the test's clock reaches. Timers belong to the user's thread.
std::vector<MsecTimer*>& liveTimers()
{
    static std::vector<MsecTimer*> timers;
    return timers;
}

// The longest wait one Qt timer takes; a longer interval is waited for in parts.
constexpr int64_t kMaxQtTimerWaitMsec = std::numeric_limits<int>::max();

} // namespace

void msecClockStepped()
{
    for (MsecTimer* timer : liveTimers()) {
        if (!timer->isActive())
            continue;
        QPointer<MsecTimer> guard(timer);
        // Queued so that no callback adds or removes timers while this loop walks the list; guard
        // is null if the timer is gone by then.
        QMetaObject::invokeMethod(
            timer,
            [guard] {
                if (guard)
                    guard->fireIfDue();
            },
            Qt::QueuedConnection);
    }
}

MsecTimer::MsecTimer(QObject* parent) : QObject(parent), wait_(new QTimer(this))
{
    wait_->setSingleShot(true);
    wait_->setTimerType(Qt::PreciseTimer);
    connect(wait_, &QTimer::timeout, this, &MsecTimer::fireIfDue);
    liveTimers().push_back(this);
}

MsecTimer::~MsecTimer()
{
    std::vector<MsecTimer*>& timers = liveTimers();
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void MsecTimer::start(int64_t intervalMsec)
{
    intervalMsec_ = std::max<int64_t>(intervalMsec, 0);
    dueMsec_ = elapsedMsec() + intervalMsec_;
    // Must precede arm, because remainingMsec answers -1 for an inactive timer.
    active_ = true;
    arm();
}

void MsecTimer::stop()
{
    active_ = false;
    wait_->stop();
}

int64_t MsecTimer::remainingMsec() const
{
    if (!active_)
        return -1;
    return std::max<int64_t>(dueMsec_ - elapsedMsec(), 0);
}

void MsecTimer::arm()
{
    // An interval of 2592000000 first waits 2147483647, then fireIfDue arms the remaining
    // 444516353.
    wait_->start(int(std::min(remainingMsec(), kMaxQtTimerWaitMsec)));
}

void MsecTimer::fireIfDue()
{
    // A queued clock-step call can still arrive after stop.
    if (!active_)
        return;
    const int64_t now = elapsedMsec();
    if (now < dueMsec_) {
        arm();
        return;
    }
    if (singleShot_) {
        active_ = false;
        wait_->stop();
    } else {
        // Counted from now, so a late firing causes no burst: interval 100, due at 500 and fired
        // at 750, is next due at 850.
        dueMsec_ = now + intervalMsec_;
        arm();
    }
    // Last: the callback may restart or delete this timer.
    if (callback_) {
        // A copy, because the callback may replace or destroy the member while it runs.
        const std::function<void()> callback = callback_;
        callback();
    }
}

void MsecTimer::singleShot(int64_t intervalMsec, QObject* context, std::function<void()> function)
{
    // The context is the parent, so destroying it during the wait deletes the timer and the
    // function never runs.
    auto* timer = new MsecTimer(context);
    timer->setSingleShot(true);
    timer->setCallback([timer, function = std::move(function)] {
        function();
        timer->deleteLater();
    });
    timer->start(intervalMsec);
}

} // namespace tolv
