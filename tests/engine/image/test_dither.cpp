#include "engine/image/dither.h"

#include <gtest/gtest.h>

#include "engine/base/elapsed_clock.h"
#include "engine/image/dither_threshold.h"

namespace {

int64_t ditherClockValue = 0;
int64_t ditherClock()
{
    return ditherClockValue;
}

struct DitherClockGuard {
    explicit DitherClockGuard(int64_t ms)
    {
        ditherClockValue = ms;
        tolv::setMsecClock(&ditherClock);
    }
    ~DitherClockGuard() { tolv::setMsecClock(nullptr); }
};

TEST(DitherTexture, SeededFromTheClockThroughTheEngineGenerator)
{
    DitherClockGuard clock(1234);
    tolv::seedDitherTexture();
    // seed 1234: 1234 x 214013 + 2531011 = 266623053, >> 16 = 4068, low byte 228; then the
    // following values row by row.
    const struct {
        int32_t x, y;
        uint8_t value;
    } cases[] = {{0, 0, 228},   {1, 0, 213},   {0, 1, 102},      {511, 511, 196},
                 {-1, -1, 196}, {512, 1, 102}, {-512, -511, 102}};
    for (const auto& c : cases)
        EXPECT_EQ(tolv::ditherThreshold(c.x, c.y), c.value) << c.x << ", " << c.y;

    // The same millisecond gives the same texture; the next one another.
    tolv::seedDitherTexture();
    EXPECT_EQ(tolv::ditherThreshold(0, 0), 228);
    ditherClockValue = 1235;
    tolv::seedDitherTexture();
    EXPECT_EQ(tolv::ditherThreshold(0, 0), 231);
}

TEST(Dither, DensityZeroSetsNothingAndFullSetsEverything)
{
    const tolv::TDither dither;
    EXPECT_EQ(dither.method, 0);
    EXPECT_EQ(dither.frequency, 60);
    EXPECT_EQ(dither.resolution, 600);
    int32_t half = 0;
    for (int32_t y = -40; y < 40; ++y) {
        for (int32_t x = -40; x < 40; ++x) {
            EXPECT_FALSE(dither.isSet(x, y, 0));
            EXPECT_FALSE(dither.isSet(x, y, -7));
            EXPECT_TRUE(dither.isSet(x, y, 255));
            EXPECT_TRUE(dither.isSet(x, y, 300));
            half += dither.isSet(x, y, 128) ? 1 : 0;
        }
    }
    // A middle density is a screen: some dots set, some clear.
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 80 * 80);
}

TEST(Dither, AnswersAsTheHalftoneScreenAtEveryDensity)
{
    // Over more than one period of the screen (16 cells of 7 pixels), across the origin and far
    // out, for every density.
    const tolv::TDither dither;
    ASSERT_EQ(dither.pattern.repeatWidth(), 112);
    const int32_t origins[][2] = {{-130, -130}, {2000000000, -2000000000}, {-2000000000, 1999999000}};
    for (const auto& o : origins) {
        for (int32_t level = 1; level < 255; ++level) {
            for (int32_t dy = 0; dy < 130; dy += (o[0] == -130 ? 1 : 13)) {
                for (int32_t dx = 0; dx < 260; ++dx) {
                    const int32_t x = o[0] + dx;
                    const int32_t y = o[1] + dy;
                    uint8_t bit = 0;
                    dither.pattern.sample(bit, x, y, level);
                    ASSERT_EQ(dither.isSet(x, y, level), (bit & 1) != 0) << x << ", " << y << " level " << level;
                }
            }
        }
    }
}

} // namespace
