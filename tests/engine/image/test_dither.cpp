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
    } cases[] = {{0, 0, 228}, {1, 0, 213}, {0, 1, 102}, {511, 511, 196}, {-1, -1, 196}, {512, 1, 102}, {-512, -511, 102}};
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

} // namespace
