#include <gtest/gtest.h>

#include "engine/tileops/quad_mapped.h"

namespace {

// The quad (x0, y0) .. (x1, y1) mapped from texture (s0, t0) .. (s0 + x1 - x0, t0 + y1 - y0).
tolv::TQuad quadMappedRect(double x0, double y0, double x1, double y1, double s0, double t0)
{
    tolv::TQuad quad;
    quad.addVertex(x0, y0, s0, t0);
    quad.addVertex(x1, y0, s0 + (x1 - x0), t0);
    quad.addVertex(x1, y1, s0 + (x1 - x0), t0 + (y1 - y0));
    quad.addVertex(x0, y1, s0, t0 + (y1 - y0));
    return quad;
}

TEST(QuadMapped, NearestCopiesWrapsAndMasks)
{
    // A 4 x 1 source: columns 10, 20, 30, 255.
    tolv::CImage8 src(4, 1);
    src.setPixel(0, 0, 10);
    src.setPixel(1, 0, 20);
    src.setPixel(2, 0, 30);
    src.setPixel(3, 0, 255);
    tolv::TQuadDrawParam param;
    param.wrap = 1;

    // Texture x starts at -1 at destination x 2: with wrap, -1 reads the last column (255).
    tolv::CImageTile<tolv::CImage8> dst;
    ASSERT_TRUE(dst.resize(16, 4));
    EXPECT_TRUE(tolv::drawQuadMapped8(dst, src, nullptr, 0, 0, quadMappedRect(2, 0, 6, 1, -1, 0), param));
    EXPECT_EQ(dst.getPixel8(2, 0), 255); // ink 255 at coverage 255
    EXPECT_NEAR(dst.getPixel8(3, 0), 10, 1);
    EXPECT_NEAR(dst.getPixel8(5, 0), 30, 1);
    EXPECT_EQ(dst.getPixel8(6, 0), 0);
    EXPECT_EQ(dst.getPixel8(2, 1), 0);

    // A mask of 0 leaves the destination; fewer than 3 vertices are refused.
    tolv::CImageTile<tolv::CImage8> masked;
    tolv::CImageTile<tolv::CImage8> mask;
    ASSERT_TRUE(masked.resize(16, 4));
    ASSERT_TRUE(mask.resize(16, 4));
    EXPECT_TRUE(tolv::drawQuadMapped8(masked, src, &mask, 0, 0, quadMappedRect(2, 0, 6, 1, -1, 0), param));
    EXPECT_EQ(masked.allocatedTileCount(), 0);
    tolv::TQuad two;
    two.addVertex(0, 0, 0, 0);
    two.addVertex(5, 5, 0, 0);
    EXPECT_FALSE(tolv::drawQuadMapped8(masked, src, nullptr, 0, 0, two, param));

    // 32 bits, partly left of the destination: x 0 shows texture column 2.
    tolv::CImage32 colours(4, 1);
    colours.setPixel(0, 0, 0xff000001u);
    colours.setPixel(1, 0, 0xff000002u);
    colours.setPixel(2, 0, 0xff000003u);
    colours.setPixel(3, 0, 0xff000004u);
    tolv::CImageTile<tolv::CImage32> dst32;
    ASSERT_TRUE(dst32.resize(16, 4));
    tolv::TQuadDrawParam plain;
    EXPECT_TRUE(tolv::drawQuadMapped32(dst32, colours, nullptr, 0, 0, quadMappedRect(-2, 0, 2, 1, 0, 0), plain));
    EXPECT_EQ(dst32.getPixel32(0, 0), 0xff000003u);
    EXPECT_EQ(dst32.getPixel32(1, 0), 0xff000004u);
    EXPECT_EQ(dst32.getPixel32(2, 0), 0u);
}

} // namespace
