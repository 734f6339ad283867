/*
 * Drives the shared key state, in which a key counts as down while its physical or its on-screen
 * flag is set. The state outlives a test, so the first one clears the physical keys at both ends
 * and lifts its on-screen ones.
 */
#include "engine/base/key_state.h"

#include <gtest/gtest.h>

TEST(KeyState, PhysicalAndOnScreenKeysBothCount)
{
    tolv::clearPhysicalKeys();
    EXPECT_FALSE(tolv::isKeyDown(16));

    tolv::setVirtualKeyDown(16); // on-screen Shift checked, no physical key
    EXPECT_TRUE(tolv::isKeyDown(16));
    EXPECT_TRUE(tolv::isKeyPressed(16));
    EXPECT_FALSE(tolv::isKeyDown(17));

    tolv::setPhysicalKeyHeld(16, true);
    tolv::setVirtualKeyUp(16);
    EXPECT_TRUE(tolv::isKeyDown(16)); // still physically held
    tolv::setPhysicalKeyHeld(16, false);
    EXPECT_FALSE(tolv::isKeyDown(16));

    tolv::setPhysicalKeyHeld(32, true);
    tolv::setPhysicalKeyHeld(17, true);
    tolv::setVirtualKeyDown(18);
    tolv::clearPhysicalKeys(); // deactivation drops physical keys only
    EXPECT_FALSE(tolv::isKeyDown(32));
    EXPECT_FALSE(tolv::isKeyDown(17));
    EXPECT_TRUE(tolv::isKeyDown(18));
    tolv::setVirtualKeyUp(18);
}

TEST(KeyState, CodesOutsideTheTableAreNeverHeld)
{
    for (int key : {-1, 256, 0x1000000}) {
        tolv::setVirtualKeyDown(key);
        tolv::setPhysicalKeyHeld(key, true);
        EXPECT_FALSE(tolv::isKeyDown(key)) << key;
    }
    // Cut to their low byte, 256 would land on 0 and -1 on 255.
    EXPECT_FALSE(tolv::isKeyDown(0));
    EXPECT_FALSE(tolv::isKeyDown(255));
}
