/*
 * Checks the polygon fills of CImage32 under the even-odd and the non-zero rule, for single
 * outlines and for sets. Most cases follow one path: a zeroed image, a TFillParam with the wanted
 * smoothing, a fill, then a comparison of the whole image with a function that gives the expected
 * word for each pixel. Comparing the whole image also catches stray pixels outside the shape. The
 * expected areas are worked out by hand from the sampling and rounding of the spans.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/geometry/point2.h"
#include "engine/image/image32.h"
#include "engine/pixel/fill_param.h"

namespace {

// Opaque, so a fill at opacity 255 must leave exactly this word and the comparisons need no
// tolerance.
constexpr uint32_t fill32Blue = 0xff0000ffu;

tolv::CImage32 fill32Blank(int32_t w, int32_t h)
{
    tolv::CImage32 image(w, h);
    image.fillRect(0, 0, w, h, 0u);
    return image;
}

// The first corner is not repeated at the end. The fill has to close the outline itself, and here
// the closing edge is the whole left side.
tolv::TPointList fill32Rect(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// The two directions of smoothing are switched separately: supersample takes several sample rows
// per pixel row, antialias weights the pixels at the ends of a span.
tolv::TFillParam fill32Param(bool vertical, bool horizontal, uint32_t quality = 1)
{
    tolv::TFillParam param;
    param.supersample = vertical ? 1 : 0;
    param.antialias = horizontal ? 1 : 0;
    param.quality = quality;
    return param;
}

// ASSERT_EQ leaves only this helper, so a wrong image reports its first bad pixel and the calling
// case goes on.
void fill32Expect(const tolv::CImage32& image, const std::function<uint32_t(int32_t, int32_t)>& expected)
{
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            ASSERT_EQ(image.getPixelUnchecked(x, y), expected(x, y)) << "pixel (" << x << ", " << y << ")";
}

// Each row is sampled just below its top; a span [s, e] covers pixels round(s) .. round(e) - 1.
TEST(PolygonFill32, SquareFillsWholePixelsByEitherRule)
{
    for (const bool nonZero : {false, true}) {
        tolv::CImage32 image = fill32Blank(32, 32);
        tolv::TFillParam param = fill32Param(false, false);
        const tolv::TPointList square = fill32Rect(10, 10, 20, 20);
        EXPECT_TRUE(nonZero ? image.fillPolygonNonZero(square, fill32Blue, 255, param)
                            : image.fillPolygon(square, fill32Blue, 255, param));
        fill32Expect(image,
                     [](int32_t x, int32_t y) { return x >= 10 && x <= 19 && y >= 10 && y <= 19 ? fill32Blue : 0u; });
        // The fill also reports the area it touched through the parameter, and both extreme
        // corners of the square must lie in it.
        EXPECT_TRUE(param.result.contains(10, 10));
        EXPECT_TRUE(param.result.contains(19, 19));
    }
}

TEST(PolygonFill32, NarrowSpanDrawsOnePixel)
{
    // Span 10.1 .. 10.3 rounds to 10 .. 10: the single pixel 10.
    tolv::CImage32 image = fill32Blank(16, 16);
    tolv::TFillParam param = fill32Param(false, false);
    // The rule of round(s) to round(e) - 1 would give 10 to 9, nothing at all, so a span with some
    // length keeps at least one pixel.
    EXPECT_TRUE(image.fillPolygon(fill32Rect(10.1, 10, 10.3, 11), fill32Blue, 255, param));
    fill32Expect(image, [](int32_t x, int32_t y) { return x == 10 && y == 10 ? fill32Blue : 0u; });
}

TEST(PolygonFill32, PentagramCentreByRule)
{
    tolv::TPointList star;
    for (int32_t i = 0; i < 5; ++i) {
        // Taking every second corner (0, 2, 4, 1, 3) turns 144 degrees per step, so the outline
        // runs twice round the centre before it closes.
        const double a = (i * 2 % 5) * 2 * 3.14159265358979 / 5;
        star.push_back({50 + 40 * std::sin(a), 50 - 40 * std::cos(a)});
    }
    tolv::CImage32 evenOdd = fill32Blank(100, 100);
    tolv::CImage32 nonZero = fill32Blank(100, 100);
    tolv::TFillParam p1 = fill32Param(false, false);
    // Copied before either fill, so both start from equal settings and neither sees the other's
    // result.
    tolv::TFillParam p2 = p1;
    EXPECT_TRUE(evenOdd.fillPolygon(star, fill32Blue, 255, p1));
    EXPECT_TRUE(nonZero.fillPolygonNonZero(star, fill32Blue, 255, p2));
    // The centre has winding number 2: even, hence open by one rule, and not zero, hence filled by
    // the other.
    EXPECT_EQ(evenOdd.getPixelUnchecked(50, 50), 0u);
    EXPECT_EQ(nonZero.getPixelUnchecked(50, 50), fill32Blue);
    // The top point's tip, inside once, is filled by both.
    EXPECT_EQ(evenOdd.getPixelUnchecked(50, 20), fill32Blue);
    EXPECT_EQ(nonZero.getPixelUnchecked(50, 20), fill32Blue);
}

TEST(PolygonFill32, PolygonSetLeavesTheInnerSquareOpenWhateverItsWinding)
{
    tolv::TPointList inner = fill32Rect(20, 20, 40, 40);
    for (const bool reversed : {false, true}) {
        if (reversed)
            inner = {inner[3], inner[2], inner[1], inner[0]};
        tolv::CImage32 image = fill32Blank(64, 64);
        tolv::TFillParam param = fill32Param(false, false);
        // The third outline has only two points and encloses nothing; it must neither draw nor
        // make the set fail.
        EXPECT_TRUE(image.fillPolygons({fill32Rect(10, 10, 50, 50), inner, {{1, 1}, {2, 2}}}, fill32Blue, 255, param));
        fill32Expect(image, [](int32_t x, int32_t y) {
            const bool outer = x >= 10 && x <= 49 && y >= 10 && y <= 49;
            const bool hole = x >= 20 && x <= 39 && y >= 20 && y <= 39;
            return outer && !hole ? fill32Blue : 0u;
        });
    }
}

// The refusals share one image and one parameter, so the two checks after them prove that none
// drew a pixel or reported an area. A single outline answers false when it has nothing to draw,
// while a set answers true even when it is empty or wholly outside.
TEST(PolygonFill32, InvisibleOrDegenerateOutlinesDrawNothing)
{
    tolv::CImage32 image = fill32Blank(16, 16);
    tolv::TFillParam param = fill32Param(false, false);
    EXPECT_FALSE(image.fillPolygon({{1, 1}, {8, 8}}, fill32Blue, 255, param));
    EXPECT_FALSE(image.fillPolygonNonZero({{1, 1}, {8, 8}}, fill32Blue, 255, param));
    EXPECT_FALSE(image.fillPolygon(fill32Rect(2, -9, 8, -1), fill32Blue, 255, param));
    EXPECT_FALSE(image.fillPolygon(fill32Rect(2, 17, 8, 30), fill32Blue, 255, param));
    EXPECT_FALSE(image.fillPolygon({{1, 1}, {8, NAN}, {1, 8}}, fill32Blue, 255, param));
    EXPECT_TRUE(image.fillPolygons({fill32Rect(2, -9, 8, -1)}, fill32Blue, 255, param));
    EXPECT_TRUE(image.fillPolygons({}, fill32Blue, 255, param));
    EXPECT_TRUE(param.result.isNull());
    fill32Expect(image, [](int32_t, int32_t) { return 0u; });

    // Partly above the image: its visible rows only.
    EXPECT_TRUE(image.fillPolygon(fill32Rect(5, -10, 15, 5), fill32Blue, 255, param));
    // The bottom edge at 5 is exclusive, so rows 0 to 4 remain of the fifteen.
    fill32Expect(image, [](int32_t x, int32_t y) { return x >= 5 && x <= 14 && y <= 4 ? fill32Blue : 0u; });
}

// Quality 1 takes 4 samples per row, at 0.125, 0.375, 0.625 and 0.875: a top edge at 10.5 lets
// 2 of the 4 samples of row 10 in, so its pixels take opacity 2 * 255 / 4 = 127.
TEST(PolygonFill32, VerticalAntialiasingAveragesSampleRows)
{
    for (const uint32_t quality : {1u, 4u}) {
        SCOPED_TRACE(quality);
        tolv::CImage32 image = fill32Blank(32, 32);
        tolv::TFillParam param = fill32Param(true, true, quality);
        EXPECT_TRUE(image.fillPolygon(fill32Rect(10, 10.5, 20, 20), fill32Blue, 255, param));
        // The expected word comes from blendPixel itself, so the case fixes the opacity of 127 and
        // not the rounding of the blend. Quality 4 must reach the same opacity, as half of row 10
        // is covered either way.
        tolv::CImage32 half = fill32Blank(1, 1);
        half.blendPixel(0, 0, fill32Blue, 127);
        fill32Expect(image, [&](int32_t x, int32_t y) {
            if (x < 10 || x > 19 || y < 10 || y > 19)
                return 0u;
            return y == 10 ? half.getPixelUnchecked(0, 0) : fill32Blue;
        });
    }
}

// The left edge at 10.5 covers half of pixel 10, hence an alpha near 127.5. The right edge falls
// exactly on 20, so pixel 19 is full and pixel 20 gets nothing.
TEST(PolygonFill32, HorizontalAntialiasingWeightsTheEndPixels)
{
    tolv::CImage32 image = fill32Blank(32, 4);
    tolv::TFillParam param = fill32Param(false, true);
    EXPECT_TRUE(image.fillPolygon(fill32Rect(10.5, 1, 20, 2), fill32Blue, 255, param));
    const uint32_t edge = image.getPixelUnchecked(10, 1);
    EXPECT_NEAR(double(edge >> 24), 127.5, 1.0);
    EXPECT_EQ(image.getPixelUnchecked(11, 1), fill32Blue);
    EXPECT_EQ(image.getPixelUnchecked(19, 1), fill32Blue);
    EXPECT_EQ(image.getPixelUnchecked(20, 1), 0u);
    EXPECT_EQ(image.getPixelUnchecked(9, 1), 0u);
}

// A square wound twice: every row crosses each side twice in the same sense. The even-odd pairs
// are empty spans; the winding stays non-zero between the sides, so the non-zero rule fills it.
TEST(PolygonFill32, DoublyWoundSquareByRule)
{
    const tolv::TPointList twice = {{2, 2}, {12, 2}, {12, 8}, {2, 8}, {2, 2}, {12, 2}, {12, 8}, {2, 8}};
    tolv::CImage32 nonZero = fill32Blank(16, 10);
    tolv::TFillParam param = fill32Param(false, false);
    EXPECT_TRUE(nonZero.fillPolygonNonZero(twice, fill32Blue, 255, param));
    fill32Expect(nonZero, [](int32_t x, int32_t y) { return x >= 2 && x <= 11 && y >= 2 && y <= 7 ? fill32Blue : 0u; });
    tolv::CImage32 evenOdd = fill32Blank(16, 10);
    // True does not promise that a pixel changed: the crossings 2, 2, 12, 12 pair into two spans
    // of no length, which draw nothing, unlike the narrow span above.
    EXPECT_TRUE(evenOdd.fillPolygon(twice, fill32Blue, 255, param));
    fill32Expect(evenOdd, [](int32_t, int32_t) { return 0u; });
}

TEST(PolygonFill32, RowsMeetingHundredsOfEdgesFillWhole)
{
    // A comb of 150 teeth, each 1 pixel wide: rows 0..9 meet 300 edges, rows 10..11 the base.
    tolv::TPointList comb = {{0, 12}};
    // Tooth k covers the pixel column 2k and leaves 2k + 1 open down to y = 10, so the even
    // columns are filled in rows 0 to 9.
    for (int32_t k = 0; k < 150; ++k) {
        comb.push_back({2.0 * k, 0});
        comb.push_back({2.0 * k + 1, 0});
        comb.push_back({2.0 * k + 1, 10});
        comb.push_back({2.0 * k + 2, 10});
    }
    comb.push_back({300, 12});
    // All edges lie on whole coordinates, so every sample row of a pixel row agrees and
    // supersampling must change nothing.
    for (const bool vertical : {false, true}) {
        tolv::CImage32 image = fill32Blank(320, 14);
        tolv::TFillParam param = fill32Param(vertical, false);
        EXPECT_TRUE(image.fillPolygon(comb, fill32Blue, 255, param));
        fill32Expect(image, [](int32_t x, int32_t y) {
            // The image is wider and taller than the comb, so a span that runs on past the last
            // edge would show.
            if (y >= 12 || x >= 300)
                return 0u;
            return y >= 10 || x % 2 == 0 ? fill32Blue : 0u;
        });
    }
}

} // namespace
