#pragma once

#include <cstdint>

#include "engine/base/elapsed_clock.h"

// The engine's clock for the life of one test: every read moves it on by a fixed step, and a test
// may move it on by more (a host function's work, say). What is timed by reading it, a script's
// budget among others, then ends the same way on any machine, loaded or not, and at once.
class SteppedClock {
public:
    explicit SteppedClock(int64_t stepMsec = 1)
    {
        now_ = 0;
        step_ = stepMsec;
        tolv::setMsecClock(&SteppedClock::read);
    }
    ~SteppedClock() { tolv::setMsecClock(nullptr); }
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;

    // The time without a read.
    static int64_t now() { return now_; }
    static void advance(int64_t msec) { now_ += msec; }

private:
    static int64_t read()
    {
        const int64_t at = now_;
        now_ += step_;
        return at;
    }

    static inline int64_t now_ = 0;
    static inline int64_t step_ = 1;
};
