#include "engine/paint/brush_tip_set.h"

#include <gtest/gtest.h>

#include "engine/base/alloc_pixels.h"
#include "engine/base/random.h"

namespace {

tolv::CImage32 tipImage(int32_t w, int32_t h, uint32_t colour = 0xff000000)
{
    tolv::CImage32 image(w, h);
    image.fill(colour);
    return image;
}

TEST(BrushTipSet, SlotZeroAlwaysAnswers)
{
    tolv::TBrushTipSet set;
    EXPECT_EQ(set.tipCount(), 1);
    double scale = 0;
    const tolv::TBrushTip* first = set.getTip(0, scale);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(set.nextTip(scale), first);
    EXPECT_EQ(set.getTip(-4, scale), first);
    EXPECT_EQ(set.getTip(40, scale), first);
    EXPECT_FALSE(set.setTip(nullptr, 32));
    EXPECT_EQ(set.tipCount(), 1);
}

TEST(BrushTipSet, LookupsFallBackToSlotZero)
{
    tolv::TBrushTipSet set;
    const tolv::CImage32 big = tipImage(100, 40);
    const tolv::CImage32 small = tipImage(20, 50);
    const tolv::CImage32 third = tipImage(10, 10);
    ASSERT_TRUE(set.setTip(&big, 0));
    ASSERT_TRUE(set.setTip(&small, 1));
    ASSERT_TRUE(set.setTip(&third, 5));
    EXPECT_EQ(set.tipCount(), 3);

    double scale = 0;
    const tolv::TBrushTip* slot0 = set.getTip(0, scale);
    EXPECT_EQ(scale, 1.0);
    const tolv::TBrushTip* slot1 = set.getTip(1, scale);
    EXPECT_EQ(scale, 0.5); // larger sides 50 over 100
    EXPECT_EQ(set.tipScale(5), 0.1);
    EXPECT_EQ(set.tipScale(2), 1.0); // empty slot
    EXPECT_EQ(set.tipScale(-1), 1.0);
    // Slot 2 is empty: tipAt(2) reads slot 0; tipAt(3) is getTip(0); tipAt(4) is getTip(1).
    EXPECT_EQ(set.tipAt(2, scale), slot0);
    EXPECT_EQ(scale, 1.0);
    EXPECT_EQ(set.tipAt(3, scale), slot0);
    EXPECT_EQ(set.tipAt(4, scale), slot1);
    // The sequence counts 0, 1, 2 (empty: slot 0), 0, ...
    const tolv::TBrushTip* expected[] = {slot0, slot1, slot0, slot0, slot1};
    for (const tolv::TBrushTip* e : expected)
        EXPECT_EQ(set.nextTip(scale), e);
    // The engine's generator seeded with 1 gives 41, 18467, 6334: modulo 3, slots 2, 2, 1.
    tolv::seedRandom(1);
    EXPECT_EQ(set.randomTip(scale), slot0); // slot 2 is empty
    EXPECT_EQ(set.randomTip(scale), slot0);
    EXPECT_EQ(set.randomTip(scale), slot1);

    set.clearExtraTips();
    EXPECT_EQ(set.tipCount(), 1);
    EXPECT_EQ(set.getTip(0, scale), slot0);
}

TEST(BrushTip, LevelsHalveRoundingUpToEven)
{
    tolv::TBrushTipSet set;
    const tolv::CImage32 image = tipImage(101, 99);
    ASSERT_TRUE(set.setTip(&image, 0));
    double scale = 0;
    const tolv::TBrushTip& tip = *set.getTip(0, scale);
    const int32_t sizes[8][2] = {{101, 99}, {50, 50}, {26, 24}, {12, 12}, {6, 6}, {4, 4}, {2, 2}, {1, 1}};
    for (int32_t k = 0; k < 8; ++k) {
        EXPECT_EQ(tip.colourLevel(k).width, sizes[k][0]) << k;
        EXPECT_EQ(tip.colourLevel(k).height, sizes[k][1]) << k;
        EXPECT_EQ(tip.maskLevel(k).width, sizes[k][0]) << k;
        EXPECT_EQ(tip.maskLevel(k).height, sizes[k][1]) << k;
    }
    // Blocks of black average to black, but a level padded to an even side keeps its last column
    // and row clear: level 5 (4 x 4) is filled from the 6 x 6 level 4 at columns and rows 0..2
    // only. So level 6 is 255, 127, 127, (255 + 0 + 0 + 0) / 4 = 63, and level 7 their mean
    // (255 + 127 + 127 + 63) / 4 = 143.
    EXPECT_EQ(tip.colourLevel(1).getPixel(49, 48), 0xff000000u);
    EXPECT_EQ(tip.maskLevel(5).getPixel(2, 2), 255);
    EXPECT_EQ(tip.maskLevel(5).getPixel(3, 2), 0);
    EXPECT_EQ(tip.maskLevel(6).getPixel(0, 0), 255);
    EXPECT_EQ(tip.maskLevel(6).getPixel(1, 0), 127);
    EXPECT_EQ(tip.maskLevel(6).getPixel(0, 1), 127);
    EXPECT_EQ(tip.maskLevel(6).getPixel(1, 1), 63);
    EXPECT_EQ(tip.maskLevel(7).getPixel(0, 0), 143);
    // Level 1 row 49 would need row 99 of level 0, which does not exist: it stays clear.
    EXPECT_EQ(tip.colourLevel(1).getPixel(0, 49), 0u);
    EXPECT_EQ(tip.maskLevel(1).getPixel(0, 49), 0);
}

TEST(BrushTip, InkMaskIsTheDarknessOverWhite)
{
    tolv::CImage32 image(5, 2);
    // Black, white, red, green, blue; then fully transparent black and opaque grey 0x404040.
    const uint32_t row0[5] = {0xff000000, 0xffffffff, 0xffff0000, 0xff00ff00, 0xff0000ff};
    const uint32_t row1[5] = {0x00000000, 0xff404040, 0xff000000, 0xff000000, 0xff000000};
    // 255 - (R x 19595 + G x 38469 + B x 7471) / 65535: red 76, green 149, blue 29, grey 64.
    const uint8_t mask0[5] = {255, 0, 179, 106, 226};
    const uint8_t mask1[5] = {0, 191, 255, 255, 255};
    for (int32_t x = 0; x < 5; ++x) {
        image.setPixel(x, 0, row0[x]);
        image.setPixel(x, 1, row1[x]);
    }
    tolv::TBrushTip tip;
    ASSERT_TRUE(tip.build(&image));
    EXPECT_TRUE(tip.hasTransparency());
    for (int32_t x = 0; x < 5; ++x) {
        EXPECT_EQ(tip.inkMask().getPixel(x, 0), mask0[x]) << x;
        EXPECT_EQ(tip.inkMask().getPixel(x, 1), mask1[x]) << x;
        EXPECT_EQ(tip.getPixel(x, 0), row0[x]);
    }
    // Level 1 is 2 x 2 (5 / 2 truncates to 2; 2 / 2 = 1 is odd and becomes 2): the blocks at x 0
    // and 2 average (255 + 0 + 0 + 191) / 4 = 111 and (179 + 106 + 255 + 255) / 4 = 198; column 4
    // has no right neighbour and is not read.
    EXPECT_EQ(tip.maskLevel(1).width, 2);
    EXPECT_EQ(tip.maskLevel(1).getPixel(0, 0), 111);
    EXPECT_EQ(tip.maskLevel(1).getPixel(1, 0), 198);

    const tolv::CImage32 opaque = tipImage(3, 3, 0xffffffff);
    ASSERT_TRUE(tip.build(&opaque));
    EXPECT_FALSE(tip.hasTransparency());
    EXPECT_EQ(tip.inkMask().getPixel(2, 2), 0);
}

TEST(BrushTip, ImagesThatCannotBeTipsLeaveTheEmptyTip)
{
    tolv::TBrushTipSet set;
    const tolv::CImage32 good = tipImage(16, 16);
    const tolv::CImage32 tooWide = tipImage(tolv::TBrushTip::kMaxSide + 1, 1);
    tolv::CImage32 noPixels;
    noPixels.width = 0; // a damaged record: no size at all
    noPixels.height = 0;

    const tolv::CImage32* bad[] = {nullptr, &tooWide, &noPixels};
    for (const tolv::CImage32* image : bad) {
        ASSERT_TRUE(set.setTip(&good, 3));
        EXPECT_FALSE(set.setTip(image, 3));
        double scale = 0;
        const tolv::TBrushTip* tip = set.getTip(3, scale);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->width, 1);
        EXPECT_EQ(tip->height, 1);
        EXPECT_EQ(tip->maskLevel(7).width, 1);
        EXPECT_FALSE(tip->hasTransparency());
    }
    EXPECT_EQ(set.tipCount(), 2);

    // Out of memory part-way: the copy, the mask or a level fails.
    for (int64_t successes = 0; successes < 6; ++successes) {
        tolv::failPixelAllocationsAfter(successes);
        const bool built = set.setTip(&good, 0);
        tolv::failPixelAllocationsAfter(-1);
        tolv::clearOutOfMemory();
        double scale = 0;
        const tolv::TBrushTip* tip = set.getTip(0, scale);
        ASSERT_NE(tip, nullptr);
        if (!built) {
            EXPECT_EQ(tip->width, 1) << successes;
            EXPECT_EQ(tip->inkMask().width, 1) << successes;
        } else {
            EXPECT_EQ(tip->inkMask().width, 16);
        }
    }
}

} // namespace
