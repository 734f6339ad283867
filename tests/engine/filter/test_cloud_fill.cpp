/*
 * Checks the cloud fill on 8-bit and 32-bit layers. One test rebuilds the expected bytes from the
 * seeded random source and the noise function and compares them exactly, so a change of draw
 * order, step or rounding can show. The other covers the selection's offset, a rectangle larger
 * than the layer and an empty one.
 */
#include "engine/base/gradient_noise.h"
#include "engine/base/random.h"
#include "engine/filter/cloud_param.h"
#include "engine/filter/filter_applier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using Tile32 = tolv::CImageTile<tolv::CImage32>;
using Tile8 = tolv::CImageTile<tolv::CImage8>;

std::vector<int32_t> cloudValues(const Tile8& layer, const tolv::TRect& r)
{
    std::vector<int32_t> out;
    for (int32_t y = r.y; y < r.y + r.h; ++y)
        for (int32_t x = r.x; x < r.x + r.w; ++x)
            out.push_back(layer.getPixel8(x, y));
    return out;
}

TEST(CloudFillTest, NoiseStretchedOverTheGradient)
{
    // 40 x 30: one noise unit is 30 pixels; the seed's first two draws place the pattern.
    const tolv::TRect rect(5, 7, 40, 30);
    tolv::TCloudParam param;
    param.seed = 77;
    Tile8 layer;
    ASSERT_TRUE(layer.resize(60, 50));
    tolv::CFilterApplier applier;
    applier.rect = rect;
    ASSERT_TRUE(applier.cloud8(layer, 200, 10, param));

    // cloud8 has already run, so its draws can't disturb these two; they must directly follow the
    // seeding, x before y.
    tolv::seedRandom(77);
    const double x0 = tolv::randomValue() % 255;
    const double y0 = tolv::randomValue() % 255;
    std::vector<float> noise;
    // x is summed step by step while y is computed afresh for each row. The two ways round
    // differently, and the comparison below is exact.
    for (int32_t j = 0; j < 30; ++j) {
        double sx = x0;
        for (int32_t i = 0; i < 40; ++i, sx += 1.0 / 30.0)
            noise.push_back(float(tolv::fractalNoise(sx, y0 + j / 30.0, 0.0, 6, 0.6, -1, nullptr)));
    }
    const float low = *std::min_element(noise.begin(), noise.end());
    const float high = *std::max_element(noise.begin(), noise.end());
    std::vector<int32_t> expected;
    for (const float v : noise) {
        // The lowest value gives 0 and the highest int(255.5) = 255; halfway gives int(127.75) =
        // 127 and (10 * 128 + 200 * 127) / 255 = 104.
        const int32_t i = int32_t((v - low) / (high - low) * 255.5f);
        expected.push_back((10 * (255 - i) + 200 * i) / 255);
    }
    const std::vector<int32_t> got = cloudValues(layer, rect);
    EXPECT_EQ(got, expected);
    // The lowest value takes b, the highest a; nothing outside the rectangle.
    EXPECT_EQ(*std::min_element(got.begin(), got.end()), 10);
    EXPECT_EQ(*std::max_element(got.begin(), got.end()), 200);
    EXPECT_EQ(layer.getPixel8(4, 7), 0);
    EXPECT_EQ(layer.getPixel8(45, 7), 0);

    // Same seed, same pixels; another seed moves the pattern.
    Tile8 again;
    ASSERT_TRUE(again.resize(60, 50));
    ASSERT_TRUE(applier.cloud8(again, 200, 10, param));
    EXPECT_EQ(cloudValues(again, rect), got);
    param.seed = 78;
    ASSERT_TRUE(applier.cloud8(again, 200, 10, param));
    EXPECT_NE(cloudValues(again, rect), got);
}

TEST(CloudFillTest, SelectionEdgesAndEmptyRectangles)
{
    Tile32 layer;
    ASSERT_TRUE(layer.resize(40, 20));
    layer.fillRect(0, 0, 40, 20, 0xFF336699u);
    Tile8 selection;
    ASSERT_TRUE(selection.resize(50, 30));
    selection.fillRect(0, 0, 50, 30, 255);
    // With the offset of 2, 1 set below, this byte belongs to layer pixel (10, 5), which therefore
    // keeps its colour.
    selection.setPixel(10 + 2, 5 + 1, 0);
    tolv::CFilterApplier applier;
    applier.setup(layer, 2, 1, &selection, nullptr);
    // Reaching past the layer on two sides.
    applier.rect.set(-10, -10, 60, 40);
    // a and b of one colour: every pixel the selection reaches takes it at full strength.
    ASSERT_TRUE(applier.cloud32(layer, 0x00102030u, 0x00102030u, tolv::TCloudParam()));
    EXPECT_EQ(layer.getPixel32(0, 0), 0xFF102030u);
    EXPECT_EQ(layer.getPixel32(39, 19), 0xFF102030u);
    EXPECT_EQ(layer.getPixel32(10, 5), 0xFF336699u);

    applier.rect.set(0, 0, 0, 20);
    // Any mix of these two colours is a grey, so a pixel still at 0x102030 shows that the refused
    // fill wrote nothing.
    EXPECT_FALSE(applier.cloud32(layer, 0, 0xFFFFFFFFu, tolv::TCloudParam()));
    EXPECT_EQ(layer.getPixel32(0, 0), 0xFF102030u);
}

} // namespace
