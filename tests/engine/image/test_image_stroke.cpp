/*
 * Checks a 16-bit single-value pixel buffer and a 64-bit buffer of four 16-bit channels, using
 * tiny images whose results can be worked out by hand. Both types share the bounds, resize, fill
 * and averaging rules, but rectangle and image blends leave the 16-bit buffer unchanged while they
 * mix channels in the 64-bit one. Within a test the order matters, because later expectations read
 * pixels left by earlier calls.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "engine/base/alloc_pixels.h"
#include "engine/image/image16.h"
#include "engine/image/image64.h"

namespace {

TEST(ImageStroke, DefaultBuffersAreOnePixelAndReadZeroOutside)
{
    tolv::CImage16 c;
    tolv::CImage64 p;
    // The stride counts bytes, so a single pixel gives 2 here and 8 for the 64-bit buffer.
    EXPECT_EQ(c.width, 1);
    EXPECT_EQ(c.stride, 2);
    EXPECT_EQ(p.stride, 8);
    p.setPixel(0, 0, 0xffff'1234'5678'9abcull);
    EXPECT_EQ(p.getPixel(0, 0), 0xffff'1234'5678'9abcull);
    EXPECT_EQ(p.getPixel(-1, 0), 0u);
    EXPECT_EQ(p.getPixel(0, 1), 0u);
    EXPECT_EQ(p.pixelPtr(1, 0), nullptr);
    c.setPixel(0, 0, 0xfffe);
    EXPECT_EQ(c.getPixel(0, 0), 0xfffe);
    EXPECT_EQ(c.getPixel(0, -1), 0);
}

TEST(ImageStroke, FailedResizeFallsBackToOneInlinePixel)
{
    // With 1 << 20 the pixel count is 2^40, whose low 32 bits are all 0, so a size computed in 32
    // bits would pass for an empty image.
    for (int32_t w : {INT32_MAX, 1 << 20}) {
        tolv::CImage64 p(4, 4);
        tolv::clearOutOfMemory();
        EXPECT_FALSE(p.resize(w, w));
        EXPECT_EQ(p.width, 1);
        EXPECT_EQ(p.height, 1);
        p.setPixel(0, 0, 0x0123'4567'89ab'cdefull);
        EXPECT_EQ(p.getPixel(0, 0), 0x0123'4567'89ab'cdefull);
        tolv::CImage16 c(4, 4);
        EXPECT_FALSE(c.resize(w, w));
        EXPECT_EQ(c.width, 1);
        c.setPixel(0, 0, 0xffff);
        EXPECT_EQ(c.getPixel(0, 0), 0xffff);
        tolv::clearOutOfMemory();
    }
}

TEST(ImageStroke, CoverageFillStoresButBlendsChangeNothing)
{
    tolv::CImage16 c(4, 3);
    c.fill(0);
    // The 10 x 10 request is clipped to columns 1 to 3 and rows 1 to 2. A rectangle starting at
    // column 4 keeps nothing after clipping and gives false.
    EXPECT_TRUE(c.fillRect(1, 1, 10, 10, 0x8000));
    EXPECT_EQ(c.getPixel(0, 1), 0);
    EXPECT_EQ(c.getPixel(1, 1), 0x8000);
    EXPECT_EQ(c.getPixel(3, 2), 0x8000);
    EXPECT_FALSE(c.fillRect(4, 0, 2, 2, 1));

    tolv::CImage16 before(c);
    // The blended value 0xffff differs from the 0 and 0x8000 held, so any write would show in the
    // comparison. A true result here does not mean that pixels changed.
    EXPECT_TRUE(c.blendRect(0, 0, 4, 3, 0xffff, 255));
    c.blendAll(0xffff, 255);
    tolv::CImage16 other(4, 3);
    other.fill(0xffff);
    c.blendImage(0, 0, other, 255);
    EXPECT_TRUE(c.equals(before));

    EXPECT_TRUE(c.copy(0, 0, other));
    uint16_t v = 0;
    EXPECT_TRUE(c.isUniform(v));
    EXPECT_EQ(v, 0xffff);
    EXPECT_FALSE(c.isUniformValue(0xfffe));
}

TEST(ImageStroke, CoverageBlendPixelAndAverages)
{
    tolv::CImage16 c(3, 2);
    c.fill(1000);
    c.blendPixel(0, 0, 60000, 16384); // (49151 * 1000 + 16384 * 60000) >> 16
    // Opacity 0 and 0xffff must bypass the formula above: 65535 * 1000 >> 16 would give 999 and
    // 65535 * 60000 >> 16 would give 59999, not the exact 1000 and 60000.
    c.blendPixel(1, 0, 60000, 0);
    c.blendPixel(2, 0, 60000, 0xffff);
    c.blendPixel(-1, 0, 60000, 0xffff);
    EXPECT_EQ(c.getPixel(0, 0), 15749);
    EXPECT_EQ(c.getPixel(1, 0), 1000);
    EXPECT_EQ(c.getPixel(2, 0), 60000);

    c.setPixel(0, 1, 3);
    c.setPixel(1, 1, 4);
    c.setPixel(0, 0, 1);
    c.setPixel(1, 0, 5);
    EXPECT_EQ(c.average2x2(0, 0), 3); // 13 >> 2
    EXPECT_EQ(c.average2x2(2, 0), 0); // the block reaches past the right edge
    EXPECT_EQ(c.average2x2(0, 1), 0);
    EXPECT_EQ(c.average2x2(-1, 0), 0);
}

TEST(ImageStroke, ColourBlitsCompositeWithTheRowKernels)
{
    tolv::CImage64 dst(3, 1);
    dst.fill(0xffff'0000'0000'0000ull); // opaque black
    tolv::CImage64 white(2, 1);
    white.fill(0xffff'ffff'ffff'ffffull);

    // The opacity byte lands unscaled in the 16-bit opacity: 255 of 65535 moves each channel
    // to R16(65535 * 255) = 255.
    EXPECT_TRUE(dst.blendImage(1, 0, white, 255));
    EXPECT_EQ(dst.getPixel(0, 0), 0xffff'0000'0000'0000ull);
    EXPECT_EQ(dst.getPixel(1, 0), 0xffff'00ff'00ff'00ffull);
    EXPECT_EQ(dst.getPixel(2, 0), 0xffff'00ff'00ff'00ffull);
    EXPECT_FALSE(dst.blendImage(3, 0, white, 255));

    tolv::TLayerBlend64 over;
    over.op = tolv::PASTE_NORMAL_ALPHA;
    tolv::CImage64 half(1, 1);
    half.fill(0x8000'1234'5678'9abcull);
    tolv::CImage64 clear(1, 1);
    clear.fill(0);
    EXPECT_TRUE(clear.blitAll(over, 0, 0, half));
    EXPECT_EQ(clear.getPixel(0, 0), 0x8000'1234'5678'9abcull); // a transparent pixel takes the source

    // Unlike a blend, the copy replaces alpha too, so the opaque pixel becomes half-covered.
    EXPECT_TRUE(dst.copy(0, 0, half));
    EXPECT_EQ(dst.getPixel(0, 0), 0x8000'1234'5678'9abcull);
    tolv::CImage64 copied(dst);
    EXPECT_TRUE(copied.equals(dst));
}

TEST(ImageStroke, ColourFillsAndPixelBlends)
{
    tolv::CImage64 p(2, 2);
    EXPECT_TRUE(p.fillRect(0, 0, 2, 2, 0xffff'0000'0000'0000ull));
    EXPECT_TRUE(p.blendRect(0, 0, 1, 1, 0xffff'ffff'ffff'ffffull, 255));
    EXPECT_EQ(p.getPixel(0, 0), 0xffff'00ff'00ff'00ffull);
    EXPECT_EQ(p.getPixel(1, 0), 0xffff'0000'0000'0000ull);

    // Keep-alpha form: e = 32768 mixes halfway; full-alpha form onto a half-covered pixel.
    p.setPixel(1, 0, 0x8000'ffff'0000'1000ull);
    // The lowest channel mixes 4096 and 65535: (4096 * 32767 + 65535 * 32768) / 65535 = 34815.97,
    // stored as 0x87ff with the fraction dropped. Alpha stays 0x8000.
    p.blendPixelNormal(1, 0, 0x8000'0000'ffff'ffffull, 0xffff);
    EXPECT_EQ(p.getPixel(1, 0), 0x8000'7fff'8000'87ffull);
    p.setPixel(0, 1, 0x8000'03e8'ffff'0000ull);
    // Alpha grows to 32768 + 32768 - 16384.25 = 49151.75, stored as 0xbfff. The source then weighs
    // 32768 / 49151, about two thirds, so 1000 towards 3000 gives 2333 (0x091d).
    p.blendPixelNormalAlpha(0, 1, 0xffff'0bb8'ffff'ffffull, 32768);
    EXPECT_EQ(p.getPixel(0, 1), 0xbfff'091d'ffff'aaaaull);
    p.blendPixelNormalAlpha(5, 5, 0xffff'ffff'ffff'ffffull, 0xffff); // outside: nothing

    tolv::CImage64 flat(2, 2);
    flat.fill(0xffff'1000'2000'3000ull);
    EXPECT_EQ(flat.average2x2(0, 0), 0xffff'1000'2000'3000ull);
    EXPECT_EQ(flat.average2x2(1, 0), 0u);
    uint64_t v = 0;
    EXPECT_TRUE(flat.isUniform(v));
    EXPECT_EQ(v, 0xffff'1000'2000'3000ull);
}

} // namespace
