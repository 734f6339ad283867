#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/geometry/quad.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/cubic_pixel.h"
#include "engine/pixel/paste_op.h"
#include "engine/pixel/resample_param.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/image_tile_rotate.h"
#include "engine/tileops/tiled_fill_quad.h"

namespace {

using ResTile32 = tolv::CImageTile<tolv::CImage32>;
using ResTile8 = tolv::CImageTile<tolv::CImage8>;
using ResTile1 = tolv::CImageTile<tolv::CImage1>;

// Opaque and distinct: blue = 16 x + y, green = 16 y, red = x.
uint32_t resPattern(int32_t x, int32_t y)
{
    return 0xff000000u | uint32_t(x) << 16 | uint32_t(16 * y) << 8 | uint32_t(16 * x + y);
}

void resFillPattern(ResTile32& image, int32_t w, int32_t h)
{
    ASSERT_TRUE(image.resize(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image.setPixel(x, y, resPattern(x, y));
}

tolv::TResampleParam resParam(uint32_t interpolation, uint8_t opacity = 255)
{
    tolv::TResampleParam param;
    param.interpolation = interpolation;
    param.opacity = opacity;
    return param;
}

constexpr uint32_t resModes[3] = {tolv::TResampleParam::nearest, tolv::TResampleParam::bilinear,
                                  tolv::TResampleParam::bicubic};

TEST(TiledSampling, BilinearWeightsColoursByAlpha)
{
    ResTile32 image;
    ASSERT_TRUE(image.resize(4, 2));
    image.setPixel(0, 0, 0xffff0000);
    image.setPixel(2, 0, 0xffff0000);
    image.setPixel(3, 0, 0xff0000ff);
    uint32_t out = 1;
    // Whole position: the top-left weight is 255, the others 0.
    EXPECT_TRUE(image.sampleBilinear(0, 0, out));
    EXPECT_EQ(out, 0xffff0000u);
    // Halfway to a transparent pixel: weights 127 and 128; the colour stays, alpha 127.
    EXPECT_TRUE(image.sampleBilinear(0x8000, 0, out));
    EXPECT_EQ(out, 0x7fff0000u);
    // Red to blue at fraction byte 64: weights 191 and 64.
    EXPECT_TRUE(image.sampleBilinear(0x24000, 0, out));
    EXPECT_EQ(out, 0xffbf0040u);
    // One pixel left of the image still reaches pixel 0 through the right-hand weights.
    EXPECT_TRUE(image.sampleBilinear(-65536 + 0xff00, 0, out));
    EXPECT_EQ(out, 0xffff0000u);

    EXPECT_FALSE(image.sampleBilinear(-65537, 0, out));
    EXPECT_EQ(out, 0u);
    EXPECT_FALSE(image.sampleBilinear(4 << 16, 0, out));
    EXPECT_FALSE(image.sampleBilinear(0, 2 << 16, out));
    EXPECT_FALSE(image.sampleBilinear(0, -65537, out));
}

TEST(TiledSampling, CubicKernelAndPixel)
{
    EXPECT_FLOAT_EQ(tolv::cubicWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(tolv::cubicWeight(1), 0.0f);
    EXPECT_FLOAT_EQ(tolv::cubicWeight(2), 0.0f);
    EXPECT_FLOAT_EQ(tolv::cubicWeight(0.5f), 0.59375f);
    EXPECT_FLOAT_EQ(tolv::cubicWeight(-0.5f), 0.59375f);
    EXPECT_FLOAT_EQ(tolv::cubicWeight(1.5f), -0.09375f);
    EXPECT_FLOAT_EQ(tolv::cubicWeight(2.5f), 0.0f);

    const uint32_t black = 0xff000000;
    const uint32_t blue = 0xff0000ff;
    EXPECT_EQ(tolv::cubicPixel(0x80123456, 0x80123456, 0x80123456, 0x80123456, 0.3f), 0x80123456u);
    // t = 0 is the second pixel, translucent or not.
    EXPECT_EQ(tolv::cubicPixel(black, 0x80402010, blue, 0, 0.0f), 0x80402010u);
    // Midway across a step: 255 x (0.59375 - 0.09375) + 0.45 = 127.95.
    EXPECT_EQ(tolv::cubicPixel(black, black, blue, blue, 0.5f), 0xff00007fu);
    // Next to sharp edges the kernel would reach 291 and -35: held to the inputs' range.
    EXPECT_EQ(tolv::cubicPixel(black, blue, blue, black, 64 / 255.0f), blue);
    EXPECT_EQ(tolv::cubicPixel(blue, black, black, blue, 64 / 255.0f), black);
}

// Column 0 blue, the rest opaque black; sampling at x = 3.5 mixes column 3 with column 4, which
// wraps to column 0: blue 255 x cubicWeight(1 - 128/255) = 152. Without wrap columns 4 and 5
// are transparent: alpha 255 x (cubicWeight(1 + 128/255) + cubicWeight(128/255)) = 127.
TEST(TiledSampling, BicubicWrapsOrFadesAtTheBorder)
{
    ResTile32 image;
    ASSERT_TRUE(image.resize(4, 4));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            image.setPixel(x, y, x == 0 ? 0xff0000ff : 0xff000000);
    uint32_t out = 0;
    EXPECT_TRUE(image.sampleBicubic(3 << 16 | 0x8000, 1 << 16, out, true));
    EXPECT_EQ(out, 0xff000098u);
    EXPECT_TRUE(image.sampleBicubic(3 << 16 | 0x8000, 1 << 16, out, false));
    EXPECT_EQ(out, 0x7f000000u);
    EXPECT_TRUE(image.sampleBicubic(2 << 16, 2 << 16, out, false));
    EXPECT_EQ(out, 0xff000000u);
}

// 8-bit values: the weighted sum truncated after adding 0.45, held to the four values' range.
// At t = 0.5 the weights are -0.09375, 0.59375, 0.59375, -0.09375. Sampled at x = 3.5 the value
// 255 of column 0 comes in through the wrap with cubicWeight(1 - 128/255): 152.
TEST(TiledSampling, BicubicOfEightBitValues)
{
    float w[4];
    tolv::cubicWeights(0.5f, w);
    const uint8_t ramp[] = {0, 100, 200, 255}; // 59.375 + 118.75 - 23.90625 = 154.22
    const uint8_t step[] = {255, 255, 0, 0};   // 127.5
    const uint8_t bump[] = {0, 255, 255, 0};   // 302.8, held to 255
    const uint8_t dip[] = {255, 0, 0, 255};    // -47.8, held to 0
    EXPECT_EQ(tolv::cubicPixelWeighted(ramp, w), 154);
    EXPECT_EQ(tolv::cubicPixelWeighted(step, w), 127);
    EXPECT_EQ(tolv::cubicPixelWeighted(bump, w), 255);
    EXPECT_EQ(tolv::cubicPixelWeighted(dip, w), 0);

    ResTile8 image;
    ASSERT_TRUE(image.resize(4, 4));
    for (int32_t y = 0; y < 4; ++y)
        image.setPixel(0, y, 255);
    uint8_t out = 1;
    EXPECT_TRUE(image.sampleBicubic(3 << 16 | 0x8000, 1 << 16, out, true));
    EXPECT_EQ(out, 152);
    EXPECT_TRUE(image.sampleBicubic(3 << 16 | 0x8000, 1 << 16, out, false));
    EXPECT_EQ(out, 0);
    EXPECT_TRUE(image.sampleBicubic(0, 2 << 16, out, false));
    EXPECT_EQ(out, 255);
}

// Black pixels in the first tile, the second tile an unallocated blue fill: the samplers read a
// fill slot whole and mix the two across the tile border (cubic: 255 x (cubicWeight(1 - t) +
// cubicWeight(2 - t)) + 0.45 = 128.5 at t = 128/255; bilinear: weights 127 and 128).
TEST(TiledSampling, SamplersReadFillsAndCrossTileBorders)
{
    ResTile32 image;
    ASSERT_TRUE(image.resize(256, 8));
    image.fillRect(0, 0, 128, 8, 0xff000000);
    image.setTileFill(1, 0, 0xff0000ff);
    uint32_t out = 0;
    EXPECT_TRUE(image.sampleBicubic(200 << 16 | 0x4000, 3 << 16 | 0x8000, out, false));
    EXPECT_EQ(out, 0xff0000ffu);
    EXPECT_TRUE(image.sampleBilinear(200 << 16 | 0x4000, 3 << 16 | 0x8000, out));
    EXPECT_EQ(out, 0xff0000ffu);
    EXPECT_TRUE(image.sampleBicubic(127 << 16 | 0x8000, 3 << 16, out, false));
    EXPECT_EQ(out, 0xff000080u);
    EXPECT_TRUE(image.sampleBilinear(127 << 16 | 0x8000, 3 << 16, out));
    EXPECT_EQ(out, 0xff000080u);
}

// No turn keeps every pixel; a quarter turn runs destination row y along source column y, from the
// bottom up. Both land on pixel centres, so every mode copies exactly.
TEST(TiledDrawTransformed, IdentityAndQuarterTurnInEveryMode)
{
    ResTile32 source;
    resFillPattern(source, 4, 4);
    const struct {
        const char* what;
        double angle;
        bool turned;
    } turns[] = {{"identity", 0.0, false}, {"quarter turn", M_PI / 2, true}};
    for (const auto& turn : turns) {
        for (uint32_t mode : resModes) {
            ResTile32 target;
            ASSERT_TRUE(target.resize(4, 4));
            EXPECT_TRUE(drawScaledRotated(target, 2, 2, turn.angle, 1, 1, false, source, resParam(mode)));
            for (int32_t y = 0; y < 4; ++y) {
                for (int32_t x = 0; x < 4; ++x) {
                    const uint32_t expected = turn.turned ? resPattern(y, 3 - x) : resPattern(x, y);
                    EXPECT_EQ(target.getPixel32(x, y), expected) << turn.what << " " << mode << " " << x << "," << y;
                }
            }
        }
    }
}

TEST(TiledDrawTransformed, DoubleSizeInEveryMode)
{
    // Column 0 opaque black, column 1 opaque blue.
    ResTile32 two;
    ASSERT_TRUE(two.resize(2, 2));
    for (int32_t y = 0; y < 2; ++y) {
        two.setPixel(0, y, 0xff000000);
        two.setPixel(1, y, 0xff0000ff);
    }
    ResTile32 nearest;
    ASSERT_TRUE(nearest.resize(4, 4));
    drawScaledRotated(nearest, 2, 2, 0, 2, 2, false, two, resParam(tolv::TResampleParam::nearest));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(nearest.getPixel32(x, y), x < 2 ? 0xff000000u : 0xff0000ffu);

    // Pixel (1, 1) samples at fraction bytes (64, 64): weights 143, 48, 48, 16, blue 48 + 16;
    // pixel (2, 1) at (192, 64): weights 47, 143, 16, 49, blue 143 + 49.
    ResTile32 bilinear;
    ASSERT_TRUE(bilinear.resize(4, 4));
    drawScaledRotated(bilinear, 2, 2, 0, 2, 2, false, two, resParam(tolv::TResampleParam::bilinear));
    EXPECT_EQ(bilinear.getPixel32(1, 1), 0xff000040u);
    EXPECT_EQ(bilinear.getPixel32(2, 1), 0xff0000c0u);

    // Columns 0, 0, 255, 255 of blue; pixel (3, 3) samples column 1 at fraction 64/255:
    // 255 x (cubicWeight(1 - t) + cubicWeight(2 - t)) + 0.45 = 58.48.
    ResTile32 four;
    ASSERT_TRUE(four.resize(4, 4));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            four.setPixel(x, y, x < 2 ? 0xff000000 : 0xff0000ff);
    ResTile32 bicubic;
    ASSERT_TRUE(bicubic.resize(8, 8));
    drawScaledRotated(bicubic, 4, 4, 0, 2, 2, false, four, resParam(tolv::TResampleParam::bicubic));
    EXPECT_EQ(bicubic.getPixel32(3, 3), 0xff00003au);
}

TEST(TiledDrawTransformed, MirroredRectangleAndOpacity)
{
    ResTile32 source;
    resFillPattern(source, 8, 4);
    ResTile32 target;
    ASSERT_TRUE(target.resize(4, 4));
    // The right half of the source, mirrored around the same centre.
    drawScaledRotated(target, 2, 2, 0, 1, 1, true, source, 4, 0, 4, 4, resParam(tolv::TResampleParam::nearest));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(target.getPixel32(x, y), resPattern(7 - x, y));

    ResTile32 faint;
    ASSERT_TRUE(faint.resize(4, 4));
    // The whole 8-pixel-wide source centred on the 4-pixel target: target x shows column x + 2.
    drawScaledRotated(faint, 2, 2, 0, 1, 1, false, source, resParam(tolv::TResampleParam::nearest, 64));
    EXPECT_EQ(faint.getPixel32(1, 2), (resPattern(3, 2) & 0x00ffffff) | 0x40000000u);

    // An unknown interpolation samples transparent pixels, which leave an opaque target alone.
    ResTile32 white;
    ASSERT_TRUE(white.resize(4, 4));
    white.fillRect(0, 0, 4, 4, 0xffffffff);
    drawScaledRotated(white, 2, 2, 0, 1, 1, false, source, resParam(9));
    EXPECT_EQ(white.getPixel32(2, 2), 0xffffffffu);
}

TEST(TiledDrawQuad, DegenerateSteepAndMaskedQuads)
{
    ResTile32 source;
    resFillPattern(source, 4, 4);
    ResTile32 target;
    ASSERT_TRUE(target.resize(4, 4));
    tolv::TQuad line;
    line.addVertex(0, 0, 0, 0);
    line.addVertex(4, 4, 4, 4);
    EXPECT_FALSE(drawQuad(target, source, nullptr, 0, 0, line, resParam(0)));

    // 5000 source columns over 4 pixels is 1250 a pixel: every row is skipped.
    auto wide = [](double sw) {
        tolv::TQuad q;
        q.addVertex(0, 0, 0, 0);
        q.addVertex(4, 0, sw, 0);
        q.addVertex(4, 4, sw, 4);
        q.addVertex(0, 4, 0, 4);
        return q;
    };
    EXPECT_TRUE(drawQuad(target, source, nullptr, 0, 0, wide(5000), resParam(0)));
    EXPECT_FALSE(target.hasTiles());
    EXPECT_TRUE(drawQuad(target, source, nullptr, 0, 0, wide(3), resParam(0)));
    EXPECT_EQ(target.getPixel32(1, 0), resPattern(1, 0)); // s = 1.5 x 3/4 = 1.125

    // Mask pixel (x + 1, y + 2): 0 skips, 128 blends at ((32641) + (32641 >> 8)) >> 8 = 128.
    ResTile8 mask;
    ASSERT_TRUE(mask.resize(8, 8));
    mask.fillRect(0, 0, 8, 8, 255);
    mask.setPixel(1, 2, 0);
    mask.setPixel(2, 2, 128);
    ResTile32 masked;
    ASSERT_TRUE(masked.resize(4, 4));
    EXPECT_TRUE(drawQuad(masked, source, &mask, 1, 2, wide(4), resParam(0)));
    EXPECT_EQ(masked.getPixel32(0, 0), 0u);
    EXPECT_EQ(masked.getPixel32(1, 0), (resPattern(1, 0) & 0x00ffffff) | 0x80000000u);
    EXPECT_EQ(masked.getPixel32(2, 0), resPattern(2, 0));
    EXPECT_EQ(masked.getPixel32(3, 3), resPattern(3, 3));

    tolv::TQuad broken = wide(4);
    broken.vertices[2].y = NAN;
    EXPECT_TRUE(drawQuad(masked, source, nullptr, 0, 0, broken, resParam(0)));
}

// The first source position of row i is (X k cos a - Y k sin a + cx + 0.5, Y k cos a +
// X k sin a + cy + 0.5) with X = x - width / 2, Y = i - height / 2.
TEST(TiledRotateScale, NearestIdentityTurnScaleAndMirrorEveryDepth)
{
    ResTile32 source32;
    resFillPattern(source32, 4, 4);
    ResTile8 source8;
    ASSERT_TRUE(source8.resize(4, 4));
    ResTile1 source1;
    ASSERT_TRUE(source1.resize(4, 4));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            source8.setPixel(x, y, uint8_t(1 + 16 * x + y));
            source1.setPixel(x, y, (x + 2 * y) % 3 == 0 ? 1 : 0);
        }
    auto value8 = [](int32_t x, int32_t y) { return uint32_t(1 + 16 * x + y); };
    auto value1 = [](int32_t x, int32_t y) { return uint32_t((x + 2 * y) % 3 == 0 ? 1 : 0); };

    struct TCase {
        const char* name;
        double angle, scale;
        const double* factors;
        int32_t size;
        // Source pixel of target (x, y); false where it falls outside.
        bool (*map)(int32_t x, int32_t y, int32_t& sx, int32_t& sy);
    };
    static const double mirror[2] = {-1, 1};
    const TCase cases[] = {
        {"identity", 0, 1, nullptr, 4,
         [](int32_t x, int32_t y, int32_t& sx, int32_t& sy) { return sx = x, sy = y, true; }},
        // (4.5 - y, 0.5) stepping down the source: row 0 reads column 4, outside.
        {"quarter turn", M_PI / 2, 1, nullptr, 4,
         [](int32_t x, int32_t y, int32_t& sx, int32_t& sy) { return sx = 4 - y, sy = x, y > 0; }},
        // (0.5 + x / 2, 0.5 + y / 2) on an 8 x 8 target.
        {"double", 0, 2, nullptr, 8,
         [](int32_t x, int32_t y, int32_t& sx, int32_t& sy) {
             return sx = (x + 1) / 2, sy = (y + 1) / 2, x < 7 && y < 7;
         }},
        // (4.5 - x, 0.5 + y).
        {"mirror", 0, 1, mirror, 4,
         [](int32_t x, int32_t y, int32_t& sx, int32_t& sy) { return sx = 4 - x, sy = y, x > 0; }},
    };
    for (const TCase& c : cases) {
        ResTile32 t32;
        ResTile8 t8;
        ResTile1 t1;
        ASSERT_TRUE(t32.resize(c.size, c.size));
        ASSERT_TRUE(t8.resize(c.size, c.size));
        ASSERT_TRUE(t1.resize(c.size, c.size));
        rotateScaleFrom(t32, source32, c.angle, c.scale, false, c.factors, 0, 0, c.size, c.size, 2, 2, nullptr);
        rotateScaleFrom(t8, source8, c.angle, c.scale, false, c.factors, 0, 0, c.size, c.size, 2, 2, nullptr);
        rotateScaleFrom(t1, source1, c.angle, c.scale, false, c.factors, 0, 0, c.size, c.size, 2, 2, nullptr);
        for (int32_t y = 0; y < c.size; ++y)
            for (int32_t x = 0; x < c.size; ++x) {
                int32_t sx = 0;
                int32_t sy = 0;
                const bool inside = c.map(x, y, sx, sy);
                EXPECT_EQ(t32.getPixel32(x, y), inside ? resPattern(sx, sy) : 0u) << c.name << " " << x << "," << y;
                EXPECT_EQ(t8.getPixel8(x, y), inside ? value8(sx, sy) : 0u) << c.name << " " << x << "," << y;
                EXPECT_EQ(t1.getPixel1(x, y), inside ? value1(sx, sy) : 0u) << c.name << " " << x << "," << y;
            }
    }
}

// Bilinear samples at (x + 0.5, y + 0.5): weights 63, 63, 64, 65 over the pixel and its right,
// lower and lower-right neighbours.
TEST(TiledRotateScale, BilinearSamplesAtPixelCornersAndLeavesZeroSamples)
{
    ResTile8 source8;
    ASSERT_TRUE(source8.resize(4, 4));
    source8.fillRect(0, 0, 4, 4, 255);
    ResTile8 t8;
    ASSERT_TRUE(t8.resize(4, 4));
    rotateScaleFrom(t8, source8, 0, 1, true, nullptr, 0, 0, 4, 4, 2, 2, nullptr);
    EXPECT_EQ(t8.getPixel8(1, 1), 255);
    EXPECT_EQ(t8.getPixel8(3, 0), 127);
    EXPECT_EQ(t8.getPixel8(3, 3), 63);

    ResTile1 source1;
    ASSERT_TRUE(source1.resize(4, 4));
    source1.setPixel(0, 0, 1);
    ResTile1 t1;
    ASSERT_TRUE(t1.resize(4, 4));
    t1.setPixel(3, 3, 1);
    rotateScaleFrom(t1, source1, 0, 1, true, nullptr, 0, 0, 4, 4, 2, 2, nullptr);
    EXPECT_EQ(t1.getPixel1(0, 0), 1);
    EXPECT_EQ(t1.getPixel1(1, 0), 0);
    EXPECT_EQ(t1.getPixel1(3, 3), 1); // a zero sample leaves the target

    ResTile32 source32;
    resFillPattern(source32, 4, 4);
    ResTile32 t32;
    ASSERT_TRUE(t32.resize(4, 4));
    rotateScaleFrom(t32, source32, 0, 1, true, nullptr, 0, 0, 4, 4, 2, 2, nullptr);
    uint32_t expected = 0;
    ASSERT_TRUE(source32.sampleBilinear(0x18000, 0x8000, expected));
    EXPECT_EQ(t32.getPixel32(1, 0), expected);
}

TEST(TiledRotateScale, NothingForZeroScaleMissedRectangleOrHugeSteps)
{
    ResTile8 source;
    ASSERT_TRUE(source.resize(4, 4));
    source.fillRect(0, 0, 4, 4, 200);
    ResTile8 target;
    ASSERT_TRUE(target.resize(4, 4));
    rotateScaleFrom(target, source, 0, 0, false, nullptr, 0, 0, 4, 4, 2, 2, nullptr);
    rotateScaleFrom(target, source, 0, 1, false, nullptr, 4, 0, 4, 4, 2, 2, nullptr);
    rotateScaleFrom(target, source, 0, 1e-300, false, nullptr, 0, 0, 4, 4, 2, 2, nullptr);
    rotateScaleFrom(target, source, NAN, 1, true, nullptr, 0, 0, 4, 4, 2, 2, nullptr);
    EXPECT_FALSE(target.hasTiles());
    // A negative size is turned round: (3, 3, -2, -2) is the rectangle (1, 1, 2, 2).
    rotateScaleFrom(target, source, 0, 1, false, nullptr, 3, 3, -2, -2, 2, 2, nullptr);
    EXPECT_EQ(target.getPixel8(0, 0), 0);
    EXPECT_EQ(target.getPixel8(1, 1), 200);
    EXPECT_EQ(target.getPixel8(2, 2), 200);
    EXPECT_EQ(target.getPixel8(3, 3), 0);
}

TEST(TiledImage, HasTileAtOnlyForAllocatedSlotsInTheGrid)
{
    ResTile8 image;
    ASSERT_TRUE(image.resize(300, 130));
    image.setPixel(129, 129, 5);
    image.setTileFill(0, 0, 9);
    EXPECT_TRUE(image.hasTileAt(1, 1));
    EXPECT_FALSE(image.hasTileAt(0, 0));
    EXPECT_FALSE(image.hasTileAt(3, 0));
    EXPECT_FALSE(image.hasTileAt(-1, 0));
}

// The resampled drawing's names of the layer blends reach the same rows as the others.
TEST(TiledLayerBlend, WholeAndRectangleFormsOfEveryDepth)
{
    ResTile1 bits;
    ASSERT_TRUE(bits.resize(4, 4));
    bits.setPixel(1, 1, 1);
    ResTile8 cover;
    ASSERT_TRUE(cover.resize(4, 4));
    cover.setPixel(2, 2, 255);
    ResTile32 colour;
    ASSERT_TRUE(colour.resize(4, 4));
    colour.setPixel(3, 3, 0xff00ff00);

    tolv::TLayerBlend blend;
    blend.op = tolv::PASTE_NORMAL_ALPHA;
    blend.color = 0xffff0000;
    tolv::CImage32 whole(4, 4);
    whole.fillRect(0, 0, 4, 4, 0u);
    EXPECT_TRUE(blend.blendTiled1(whole, 0, 0, bits));
    EXPECT_TRUE(blend.blendTiled8(whole, 0, 0, cover));
    EXPECT_TRUE(blend.blendTiled32(whole, 0, 0, colour));
    EXPECT_EQ(*whole.pixelPtr(1, 1), 0xffff0000u);
    EXPECT_EQ(*whole.pixelPtr(2, 2), 0xffff0000u);
    EXPECT_EQ(*whole.pixelPtr(3, 3), 0xff00ff00u);

    tolv::CImage32 part(4, 4);
    part.fillRect(0, 0, 4, 4, 0u);
    EXPECT_TRUE(blend.blendTiledRect1(part, 0, 0, bits, 1, 1, 1, 1));
    EXPECT_TRUE(blend.blendTiledRect8(part, 1, 0, cover, 2, 2, 1, 1));
    EXPECT_TRUE(blend.blendTiledRect32(part, 2, 0, colour, 3, 3, 1, 1));
    EXPECT_EQ(*part.pixelPtr(0, 0), 0xffff0000u);
    EXPECT_EQ(*part.pixelPtr(1, 0), 0xffff0000u);
    EXPECT_EQ(*part.pixelPtr(2, 0), 0xff00ff00u);
    EXPECT_FALSE(blend.blendTiledRect32(part, 9, 0, colour, 0, 0, 4, 4));
}

} // namespace
