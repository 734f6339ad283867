#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

#include "engine/base/msec_timer.h"

namespace {

int64_t steppedNow = 0;

int64_t steppedClock()
{
    return steppedNow;
}

// Timers fire from the event loop, so each test has an application object; the clock is the test's own
// and moves only when the test steps it.
class MsecTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_engine_base";
            static char* argv[] = {name, nullptr};
            app_ = std::make_unique<QCoreApplication>(argc, argv);
        }
        steppedNow = 1000;
        tolv::setMsecClock(steppedClock);
    }
    void TearDown() override { tolv::setMsecClock(nullptr); }

    // Moves the clock and lets the event loop take one turn.
    static void step(int64_t msec)
    {
        steppedNow += msec;
        tolv::msecClockStepped();
        QCoreApplication::processEvents();
    }

private:
    std::unique_ptr<QCoreApplication> app_;
};

TEST_F(MsecTimerTest, ARepeatingPollFiresOncePerIntervalTheClockPasses)
{
    tolv::MsecTimer poll;
    std::vector<int64_t> firedAt;
    poll.setCallback([&] { firedAt.push_back(tolv::elapsedMsec()); });
    poll.start(250);
    EXPECT_EQ(poll.remainingMsec(), 250);

    // Steps of 100 ms from 1000: due at 1250 (fires at 1300), then due 1550 (fires at 1600), then 1850 (1900).
    for (int i = 0; i < 10; ++i)
        step(100);
    EXPECT_EQ(firedAt, (std::vector<int64_t>{1300, 1600, 1900}));
    EXPECT_TRUE(poll.isActive());
    EXPECT_EQ(poll.remainingMsec(), 1900 + 250 - 2000);

    poll.stop();
    step(1000);
    EXPECT_EQ(firedAt.size(), 3u);
    EXPECT_EQ(poll.remainingMsec(), -1);
}

TEST_F(MsecTimerTest, ASingleShotFiresOnceAndNeverBeforeItsTime)
{
    tolv::MsecTimer wait;
    wait.setSingleShot(true);
    int fired = 0;
    wait.setCallback([&] { ++fired; });
    wait.start(500);

    // Stepped and turned, but short of the due time by one millisecond.
    step(499);
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 0);
    step(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(wait.isActive());
    step(5000);
    EXPECT_EQ(fired, 1);

    // A restart counts from the time of the restart.
    wait.start(100);
    step(100);
    EXPECT_EQ(fired, 2);
}

TEST_F(MsecTimerTest, AStepFiresNothingUntilTheEventLoopTurns)
{
    tolv::MsecTimer wait;
    int fired = 0;
    wait.setCallback([&] { ++fired; });
    wait.start(10);
    steppedNow += 10;
    tolv::msecClockStepped();
    EXPECT_EQ(fired, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1);
}

TEST_F(MsecTimerTest, ACallbackMayStopOrDeleteItsTimer)
{
    int stoppedFired = 0;
    tolv::MsecTimer stopping;
    stopping.setCallback([&] {
        ++stoppedFired;
        stopping.stop();
    });
    stopping.start(50);

    int deletedFired = 0;
    auto* deleting = new tolv::MsecTimer;
    deleting->setCallback([&] {
        ++deletedFired;
        delete deleting;
    });
    deleting->start(50);

    step(50);
    step(50);
    EXPECT_EQ(stoppedFired, 1);
    EXPECT_EQ(deletedFired, 1);
}

TEST_F(MsecTimerTest, AStaticSingleShotRunsOnceAndNotAfterItsContextIsGone)
{
    int ran = 0;
    tolv::MsecTimer::singleShot(300, nullptr, [&] { ++ran; });
    auto context = std::make_unique<QObject>();
    int contextRan = 0;
    tolv::MsecTimer::singleShot(300, context.get(), [&] { ++contextRan; });
    context.reset();

    step(300);
    step(300);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(contextRan, 0);
}

TEST_F(MsecTimerTest, TheRealClockFiresFromTheEventLoop)
{
    // Without the test's clock the timer waits on the real one: a zero interval is due at once.
    tolv::setMsecClock(nullptr);
    tolv::MsecTimer wait;
    wait.setSingleShot(true);
    int fired = 0;
    wait.setCallback([&] { ++fired; });
    wait.start(0);
    EXPECT_EQ(fired, 0);
    for (int turn = 0; turn < 100 && fired == 0; ++turn)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(fired, 1);
}

} // namespace
