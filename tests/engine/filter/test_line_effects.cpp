#include "engine/filter/line_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/base/random.h"
#include "engine/base/thread_count.h"
#include "engine/geometry/polygon.h"
#include "engine/geometry/polygon_list.h"
#include "engine/pixel/fill_param.h"
#include "engine/tileops/tiled_polygon_fill.h"
#include "tests/engine/base/global_pool_guard.h"

namespace {

// The Microsoft C generator from seed 0: 38, 7719, 21238, 2437, 8855, ...
constexpr double lineR1 = 38 / 32767.0;
constexpr double lineR2 = 7719 / 32767.0;
constexpr double lineR3 = 21238 / 32767.0;

bool lineSameImages(tolv::CImageTile<tolv::CImage32>& a, tolv::CImageTile<tolv::CImage32>& b)
{
    for (int32_t y = 0; y < a.height(); ++y)
        for (int32_t x = 0; x < a.width(); ++x)
            if (a.getPixel32(x, y) != b.getPixel32(x, y))
                return false;
    return true;
}

void lineExpectWedge(tolv::CImageTile<tolv::CImage32>& drawn, double x0, double y0, double x1, double y1, double w,
                     uint8_t quality)
{
    tolv::CImageTile<tolv::CImage32> expected;
    ASSERT_TRUE(expected.resize(drawn.width(), drawn.height()));
    tolv::TPolygon wedge;
    wedge.setWedge(x0, y0, x1, y1, w);
    tolv::TPolygonList list;
    list.polygons.push_back(wedge.points);
    tolv::TFillParam fill;
    fill.setQuality(quality);
    fill.antialias = 1;
    fill.supersample = 1;
    fillPolygons(expected, list, 0xFF000000u, 255, fill);
    EXPECT_TRUE(lineSameImages(drawn, expected));
}

} // namespace

// One speed line takes r1 (length), r2 (offset) and r3 (width) in that order: its wedge is the
// one computed by hand from them, and the fourth number is left for whatever follows.
TEST(LineEffects, SpeedLineTakesItsNumbersInOrder)
{
    tolv::CImageTile<tolv::CImage32> image;
    ASSERT_TRUE(image.resize(100, 60));
    tolv::TSpeedLineParam param;
    param.lineWidth = 30.0;
    param.density = 0.2;
    param.length = 0.9;
    param.lengthRandom = 0.5;
    param.densityRandom = 0.3;
    param.widthRandom = 0.1;
    param.highQuality = 1;
    tolv::seedRandom(0);
    tolv::drawSpeedLines32(param, image, tolv::TRect(0, 0, 100, 60), 1.0, 0xFF000000u);
    EXPECT_EQ(tolv::randomValue(), 2437);
    // D = sqrt(50^2 + 30^2); count = int(2D / 30 x 0.2) = 0, so 1; E = 2D.
    const double d = std::sqrt(50.0 * 50.0 + 30.0 * 30.0);
    const double e = 2.0 * d;
    const double j = -d + 2.0 * lineR2 * 0.3 * e;
    const double g = (1.0 - lineR1 * 0.5) * 0.9 * 2.0 * d - d;
    const double w = (lineR3 * 3.0 * 0.1 + 1.0) * 30.0;
    lineExpectWedge(image, 50.0 - d, 30.0 + j, 50.0 + g, 30.0 + j, w, 4);
}

// Focus lines take r1 (angle), r2 (length), r3 (width); urchin lines one more (offset).
TEST(LineEffects, FocusAndUrchinTakeTheirNumbersInOrder)
{
    tolv::CImageTile<tolv::CImage32> image;
    ASSERT_TRUE(image.resize(40, 40));
    tolv::TFocusLineParam focus;
    focus.lineWidth = 100.0;
    focus.density = 0.03;
    focus.length = 0.5;
    focus.lengthRandom = 0.5;
    focus.densityRandom = 1.0;
    focus.aspect = 0.5;
    tolv::seedRandom(0);
    tolv::drawFocusLines32(focus, image, tolv::TRect(0, 0, 40, 40), 1.0, 10.0, 20.0, 0xFF000000u);
    EXPECT_EQ(tolv::randomValue(), 2437);
    // D from (10, 20) to the far corners is sqrt(30^2 + 20^2); one line at angle r1 x 2 pi.
    const double d = std::sqrt(30.0 * 30.0 + 20.0 * 20.0);
    const double r = (0.25 + 1.0) * d;
    const double ky = 1.0 - 0.25;
    const double t = lineR1 * 2.0 * M_PI;
    const double f = 1.0 - (1.0 - lineR2 * 0.5) * 0.5;
    lineExpectWedge(image, 10.0 + std::cos(t) * r, 20.0 + std::sin(t) * r * ky, 10.0 + std::cos(t) * f * r,
                    20.0 + std::sin(t) * f * r * ky, 100.0, 1);

    tolv::CImageTile<tolv::CImage32> urchinImage;
    ASSERT_TRUE(urchinImage.resize(40, 40));
    tolv::TUrchinLineParam urchin;
    urchin.lineWidth = 100.0;
    urchin.density = 0.03;
    tolv::seedRandom(0);
    tolv::drawUrchinLines32(urchin, urchinImage, tolv::TRect(0, 0, 40, 40), 1.0, 20.0, 20.0, 0xFF000000u);
    EXPECT_EQ(tolv::randomValue(), 8855);
}

// Direction 0 runs left to right in rows E apart; the cull rectangle, grown by 2E, drops lines
// that lie wholly below it; the 8-bit and 1-bit targets take the same coverage.
TEST(LineEffects, SpeedLineRowsCullingAndDepths)
{
    // D = sqrt(100^2 + 50^2) = 111.8; count = int(223.6 / 10 x 0.5) = 11; E = 20.33. Line i lies
    // at y = 50 + i E - D: line 5 at 39.84 and line 6 at 60.16, each a wedge 2 x 10 wide at
    // x = -11.8 narrowing to its tip at x = 211.8 (half-width 2.76 at x = 150).
    tolv::TSpeedLineParam param;
    param.length = 1.0;
    param.lengthRandom = 0.0;
    param.densityRandom = 0.0;
    tolv::CImageTile<tolv::CImage32> image;
    tolv::CImageTile<tolv::CImage8> ink;
    tolv::CImageTile<tolv::CImage1> bits;
    ASSERT_TRUE(image.resize(200, 100));
    ASSERT_TRUE(ink.resize(200, 100));
    ASSERT_TRUE(bits.resize(200, 100));
    param.target8 = &ink;
    param.value8 = 200;
    param.target1 = &bits;
    param.value1 = 1;
    tolv::drawSpeedLines32(param, image, tolv::TRect(0, 0, 200, 100), 1.0, 0xFF102030u);
    EXPECT_EQ(image.getPixel32(150, 39), 0xFF102030u);
    EXPECT_EQ(image.getPixel32(150, 45), 0u);
    EXPECT_EQ(image.getPixel32(0, 60), 0xFF102030u);
    EXPECT_EQ(ink.getPixel8(150, 39), 200);
    EXPECT_EQ(ink.getPixel8(150, 45), 0);
    EXPECT_EQ(bits.getPixel1(150, 39), 1);
    EXPECT_EQ(bits.getPixel1(150, 45), 0);

    tolv::TSpeedLineParam culled;
    culled.length = 1.0;
    culled.lengthRandom = 0.0;
    culled.densityRandom = 0.0;
    culled.cull = tolv::TRect(0, 0, 200, 20);
    tolv::CImageTile<tolv::CImage32> some;
    ASSERT_TRUE(some.resize(200, 100));
    tolv::drawSpeedLines32(culled, some, tolv::TRect(0, 0, 200, 100), 1.0, 0xFF102030u);
    EXPECT_EQ(some.getPixel32(150, 39), 0xFF102030u);
    EXPECT_EQ(some.getPixel32(0, 60), 0u);
}

// Focus lines at full length close the middle; at 1 % only the outer ring is drawn. The same
// seed draws the same picture, another seed another one.
TEST(LineEffects, FocusLengthAndSeeds)
{
    struct Case {
        double length;
        bool centreInked;
    };
    for (const Case c : {Case{1.0, true}, Case{0.01, false}}) {
        tolv::CImageTile<tolv::CImage8> ink;
        ASSERT_TRUE(ink.resize(100, 100));
        tolv::TFocusLineParam param;
        param.length = c.length;
        param.lengthRandom = 0.0;
        param.lineWidth = 4.0;
        param.density = 1.0;
        tolv::seedRandom(0);
        tolv::drawFocusLines8(param, ink, tolv::TRect(0, 0, 100, 100), 1.0, 50.0, 50.0, 255);
        EXPECT_EQ(ink.getPixel8(50, 50) > 128, c.centreInked) << c.length;
    }
    const auto draw = [](uint32_t seed, tolv::CImageTile<tolv::CImage32>& image) {
        ASSERT_TRUE(image.resize(120, 80));
        tolv::TUrchinLineParam param;
        param.densityRandom = 1.0;
        param.lengthRandom = 0.5;
        param.offsetRandom = 0.3;
        tolv::seedRandom(seed);
        tolv::drawUrchinLines32(param, image, tolv::TRect(0, 0, 120, 80), 1.0, 60.0, 40.0, 0xFF000000u);
    };
    tolv::CImageTile<tolv::CImage32> first, again, other;
    draw(0, first);
    draw(0, again);
    draw(1234, other);
    EXPECT_TRUE(lineSameImages(first, again));
    EXPECT_FALSE(lineSameImages(first, other));
}

// A clip draws only the pixels inside it, each as the whole drawing leaves it, on every depth and
// for every kind; a preview relies on it to draw no more than its view shows.
TEST(LineEffects, ClipKeepsTheWholePictureInsideIt)
{
    constexpr int32_t width = 170;
    constexpr int32_t height = 130;
    const tolv::TRect extent(0, 0, 2 * width, 2 * height);
    const tolv::TRect clip(41, 23, 77, 58);
    enum class Kind { speed, focus, urchin };
    for (const Kind kind : {Kind::speed, Kind::focus, Kind::urchin}) {
        SCOPED_TRACE(int(kind));
        tolv::CImageTile<tolv::CImage32> image[2];
        tolv::CImageTile<tolv::CImage8> ink[2];
        tolv::CImageTile<tolv::CImage1> bits[2];
        for (int32_t k = 0; k < 2; ++k) {
            ASSERT_TRUE(image[k].resize(width, height));
            ASSERT_TRUE(ink[k].resize(width, height));
            ASSERT_TRUE(bits[k].resize(width, height));
            tolv::TUrchinLineParam urchin;
            tolv::TFocusLineParam focus;
            tolv::TSpeedLineParam speed;
            speed.direction = 0.4;
            focus.aspect = 0.3;
            tolv::TLineEffectParam& param = kind == Kind::speed ? static_cast<tolv::TLineEffectParam&>(speed)
                : kind == Kind::focus                           ? static_cast<tolv::TLineEffectParam&>(focus)
                                                                : static_cast<tolv::TLineEffectParam&>(urchin);
            param.length = 0.95;
            param.lineWidth = 7;
            param.density = 0.9;
            param.widthRandom = 0.3;
            param.target32 = &image[k];
            param.colour = 0xC0405060u;
            param.target8 = &ink[k];
            param.value8 = 180;
            param.target1 = &bits[k];
            param.value1 = 1;
            param.clip = k == 1 ? clip : tolv::TRect();
            tolv::seedRandom(9);
            if (kind == Kind::speed)
                tolv::drawSpeedLines(speed, extent, 0.5);
            else if (kind == Kind::focus)
                tolv::drawFocusLines(focus, extent, 0.5, 150.0, 110.0);
            else
                tolv::drawUrchinLines(urchin, extent, 0.5, 150.0, 110.0);
        }
        int32_t drawnInside = 0;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                if (clip.contains(x, y)) {
                    ASSERT_EQ(image[1].getPixel32(x, y), image[0].getPixel32(x, y)) << x << ", " << y;
                    ASSERT_EQ(ink[1].getPixel8(x, y), ink[0].getPixel8(x, y)) << x << ", " << y;
                    ASSERT_EQ(bits[1].getPixel1(x, y), bits[0].getPixel1(x, y)) << x << ", " << y;
                    drawnInside += image[0].getPixel32(x, y) != 0 ? 1 : 0;
                } else {
                    ASSERT_EQ(image[1].getPixel32(x, y), 0u) << x << ", " << y;
                    ASSERT_EQ(ink[1].getPixel8(x, y), 0) << x << ", " << y;
                    ASSERT_EQ(bits[1].getPixel1(x, y), 0) << x << ", " << y;
                }
            }
        EXPECT_GT(drawnInside, 0);
    }
}

// The pixels a view shows of a drawing: the visible rectangle moved by the offset, scaled, rounded
// outwards and grown by two pixels.
TEST(LineEffects, ViewClipCoversTheVisiblePixels)
{
    EXPECT_EQ(tolv::lineEffectViewClip(tolv::TRect(100, 50, 1920, 1080), 0, 0, 1.0), tolv::TRect(98, 48, 1924, 1084));
    // x: (100 - 10) x 0.25 = 22.5 -> 22 - 2 and (100 + 1001 - 10) x 0.25 = 272.75 -> 273 + 2; y: (50 + 6)
    // x 0.25 = 14 -> 14 - 2 and (50 + 601 + 6) x 0.25 = 164.25 -> 165 + 2.
    EXPECT_EQ(tolv::lineEffectViewClip(tolv::TRect(100, 50, 1001, 601), 10, -6, 0.25), tolv::TRect(20, 12, 255, 155));
}

// Lines go to the targets in batches whose rows parallel jobs fill in bands: with the parallel switch
// off and with 1, 2 and 8 threads, a drawing of more lines than one batch holds, clipped and whole,
// gives the same pixels on every depth.
TEST(LineEffects, ParallelBandsDrawTheSerialPicture)
{
    const GlobalPoolGuard pool;
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    constexpr int32_t width = 260;
    constexpr int32_t height = 400;
    for (const tolv::TRect clip : {tolv::TRect(), tolv::TRect(30, 90, 200, 250)}) {
        tolv::CImageTile<tolv::CImage32> image[4];
        tolv::CImageTile<tolv::CImage8> ink[4];
        tolv::CImageTile<tolv::CImage1> bits[4];
        const int threadCounts[4] = {0, 1, 2, 8};
        for (int32_t k = 0; k < 4; ++k) {
            tolv::setMultiThreadEnabled(threadCounts[k] > 0);
            if (threadCounts[k] > 0)
                pool.pool()->setMaxThreadCount(threadCounts[k]);
            ASSERT_TRUE(image[k].resize(width, height));
            ASSERT_TRUE(ink[k].resize(width, height));
            ASSERT_TRUE(bits[k].resize(width, height));
            tolv::TFocusLineParam param;
            // About 1500 lines: d = 238.5 from (130, 200) to the corners, 2 pi d / 1 x 1.
            param.lineWidth = 1.0;
            param.density = 1.0;
            param.widthRandom = 0.5;
            param.target32 = &image[k];
            param.colour = 0xC0405060u;
            param.target8 = &ink[k];
            param.value8 = 180;
            param.target1 = &bits[k];
            param.value1 = 1;
            param.clip = clip;
            tolv::seedRandom(3);
            tolv::drawFocusLines(param, tolv::TRect(0, 0, width, height), 1.0, 130.0, 200.0);
        }
        for (int32_t k = 1; k < 4; ++k) {
            SCOPED_TRACE(testing::Message() << threadCounts[k] << " threads, clip " << clip.w);
            EXPECT_TRUE(lineSameImages(image[k], image[0]));
            for (int32_t y = 0; y < height; ++y)
                for (int32_t x = 0; x < width; ++x) {
                    ASSERT_EQ(ink[k].getPixel8(x, y), ink[0].getPixel8(x, y)) << x << ", " << y;
                    ASSERT_EQ(bits[k].getPixel1(x, y), bits[0].getPixel1(x, y)) << x << ", " << y;
                }
        }
    }
    tolv::setMultiThreadEnabled(savedSwitch);
}
