#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/elapsed_clock.h"
#include "engine/colour/gradient_draw.h"

namespace {

constexpr uint32_t kGradientDrawBlue = 0xff0000ffu;

// Kind 2 paints blue at opacity N onto transparency, where blendPixel gives alpha
// ((N + 1) x 255) >> 8 = N: every pixel reads back its level as its alpha.
int32_t gradientDrawLevelAt(const tolv::CImage32& image, int32_t x, int32_t y)
{
    const uint32_t p = image.getPixel(x, y);
    if (p == 0)
        return 0;
    EXPECT_EQ(p & 0x00ffffffu, 0xffu);
    return int32_t(p >> 24);
}

int32_t gradientDrawLevel(double x0, double y0, double x1, double y1, int32_t shape, int32_t repeat, int32_t x,
                          int32_t y)
{
    tolv::CImage32 image(520, 20);
    image.fill(0);
    tolv::TGradientParam param;
    param.set(x0, y0, x1, y1, shape, repeat);
    EXPECT_TRUE(
        tolv::drawGradient(image, nullptr, tolv::TRect(0, 0, 520, 20), 0, 0, param, kGradientDrawBlue, 0, 2, nullptr));
    return gradientDrawLevelAt(image, x, y);
}

TEST(GradientDraw, LevelsOfLinearAndRadialShapesInEveryRepeatMode)
{
    struct Case {
        const char* name;
        double x0, y0, x1, y1;
        int32_t shape, repeat, x, y, level;
    };
    const Case cases[] = {
        // (0, 0) to (256, 0): u = 256 x in 16.16, N = x.
        {"clamp inside", 0, 0, 256, 0, 0, 0, 100, 0, 100},
        {"clamp past the end", 0, 0, 256, 0, 0, 0, 300, 0, 255},
        {"repeat wraps", 0, 0, 256, 0, 0, 1, 300, 0, 44},
        {"repeat last", 0, 0, 256, 0, 0, 1, 511, 0, 255},
        {"mirror top", 0, 0, 256, 0, 0, 2, 256, 0, 255},
        {"mirror falls", 0, 0, 256, 0, 0, 2, 300, 0, 211},
        {"mirror back to 0", 0, 0, 256, 0, 0, 2, 511, 0, 0},
        // From (100, 0): the left edge lies at N = -100.
        {"clamp before the start", 100, 0, 356, 0, 0, 0, 0, 0, 0},
        {"repeat before the start", 100, 0, 356, 0, 0, 1, 0, 0, 156},
        {"mirror before the start", 100, 0, 356, 0, 0, 2, 0, 0, 100},
        // (1, 1) to (4, 5): R = 5, coefficients trunc(0.12 x 65536) = 7864, trunc(0.16 x 65536) =
        // 10485, trunc(-0.28 x 65536) = -18350. At the end point u = 65531, level 255 and not
        // 256 & 255 = 0 as exact arithmetic would give.
        {"diagonal end", 1, 1, 4, 5, 0, 1, 4, 5, 255},
        {"diagonal step", 1, 1, 4, 5, 0, 1, 2, 1, 30},
        {"diagonal middle", 1, 1, 4, 5, 0, 1, 3, 3, 143},
        // Radial from (0, 0) with R^2 = 100.
        {"radial clamp", 0, 0, 10, 0, 1, 0, 3, 4, 63},
        {"radial clamp near", 0, 0, 10, 0, 1, 0, 1, 0, 2},
        {"radial clamp from R on", 0, 0, 10, 0, 1, 0, 6, 8, 255},
        {"radial repeat", 0, 0, 10, 0, 1, 1, 3, 4, 127},
        {"radial repeat wraps", 0, 0, 10, 0, 1, 1, 12, 16, 254},
        {"radial mirror", 0, 0, 10, 0, 1, 2, 12, 16, 1},
        // Offsets from (0.5, 0.5) truncate: (3, 4) counts as (2, 3), 255 x 13 / 100 = 33.
        {"radial truncated offsets", 0.5, 0.5, 10.5, 0.5, 1, 0, 3, 4, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gradientDrawLevel(c.x0, c.y0, c.x1, c.y1, c.shape, c.repeat, c.x, c.y), c.level);
    }
}

TEST(GradientDraw, ColourKindsAndMaskSetTheOpacity)
{
    tolv::TGradientParam param;
    param.set(0, 0, 256, 0, 0, 0);
    tolv::CImageTile<tolv::CImage8> mask;
    ASSERT_TRUE(mask.resize(300, 1));
    mask.fillRect(0, 0, 300, 1, 128);
    mask.fillRect(50, 0, 1, 1, 0);
    struct Case {
        const char* name;
        int32_t kind;
        bool masked;
        int32_t x;
        uint32_t expected;
    };
    const Case cases[] = {
        // Kind 0: red with blue over it at N, both ends exact.
        {"first colour at the start", 0, false, 0, 0xffff0000u},
        {"second colour at the end", 0, false, 256, 0xff0000ffu},
        // Kind 1 fades red out: opacity 255 - 200 = 55; masked (55 x 128) / 255 = 27.
        {"fading out", 1, false, 200, 0x37ff0000u},
        {"fading out masked", 1, true, 200, 0x1bff0000u},
        // Kind 2 fades red in: masked (200 x 128) / 255 = 100.
        {"fading in masked", 2, true, 200, 0x64ff0000u},
        {"fading in at the start paints nothing", 2, false, 0, 0u},
        {"mask 0 skips the pixel", 0, true, 50, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tolv::CImage32 image(300, 1);
        image.fill(0);
        ASSERT_TRUE(tolv::drawGradient(image, c.masked ? &mask : nullptr, tolv::TRect(0, 0, 300, 1), 0, 0, param,
                                       0xffff0000u, 0xff0000ffu, c.kind, nullptr));
        EXPECT_EQ(image.getPixel(c.x, 0), c.expected);
    }
}

TEST(GradientDraw, ClipFlagKeepsTheDestinationAlpha)
{
    // Black at full opacity onto white of alpha 0x40: kept alpha with the flag, source-over
    // (fully opaque) without it.
    for (const bool clip : {true, false}) {
        SCOPED_TRACE(clip);
        tolv::CImage32 image(8, 2);
        image.fill(0x40ffffffu);
        tolv::TGradientParam param;
        param.set(0, 0, 1, 0, 0, 0);
        param.flag = clip ? 1 : 0;
        ASSERT_TRUE(
            tolv::drawGradient(image, nullptr, tolv::TRect(-4, -4, 100, 100), 0, 0, param, 0xff000000u, 0, 2, nullptr));
        EXPECT_EQ(image.getPixel(5, 1), clip ? 0x40000000u : 0xff000000u);
    }
}

TEST(GradientDraw, RefusesPointsLessThanAPixelApart)
{
    tolv::CImage32 image(4, 4);
    image.fill(0);
    tolv::TGradientParam param;
    // 0.5 apart: R^2 = trunc(0.25) = 0.
    param.set(1, 1, 1.5, 1, 0, 0);
    EXPECT_FALSE(tolv::drawGradient(image, nullptr, tolv::TRect(0, 0, 4, 4), 0, 0, param, 0xff000000u, 0, 2, nullptr));
    param.set(1e300, 0, -1e300, 0, 0, 0);
    EXPECT_FALSE(tolv::drawGradient(image, nullptr, tolv::TRect(0, 0, 4, 4), 0, 0, param, 0xff000000u, 0, 2, nullptr));
    EXPECT_TRUE(image.isEmpty());
}

int64_t gradientDrawClockNow = 0;
int64_t gradientDrawClock()
{
    return gradientDrawClockNow += 1000;
}
bool gradientDrawStop(tolv::TProgressInfo)
{
    return false;
}

TEST(GradientDraw, StopsAfterTheRowWhoseProgressReportIsRefused)
{
    tolv::setMsecClock(gradientDrawClock);
    tolv::CImage32 image(4, 3);
    image.fill(0);
    tolv::TGradientParam param;
    param.set(0, 0, 1, 0, 0, 0);
    const bool done =
        tolv::drawGradient(image, nullptr, tolv::TRect(0, 0, 4, 3), 0, 0, param, 0xff000000u, 0, 2, gradientDrawStop);
    tolv::setMsecClock(nullptr);
    EXPECT_FALSE(done);
    EXPECT_EQ(image.getPixel(3, 0), 0xff000000u);
    EXPECT_EQ(image.getPixel(3, 1), 0u);
}

} // namespace
