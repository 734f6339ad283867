#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/base/elapsed_clock.h"
#include "ui/kesv/cloud_poll.h"

namespace {

int64_t pollNow = 0;
int64_t pollClock()
{
    return pollNow;
}

class CloudPollTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pollNow = 50000;
        tolv::setMsecClock(&pollClock);
    }
    void TearDown() override { tolv::setMsecClock(nullptr); }
};

// The waits double from a second to the cap, and the last one ends at the deadline itself.
TEST_F(CloudPollTest, WaitsDoubleToTheCapAndStopAtTheDeadline)
{
    CloudPoll poll(60000);
    poll.start();
    std::vector<int64_t> waits;
    for (int64_t wait = poll.nextWaitMsec(); wait >= 0; wait = poll.nextWaitMsec()) {
        waits.push_back(wait);
        pollNow += wait;
    }
    // 1 + 2 + 4 + 8 + 16 + 16 = 47 s, then the 13 s left.
    EXPECT_EQ(waits, (std::vector<int64_t>{1000, 2000, 4000, 8000, 16000, 16000, 13000}));
    EXPECT_EQ(pollNow, 50000 + 60000);

    // Starting again begins with a second and a whole deadline.
    poll.start();
    EXPECT_EQ(poll.nextWaitMsec(), 1000);
    pollNow += 60000;
    EXPECT_EQ(poll.nextWaitMsec(), -1);
}

} // namespace
