/*
 * Checks the one flat table that packs several lookups at fixed offsets: single-bit masks at 0,
 * low masks at 8, high masks at 16, fill masks at 24, then bit counts for bytes at 32, nibbles at
 * 288 and bit pairs at 304.
 */
#include <gtest/gtest.h>

#include "engine/base/bit_table.h"

namespace {

TEST(BitTable, MasksAndCounts)
{
    const int32_t* t = tolv::bitTables();
    const int32_t masks[8] = {1, 2, 4, 8, 16, 32, 64, 128};
    const int32_t low[9] = {0, 1, 3, 7, 15, 31, 63, 127, 255};
    const int32_t high[8] = {255, 254, 252, 248, 240, 224, 192, 128};
    const int32_t fill[8] = {1, 3, 7, 15, 31, 63, 127, 255};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(t[i], masks[i]);
        EXPECT_EQ(t[16 + i], high[i]);
        EXPECT_EQ(t[24 + i], fill[i]);
    }
    // Entry 8 + 8 is also entry 16, the first high mask; both rows need 255 there.
    for (int n = 0; n <= 8; ++n)
        EXPECT_EQ(t[8 + n], low[n]);
    EXPECT_EQ(t[32 + 0], 0);
    EXPECT_EQ(t[32 + 0x5a], 4);
    EXPECT_EQ(t[32 + 0x80], 1);
    EXPECT_EQ(t[32 + 255], 8);
    EXPECT_EQ(t[288 + 0], 0);
    EXPECT_EQ(t[288 + 9], 2);
    EXPECT_EQ(t[288 + 15], 4);
    EXPECT_EQ(t[304 + 1], 1);
    EXPECT_EQ(t[304 + 2], 1);
    EXPECT_EQ(t[304 + 3], 2);
    for (int v = 0; v < 256; ++v) // the small tables agree with the byte table
        EXPECT_EQ(t[32 + v], t[288 + (v & 15)] + t[288 + (v >> 4)]);
    for (int v = 0; v < 16; ++v)
        EXPECT_EQ(t[288 + v], t[304 + (v & 3)] + t[304 + (v >> 2)]);
}

} // namespace
