#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/image_tile_rotate.h"

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using Tile1 = tolv::CImageTile<CImage1>;
using Tile8 = tolv::CImageTile<CImage8>;
using Tile32 = tolv::CImageTile<CImage32>;

constexpr double rotateQuarter = 1.5707963267948966;

void rotateGrid8(Tile8& image, int32_t w, int32_t h, std::initializer_list<uint8_t> values)
{
    image.resize(w, h);
    int32_t i = 0;
    for (uint8_t v : values) {
        image.setPixel(i % w, i / w, v);
        ++i;
    }
}

// Angle 0, scale 1, centre (W / 2, H / 2) of a source of the destination's size: each pixel
// samples its own position plus half a pixel, so nearest copies every non-zero pixel, and
// zeros leave the destination as it was.
TEST(TiledRotate, IdentityCopiesNonZeroPixels)
{
    Tile8 source;
    rotateGrid8(source, 3, 2, {5, 0, 7, 0, 9, 11});
    Tile8 target;
    ASSERT_TRUE(target.resize(3, 2));
    target.fillAllTiles(3);
    rotateFrom(target, source, 0, 1, 0, nullptr, 1, 1, nullptr);
    const uint8_t expected[] = {5, 3, 7, 3, 9, 11};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(target.getPixel8(i % 3, i / 3), expected[i]) << i;
}

// The fraction bytes are 128 and 128: weights w00 = 128 x 127 >> 8 = 63, w10 = 129 x 127 >> 8
// = 63, w01 = 128 x 128 >> 8 = 64, w11 = 65. Source [[100, 200], [0, 50]]:
//   (0, 0): 100 x 63 + 200 x 63 + 0 x 64 + 50 x 65 = 22150 -> 86
//   (1, 0): 200 x 63 + 50 x 64 = 15800 -> 61
//   (0, 1), (1, 1): 50 x 63 = 3150 -> 12
TEST(TiledRotate, SmoothSamplesMixRightAndLowerNeighbours)
{
    Tile8 source;
    rotateGrid8(source, 2, 2, {100, 200, 0, 50});
    Tile8 target;
    ASSERT_TRUE(target.resize(2, 2));
    rotateFrom(target, source, 0, 1, 1, nullptr, 1, 1, nullptr);
    EXPECT_EQ(target.getPixel8(0, 0), 86);
    EXPECT_EQ(target.getPixel8(1, 0), 61);
    EXPECT_EQ(target.getPixel8(0, 1), 12);
    EXPECT_EQ(target.getPixel8(1, 1), 12);

    uint8_t out = 9;
    EXPECT_TRUE(source.sampleBilinear(0x8000, 0x8000, out));
    EXPECT_EQ(out, 86);
    EXPECT_TRUE(source.sampleBilinear(-65536, -65536, out)); // (-1, -1), fractions 0: all on p(-1, -1)
    EXPECT_EQ(out, 0);
    EXPECT_TRUE(source.sampleBilinear(-65536 + 0xFF00, 0, out)); // fx 255: w10 = 256 x 255 >> 8
    EXPECT_EQ(out, 100);
    EXPECT_FALSE(source.sampleBilinear(-2 * 65536, 0, out));
    EXPECT_FALSE(source.sampleBilinear(0, 2 * 65536, out));
    EXPECT_EQ(out, 0);
}

// 32-bit samples weigh each pixel by alpha x weight: opaque blue beside a transparent pixel at
// fractions 128 gives c = 255 x 63 for blue alone, so blue 255 and alpha 16065 / 255 = 63. A
// sample with no alpha is 0 and writes nothing.
TEST(TiledRotate, SmoothColourSamplesWeighByAlpha)
{
    Tile32 source;
    ASSERT_TRUE(source.resize(2, 1));
    source.setPixel(0, 0, 0xFF0000FFu);
    Tile32 target;
    ASSERT_TRUE(target.resize(2, 1));
    rotateFrom(target, source, 0, 1, 1, nullptr, 1, 0, nullptr);
    EXPECT_EQ(target.getPixel32(0, 0), 0x3F0000FFu);
    EXPECT_EQ(target.getPixel32(1, 0), 0u);
    EXPECT_EQ(target.allocatedTileCount(), 1);

    uint32_t out = 1;
    EXPECT_TRUE(source.sampleBilinear(65536, 0, out));
    EXPECT_EQ(out, 0u);
    EXPECT_FALSE(source.sampleBilinear(2 * 65536, 0, out));
}

// A quarter turn about the centre (1, 1) of a 3 x 3 image: destination (X, Y) samples source
// (2 - Y, X), the source turned by minus the angle. 1-bit images stay nearest when smooth.
TEST(TiledRotate, QuarterTurnMapsPixelsExactly)
{
    Tile8 source;
    ASSERT_TRUE(source.resize(3, 3));
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 3; ++x)
            source.setPixel(x, y, uint8_t(1 + x + 3 * y));
    Tile8 target;
    ASSERT_TRUE(target.resize(3, 3));
    rotateFrom(target, source, rotateQuarter, 1, 0, nullptr, 1, 1, nullptr);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(target.getPixel8(x, y), 1 + (2 - y) + 3 * x) << x << "," << y;

    Tile1 bits;
    ASSERT_TRUE(bits.resize(3, 3));
    bits.setPixel(2, 0, 1);
    Tile1 turned;
    ASSERT_TRUE(turned.resize(3, 3));
    rotateFrom(turned, bits, rotateQuarter, 1, 1, nullptr, 1, 1, nullptr);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(turned.getPixel1(x, y), x == 0 && y == 0 ? 1 : 0) << x << "," << y;
    uint8_t bit = 0;
    bits.sampleNearest(2 * 65536 + 0xFFFF, 0, bit);
    EXPECT_EQ(bit, 1);
    bits.sampleNearest(-1, 0, bit);
    EXPECT_EQ(bit, 0);
}

// Scale 2 about the centre with axis factor -1 on x mirrors and enlarges: destination column X
// samples source column trunc((2 - X) / 2 + 1.5), destination row Y source row
// trunc((Y - 2) / 2 + 1.5).
TEST(TiledRotate, ScaleAndAxisFactors)
{
    Tile8 source;
    ASSERT_TRUE(source.resize(3, 3));
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 3; ++x)
            source.setPixel(x, y, uint8_t(1 + x + 3 * y));
    Tile8 target;
    ASSERT_TRUE(target.resize(4, 4));
    const double factors[2] = {-1.0, 1.0};
    rotateFrom(target, source, 0, 2, 0, factors, 1, 1, nullptr);
    const int32_t columns[4] = {2, 2, 1, 1}; // (2 - X) / 2 + 1.5: 2.5, 2, 1.5, 1
    const int32_t rows[4] = {0, 1, 1, 2};    // (Y - 2) / 2 + 1.5: 0.5, 1, 1.5, 2
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(target.getPixel8(x, y), 1 + columns[x] + 3 * rows[y]) << x << "," << y;
}

TEST(TiledRotate, NothingDrawnForScaleZeroOrRectanglesOutside)
{
    Tile8 source;
    rotateGrid8(source, 3, 1, {5, 6, 7});
    Tile8 target;
    ASSERT_TRUE(target.resize(3, 1));
    rotateFrom(target, source, 0, 0, 0, nullptr, 1, 0, nullptr);
    rotateRectFrom(target, source, 0, 1, 0, nullptr, 3, 0, 2, 1, 1, 0, nullptr);
    rotateRectFrom(target, source, 0, 1, 0, nullptr, 0, 3, 3, 4, 1, 0, nullptr);
    EXPECT_EQ(target.allocatedTileCount(), 0);
    // A negative width is normalised: (3, 0, -2, 1) is columns 1 and 2.
    Tile8 part;
    ASSERT_TRUE(part.resize(3, 1));
    rotateRectFrom(part, source, 0, 1, 0, nullptr, 3, 0, -2, 1, 1, 0, nullptr);
    EXPECT_EQ(part.getPixel8(0, 0), 0);
    EXPECT_EQ(part.getPixel8(1, 0), 6);
    EXPECT_EQ(part.getPixel8(2, 0), 7);
    // A transform whose steps do not fit 16.16 draws nothing instead of wrapping.
    Tile8 tiny;
    ASSERT_TRUE(tiny.resize(3, 1));
    rotateFrom(tiny, source, 0, 1e-9, 0, nullptr, 1, 0, nullptr);
    rotateFrom(tiny, source, std::nan(""), 1, 1, nullptr, 1, 0, nullptr);
    EXPECT_EQ(tiny.allocatedTileCount(), 0);
}

// Only samples that differ from an absent tile's fill allocate: a small source rotated into a
// large destination allocates only the tiles it lands on.
TEST(TiledRotate, DestinationStaysSparse)
{
    Tile32 source;
    ASSERT_TRUE(source.resize(100, 100));
    source.fillRect(0, 0, 100, 100, 0xFF102030u);
    Tile32 target;
    ASSERT_TRUE(target.resize(1024, 1024));
    rotateFrom(target, source, 0.5, 1, 1, nullptr, 50, 50, nullptr);
    EXPECT_GE(target.allocatedTileCount(), 1);
    EXPECT_LE(target.allocatedTileCount(), 4);
    EXPECT_EQ(target.getPixel32(512, 512), 0xFF102030u);
    EXPECT_EQ(target.getPixel32(0, 0), 0u);
}

} // namespace
