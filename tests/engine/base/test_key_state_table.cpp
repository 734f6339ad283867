/*
 * Tests the key history, a ring of 64 press and release events, and the shared key state's test
 * for all watched keys being up. press and release record an event only when the key really
 * changes, stamped with the millisecond clock and the set of keys held after it. Events are read
 * backwards, 0 being the newest. KeyTableClock replaces the clock with keyTableNow, which moves
 * only when a test adds to it, so times can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/elapsed_clock.h"
#include "engine/base/key_state.h"
#include "engine/base/key_state_table.h"

using tolv::TKeyStateTable;

namespace {

int64_t keyTableNow = 0;

int64_t keyTableClock()
{
    return keyTableNow;
}

// The test clock stands in for the real one while a case runs.
struct KeyTableClock {
    KeyTableClock()
    {
        keyTableNow = 1000;
        tolv::setMsecClock(keyTableClock);
    }
    // Passing null ends the use of the test clock, so later tests don't inherit it.
    ~KeyTableClock() { tolv::setMsecClock(nullptr); }
};

void expectEvent(const TKeyStateTable& table, int32_t back, uint32_t key, bool pressed, int64_t time)
{
    // The outputs start with values the callers don't expect, so an event call that leaves one
    // unwritten fails.
    uint32_t k = 99;
    bool p = !pressed;
    int64_t t = -1;
    EXPECT_EQ(table.event(back, k, p, t), pressed);
    EXPECT_EQ(k, key) << back;
    EXPECT_EQ(p, pressed) << back;
    EXPECT_EQ(t, time) << back;
}

} // namespace

TEST(KeyStateTable, RepeatsAndUnmatchedReleasesRecordNothing)
{
    KeyTableClock clock;
    TKeyStateTable table;
    EXPECT_TRUE(table.isNoKeyHeld());
    expectEvent(table, 0, 0, false, 0);
    // With nothing recorded the newest slot is 63, the one before 0, so that the first event goes
    // to slot 0.
    EXPECT_EQ(table.slotBack(0), 63);

    EXPECT_TRUE(table.press(32));
    EXPECT_FALSE(table.press(32));   // auto-repeat
    EXPECT_FALSE(table.release(17)); // never pressed
    // Codes outside 0..255 are refused, not cut to their low byte (0x110 is not Shift).
    EXPECT_FALSE(table.press(0x110));
    // The low byte of 0x120 is 32, which is held here, so a cut code would release it.
    EXPECT_FALSE(table.release(0x120));
    EXPECT_EQ(table.slotBack(0), 0);
    expectEvent(table, 0, 32, true, 1000);
    EXPECT_TRUE(table.isOnlyKeyHeld(32));
    EXPECT_FALSE(table.isOnlyKeyHeld(16));

    EXPECT_TRUE(table.press(17));
    EXPECT_FALSE(table.isOnlyKeyHeld(32));
    EXPECT_TRUE(table.areExactlyKeysHeld({32, 17}));
    EXPECT_TRUE(table.areExactlyKeysHeld({17, 32}));
    EXPECT_FALSE(table.areExactlyKeysHeld({32}));
    EXPECT_FALSE(table.areExactlyKeysHeld({32, 17, 16}));
    // The count matches but one member differs, so comparing counts alone would not do.
    EXPECT_FALSE(table.areExactlyKeysHeld({32, 16}));
    // Each event keeps the set after it.
    EXPECT_EQ(table.heldKeys(1)[17], 0);
    EXPECT_EQ(table.heldKeys(1)[32], 1);
    EXPECT_EQ(table.heldKeys(0)[17], 1);

    table.reset();
    EXPECT_TRUE(table.isNoKeyHeld());
    expectEvent(table, 0, 0, false, 0);
}

TEST(KeyStateTable, SixtyFifthEventOverwritesSlotZero)
{
    KeyTableClock clock;
    TKeyStateTable table;
    // 32 press-release pairs of keys 'A'..: 64 events, times 1000, 1001, ...
    for (int32_t i = 0; i < 32; ++i) {
        // After 26 letters the keys start over; that records events because each was released
        // before.
        ASSERT_TRUE(table.press(uint32_t('A' + i % 26)));
        ++keyTableNow;
        ASSERT_TRUE(table.release(uint32_t('A' + i % 26)));
        ++keyTableNow;
    }
    EXPECT_EQ(table.slotBack(0), 63);
    expectEvent(table, 63, 'A', true, 1000);
    ASSERT_TRUE(table.press(16));
    EXPECT_EQ(table.slotBack(0), 0);
    // The 64 earlier events took 1000 to 1063. Slot 0 now holds this press, so 63 back is slot 1,
    // the release at 1001.
    expectEvent(table, 0, 16, true, 1064);
    // The oldest kept event is now the first release.
    expectEvent(table, 63, 'A', false, 1001);
    EXPECT_TRUE(table.isOnlyKeyHeld(16));
}

TEST(KeyStateTable, LastTapDurationNeedsAdjacentPressAndRelease)
{
    KeyTableClock clock;
    TKeyStateTable table;
    int64_t msec = -7;
    EXPECT_FALSE(table.lastTapDuration(29, msec));
    ASSERT_TRUE(table.press(29));
    keyTableNow += 150;
    EXPECT_FALSE(table.lastTapDuration(29, msec)); // not released yet
    ASSERT_TRUE(table.release(29));
    ASSERT_TRUE(table.lastTapDuration(29, msec));
    EXPECT_EQ(msec, 150);
    EXPECT_FALSE(table.lastTapDuration(30, msec));

    // A value no tap could give, to show that a failed query leaves the output alone.
    msec = -7;
    ASSERT_TRUE(table.press(29));
    ASSERT_TRUE(table.press(16)); // another key between press and release
    keyTableNow += 50;
    ASSERT_TRUE(table.release(29));
    // Going back from the release of 29 the next event is the press of 16, so the pair isn't
    // adjacent.
    EXPECT_FALSE(table.lastTapDuration(29, msec));
    EXPECT_EQ(msec, -7);
}

TEST(KeyState, VirtualKeysClearAndTheWatchedKeysDecideAllUp)
{
    tolv::clearPhysicalKeys();
    tolv::clearVirtualKeys();
    EXPECT_TRUE(tolv::areAllKeysUp());
    // Watched keys from each range, and keys nobody watches.
    for (const int key : {int('A'), int('Z'), int('0'), int('9'), 8, 13, 16, 29, 34, 37, 40, 107, 109, 112, 121}) {
        tolv::setVirtualKeyDown(key);
        EXPECT_FALSE(tolv::areAllKeysUp()) << key;
        tolv::setVirtualKeyUp(key);
    }
    // 108 and 122 sit right beside watched keys (107, 109 and 121), which marks the edges of the
    // ranges.
    for (const int key : {19, 108, 122, 0xa0}) {
        tolv::setPhysicalKeyHeld(key, true);
        EXPECT_TRUE(tolv::areAllKeysUp()) << key;
        tolv::setPhysicalKeyHeld(key, false);
    }
    tolv::setVirtualKeyDown(16);
    tolv::setVirtualKeyDown(17);
    tolv::clearVirtualKeys();
    EXPECT_FALSE(tolv::isKeyDown(16));
    EXPECT_TRUE(tolv::areAllKeysUp());
}
