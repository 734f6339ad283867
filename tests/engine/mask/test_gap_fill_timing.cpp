#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/profiler.h"
#include "engine/mask/gap_fill_timing.h"

namespace {

// Stretches timed by the cycle counter reach the slots as the milliseconds they took, the nested
// ones inside their outer step's; a slot with no stretch stays as it was.
TEST(GapFillTiming, StretchesReachTheirSlotsAsMilliseconds)
{
    tolv::CProfiler& profiler = tolv::CProfiler::instance();
    profiler.resetSlots();
    {
        const tolv::CGapFillTiming fill;
        const tolv::CGapStepTiming area(tolv::TGapStep::area);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        {
            const tolv::CGapStepTiming closing(tolv::TGapStep::closing);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // Sleeps take at least as long as asked; a loaded machine may add to them.
    EXPECT_GE(profiler.elapsed(27), 49u);
    EXPECT_LE(profiler.elapsed(27), 400u);
    EXPECT_GE(profiler.elapsed(25), 19u);
    EXPECT_LE(profiler.elapsed(25), profiler.elapsed(27));
    EXPECT_EQ(profiler.elapsed(28), 0u);
    EXPECT_EQ(profiler.elapsed(29), 0u);
}

} // namespace
