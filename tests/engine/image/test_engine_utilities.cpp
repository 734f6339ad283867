#include "engine/base/edit_busy.h"
#include "engine/base/profiler.h"
#include "engine/image/make_square.h"

#include <gtest/gtest.h>

#include "engine/base/elapsed_clock.h"

namespace {

int64_t utilityClockNow = 0;
int64_t utilityClock()
{
    return utilityClockNow;
}

} // namespace

TEST(MakeSquare, SmallerMagnitudeGrowsToTheLarger)
{
    struct TSquareCase {
        double dx, dy, outX, outY;
    };
    // A zero counts as negative; equal magnitudes change dx's sign rule only.
    const TSquareCase cases[] = {{3, -5, 5, -5}, {-7, 2, -7, 7},   {4, 0, 4, -4}, {0, 4, -4, 4},
                                 {2, 3, 3, 3},   {-2, -2, -2, -2}, {5, 5, 5, 5},  {-1.5, 0.5, -1.5, 1.5}};
    for (const TSquareCase& c : cases) {
        double dx = c.dx;
        double dy = c.dy;
        tolv::makeSquare(dx, dy);
        EXPECT_EQ(dx, c.outX) << c.dx << ", " << c.dy;
        EXPECT_EQ(dy, c.outY) << c.dx << ", " << c.dy;
    }
}

TEST(Profiler, SlotsAccumulateBetweenStartAndStop)
{
    tolv::setMsecClock(utilityClock);
    tolv::CProfiler& p = tolv::CProfiler::instance();
    p.resetSlots();

    utilityClockNow = 1000;
    p.start(5);
    utilityClockNow = 1040;
    p.stop(5);
    EXPECT_EQ(p.elapsed(5), 40u);
    // Stop does not restart the slot: a second stop adds the whole time since the start.
    utilityClockNow = 1080;
    p.stop(5);
    EXPECT_EQ(p.elapsed(5), 120u);

    // Time taken by other means adds in whole.
    p.add(6, 3);
    p.add(6, 4);
    p.add(32, 9);
    EXPECT_EQ(p.elapsed(6), 7u);

    p.start(32);
    p.stop(-1);
    p.stop(32);
    EXPECT_EQ(p.elapsed(32), 0u);
    EXPECT_EQ(p.elapsed(-1), 0u);
    EXPECT_EQ(p.elapsed(4), 0u);

    // Only the low 32 bits are answered.
    utilityClockNow = 0;
    p.start(31);
    utilityClockNow = (int64_t(1) << 32) + 7;
    p.stop(31);
    EXPECT_EQ(p.elapsed(31), 7u);

    p.resetSlots();
    EXPECT_EQ(p.elapsed(5), 0u);
    EXPECT_EQ(p.elapsed(31), 0u);
    tolv::setMsecClock(nullptr);
}

TEST(EditBusy, FlagIsReadBack)
{
    EXPECT_FALSE(tolv::isEditBusy());
    tolv::setEditBusy(true);
    EXPECT_TRUE(tolv::isEditBusy());
    tolv::setEditBusy(false);
    EXPECT_FALSE(tolv::isEditBusy());
}
