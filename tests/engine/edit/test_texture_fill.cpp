/*
 * Fills target images with a texture and compares pixels with texels computed by hand. The
 * parameters become a start position and steps per target pixel in 16.16 fixed point, from which
 * the texel of each target pixel follows; wrapping, mask and hue shift act on top of that. The
 * fill functions take 32-bit, 8-bit and 1-bit targets in that order, and each test call passes one
 * and leaves the others null. The last test changes global thread settings and puts them back.
 */
#include <gtest/gtest.h>

#include <QThreadPool>

#include <cmath>
#include <cstdint>

#include "engine/base/thread_count.h"
#include "engine/edit/texture_fill.h"

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::TDither;
using tolv::TRect;
using tolv::TTextureFillParam;

// Texel (tx, ty) of a W-wide 8-bit texture holds 10 ty + tx + 1, so every texel is told apart.
void numberTexture(CImageTile<CImage8>& texture, int32_t w, int32_t h)
{
    // A failed assertion leaves only this helper, not the calling test. Values start at 1 so that
    // 0 means untouched, and they stay distinct only for widths up to 10 and values up to 255; 10
    // x 6 ends at 60.
    ASSERT_TRUE(texture.resize(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            texture.setPixel(x, y, uint8_t(10 * y + x + 1));
}

TEST(TextureFill, IdentityMappingPutsTheTextureCentreOnTheOrigin)
{
    TTextureFillParam param;
    int32_t u = 0, v = 0, duDx = 0, dvDx = 0, duDy = 0, dvDy = 0, ox = 0, oy = 0;
    // Half the texture size is the start, 5 and 3 texels, and one target pixel moves one texel.
    // Without rotation the cross steps duDy and dvDx are 0.
    param.computeMapping(10, 6, u, v, duDx, dvDx, duDy, dvDy, ox, oy);
    EXPECT_EQ(u, 5 * 65536);
    EXPECT_EQ(v, 3 * 65536);
    EXPECT_EQ(duDx, 65536);
    EXPECT_EQ(dvDx, 0);
    EXPECT_EQ(duDy, 0);
    EXPECT_EQ(dvDy, 65536);
    EXPECT_EQ(ox, 0);
    EXPECT_EQ(oy, 0);

    // Once, unscaled: target (x, y) shows texel (x + 5, y + 3); past the texture nothing changes.
    CImageTile<CImage8> texture;
    numberTexture(texture, 10, 6);
    CImageTile<CImage8> target;
    ASSERT_TRUE(target.resize(256, 256));
    target.setPixel(5, 0, 7);
    tolv::fillWithTexture8(nullptr, &target, nullptr, TRect(0, 0, 256, 256), nullptr, texture, param, TDither());
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 6; ++x) {
            // Target (0, 0) shows texel (5, 3) = 36 and (4, 2) the last texel (9, 5) = 60. Column
            // 5 and row 3 are past the texture, so the 7 written before the fill survives.
            const int32_t expected = x < 5 && y < 3 ? 10 * (y + 3) + (x + 5) + 1 : x == 5 && y == 0 ? 7 : 0;
            EXPECT_EQ(target.getPixel8(x, y), expected) << x << "," << y;
        }
}

TEST(TextureFill, WrapTakesPositionsModuloTheSize)
{
    CImageTile<CImage8> texture;
    numberTexture(texture, 10, 6);
    TTextureFillParam param;
    param.wrap = true;
    // Offset -6 texels: target x 0 reads texel -1, which is texel 9.
    param.offsetX = -6;
    CImageTile<CImage8> target;
    ASSERT_TRUE(target.resize(128, 128));
    tolv::fillWithTexture8(nullptr, &target, nullptr, TRect(0, 0, 128, 128), nullptr, texture, param, TDither());
    // Column 5 - 6 = -1 wraps to 9, and row 0 starts at texel row 3, giving 40. Three rows down,
    // row 6 wraps to 0, giving 10.
    EXPECT_EQ(target.getPixel8(0, 0), 10 * 3 + 9 + 1);
    EXPECT_EQ(target.getPixel8(1, 0), 10 * 3 + 0 + 1);
    EXPECT_EQ(target.getPixel8(0, 3), 10 * 0 + 9 + 1);
}

TEST(TextureFill, PositionsFarAlongStayExactIn64Bits)
{
    // Zoomed out 16 times: target x reads texel 1 + 16 x (from the centre 1.5), modulo 3. At
    // x = 5000 the 16.16 position is past 2^32.
    CImageTile<CImage8> texture;
    ASSERT_TRUE(texture.resize(3, 1));
    texture.setPixel(0, 0, 10);
    texture.setPixel(1, 0, 20);
    texture.setPixel(2, 0, 30);
    TTextureFillParam param;
    param.wrap = true;
    param.zoom = 1.0 / 16.0;
    CImageTile<CImage8> target;
    ASSERT_TRUE(target.resize(5120, 1));
    tolv::fillWithTexture8(nullptr, &target, nullptr, TRect(0, 0, 5120, 1), nullptr, texture, param, TDither());
    // One pixel moves 16 x 65536 = 2^20, so 4095 is the last x below 2^32 and 4096 adds exactly
    // 2^32. There the exact texel is 65537 mod 3 = 2, value 30; a position cut to 32 bits would
    // fall back to texel 1, value 20.
    for (const int32_t x : {0, 1, 2, 4095, 4096, 5000, 5119})
        EXPECT_EQ(target.getPixel8(x, 0), 10 * ((1 + 16 * int64_t(x)) % 3 + 1)) << x;
}

TEST(TextureFill, MaskLimitsAndSkips)
{
    CImageTile<CImage8> texture;
    numberTexture(texture, 10, 6);
    TTextureFillParam param;
    param.wrap = true;
    // The layer offset moves only the mask lookup. The texture is still placed by target position,
    // which is why x = 130 reads texel column 135 mod 10.
    param.layerOffsetX = -128;
    CImageTile<CImage8> mask;
    ASSERT_TRUE(mask.resize(256, 256));
    // Target x maps to mask x - 128: only target (130, 0) is selected, at half.
    mask.setPixel(2, 0, 128);
    CImageTile<CImage8> target;
    ASSERT_TRUE(target.resize(256, 256));
    tolv::fillWithTexture8(nullptr, &target, nullptr, TRect(0, 0, 256, 256), &mask, texture, param, TDither());
    // Texel (135 mod 10, 3) = 36 at coverage m(36, 128) = 18: (255 x 18) / 255.
    EXPECT_EQ(target.getPixel8(130, 0), 18);
    EXPECT_EQ(target.getPixel8(131, 0), 0);
    // This pixel would be painted if the mask were read without the offset.
    EXPECT_EQ(target.getPixel8(2, 0), 0);
}

TEST(TextureFill, OneBitTargetsTakeTheDitherAndOnlyColourClears)
{
    CImageTile<CImage32> white;
    CImageTile<CImage32> black;
    ASSERT_TRUE(white.resize(4, 4));
    ASSERT_TRUE(black.resize(4, 4));
    white.fillAllTiles(0xffffffffu);
    black.fillAllTiles(0xff000000u);
    CImageTile<CImage8> light;
    ASSERT_TRUE(light.resize(4, 4));
    light.fillAllTiles(1);
    TTextureFillParam param;
    // Wrapping spreads the 4 x 4 textures over the whole target. Without it the white fill would
    // clear only a few pixels near the origin and the content bounds would not be null.
    param.wrap = true;
    CImageTile<CImage1> target;
    ASSERT_TRUE(target.resize(128, 128));
    target.fillAllTiles(1);
    tolv::fillWithTexture(nullptr, nullptr, &target, TRect(0, 0, 128, 128), nullptr, white, param, TDither());
    EXPECT_TRUE(target.getContentBounds().isNull());
    tolv::fillWithTexture(nullptr, nullptr, &target, TRect(0, 0, 128, 128), nullptr, black, param, TDither());
    EXPECT_EQ(target.getPixel1(17, 93), 1);
    // An 8-bit texture of ink 1 sets almost nothing and clears nothing.
    tolv::fillWithTexture8(nullptr, nullptr, &target, TRect(0, 0, 128, 128), nullptr, light, param, TDither());
    EXPECT_EQ(target.getPixel1(17, 93), 1);
    EXPECT_EQ(target.getPixel1(100, 5), 1);
}

TEST(TextureFill, HueShiftCopiesSmallTexturesAndShiftsLargeOnesPerTexel)
{
    TTextureFillParam param;
    param.wrap = true;
    param.hueShift = 120.0;
    // The two sides lie just below and at the limit. For a shift other than 0 exactly one of the
    // two functions answers true, and the fill, given the unshifted texture both times, must show
    // the same colour either way.
    for (const int32_t side : {255, 256}) {
        SCOPED_TRACE(side);
        CImageTile<CImage32> texture;
        ASSERT_TRUE(texture.resize(side, 256));
        texture.fillAllTiles(0xffff0000u);
        EXPECT_EQ(tolv::needsPerPixelHueShift(texture, param), side == 256);
        CImageTile<CImage32> copy;
        EXPECT_EQ(tolv::makeHueShifted(copy, texture, param), side == 255);
        CImageTile<CImage32> target;
        ASSERT_TRUE(target.resize(128, 128));
        tolv::fillWithTexture(&target, nullptr, nullptr, TRect(0, 0, 128, 128), nullptr, texture, param, TDither());
        // Red turned 120 degrees is green.
        EXPECT_EQ(target.getPixel32(3, 4), 0xff00ff00u);
    }
    // Without a shift neither a copy nor a shift per texel is wanted, so both answers are false.
    param.hueShift = 0.0;
    CImageTile<CImage32> small;
    ASSERT_TRUE(small.resize(2, 2));
    CImageTile<CImage32> copy;
    EXPECT_FALSE(tolv::makeHueShifted(copy, small, param));
    EXPECT_FALSE(tolv::needsPerPixelHueShift(small, param));
}

uint64_t textureDigest(const CImageTile<CImage32>& image)
{
    // Pixels are mixed in row by row, so their order counts. Unsigned overflow wraps, and since
    // the multiplier is odd, no step loses information: two images that differ in a single pixel
    // have different digests.
    uint64_t h = 1469598103934665603ull;
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x) {
            h ^= image.getPixel32(x, y);
            h *= 1099511628211ull;
        }
    return h;
}

TEST(TextureFill, SameBytesSerialAndParallel)
{
    CImageTile<CImage32> texture;
    ASSERT_TRUE(texture.resize(37, 23));
    // The largest values, 36 x 6 = 216 and 22 x 11 = 242, fit their bytes, so no channel spills
    // into the next.
    for (int32_t y = 0; y < 23; ++y)
        for (int32_t x = 0; x < 37; ++x)
            texture.setPixel(x, y, 0x80000000u | uint32_t(x * 6) << 16 | uint32_t(y * 11) << 8 | uint32_t(x ^ y));
    TTextureFillParam param;
    param.wrap = true;
    param.smooth = true;
    param.angle = 0.4;
    param.zoom = 2.5;
    param.anchorX = 300;
    param.anchorY = 100;
    CImageTile<CImage8> mask;
    ASSERT_TRUE(mask.resize(600, 400));
    // Gaps between columns and rows, and values that wrap at 256, mix unselected, partial and full
    // coverage in the same tiles.
    for (int32_t y = 0; y < 400; y += 3)
        for (int32_t x = 0; x < 600; x += 2)
            mask.setPixel(x, y, uint8_t(x + y));
    const bool saved = tolv::isMultiThreadEnabled();
    // Both settings belong to the whole process, so they are saved here and restored after the
    // loop for the tests that follow.
    const int32_t savedThreads = QThreadPool::globalInstance()->maxThreadCount();
    uint64_t serial = 0;
    // 0 stands for multithreading switched off and has to come first, because its digest is the
    // one the other runs are compared with.
    for (const int32_t threads : {0, 1, 2, 8}) {
        tolv::setMultiThreadEnabled(threads > 0);
        if (threads > 0)
            QThreadPool::globalInstance()->setMaxThreadCount(threads);
        CImageTile<CImage32> target;
        ASSERT_TRUE(target.resize(600, 400));
        // Each run starts from the same translucent pixels, so the blend with what is already
        // there is compared as well.
        target.fillAllTiles(0x40102030u);
        tolv::fillWithTexture(&target, nullptr, nullptr, TRect(0, 0, 600, 400), &mask, texture, param, TDither());
        const uint64_t digest = textureDigest(target);
        if (threads == 0)
            serial = digest;
        else
            EXPECT_EQ(digest, serial) << threads;
    }
    QThreadPool::globalInstance()->setMaxThreadCount(savedThreads);
    tolv::setMultiThreadEnabled(saved);
}

} // namespace
