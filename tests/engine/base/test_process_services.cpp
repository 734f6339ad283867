/*
 * Checks progress reporting, the millisecond clock, the rolling timer and the thread counts,
 * mostly against a clock moved by hand so that expected times are exact. The fixture installs that
 * clock and empties the record; a test then advances time, reports through the recording callback
 * and reads back what arrived. The clock, the progress step, the recorded reports and the
 * callback's answer are shared by the whole process, so they are set or cleared around each
 * fixture test.
 */
#include "engine/base/elapsed_clock.h"
#include "engine/base/platform_option.h"
#include "engine/base/progress.h"
#include "engine/base/rolling_timer.h"
#include "engine/base/thread_count.h"

#include <gtest/gtest.h>

#include <QThread>

#include <algorithm>
#include <vector>

namespace {

// A hand-driven clock that only moves forward, so that every test starts well clear of earlier reports.
int64_t processFakeNow = 1'000'000;

int64_t processFakeClock()
{
    return processFakeNow;
}

std::vector<tolv::TProgressInfo> processReports;
bool processAnswer = true;

bool processRecord(tolv::TProgressInfo info)
{
    processReports.push_back(info);
    return processAnswer;
}

} // namespace

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Time jumps on instead of being reset, because the throttle remembers its last report
        // from one test to the next.
        processFakeNow += 1'000'000;
        tolv::setMsecClock(processFakeClock);
        processReports.clear();
        processAnswer = true;
    }
    void TearDown() override
    {
        // A step left set would rescale percentages in later tests, and a fake clock left in place
        // would freeze their time.
        tolv::clearProgressStep();
        tolv::setMsecClock(nullptr);
    }
};

TEST_F(ProgressTest, ReportsAreThrottledToOnePerHundredMilliseconds)
{
    EXPECT_TRUE(tolv::reportProgress(processRecord, 1, 4));
    ASSERT_EQ(processReports.size(), 1u);
    EXPECT_EQ(processReports[0].kind, 0);
    EXPECT_DOUBLE_EQ(processReports[0].percent, 25.0);

    processFakeNow += 50;
    // The answer turns to false before the throttled calls, so their true results show that the
    // callback was not asked.
    processAnswer = false;
    EXPECT_TRUE(tolv::reportProgress(processRecord, 2, 4)); // held back: go on
    // 50 + 49 = 99 ms, one short of the limit. Both report functions share the same gate.
    processFakeNow += 49;
    EXPECT_TRUE(tolv::reportProgressPercent(processRecord, 60.0));
    EXPECT_EQ(processReports.size(), 1u);

    processFakeNow += 1;                                     // 100 ms after the last delivered report
    EXPECT_FALSE(tolv::reportProgress(processRecord, 3, 4)); // the callback asks to stop
    ASSERT_EQ(processReports.size(), 2u);
    EXPECT_DOUBLE_EQ(processReports[1].percent, 75.0);
}

TEST_F(ProgressTest, NullCallbackAndZeroTotal)
{
    EXPECT_TRUE(tolv::reportProgress(nullptr, 1, 2));
    EXPECT_EQ(tolv::noProgressCallback(), nullptr);
    // The null callback left the gate open for the next report.
    EXPECT_TRUE(tolv::reportProgressPercent(processRecord, 10.0));
    EXPECT_EQ(processReports.size(), 1u);

    // Opens the gate, so that the zero total and not the throttle is what withholds this report.
    processFakeNow += 100;
    EXPECT_TRUE(tolv::reportProgress(processRecord, 5, 0));
    EXPECT_EQ(processReports.size(), 1u);
    // The zero total still used up the gate's slot.
    EXPECT_TRUE(tolv::reportProgressPercent(processRecord, 10.0));
    EXPECT_EQ(processReports.size(), 1u);
}

TEST_F(ProgressTest, StepsMapPercentagesButNotCounts)
{
    // Step 1 of 4 covers 25 to 50, so 50 percent becomes 25 + 50 / 4 = 37.5.
    tolv::setProgressStep(1, 4);
    tolv::reportProgressPercent(processRecord, 50.0);
    processFakeNow += 100;
    // The start is a whole number, 2 * 100 / 3 = 66, while the share inside the step keeps its
    // fraction: 50 / 3 + 66 is about 82.67.
    tolv::setProgressStep(2, 3); // shares start at 0, 33 and 66
    tolv::reportProgress(processRecord, 1, 2);
    processFakeNow += 100;
    // Step 2 of 3 is still set here, yet 7 of 9 must arrive unscaled.
    tolv::reportProgressCount(processRecord, 7, 9);
    processFakeNow += 100;
    tolv::clearProgressStep();
    tolv::reportProgressPercent(processRecord, 50.0);

    ASSERT_EQ(processReports.size(), 4u);
    EXPECT_DOUBLE_EQ(processReports[0].percent, 37.5);
    EXPECT_DOUBLE_EQ(processReports[1].percent, 50.0 / 3 + 66);
    EXPECT_EQ(processReports[2].kind, 1);
    EXPECT_EQ(processReports[2].done, 7);
    EXPECT_EQ(processReports[2].total, 9);
    EXPECT_DOUBLE_EQ(processReports[3].percent, 50.0);
}

TEST(ProgressInfo, SettersChooseTheKind)
{
    tolv::TProgressInfo info;
    EXPECT_EQ(info.kind, 0);
    EXPECT_EQ(info.percent, 0.0);
    info.setValue(42);
    EXPECT_EQ(info.kind, 2);
    EXPECT_EQ(info.value, 42);
    info.setCount(3, 8);
    EXPECT_EQ(info.kind, 1);
    info.setPercent(12.5);
    EXPECT_EQ(info.kind, 0);
    EXPECT_EQ(info.percent, 12.5);
}

TEST(ElapsedClock, RealClockStartsOnFirstUseAndNeverGoesBack)
{
    // Null selects the real clock; this test has no fixture to do so.
    tolv::setMsecClock(nullptr);
    const int64_t first = tolv::elapsedMsec();
    const int64_t second = tolv::elapsedMsec();
    EXPECT_GE(first, 0);
    EXPECT_GE(second, first);
}

TEST_F(ProgressTest, RollingTimerAveragesTheLastTenLaps)
{
    tolv::TRollingTimer timer;
    // With no laps yet the average is 0, not a division by zero.
    EXPECT_EQ(timer.average(), 0u);
    // Laps of 1, 2, ..., 11 ms: the first one falls out.
    for (int i = 1; i <= 11; ++i) {
        timer.start();
        processFakeNow += i;
        timer.lap();
    }
    ASSERT_EQ(timer.durations.size(), 10u);
    EXPECT_EQ(timer.durations.front(), 2u);
    EXPECT_EQ(timer.average(), 65u / 10u); // (2 + ... + 11) / 10, integer division
}

TEST(ThreadCount, CountsAndSwitch)
{
    const int ideal = tolv::idealThreadCount();
    EXPECT_GE(ideal, 1);
    EXPECT_EQ(ideal, std::max(1, QThread::idealThreadCount()));
    // The job count stays within 4 to 12: 2 ideal threads give 4, and 32 give 12.
    EXPECT_EQ(tolv::threadCountForJobs(), std::clamp(ideal, 4, 12));
    EXPECT_TRUE(tolv::isMultiThreadEnabled());
    tolv::setMultiThreadEnabled(false);
    EXPECT_FALSE(tolv::isMultiThreadEnabled());
    // The switch is global, so it is turned back on for whatever runs next.
    tolv::setMultiThreadEnabled(true);
    EXPECT_FALSE(tolv::platformOption());
}
