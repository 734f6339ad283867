/*
 * Exercises tolv::CImage32, whose pixels are 32-bit values with the alpha in the top byte. Most
 * tests build a tiny image, either filled with one value or made from literal rows by image32From,
 * run an operation and compare single pixels or the whole result through image32Rows. Expected
 * values are exact, so they also fix the rounding of blends, gradients and alpha conversions. The
 * boolean results matter as much as the pixels: the copy, stretch, rectangle and ring calls return
 * false when nothing of them falls inside the target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/image/image32.h"
#include "tests/engine/image/image32_test_support.h"

namespace {

TEST(Image32, DefaultImageIsOneInlinePixel)
{
    tolv::CImage32 image;
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.height, 1);
    image.setPixel(0, 0, 0xff00ff00);
    EXPECT_EQ(image.getPixel(0, 0), 0xff00ff00u);
    EXPECT_EQ(image.getPixel(-1, 0), 0u);
}

TEST(Image32, OutsideAccessReadsZeroAndWritesNothing)
{
    tolv::CImage32 image(3, 2);
    image.fill(0);
    const struct {
        int32_t x, y;
    } outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT32_MIN, 0}};
    // The writers use white at full opacity on a zero image, so a stray write that lands in the
    // image would break the uniform test after the loop.
    for (const auto& p : outside) {
        image.setPixel(p.x, p.y, 0xffffffff);
        image.blendPixel(p.x, p.y, 0xffffffff, 255);
        image.blendPixelNormal(p.x, p.y, 0xffffffff, 255);
        image.addPixel(p.x, p.y, 0xffffffff, 255);
        EXPECT_EQ(image.getPixel(p.x, p.y), 0u);
        EXPECT_EQ(image.pixelPtr(p.x, p.y), nullptr);
        EXPECT_EQ(image.luminanceAt(p.x, p.y), 0);
    }
    EXPECT_TRUE(image.isUniformValue(0));
}

TEST(Image32, BlitClipsAndLeftOfTargetChangesNothing)
{
    const tolv::CImage32 source = image32From({{1, 2}, {3, 4}});
    tolv::CImage32 target(3, 3);
    target.fill(0);
    // The source is 2 wide, so at x = -2 it ends exactly at the left edge and no column is left to
    // copy.
    EXPECT_FALSE(target.copy(-2, 0, source));
    EXPECT_TRUE(target.isUniformValue(0));
    // Only source column 1 of row 0, value 2, falls inside, at (0, 2). The next call takes source
    // row 1, and of its two pixels only the 3 fits at x = 2.
    EXPECT_TRUE(target.copy(-1, 2, source));
    EXPECT_TRUE(target.copyRect(2, 0, source, 0, 1, 2, 1));
    EXPECT_EQ(image32Rows(target), (Rows32{{0, 0, 3}, {0, 0, 0}, {2, 0, 0}}));
}

TEST(Image32, StretchIsNearestNeighbour)
{
    const uint32_t a = 0xff0000ff, b = 0xffff0000;
    const tolv::CImage32 source = image32From({{a, b}});
    tolv::CImage32 wide(4, 1);
    EXPECT_TRUE(wide.stretchAll(source));
    EXPECT_EQ(image32Rows(wide), (Rows32{{a, a, b, b}}));

    tolv::CImage32 shifted(4, 1);
    shifted.fill(0);
    // Target columns 0 and 1 are columns 2 and 3 of the stretched picture, so both show b.
    // Clipping must move the sampling start along; starting again at the source's left edge would
    // give a.
    EXPECT_TRUE(shifted.stretch(-2, 0, 4, 1, source)); // the left half is clipped away
    EXPECT_EQ(image32Rows(shifted), (Rows32{{b, b, 0, 0}}));
    EXPECT_FALSE(shifted.stretch(4, 0, 4, 1, source));
    EXPECT_FALSE(shifted.stretch(0, 0, 0, 1, source));
}

TEST(Image32, StretchRefusesSourcesBeyondFixedPoint)
{
    // A signed 16.16 number holds whole parts only up to 32767, so a width of 40000 cannot be
    // stepped through in that format. The refusal must come before the target is written.
    tolv::CImage32 source(40000, 1);
    source.fill(0xff123456);
    tolv::CImage32 target(2, 1);
    target.fill(0);
    EXPECT_FALSE(target.stretchAll(source));
    EXPECT_TRUE(target.isUniformValue(0));
}

TEST(Image32, BlendPixelHandlesAlpha)
{
    struct {
        uint32_t before, colour;
        uint8_t opacity;
        uint32_t after;
    } cases[] = {
        {0x00000000, 0xff336699, 128, 0x80336699}, // alpha (129 x 255) >> 8 = 128
        {0x00abcdef, 0x80336699, 255, 0x80336699}, // a transparent pixel takes the colour whole
        {0xff000000, 0xffffffff, 255, 0xffffffff},
        {0xff000000, 0xffffffff, 128, 0xff808080}, // e = 128, R(255 x 128) = 128
    };
    for (const auto& c : cases) {
        tolv::CImage32 image(1, 1);
        image.setPixel(0, 0, c.before);
        image.blendPixel(0, 0, c.colour, c.opacity);
        EXPECT_EQ(image.getPixel(0, 0), c.after) << std::hex << c.before << " " << c.colour;
    }
    tolv::CImage32 image(2, 1);
    image.setPixel(0, 0, 0x00000000);
    image.setPixel(1, 0, 0x40000000);
    // Alpha 0 counts as unpainted and the pixel is skipped. The second pixel has alpha 0x40, so
    // its colour turns white at full opacity.
    image.blendPixelOnPainted(0, 0, 0xffffffff, 255);
    image.blendPixelOnPainted(1, 0, 0xffffffff, 255);
    EXPECT_EQ(image.getPixel(0, 0), 0u);
    EXPECT_EQ(image.getPixel(1, 0), 0x40ffffffu); // the alpha is kept
}

TEST(Image32, CheckerboardCells)
{
    const uint32_t c1 = 0xffffffff, c2 = 0xff000000;
    tolv::CImage32 image(8, 8);
    // The size 8 is the full period of the pattern, so a cell is 4 pixels wide: x = 4 is already
    // in the second colour, and (4, 4) is back to the first.
    EXPECT_TRUE(image.fillChecker(c1, c2, 8));
    EXPECT_EQ(image.getPixel(0, 0), c1);
    EXPECT_EQ(image.getPixel(4, 4), c1);
    EXPECT_EQ(image.getPixel(4, 0), c2);
    EXPECT_EQ(image.getPixel(0, 4), c2);
    // Pixel 0 now lies at -2 in the pattern, which wraps to 6 and so falls in the second cell. An
    // offset of -6 gives the same picture because -6 + 8 = 2.
    EXPECT_TRUE(image.fillChecker(c1, c2, 8, 2, 0)); // the column pattern starts at x = 2
    EXPECT_EQ(image.getPixel(0, 0), c2);
    EXPECT_EQ(image.getPixel(2, 0), c1);
    EXPECT_TRUE(image.fillChecker(c1, c2, 8, -6, 0)); // the same phase from a negative offset
    EXPECT_EQ(image.getPixel(0, 0), c2);
    EXPECT_EQ(image.getPixel(2, 0), c1);
    EXPECT_FALSE(image.fillChecker(c1, c2, 0));
}

TEST(Image32, BitOpsByKind)
{
    // Kinds 0 to 3 are AND, OR, XOR and inversion, alpha included. Kind 4 puts the pixel over the
    // value, kind 5 turns darkness into the alpha of the value's colour, and kind 6 makes a grey
    // and keeps the alpha. Kind 9 leaves the pixel as it is but still returns true.
    struct {
        int32_t kind;
        uint32_t pixel, value, expected;
    } cases[] = {
        {0, 0x12345678, 0xff00ff00, 0x12005600}, {1, 0x00345678, 0xff000000, 0xff345678}, // opaque, colour untouched
        {2, 0x12345678, 0xffffffff, 0xedcba987}, {3, 0x12345678, 0, 0xedcba987},
        {4, 0x80ff0000, 0xff0000ff, 0xff80007f},                                 // half red over blue
        {5, 0xffffffff, 0x00123456, 0x00123456},                                 // white holds no ink
        {5, 0xff000000, 0x00123456, 0xff123456}, {6, 0x800000ff, 0, 0x801d1d1d}, // 255 x 7471 / 65535 = 29
        {9, 0x12345678, 0, 0x12345678},
    };
    for (const auto& c : cases) {
        tolv::CImage32 image(2, 1);
        image.fill(c.pixel);
        // The 3 x 3 rectangle is clipped to the single pixel (1, 0); pixel (0, 0) shows that
        // nothing to its left is touched.
        EXPECT_TRUE(image.bitOpRect(1, 0, 3, 3, c.kind, c.value)) << c.kind;
        EXPECT_EQ(image.getPixel(1, 0), c.expected) << c.kind << " " << std::hex << c.pixel;
        EXPECT_EQ(image.getPixel(0, 0), c.pixel) << c.kind;
    }
    tolv::CImage32 image(2, 1);
    EXPECT_FALSE(image.bitOpRect(2, 0, 1, 1, 9, 0));
}

TEST(Image32, FlattenMakesEveryPixelOpaque)
{
    tolv::CImage32 image = image32From({{0x00000000, 0xff102030, 0x80000000}});
    EXPECT_TRUE(image.flattenOnColour(0xffffffff));
    // t = 255 x 127 + 1 = 32386, (32386 + 126) >> 8 = 127
    EXPECT_EQ(image32Rows(image), (Rows32{{0xffffffff, 0xff102030, 0xff7f7f7f}}));

    // Fully transparent pixels show the bare pattern. A period of 2 gives cells of one pixel, so
    // the colours alternate.
    tolv::CImage32 checker = image32From({{0, 0, 0, 0}});
    EXPECT_TRUE(checker.flattenOnChecker(0xffffffff, 0xffcccccc, 2));
    EXPECT_EQ(image32Rows(checker), (Rows32{{0xffffffff, 0xffcccccc, 0xffffffff, 0xffcccccc}}));
}

TEST(Image32, VerticalGradientKeepsTheTopAlpha)
{
    // The opacity is 255 x y / 4, cut to a whole number. The divisor is the height, so the last
    // row stops at 191 and does not reach the bottom colour.
    tolv::CImage32 image(1, 4);
    image.fillVerticalGradient(0x80000000, 0xffffffff);
    // Opacities 0, 63, 127, 191; R(255 x o) = o for each.
    EXPECT_EQ(image32Rows(image), (Rows32{{0x80000000}, {0x803f3f3f}, {0x807f7f7f}, {0x80bfbfbf}}));
}

TEST(Image32, PremultiplyAndBack)
{
    // At alpha 0x80 the channels 0xff, 0x80 and 0x40 are halved. Opaque pixels stay as they are,
    // and so does a pixel with alpha 0, whose colour bits are not cleared.
    tolv::CImage32 image = image32From({{0x80ff8040, 0xff123456, 0x00123456}});
    image.premultiply();
    EXPECT_EQ(image32Rows(image), (Rows32{{0x80804020, 0xff123456, 0x00123456}}));
    // The way back truncates: 0x40 x 255 / 128 = 127.5 becomes 0x7f. At alpha 1 the division would
    // give far more than 255, so the channels have to be held at 0xff.
    tolv::CImage32 back = image32From({{0x80402010, 0x01ffffff}});
    back.unpremultiply();
    EXPECT_EQ(image32Rows(back), (Rows32{{0x807f3f1f, 0x01ffffff}}));
}

TEST(Image32, WholeImageTests)
{
    tolv::CImage32 image(3, 3);
    // The colour bits are set but the alpha is 0: isTransparent goes by the alpha alone, and
    // hasTranslucentPixel counts alpha 0 as well.
    image.fill(0x00ffffff);
    EXPECT_TRUE(image.isTransparent());
    EXPECT_TRUE(image.hasTranslucentPixel());
    uint32_t first = 0;
    EXPECT_TRUE(image.isUniform(first));
    EXPECT_EQ(first, 0x00ffffffu);
    image.fill(0xff000000);
    EXPECT_FALSE(image.hasTranslucentPixel());
    // Alpha 1 in the last pixel is enough to change all three answers, so the scans must reach the
    // end of the image.
    image.setPixel(2, 2, 0x01000000);
    EXPECT_TRUE(image.hasTranslucentPixel());
    EXPECT_FALSE(image.isTransparent());
    EXPECT_FALSE(image.isUniform(first));
}

TEST(Image32, BlockReads)
{
    const tolv::CImage32 image = image32From({{0xff0000ff, 0x00000000}, {0x00000000, 0x00000000}});
    // The outputs start at 1 so that a 0 afterwards proves they were written, also for positions
    // outside the image.
    uint32_t p00 = 1, p10 = 1, p01 = 1, p11 = 1;
    EXPECT_TRUE(image.get2x2(-1, -1, p00, p10, p01, p11));
    EXPECT_EQ(p00, 0u);
    EXPECT_EQ(p10, 0u);
    EXPECT_EQ(p01, 0u);
    EXPECT_EQ(p11, 0xff0000ffu);
    EXPECT_TRUE(image.get2x2(1, 1, p00, p10, p01, p11));
    // One pixel inside is enough for success, but at x = -2 the block covers columns -2 and -1 and
    // misses the image.
    EXPECT_FALSE(image.get2x2(-2, 0, p00, p10, p01, p11));
    EXPECT_FALSE(image.get2x2(0, 2, p00, p10, p01, p11));
    // One opaque pixel and three transparent ones: its colour at alpha 255 >> 2.
    EXPECT_EQ(image.average2x2(0, 0), 0x3f0000ffu);
    EXPECT_EQ(image.average2x2Unchecked(0, 0), 0x3f0000ffu);
    EXPECT_EQ(image.average2x2(1, 0), 0u);
    EXPECT_EQ(image.getPixelTransparentAsZero(0, 0), 0xff0000ffu);
    tolv::CImage32 clear = image32From({{0x00123456}});
    EXPECT_EQ(clear.getPixelTransparentAsZero(0, 0), 0u);
    EXPECT_EQ(clear.getPixelWrapped(-3, 7), 0x00123456u);
}

TEST(Image32, SplatSpreadsOverFourPixels)
{
    tolv::CImage32 image(4, 3);
    image.fill(0xff000000);
    // The position is in 16.16 fixed point, here x = 1.5 and y = 1. The weight is split between
    // pixels 1 and 2, and with fy = 0 the row below gets nothing. The results 0x7f and 0x80 add up
    // to 255.
    image.splatBilinear((1 << 16) + 0x8000, 1 << 16, 0xffffffff); // fx = 128, fy = 0
    EXPECT_EQ(image32Rows(image),
              (Rows32{{0xff000000, 0xff000000, 0xff000000, 0xff000000},
                      {0xff000000, 0xff7f7f7f, 0xff808080, 0xff000000},
                      {0xff000000, 0xff000000, 0xff000000, 0xff000000}}));
}

TEST(Image32, RectangleFillsClip)
{
    tolv::CImage32 image(3, 2);
    image.fill(0);
    EXPECT_TRUE(image.fillRect(-1, -1, 2, 2, 0xff112233));
    EXPECT_TRUE(image.fillRect(2, 1, 5, 5, 0xff445566));
    EXPECT_FALSE(image.fillRect(3, 0, 1, 1, 0xffffffff));
    EXPECT_EQ(image32Rows(image), (Rows32{{0xff112233, 0, 0}, {0, 0, 0xff445566}}));
}

TEST(Image32, RowsElsewhereAreReachedThroughPixelPtr)
{
    Image32Elsewhere image(3, 2);
    image.fill(0xff000000);
    EXPECT_TRUE(image.fillRect(1, 1, 1, 1, 0xff0000ff));
    const tolv::CImage32 source = image32From({{0xffff0000}});
    EXPECT_TRUE(image.copy(2, 0, source));
    EXPECT_EQ(image32Rows(image), (Rows32{{0xff000000, 0xff000000, 0xffff0000}, {0xff000000, 0xff0000ff, 0xff000000}}));
    // The target starts as a one-pixel image, so copyFrom has to take over the size of the source
    // as well as its pixels.
    tolv::CImage32 copy;
    EXPECT_TRUE(copy.copyFrom(image));
    EXPECT_EQ(image32Rows(copy), image32Rows(image));
}

TEST(Image32, CopyConstructionAndAssignment)
{
    const tolv::CImage32 a = image32From({{1, 2}, {3, 4}});
    tolv::CImage32 b(a);
    EXPECT_TRUE(b.equals(a));
    tolv::CImage32 c(5, 5);
    c = a;
    EXPECT_TRUE(c.equals(a));
    c.setPixel(1, 1, 9);
    EXPECT_FALSE(c.equals(a));
}

TEST(Image32, RingIsDrawnBetweenItsRadii)
{
    tolv::TDiscParam param;
    param.color = 0xff112233;
    tolv::CImage32 image(21, 21);
    image.fill(0);
    EXPECT_TRUE(image.drawRingAA(10, 10, 5, 2, param));
    EXPECT_EQ(image.getPixel(13, 10), 0xff112233u); // corners at distances 3 to 4.1: wholly in the ring
    EXPECT_EQ(image.getPixel(10, 10), 0u);          // in the hole
    EXPECT_EQ(image.getPixel(0, 0), 0u);            // outside
    // The nearest corner is at distance 4.24 and the next two are at exactly 5, so coverage is
    // partial. It goes into the alpha, while the colour is taken whole because the pixel was
    // transparent before.
    const uint32_t edge = image.getPixel(13, 13);   // one corner inside the outer radius
    EXPECT_EQ(edge & 0x00ffffff, 0x112233u);
    EXPECT_GT(edge >> 24, 0u);
    EXPECT_LT(edge >> 24, 255u);

    param.antialias = 0;
    tolv::CImage32 hard(21, 21);
    hard.fill(0);
    EXPECT_TRUE(hard.drawRingAA(10, 10, 5, 2, param));
    for (int32_t y = 0; y < 21; ++y)
        for (int32_t x = 0; x < 21; ++x) {
            const uint32_t a = hard.getPixel(x, y) >> 24;
            EXPECT_TRUE(a == 0 || a == 255) << x << "," << y;
        }

    // param is reused, so antialias is still 0 here. All pixels start with alpha 0, and the ring
    // changes nothing although the call returns true.
    param.blend = 0; // only painted pixels change
    tolv::CImage32 onPainted(21, 21);
    onPainted.fill(0);
    EXPECT_TRUE(onPainted.drawRingAA(10, 10, 5, 2, param));
    EXPECT_TRUE(onPainted.isUniformValue(0));
}

TEST(Image32, RingRefusesBadRadiiAndMisses)
{
    tolv::TDiscParam param;
    tolv::CImage32 image(8, 8);
    image.fill(0);
    EXPECT_FALSE(image.drawRingAA(4, 4, 0, 1, param));
    EXPECT_FALSE(image.drawRingAA(4, 4, 1000.5, 1, param));
    EXPECT_FALSE(image.drawRingAA(-20, 4, 5, 1, param));
    // Neither 1e300 nor NaN can be converted to int32_t, so such centres must be refused before
    // pixel bounds are worked out.
    EXPECT_FALSE(image.drawRingAA(1e300, 4, 5, 1, param));
    EXPECT_FALSE(image.drawRingAA(4, std::nan(""), 5, 1, param));
    EXPECT_TRUE(image.isUniformValue(0));
    // The radius limit is inclusive: 1000 is accepted, 1000.5 above is not.
    EXPECT_TRUE(image.drawRingAA(4, 4, 1000, 1, param));
}

} // namespace
