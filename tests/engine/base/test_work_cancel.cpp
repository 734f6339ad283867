#include <gtest/gtest.h>

#include <thread>

#include "engine/base/progress.h"
#include "tests/support/stepped_clock.h"

namespace {

// Work spread over worker jobs polls the flag from their threads. A test's replaced clock belongs to
// the thread that armed the flag: the others read only the flag, and stop once the arming thread's poll
// has raised it. Unarmed, nothing is raised; disarming lowers the flag.
TEST(WorkCancel, WorkersReadTheFlagTheArmingThreadRaises)
{
    const SteppedClock clock;
    tolv::CWorkCancel cancel;
    const auto pollElsewhere = [&cancel] {
        bool stop = false;
        std::thread worker([&] { stop = cancel.poll(); });
        worker.join();
        return stop;
    };
    EXPECT_FALSE(cancel.poll());
    cancel.arm(tolv::budgetClockUsec() + 3000);
    const int64_t before = SteppedClock::now();
    EXPECT_FALSE(pollElsewhere());
    EXPECT_EQ(SteppedClock::now(), before);
    EXPECT_FALSE(cancel.poll());
    SteppedClock::advance(10);
    EXPECT_FALSE(pollElsewhere());
    EXPECT_TRUE(cancel.poll());
    EXPECT_TRUE(pollElsewhere());
    EXPECT_TRUE(tolv::workCancelled(&cancel));
    cancel.disarm();
    EXPECT_FALSE(pollElsewhere());
    EXPECT_FALSE(cancel.poll());
    EXPECT_FALSE(tolv::workCancelled(nullptr));
}

} // namespace
