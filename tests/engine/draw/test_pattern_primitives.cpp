/*
 * Checks mask blending, painting a colour through coverage, and ring, hexagon and polygon shapes
 * on tiny images whose values can be worked out by hand. Each test fills its images with a known
 * value first, so an untouched pixel is as telling as a painted one. The boolean results are part
 * of the contract: a call that finds nothing to draw answers false. The outline tests check the
 * points themselves, while the polygon test turns an outline into pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/draw/polygon_path_fill.h"
#include "engine/draw/ring_set8.h"
#include "engine/geometry/polygon.h"
#include "engine/image/blend_image8.h"
#include "engine/image/colour_blend_param.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/fill_param.h"

namespace {

using tolv::CImage32;
using tolv::CImage8;

uint8_t patternByte(const CImage8& image, int32_t x, int32_t y)
{
    // A position without a pixel reads as 0, so an expected 0 alone does not prove that the
    // position lies in the image.
    const uint8_t* p = tolv::pixelPtr(image, x, y);
    return p ? *p : 0;
}

TEST(MaskBlend, SubtractAddAndMultiplyClampPerByte)
{
    struct Case {
        tolv::PasteOp op;
        uint8_t dst;
        uint8_t src;
        uint8_t expected;
    };
    // Erase stops at 0 (100 - 200), add stops at 255 (200 + 100), and multiply scales by 255, so
    // 255 leaves the other byte as it is: 255 x 100 / 255 = 100.
    const Case cases[] = {
        {tolv::PASTE_ERASE, 200, 100, 100}, {tolv::PASTE_ERASE, 100, 200, 0}, {tolv::PASTE_ADD, 100, 100, 200},
        {tolv::PASTE_ADD, 200, 100, 255},   {tolv::PASTE_MUL, 255, 100, 100}, {tolv::PASTE_MUL, 100, 255, 100},
        {tolv::PASTE_MUL, 200, 0, 0},
    };
    for (const Case& c : cases) {
        CImage8 dst(1, 1);
        dst.fill(c.dst);
        CImage8 src(1, 1);
        src.fill(c.src);
        tolv::TBlendParam blend;
        blend.op = c.op;
        EXPECT_TRUE(tolv::blendImage8(blend, dst, 0, 0, src));
        EXPECT_EQ(patternByte(dst, 0, 0), c.expected)
            << "op " << int(c.op) << " d " << int(c.dst) << " s " << int(c.src);
    }
}

TEST(MaskBlend, PlacedAndClippedToBothImages)
{
    CImage8 src(2, 2);
    src.fill(0);
    src.setPixel(0, 0, 10);
    src.setPixel(1, 1, 40);
    tolv::TBlendParam blend;
    blend.op = tolv::PASTE_ADD;

    CImage8 dst(3, 3);
    dst.fill(1);
    // At (-1, -1) only source byte (1, 1) falls inside, on (0, 0): 1 + 40 = 41. At (2, 2) only
    // source byte (0, 0) does: 1 + 10 = 11. At x = 3 there is no overlap left.
    EXPECT_TRUE(tolv::blendImage8(blend, dst, -1, -1, src));
    EXPECT_EQ(patternByte(dst, 0, 0), 41);
    EXPECT_EQ(patternByte(dst, 1, 1), 1);

    dst.fill(1);
    EXPECT_TRUE(tolv::blendImage8(blend, dst, 2, 2, src));
    EXPECT_EQ(patternByte(dst, 2, 2), 11);
    EXPECT_FALSE(tolv::blendImage8(blend, dst, 3, 0, src));
    // The sub-rectangle form takes only the lower-right byte.
    dst.fill(1);
    EXPECT_TRUE(tolv::blendImage8(blend, dst, 0, 0, src, 1, 1, 1, 1));
    EXPECT_EQ(patternByte(dst, 0, 0), 41);
}

TEST(CoveragePaint, NormalBlendingWithAlphaThroughTheMask)
{
    CImage8 cover(3, 1);
    cover.setPixel(0, 0, 0);
    cover.setPixel(1, 0, 255);
    cover.setPixel(2, 0, 128);
    tolv::TColorBlendParam paint;
    paint.color = 0xff204080u;

    CImage32 transparent(3, 1);
    transparent.fill(0);
    EXPECT_TRUE(paint.paintCoverage(transparent, 0, 0, cover));
    EXPECT_EQ(transparent.getPixel(0, 0), 0u);
    EXPECT_EQ(transparent.getPixel(1, 0), 0xff204080u);
    // Half coverage over nothing: the colour itself at about half alpha.
    EXPECT_EQ(transparent.getPixel(2, 0) & 0xffffffu, 0x204080u);
    EXPECT_NEAR(int(transparent.getPixel(2, 0) >> 24), 128, 1);

    CImage32 white(3, 1);
    white.fill(0xffffffffu);
    // The clip admits column 1 alone, so column 2 stays white although its coverage is 128.
    paint.clip = tolv::TRect(1, 0, 1, 1);
    EXPECT_TRUE(paint.paintCoverage(white, 0, 0, cover));
    EXPECT_EQ(white.getPixel(1, 0), 0xff204080u);
    EXPECT_EQ(white.getPixel(2, 0), 0xffffffffu);
    // The mask now reaches columns -2 to 0. Column 0 is in the image but outside the clip, which
    // is enough for false.
    EXPECT_FALSE(paint.paintCoverage(white, -2, 0, cover));
    paint.clip = tolv::TRect();
    // Shifted left by one: the full byte lands on column 0.
    white.fill(0xffffffffu);
    EXPECT_TRUE(paint.paintCoverage(white, -1, 0, cover));
    EXPECT_EQ(white.getPixel(0, 0), 0xff204080u);
    EXPECT_EQ(white.getPixel(2, 0), 0xffffffffu);
    EXPECT_FALSE(paint.paintCoverage(white, 3, 0, cover));
}

TEST(RingSet, ThreeRingsWithClearBandsBetween)
{
    // Rings of radius 60 about the corner: 255 on [50, 60], [30, 40] and [10, 20], clear
    // elsewhere. Row 0 pixels are judged where they lie wholly inside one band.
    CImage8 mask(64, 4);
    mask.fill(0);
    EXPECT_TRUE(tolv::drawRingSet(mask, 0, 0, 60));
    const struct {
        int32_t x;
        uint8_t expected;
    } cases[] = {{5, 0}, {15, 255}, {25, 0}, {35, 255}, {45, 0}, {55, 255}, {62, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(patternByte(mask, c.x, 0), c.expected) << "x " << c.x;
    // The centre is much further than 60 from the nearest mask pixel, so no ring touches the mask.
    EXPECT_FALSE(tolv::drawRingSet(mask, 500, 500, 60));
}

TEST(HexagonOutline, BandCentredOnTheSixVertices)
{
    tolv::TPolygon outline;
    outline.setHexagonOutline(100, 50, 20, 10, 4);
    const double vertices[7][2] = {{80, 40}, {100, 30}, {120, 40}, {120, 60}, {100, 70}, {80, 60}, {80, 40}};
    ASSERT_EQ(outline.points.size(), 14u);
    // Seven points run along one side of the band and seven come back along the other, so point j
    // faces point 13 - j. The first vertex is repeated to close the hexagon.
    for (size_t j = 0; j < 7; ++j) {
        const tolv::TPoint2& outer = outline.points[j];
        const tolv::TPoint2& inner = outline.points[13 - j];
        EXPECT_NEAR((outer.x + inner.x) / 2, vertices[j][0], 1e-9) << j;
        EXPECT_NEAR((outer.y + inner.y) / 2, vertices[j][1], 1e-9) << j;
    }
    // The right edge is vertical, so its band is exactly 4 wide about x = 120.
    EXPECT_NEAR(std::max(outline.points[3].x, outline.points[10].x), 122, 1e-9);
    // Points 3 and 10 are the pair at vertex (120, 60). Taking the larger and the smaller keeps
    // the check independent of which side is listed first.
    EXPECT_NEAR(std::min(outline.points[3].x, outline.points[10].x), 118, 1e-9);
}

TEST(PolygonPathFill, InnerContourStaysUnfilled)
{
    tolv::TPolygon band;
    // Width 4 about a square from 2 to 18 covers 0 to 4 and 16 to 20 on both axes. Pixel (5, 5) is
    // therefore just inside the hole, and (10, 3) is in the top band.
    band.setThickOutline({{2, 2}, {18, 2}, {18, 18}, {2, 18}, {2, 2}}, 4);
    CImage32 image(20, 20);
    image.fill(0);
    tolv::TFillParam param;
    EXPECT_TRUE(tolv::fillPolygonPath(image, band.points, 0xff0000ffu, 255, param));
    EXPECT_EQ(image.getPixel(1, 10), 0xff0000ffu);
    EXPECT_EQ(image.getPixel(18, 10), 0xff0000ffu);
    EXPECT_EQ(image.getPixel(10, 3), 0xff0000ffu);
    EXPECT_EQ(image.getPixel(10, 10), 0u);
    EXPECT_EQ(image.getPixel(5, 5), 0u);
    // Two points enclose no area, so there is nothing to fill.
    EXPECT_FALSE(tolv::fillPolygonPath(image, {{0, 0}, {5, 5}}, 0xff0000ffu, 255, param));
}

} // namespace
