#include <gtest/gtest.h>

#include <cstdint>

#include "engine/pixel/blend_pixel.h"
#include "engine/vector/manga_vector.h"

namespace {

using tolv::CImage32;
using tolv::CMangaVector;

constexpr uint32_t frameWhite = 0xFFFFFFFFu;
constexpr uint32_t frameBlue = 0xFF0000FFu;
constexpr uint32_t frameRed = 0xFFFF0000u;

CImage32 frameWhiteTarget()
{
    CImage32 target(40, 30);
    target.fill(frameWhite);
    return target;
}

uint32_t frameRedOverWhite(uint8_t opacity)
{
    uint32_t pixel = frameWhite;
    tolv::blendPixelNormalAlpha(reinterpret_cast<uint8_t*>(&pixel), reinterpret_cast<const uint8_t*>(&frameRed),
                                opacity);
    return pixel;
}

bool frameDrawn(CMangaVector& object, CImage32& target, const tolv::TVectorRenderParam& param)
{
    tolv::TVectorRenderCache cache;
    CMangaVector::prepareRender(object, cache, target.width, target.height, param);
    return CMangaVector::render(object, target, param, cache, -1);
}

TEST(VectorFrameRender, FramesFillOnlyTheBandInsideTheirOutline)
{
    // The frame (10, 10, 20, 10) two pixels wide: its inner outline is (12, 12) .. (28, 18). Each
    // row is sampled just below its top, so rows 10, 11, 18 and 19 are whole and rows 12 to 17
    // hold the two-pixel sides only. Frame rectangles keep hard edges whatever the layer says.
    CMangaVector rect;
    rect.setFrameRect(10, 10, 20, 10, 2);
    rect.prop.color = frameBlue;
    CMangaVector polygon;
    polygon.setFramePolygon({{10, 10}, {30, 10}, {30, 20}, {10, 20}}, 2);
    polygon.prop.color = frameBlue;
    for (CMangaVector* object : {&rect, &polygon}) {
        CImage32 target = frameWhiteTarget();
        tolv::TVectorRenderParam param;
        param.aa = 1;
        ASSERT_TRUE(frameDrawn(*object, target, param));
        for (int32_t y = 0; y < 30; ++y)
            for (int32_t x = 0; x < 40; ++x) {
                const bool inFrame = x >= 10 && x <= 29 && y >= 10 && y <= 19;
                const bool inHole = x >= 12 && x <= 27 && y >= 12 && y <= 17;
                EXPECT_EQ(target.getPixel(x, y), inFrame && !inHole ? frameBlue : frameWhite) << x << "," << y;
            }
    }

    // A turned frame polygon follows the layer's anti-aliasing: partly covered edge pixels.
    CMangaVector diamond;
    diamond.setFramePolygon({{20, 2}, {35, 15}, {20, 28}, {5, 15}}, 3);
    diamond.prop.color = frameBlue;
    tolv::TVectorRenderParam param;
    param.aa = 1;
    CImage32 smooth = frameWhiteTarget();
    frameDrawn(diamond, smooth, param);
    param.aa = 2;
    CImage32 hard = frameWhiteTarget();
    frameDrawn(diamond, hard, param);
    int32_t mixed = 0;
    int32_t mixedHard = 0;
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            mixed += smooth.getPixel(x, y) != frameWhite && smooth.getPixel(x, y) != frameBlue ? 1 : 0;
            mixedHard += hard.getPixel(x, y) != frameWhite && hard.getPixel(x, y) != frameBlue ? 1 : 0;
        }
    EXPECT_GT(mixed, 0);
    EXPECT_EQ(mixedHard, 0);
    EXPECT_EQ(smooth.getPixel(20, 15), frameWhite); // the hole
}

TEST(VectorFrameRender, TheSpacingGuideSurroundsTheFrame)
{
    // The frame (10, 10, 20, 10) with spacing 3 and 2: frameRed lines at 128 across the target at
    // x 9, 10, 29, 30 and y 9, 10, 19, 20; frameRed at 48 over (7, 8, 26, 14); the band on top.
    CMangaVector rect;
    rect.setFrameRect(10, 10, 20, 10, 2);
    rect.prop.color = frameBlue;
    tolv::TVectorRenderParam param;
    param.frameGuide = 1;
    param.gapX = 3;
    param.gapY = 2;
    CImage32 target = frameWhiteTarget();
    frameDrawn(rect, target, param);
    EXPECT_EQ(target.getPixel(2, 2), frameWhite);
    EXPECT_EQ(target.getPixel(10, 2), frameRedOverWhite(128));
    EXPECT_EQ(target.getPixel(30, 25), frameRedOverWhite(128));
    EXPECT_EQ(target.getPixel(2, 19), frameRedOverWhite(128));
    EXPECT_EQ(target.getPixel(15, 15), frameRedOverWhite(48));
    EXPECT_EQ(target.getPixel(7, 8), frameRedOverWhite(48));
    EXPECT_EQ(target.getPixel(32, 21), frameRedOverWhite(48));
    EXPECT_EQ(target.getPixel(6, 8), frameWhite);
    EXPECT_EQ(target.getPixel(7, 7), frameWhite);
    EXPECT_EQ(target.getPixel(33, 21), frameWhite);
    EXPECT_EQ(target.getPixel(10, 15), frameBlue);

    // A pentagon: the selected vertex of the inner outline, (12, 12), is crossed; the frame's
    // edges pushed out by the spacing (the left one to x 7) bound the area.
    CMangaVector polygon;
    polygon.setFramePolygon({{10, 10}, {30, 10}, {30, 20}, {20, 26}, {10, 20}}, 2);
    polygon.prop.color = frameBlue;
    param.index = 0;
    CImage32 marked = frameWhiteTarget();
    frameDrawn(polygon, marked, param);
    EXPECT_EQ(marked.getPixel(12, 2), frameRedOverWhite(128));
    EXPECT_EQ(marked.getPixel(13, 2), frameRedOverWhite(128));
    EXPECT_EQ(marked.getPixel(2, 12), frameRedOverWhite(128));
    EXPECT_EQ(marked.getPixel(14, 2), frameWhite);
    EXPECT_EQ(marked.getPixel(20, 15), frameRedOverWhite(48));
    EXPECT_EQ(marked.getPixel(8, 15), frameRedOverWhite(48));
    EXPECT_EQ(marked.getPixel(6, 15), frameWhite);
}

} // namespace
