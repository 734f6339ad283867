#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

#include "engine/base/elapsed_clock.h"

class QTimer;

namespace tolv {

// Tells the running timers that the replacement clock moved: each one whose time has come fires from the
// event loop's next turn. A test steps its clock, calls this and lets the event loop run; nothing waits.
void msecClockStepped();

// A timer on the injectable clock, for the waits and polls of the user's thread. It fires from the event
// loop once elapsedMsec has reached its due time: in the program it waits on a Qt timer, in a test it
// fires when the test's clock is stepped past it. A repeating timer fires at most once per turn and is
// then due one interval later; intervals a slow turn missed are not made up.
class MsecTimer : public QObject {
public:
    explicit MsecTimer(QObject* parent = nullptr);
    ~MsecTimer() override;
    MsecTimer(const MsecTimer&) = delete;
    MsecTimer& operator=(const MsecTimer&) = delete;

    void setSingleShot(bool singleShot) { singleShot_ = singleShot; }
    bool isSingleShot() const { return singleShot_; }
    // What runs when the timer fires. It may stop, restart or delete the timer.
    void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }
    // Starts or restarts the timer: due intervalMsec after now (a negative interval counts as 0).
    void start(int64_t intervalMsec);
    void stop();
    bool isActive() const { return active_; }
    int64_t intervalMsec() const { return intervalMsec_; }
    // Milliseconds until the timer is due by the current clock, 0 when overdue, -1 when stopped.
    int64_t remainingMsec() const;

    // Runs the function once, intervalMsec from now, unless the context object is gone by then.
    static void singleShot(int64_t intervalMsec, QObject* context, std::function<void()> function);

    // Fires when due; otherwise waits again for the rest of the interval. Called by the event loop.
    void fireIfDue();

private:
    void arm();

    std::function<void()> callback_;
    int64_t intervalMsec_ = 0;
    int64_t dueMsec_ = 0;
    bool singleShot_ = false;
    bool active_ = false;
    QTimer* wait_;
};

} // namespace tolv
