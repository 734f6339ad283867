#include <gtest/gtest.h>

#include <vector>

#include "engine/rows/alpha_run.h"

namespace {

// One pixel of another alpha anywhere in the run, in the 32-pixel groups or in the tail, makes it
// mixed; its colour bytes never matter.
TEST(AlphaRun, OneDifferentAlphaAnywhereMakesTheRunMixed)
{
    for (uint32_t base : {0xff123456u, 0x00abcdefu}) {
        for (int32_t count : {2, 31, 32, 33, 100}) {
            std::vector<uint32_t> px(count, base);
            px[count / 2] ^= 0x00ffffffu; // colour only
            EXPECT_EQ(tolv::alphaRunKind(px.data(), count),
                      base >> 24 ? tolv::TAlphaRun::opaque : tolv::TAlphaRun::clear)
                << count;
            for (int32_t i = 0; i < count; ++i) {
                for (uint32_t alpha : {0x00000000u, 0x01000000u, 0x80000000u, 0xfe000000u, 0xff000000u}) {
                    if (alpha == (base & 0xff000000u))
                        continue;
                    std::vector<uint32_t> odd = px;
                    odd[i] = (odd[i] & 0x00ffffffu) | alpha;
                    ASSERT_EQ(tolv::alphaRunKind(odd.data(), count), tolv::TAlphaRun::mixed) << count << " at " << i;
                }
            }
        }
    }
    // A single pixel is a run of its own kind; a translucent first pixel is mixed at once.
    const uint32_t one[3] = {0xff000000u, 0x00ffffffu, 0x80000000u};
    EXPECT_EQ(tolv::alphaRunKind(&one[0], 1), tolv::TAlphaRun::opaque);
    EXPECT_EQ(tolv::alphaRunKind(&one[1], 1), tolv::TAlphaRun::clear);
    EXPECT_EQ(tolv::alphaRunKind(&one[2], 1), tolv::TAlphaRun::mixed);
}

} // namespace
