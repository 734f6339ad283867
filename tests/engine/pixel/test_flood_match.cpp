#include <gtest/gtest.h>

#include <cstdint>

#include "engine/pixel/flood_match.h"

using tolv::colorDiffers32;
using tolv::valueDiffers1;
using tolv::valueDiffers8;

TEST(FloodMatch, ColourTestByAlphaThenSummedChannelsOverWhite)
{
    struct Case {
        uint32_t p;
        uint32_t seed;
        int32_t tolerance;
        bool differs;
    };
    const Case cases[] = {
        {0xff102030u, 0xff102030u, 0, false}, // equal words always match
        {0xff102031u, 0xff102030u, 1, true},  // tolerance 1 demands equality
        {0xff102031u, 0xff102030u, 0, true},
        {0xfd000000u, 0xff000000u, 2, false},  // black at alpha 253 over white is 2 2 2: sum 6 = 3 x 2
        {0xfc000000u, 0xff000000u, 2, true},   // alpha differs by 3
        {0x00123456u, 0x00000000u, 64, false}, // alpha 0 reads as white whatever its bytes
        {0x00123456u, 0x00000000u, 1, true},   // ... but not at tolerance 1
        {0x40000000u, 0x00000000u, 64, false}, // black at 64 over white: 191 each, sum 192 = 3 x 64
        {0x40000001u, 0x00000000u, 64, false}, // blue 1 at 64: still 191 in blue (255 - 64 x 254 / 255)
        {0x41000000u, 0x00000000u, 64, true},  // alpha 65 is more than 64 from 0
        {0x40FFFFFFu, 0x00000000u, 64, false}, // white at 64 stays white
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colorDiffers32(c.p, c.seed, c.tolerance), c.differs) << std::hex << c.p << " " << c.seed;
    }
    // Opaque pixels compare channel by channel, summed: 3 x 30 = 90 is the limit.
    EXPECT_FALSE(colorDiffers32(0xff1e1e1eu, 0xff000000u, 30));
    EXPECT_TRUE(colorDiffers32(0xff1e1e1fu, 0xff000000u, 30));
    EXPECT_FALSE(colorDiffers32(0xff00005au, 0xff000000u, 30));
    EXPECT_TRUE(colorDiffers32(0xff00005bu, 0xff000000u, 30));
}

TEST(FloodMatch, ByteAndBitTests)
{
    EXPECT_FALSE(valueDiffers8(100, 110, 10));
    EXPECT_TRUE(valueDiffers8(100, 111, 10));
    EXPECT_FALSE(valueDiffers8(121, 111, 10));
    EXPECT_TRUE(valueDiffers8(122, 111, 10));
    EXPECT_FALSE(valueDiffers8(7, 7, 0));
    EXPECT_TRUE(valueDiffers8(8, 7, 0));
    EXPECT_FALSE(valueDiffers1(1, 1));
    EXPECT_TRUE(valueDiffers1(0, 1));
}
