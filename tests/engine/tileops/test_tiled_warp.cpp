/*
 * Warps small tiled images of 8, 32 and 1 bits through quads and point meshes and compares the
 * drawn pixels with known values. The helpers build a quad that pairs destination corners with
 * source corners, a resampling setting and a source pattern. Geometry that leaves every point in
 * place must give back the source exactly, which checks the drawing at all three depths. Distorted
 * geometry is then checked at single pixels whose source can be worked out by hand. The last test
 * draws nothing and looks only at the settings chosen from a source size.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/curve/warp_geometry.h"
#include "engine/geometry/quad.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/resample_param.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/tiled_warp.h"

namespace {

using WarpTile8 = tolv::CImageTile<tolv::CImage8>;
using WarpTile32 = tolv::CImageTile<tolv::CImage32>;
using WarpTile1 = tolv::CImageTile<tolv::CImage1>;

// Corners go round the source rectangle: (0, 0), (w, 0), (w, h), (0, h). The destination points
// must come in the same order; swapping the last two makes two edges cross.
tolv::TQuad warpTileCorners(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                            double w, double h)
{
    tolv::TQuad q;
    q.addVertex(x0, y0, 0, 0);
    q.addVertex(x1, y1, w, 0);
    q.addVertex(x2, y2, w, h);
    q.addVertex(x3, y3, 0, h);
    return q;
}

tolv::TResampleParam warpTileParam(uint32_t interpolation)
{
    tolv::TResampleParam p;
    p.interpolation = interpolation;
    return p;
}

// The 32-bit values x * 16 + y are distinct only while h is at most 16, so a misplaced pixel
// cannot match by chance. The 8-bit values wrap: x = 31, y = 0 gives 280, stored as 24. The 1-bit
// pattern sets the pixels where x and y leave the same remainder by 3.
void warpTilePattern(WarpTile8& a, WarpTile32& b, WarpTile1& c, int32_t w, int32_t h)
{
    a.resize(w, h);
    b.resize(w, h);
    c.resize(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            a.setPixel(x, y, uint8_t(1 + x * 9 + y * 5));
            b.setPixel(x, y, 0xff000000u | uint32_t(x * 16 + y));
            c.setPixel(x, y, uint8_t((x + 2 * y) % 3 == 0));
        }
}

} // namespace

TEST(TiledWarp, UntouchedCornersReproduceTheSourceEitherWay)
{
    WarpTile8 s8;
    WarpTile32 s32;
    WarpTile1 s1;
    warpTilePattern(s8, s32, s1, 32, 16);
    const tolv::TQuad rect = warpTileCorners(0, 0, 32, 0, 32, 16, 0, 16, 32, 16);
    for (const bool perspective : {false, true})
        for (const uint32_t mode : {0u, 1u, 2u}) {
            tolv::TWarpQuadParams params;
            params.cells = 10;
            params.levels = 3;
            params.perspective = perspective;
            // Fresh targets for each combination, so pixels left by an earlier warp cannot hide a
            // gap.
            WarpTile8 d8;
            WarpTile32 d32;
            WarpTile1 d1;
            d8.resize(32, 16);
            d32.resize(32, 16);
            d1.resize(32, 16);
            params.warp(d8, s8, rect, warpTileParam(mode));
            params.warp(d32, s32, rect, warpTileParam(mode));
            params.warp(d1, s1, rect, warpTileParam(mode));
            // Each pixel drawn exactly once: a second 8-bit write would show as a darker value.
            for (int32_t y = 0; y < 16; ++y)
                for (int32_t x = 0; x < 32; ++x) {
                    ASSERT_EQ(d8.getPixel8(x, y), s8.getPixel8(x, y)) << perspective << mode << " " << x << "," << y;
                    ASSERT_EQ(d32.getPixel32(x, y), s32.getPixel32(x, y)) << perspective << mode;
                    ASSERT_EQ(d1.getPixel1(x, y), s1.getPixel1(x, y)) << perspective << mode;
                }
        }
}

TEST(TiledWarp, PerspectiveKeepsSourceRowsStraightAndRefusesABowTie)
{
    // Top half 100, bottom half 200, onto a trapezoid whose diagonals cross at y = 40 / 3: the
    // source's middle row lands there in perspective, at y = 10 in the bilinear warp.
    WarpTile8 source;
    source.resize(16, 16);
    source.fillRect(0, 0, 16, 8, 100);
    source.fillRect(0, 8, 16, 8, 200);
    const tolv::TQuad trapezoid = warpTileCorners(0, 0, 40, 0, 30, 20, 10, 20, 16, 16);
    WarpTile8 perspective;
    perspective.resize(40, 20);
    EXPECT_TRUE(tolv::warpQuadPerspective(6, perspective, source, trapezoid, warpTileParam(0)));
    WarpTile8 bilinear;
    bilinear.resize(40, 20);
    tolv::TWarpQuadParams params;
    params.warpBilinear(bilinear, source, trapezoid, warpTileParam(0));
    // Row, then the perspective and bilinear values at x = 20. Rows 11 and 12 lie between the two
    // middle lines, 10 and 40 / 3, so only there do the warps differ.
    const int32_t rows[][3] = {{8, 100, 100}, {11, 100, 200}, {12, 100, 200}, {14, 200, 200}};
    for (const auto& r : rows) {
        EXPECT_EQ(perspective.getPixel8(20, r[0]), r[1]) << r[0];
        EXPECT_EQ(bilinear.getPixel8(20, r[0]), r[2]) << r[0];
    }
    // Across the width the middle row stays on the line y = 40 / 3: rows stay straight.
    for (const int32_t x : {8, 12, 16, 24, 28, 31}) {
        EXPECT_EQ(perspective.getPixel8(x, 12), 100) << x;
        EXPECT_EQ(perspective.getPixel8(x, 13), 200) << x;
    }
    // The left edge is at x = 9 in row 18, so this pixel is outside the trapezoid and stays 0.
    EXPECT_EQ(perspective.getPixel8(2, 18), 0);

    const tolv::TQuad bowTie = warpTileCorners(0, 0, 40, 0, 0, 20, 40, 20, 16, 16);
    WarpTile8 refused;
    refused.resize(40, 20);
    EXPECT_FALSE(tolv::warpQuadPerspective(6, refused, source, bowTie, warpTileParam(0)));
    // A refusal must leave the target empty, also because the same image is the target of the next
    // warp.
    EXPECT_FALSE(refused.hasContent());
    // The dispatch falls back to the bilinear warp.
    params.perspective = true;
    params.warp(refused, source, bowTie, warpTileParam(0));
    WarpTile8 expected;
    expected.resize(40, 20);
    params.warpBilinear(expected, source, bowTie, warpTileParam(0));
    // Without this, two empty images would pass the comparison below.
    EXPECT_TRUE(expected.hasContent());
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 40; ++x)
            ASSERT_EQ(refused.getPixel8(x, y), expected.getPixel8(x, y)) << x << "," << y;
}

TEST(TiledWarp, MeshReproducesTheSourceAndFollowsAMovedPoint)
{
    WarpTile8 s8;
    WarpTile32 s32;
    WarpTile1 s1;
    warpTilePattern(s8, s32, s1, 16, 16);
    tolv::TMeshRows mesh(3);
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c)
            mesh[size_t(r)].push_back(tolv::TMeshVertex{8.0 * c, 8.0 * r, 8.0 * c, 8.0 * r});
    WarpTile8 d8;
    WarpTile32 d32;
    WarpTile1 d1;
    d8.resize(16, 16);
    d32.resize(16, 16);
    d1.resize(16, 16);
    tolv::warpMesh(8, d8, s8, mesh, warpTileParam(0));
    tolv::warpMesh(8, d32, s32, mesh, warpTileParam(1));
    tolv::warpMesh(8, d1, s1, mesh, warpTileParam(2));
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            ASSERT_EQ(d8.getPixel8(x, y), s8.getPixel8(x, y)) << x << "," << y;
            ASSERT_EQ(d32.getPixel32(x, y), s32.getPixel32(x, y)) << x << "," << y;
            ASSERT_EQ(d1.getPixel1(x, y), s1.getPixel1(x, y)) << x << "," << y;
        }
    // The source pixel whose corner is the centre control point goes with it from (8, 8) to (9, 7).
    WarpTile8 dot;
    dot.resize(16, 16);
    dot.setPixel(8, 8, 255);
    // Only the destination half changes; the source half stays (8, 8). The mesh is shared, so this
    // must follow the identity warps.
    mesh[1][1].x = 9;
    mesh[1][1].y = 7;
    WarpTile8 moved;
    moved.resize(16, 16);
    tolv::warpMesh(40, moved, dot, mesh, warpTileParam(0));
    EXPECT_EQ(moved.getPixel8(9, 7), 255);
    EXPECT_EQ(moved.getPixel8(8, 8), 0);
}

TEST(TiledWarp, CommitFinenessFollowsTheSourceSize)
{
    struct Case {
        int32_t w;
        int32_t h;
        int32_t cells;
    };
    // The expected counts are the longer side divided by 64, rounded down, and at least 10: 2000 /
    // 64 gives 31, while 639 / 64 gives 9 and is raised to 10.
    const Case cases[] = {{639, 639, 10}, {640, 100, 10}, {1280, 640, 20}, {100, 2000, 31}, {1, 1, 10}};
    for (const Case& c : cases) {
        const tolv::TWarpQuadParams params = tolv::TWarpQuadParams::forCommit(c.w, c.h, true);
        EXPECT_EQ(params.cells, c.cells) << c.w << "x" << c.h;
        EXPECT_EQ(params.levels, 6);
        EXPECT_TRUE(params.perspective);
    }
}
