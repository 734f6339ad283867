#include <gtest/gtest.h>

#include <utility>

#include "engine/base/profiler.h"
#include "engine/mask/gap_fill_timing.h"

namespace {

// Cycles become milliseconds at the fill's own rate: 10 ms over 1,000,000 cycles is 0.01 ms a cycle.
// Fractions carry to the next fill of the thread, and a slot without cycles gets nothing.
TEST(GapFillTiming, CyclesBecomeWholeMillisecondsAndTheirFractionsCarry)
{
    double carried[tolv::gapStepSlots] = {};
    uint64_t whole[tolv::gapStepSlots] = {};
    // Slots from the first: closing, 26, area, allowed, fill, gaps.
    uint64_t cycles[tolv::gapStepSlots] = {250000, 0, 700000, 0, 1000000, 99999};
    tolv::gapStepMilliseconds(cycles, 10000000, 1000000, carried, whole);
    EXPECT_EQ(whole[0], 2u); // 2.5
    EXPECT_EQ(whole[2], 7u);
    EXPECT_EQ(whole[4], 10u);
    EXPECT_EQ(whole[5], 0u); // 0.99999
    EXPECT_EQ(whole[1], 0u);
    EXPECT_EQ(whole[3], 0u);
    EXPECT_DOUBLE_EQ(carried[0], 0.5);
    EXPECT_DOUBLE_EQ(carried[5], 0.99999);
    for (uint64_t c : cycles)
        EXPECT_EQ(c, 0u) << "converted cycles are spent";

    // The next fill adds its own: 2.5 + 0.5 carried is 3, 0.00001 + 0.99999 carried is 1.
    uint64_t next[tolv::gapStepSlots] = {250000, 0, 0, 0, 0, 1};
    tolv::gapStepMilliseconds(next, 10000000, 1000000, carried, whole);
    EXPECT_EQ(whole[0], 3u);
    EXPECT_EQ(whole[5], 1u);
    EXPECT_EQ(whole[2], 0u);
    EXPECT_DOUBLE_EQ(carried[0], 0.0);

    // A span without time or without cycles converts nothing and keeps what it was given.
    for (const auto& [ns, spanCycles] : {std::pair<int64_t, uint64_t>{0, 1000}, {-5, 1000}, {1000, 0}}) {
        uint64_t kept[tolv::gapStepSlots] = {500, 0, 0, 0, 0, 0};
        tolv::gapStepMilliseconds(kept, ns, spanCycles, carried, whole);
        EXPECT_EQ(whole[0], 0u);
        EXPECT_EQ(kept[0], 500u);
    }
}

// A fill times only the steps it ran: slots of steps that never ran stay as they were.
TEST(GapFillTiming, StepsThatDidNotRunLeaveTheirSlots)
{
    tolv::CProfiler& profiler = tolv::CProfiler::instance();
    profiler.resetSlots();
    {
        const tolv::CGapFillTiming fill;
        const tolv::CGapStepTiming area(tolv::TGapStep::area);
        const tolv::CGapStepTiming closing(tolv::TGapStep::closing);
    }
    EXPECT_EQ(profiler.elapsed(int32_t(tolv::TGapStep::allowed)), 0u);
    EXPECT_EQ(profiler.elapsed(int32_t(tolv::TGapStep::fill)), 0u);
    EXPECT_EQ(profiler.elapsed(int32_t(tolv::TGapStep::gaps)), 0u);
}

} // namespace
