#include <gtest/gtest.h>

#include <cstdint>

#include "engine/image/image_sampler.h"

namespace {

using tolv::CImage32;
using tolv::CImage8;

TEST(ImageSampler, BilinearWeightsAndBounds)
{
    CImage32 image(2, 2);
    image.fill(0);
    image.setPixel(0, 0, 0xffff0000u);
    uint32_t out = 1;
    // Fraction 0: the weights are 255, 0, 0, 0 and the pixel comes back itself.
    EXPECT_TRUE(tolv::sampleBilinear(image, 0, 0, out));
    EXPECT_EQ(out, 0xffff0000u);
    // Half-way to a transparent pixel: w00 = (128 x 255) >> 8 = 127, w10 = (129 x 255) >> 8 = 128;
    // alpha 127 x 255 / 255 = 127, red (127 x 255 x 255) / (127 x 255) = 255.
    EXPECT_TRUE(tolv::sampleBilinear(image, 0x8000, 0, out));
    EXPECT_EQ(out, 0x7fff0000u);
    // x = -65536 is still sampled (left neighbours read 0); -65537 is refused.
    EXPECT_TRUE(tolv::sampleBilinear(image, -65536, 0, out));
    EXPECT_EQ(out, 0u);
    out = 5;
    EXPECT_FALSE(tolv::sampleBilinear(image, -65537, 0, out));
    EXPECT_EQ(out, 0u);
    EXPECT_FALSE(tolv::sampleBilinear(image, 2 << 16, 0, out));
    EXPECT_FALSE(tolv::sampleBilinear(image, 0, 2 << 16, out));

    CImage8 bytes(2, 1);
    bytes.setPixel(0, 0, 10);
    bytes.setPixel(1, 0, 250);
    uint8_t b = 0;
    EXPECT_TRUE(tolv::sampleBilinear(bytes, 0, 0, b));
    EXPECT_EQ(b, 10);
    // (10 x 127 + 250 x 128) / 255 = 130.4, the row below reading 0 with weight 0.
    EXPECT_TRUE(tolv::sampleBilinear(bytes, 0x8000, 0, b));
    EXPECT_EQ(b, 130);
    // Wrapped: pixel -1 is pixel 1, and row 1 is row 0.
    tolv::sampleBilinearWrapped(bytes, -65536, 0, b);
    EXPECT_EQ(b, 250);
    tolv::sampleBilinearWrapped(bytes, 0, 0x8000, b);
    EXPECT_EQ(b, 10);
    uint32_t w = 0;
    tolv::sampleBilinearWrapped(image, 1 << 16, 1 << 16, w);
    EXPECT_EQ(w, 0u);
    tolv::sampleBilinearWrapped(image, 2 << 16, -(2 << 16), w);
    EXPECT_EQ(w, 0xffff0000u);
}

TEST(ImageSampler, BicubicKeepsFlatAreasExact)
{
    CImage8 bytes(6, 6);
    bytes.fill(90);
    CImage32 pixels(6, 6);
    pixels.fill(0x80123456u);
    for (const int32_t x : {2 << 16, (2 << 16) + 0x4c00, (3 << 16) + 0xff00}) {
        uint8_t b = 0;
        uint32_t p = 0;
        EXPECT_TRUE(tolv::sampleBicubic(bytes, x, x, b));
        EXPECT_TRUE(tolv::sampleBicubic(pixels, x, x, p));
        EXPECT_EQ(b, 90) << x;
        EXPECT_EQ(p, 0x80123456u) << x;
    }
    // Beside the edge the outside counts 0 and the result stays within the values mixed.
    uint8_t edge = 0;
    EXPECT_TRUE(tolv::sampleBicubic(bytes, 0x8000, 0x8000, edge));
    EXPECT_LE(edge, 90);
}

TEST(ImageSampler, RotatedDrawingMapsTheCentreOntoTheSourcePoint)
{
    CImage8 src(4, 4);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x)
            src.setPixel(x, y, uint8_t(10 * y + x + 1));
    }
    // Angle 0, scale 1: destination x shows source x - 2 (centre 3 shows 1 + 0.5).
    CImage8 nearest(6, 6);
    nearest.fill(9);
    tolv::drawRotated(nearest, src, 0.0, 1.0, false, nullptr, 1, 1);
    EXPECT_EQ(nearest.getPixel(3, 3), 12);
    EXPECT_EQ(nearest.getPixel(5, 5), 34);
    EXPECT_EQ(nearest.getPixel(2, 4), 21);
    EXPECT_EQ(nearest.getPixel(1, 3), 9);
    EXPECT_EQ(nearest.getPixel(0, 0), 9);

    CImage8 smooth(6, 6);
    smooth.fill(9);
    tolv::drawRotated(smooth, src, 0.0, 1.0, true, nullptr, 1, 1);
    // The centre samples at (1.5, 1.5): fractions 128 give w = 63, 64, 64, 64 over 12, 13, 22,
    // 23: 4468 / 255 = 17.5.
    EXPECT_EQ(smooth.getPixel(3, 3), 17);
    EXPECT_EQ(smooth.getPixel(0, 3), 0);

    // Scale 0 and a rectangle beside the image draw nothing.
    CImage8 untouched(6, 6);
    untouched.fill(9);
    tolv::drawRotated(untouched, src, 0.0, 0.0, false, nullptr, 1, 1);
    tolv::drawRotatedRect(untouched, src, 0.0, 1.0, true, nullptr, 6, 0, 3, 3, 1, 1);
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 6; ++x)
            ASSERT_EQ(untouched.getPixel(x, y), 9) << x << "," << y;
    }

    // A quarter turn: destination (3, 2) is one row above the centre; X = 0, Y = -1 give
    // u = -Y + 1.5 = 2.5 and v = X + 1.5 = 1.5, source pixel (2, 1).
    CImage32 colour(4, 4);
    colour.fill(0);
    colour.setPixel(2, 1, 0xff00ff00u);
    CImage32 turned(6, 6);
    turned.fill(0x11111111u);
    tolv::drawRotated(turned, colour, 3.14159265358979 / 2, 1.0, false, nullptr, 1, 1);
    EXPECT_EQ(turned.getPixel(3, 2), 0xff00ff00u);
}

} // namespace
