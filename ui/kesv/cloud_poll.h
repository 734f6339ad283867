#pragma once

#include <cstdint>

// The waits between asks while the service is still making something (an item, a copy, a brush
// material): a second at first, doubling up to a cap, for as long as the overall deadline allows.
// Time is the injectable clock's, so a test steps through a whole wait without sleeping.
class CloudPoll {
public:
    static constexpr int64_t firstWaitMsec = 1000;
    static constexpr int64_t maxWaitMsec = 16000;
    static constexpr int64_t defaultDeadlineMsec = 10 * 60 * 1000;

    explicit CloudPoll(int64_t deadlineMsec = defaultDeadlineMsec) : deadlineMsec_(deadlineMsec) {}

    // Starts counting the deadline from now, with the first wait next.
    void start();
    // The wait before the next ask, or -1 once the deadline has passed (the caller gives up).
    int64_t nextWaitMsec();

private:
    int64_t deadlineMsec_;
    int64_t startMsec_ = 0;
    int64_t wait_ = firstWaitMsec;
};
