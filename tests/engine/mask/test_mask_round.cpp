/*
 * Checks growing and shrinking by a disc and growing by a plus, on shapes whose result can be
 * worked out and on random grey masks against a slow loop. The kernels change the mask in place
 * and return whether they completed, so sources are copied or read out before the call. The last
 * case runs on a made-up clock with a progress callback that refuses to go on, and expects a false
 * result with the mask's pixels as they were.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/elapsed_clock.h"
#include "engine/mask/mask_grow_shrink.h"
#include "engine/tile/image_tile.h"

using tolv::CImage8;
using tolv::CImageTile;

namespace {

using RoundMask = CImageTile<CImage8>;

int32_t roundRowWidth(const RoundMask& mask, int32_t y)
{
    int32_t n = 0;
    for (int32_t x = 0; x < mask.width(); ++x)
        n += mask.getPixel8(x, y) != 0;
    return n;
}

// The disc extreme by hand: offsets with dx^2 + dy^2 <= r^2 (the disc rows' half-widths are
// floor(sqrt(r^2 - dy^2))); outside reads as 0.
std::vector<uint8_t> discExtreme(const RoundMask& mask, int32_t r, bool grow)
{
    std::vector<uint8_t> out;
    for (int32_t y = 0; y < mask.height(); ++y)
        for (int32_t x = 0; x < mask.width(); ++x) {
            int32_t best = grow ? 0 : 255;
            for (int32_t dy = -r; dy <= r; ++dy)
                for (int32_t dx = -r; dx <= r; ++dx) {
                    if (dx * dx + dy * dy > r * r)
                        continue;
                    const int32_t v = mask.getPixel8(x + dx, y + dy);
                    best = grow ? std::max(best, v) : std::min(best, v);
                }
            out.push_back(uint8_t(best));
        }
    return out;
}

std::vector<uint8_t> roundPixels(const RoundMask& mask)
{
    std::vector<uint8_t> out;
    for (int32_t y = 0; y < mask.height(); ++y)
        for (int32_t x = 0; x < mask.width(); ++x)
            out.push_back(mask.getPixel8(x, y));
    return out;
}

// Each reading is 1000 after the one before, so a kernel that lets time pass between progress
// calls sees it pass at once, without a real delay.
int64_t roundClockNow = 0;
int64_t roundClock()
{
    return roundClockNow += 1000;
}

// Answering false asks the kernel to stop.
bool roundStop(tolv::TProgressInfo)
{
    return false;
}

} // namespace

TEST(MaskRound, OnePixelGrowsIntoTheDiscAndThePlus)
{
    RoundMask disc;
    disc.resize(40, 40);
    disc.setPixel(20, 20, 255);
    RoundMask plus;
    plus.copyFrom(disc);
    ASSERT_TRUE(dilateRound(disc, 3));
    // The half-widths for r = 3 are floor(sqrt(9 - dy^2)): 3 for dy 0, 2 for dy 1 and 2, 0 for dy
    // 3. A row is twice that plus 1.
    const int32_t widths[] = {1, 5, 5, 7, 5, 5, 1};
    for (int32_t dy = -3; dy <= 3; ++dy)
        EXPECT_EQ(roundRowWidth(disc, 20 + dy), widths[dy + 3]) << dy;
    EXPECT_EQ(roundRowWidth(disc, 16), 0);
    EXPECT_EQ(disc.getPixel8(22, 22), 255);
    EXPECT_EQ(disc.getPixel8(23, 22), 0);

    ASSERT_TRUE(dilateBoth(plus, 3));
    // Both arms grow from the original pixel. Growing along one axis and then growing that result
    // along the other would give a 7 x 7 square instead.
    const int32_t plusWidths[] = {1, 1, 1, 7, 1, 1, 1};
    for (int32_t dy = -3; dy <= 3; ++dy)
        EXPECT_EQ(roundRowWidth(plus, 20 + dy), plusWidths[dy + 3]) << dy;
}

TEST(MaskRound, SquaresGetRoundCornersGrowingAndKeepThemShrinking)
{
    RoundMask grown;
    grown.resize(200, 200);
    grown.fillRect(50, 50, 100, 100, 255);
    RoundMask shrunk;
    shrunk.copyFrom(grown);
    ASSERT_TRUE(dilateRound(grown, 10));
    EXPECT_EQ(grown.getPixel8(100, 40), 255);
    EXPECT_EQ(grown.getPixel8(100, 39), 0);
    EXPECT_EQ(grown.getPixel8(159, 100), 255);
    EXPECT_EQ(grown.getPixel8(160, 100), 0);
    EXPECT_EQ(grown.getPixel8(40, 40), 0);   // corner offset (10, 10) lies outside the disc
    EXPECT_EQ(grown.getPixel8(43, 43), 255); // (7, 7): 98 <= 100
    EXPECT_EQ(grown.getPixel8(42, 43), 0);   // (8, 7): 113 > 100

    // The disc reaches its full radius straight along the axes, so the shrunk square keeps sharp
    // corners: (60, 60) reaches back to 50 on both axes and stays, while (59, 60) needs column 49
    // and goes.
    ASSERT_TRUE(erodeRound(shrunk, 10));
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 0; x < 200; ++x)
            ASSERT_EQ(shrunk.getPixel8(x, y), x >= 60 && x < 140 && y >= 60 && y < 140 ? 255 : 0) << x << ", " << y;
}

TEST(MaskRound, GreyMasksTakeTheDiscExtremeByValue)
{
    RoundMask mask;
    mask.resize(140, 135);
    std::srand(5);
    for (int32_t i = 0; i < 50; ++i)
        mask.fillRect(std::rand() % 140, std::rand() % 135, 1 + std::rand() % 25, 1 + std::rand() % 25,
                      uint8_t(1 + std::rand() % 255));
    for (int32_t r : {1, 4, 9}) {
        RoundMask grown;
        grown.copyFrom(mask);
        ASSERT_TRUE(dilateRound(grown, r));
        EXPECT_EQ(roundPixels(grown), discExtreme(mask, r, true)) << r;
        RoundMask shrunk;
        shrunk.copyFrom(mask);
        ASSERT_TRUE(tolv::erodeMaskRound(shrunk, r));
        EXPECT_EQ(roundPixels(shrunk), discExtreme(mask, r, false)) << r;
    }
    RoundMask same;
    same.copyFrom(mask);
    // Radius 0 is a disc of one pixel: both calls must succeed and change nothing.
    ASSERT_TRUE(dilateRound(same, 0));
    ASSERT_TRUE(erodeRound(same, 0));
    EXPECT_EQ(roundPixels(same), roundPixels(mask));
}

TEST(MaskRound, CancelledKernelsLeaveTheMask)
{
    tolv::setMsecClock(roundClock);
    RoundMask mask;
    mask.resize(100, 100);
    mask.fillRect(20, 20, 30, 30, 255);
    const std::vector<uint8_t> before = roundPixels(mask);
    EXPECT_FALSE(dilateRound(mask, 5, roundStop));
    EXPECT_EQ(roundPixels(mask), before);
    // The mask still holds its first pixels here, so one snapshot serves both calls.
    EXPECT_FALSE(erodeRound(mask, 5, roundStop));
    EXPECT_EQ(roundPixels(mask), before);
    tolv::setMsecClock(nullptr);
}
