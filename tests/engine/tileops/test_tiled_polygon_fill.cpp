#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/alloc_pixels.h"
#include "engine/base/progress.h"
#include "engine/geometry/point2.h"
#include "engine/geometry/polygon_list.h"
#include "engine/geometry/polygon_points.h"
#include "engine/geometry/scan_edges.h"
#include "engine/image/image32.h"
#include "engine/pixel/fill_param.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/tiled_polygon_fill.h"
#include "tests/support/stepped_clock.h"

namespace {

using PolyTile32 = tolv::CImageTile<tolv::CImage32>;

constexpr uint32_t polyGreen = 0xff00ff00;

tolv::TPointList polyRect(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

tolv::TFillParam polyParam(bool supersample, bool antialias)
{
    tolv::TFillParam param;
    param.supersample = supersample ? 1 : 0;
    param.antialias = antialias ? 1 : 0;
    return param;
}

// Every pixel of the image against the expectation, reported by position.
template <class Expected>
void polyExpectPixels(const PolyTile32& image, Expected expected)
{
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.getPixel32(x, y), expected(x, y)) << "pixel (" << x << ", " << y << ")";
}

// Crossings are taken a little below each row's top, so the bottom edge at y = 20 meets no row
// and the right end is exclusive: exactly columns and rows 10..19.
TEST(TiledPolygonFill, SquareCoversWholePixelsWithExclusiveEnds)
{
    PolyTile32 image;
    ASSERT_TRUE(image.resize(32, 32));
    tolv::TPolygonList list;
    list.polygons.push_back(polyRect(10, 10, 20, 20));
    tolv::TFillParam param = polyParam(false, false);
    ASSERT_TRUE(fillPolygons(image, list, polyGreen, 255, param));
    polyExpectPixels(image,
                     [](int32_t x, int32_t y) { return x >= 10 && x < 20 && y >= 10 && y < 20 ? polyGreen : 0u; });
    // Grown by (10, y) and (20, y) on rows 10..19.
    EXPECT_EQ(param.result, tolv::TRect(10, 10, 11, 10));
}

TEST(TiledPolygonFill, EvenOddLeavesHolesInNestedAndSelfOverlappingPolygons)
{
    PolyTile32 image;
    ASSERT_TRUE(image.resize(8, 8));
    tolv::TPolygonList nested;
    nested.polygons.push_back(polyRect(0, 0, 8, 8));
    nested.polygons.push_back(polyRect(2, 2, 6, 6));
    tolv::TFillParam param = polyParam(false, false);
    ASSERT_TRUE(fillPolygons(image, nested, polyGreen, 255, param));
    polyExpectPixels(image, [](int32_t x, int32_t y) { return x >= 2 && x < 6 && y >= 2 && y < 6 ? 0u : polyGreen; });

    // A pentagram drawn in one stroke around (16, 16): its inner pentagon crosses four edges.
    PolyTile32 star;
    ASSERT_TRUE(star.resize(32, 32));
    tolv::TPolygonList pentagram;
    tolv::TPointList points;
    for (int32_t i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 4 * M_PI / 5;
        points.push_back({16 + 14 * std::cos(a), 16 + 14 * std::sin(a)});
    }
    pentagram.polygons.push_back(points);
    for (bool supersample : {false, true}) {
        star.clear();
        tolv::TFillParam p = polyParam(supersample, false);
        ASSERT_TRUE(fillPolygons(star, pentagram, polyGreen, 255, p));
        EXPECT_EQ(star.getPixel32(16, 16), 0u) << supersample;       // inner pentagon
        EXPECT_EQ(star.getPixel32(16, 6), polyGreen) << supersample; // top point
        EXPECT_EQ(star.getPixel32(4, 12), polyGreen) << supersample; // left point
    }
}

// Three vertical edges cross rows 0..3 at x = 2, 5 and 8.
TEST(TiledPolygonFill, OddCrossingsSkipTheRowOrOnlyTheLastCrossing)
{
    const tolv::TPoint2 ends[6] = {{2, 0}, {2, 4}, {5, 0}, {5, 4}, {8, 0}, {8, 4}};
    tolv::TScanEdges edges;
    for (int32_t i = 0; i < 6; i += 2)
        edges.addEdge(&ends[i], &ends[i + 1]);

    PolyTile32 single;
    ASSERT_TRUE(single.resize(12, 4));
    tolv::TFillParam param = polyParam(false, false);
    ASSERT_TRUE(fillEdgeRows(single, edges, polyGreen, 255, param, 0, 3));
    EXPECT_FALSE(single.hasTiles());

    PolyTile32 sampled;
    ASSERT_TRUE(sampled.resize(12, 4));
    param = polyParam(true, false);
    ASSERT_TRUE(fillEdgeRows(sampled, edges, polyGreen, 255, param, 0, 3));
    polyExpectPixels(sampled, [](int32_t x, int32_t) { return x >= 2 && x < 5 ? polyGreen : 0u; });
}

// Triangle (0, 0), (8, 0), (0, 8): the slanted edge is at x = 8 - y. Quality 1 takes sample rows
// at y + 0.125, 0.375, 0.625, 0.875 (each plus 0.00123456789).
TEST(TiledPolygonFill, SupersampledCoverageAtSampleRows)
{
    tolv::TPolygonList list;
    list.polygons.push_back({{0, 0}, {8, 0}, {0, 8}});

    // Whole-pixel spans: on row y the four sample rows end at round(8 - y - 0.126..) = 8 - y
    // twice and 7 - y twice, so column 7 - y holds 2 x 255 / 4 = 127 and the ones left of it 255.
    PolyTile32 whole;
    ASSERT_TRUE(whole.resize(8, 8));
    tolv::TFillParam param = polyParam(true, false);
    ASSERT_TRUE(fillPolygons(whole, list, 0xff0000ff, 255, param));
    polyExpectPixels(whole, [](int32_t x, int32_t y) -> uint32_t {
        if (x < 7 - y)
            return 0xff0000ff;
        return x == 7 - y ? 0x7f0000ffu : 0u;
    });

    // Fractional ends: row 0 ends at 7.87376.., 7.62376.., 7.37376.., 7.12376..; pixel 7 of
    // each sample row takes int(frac x 255) = 222, 159, 95, 31; (222 + 159 + 95 + 31) / 4 = 126.
    PolyTile32 aa;
    ASSERT_TRUE(aa.resize(8, 8));
    param = polyParam(true, true);
    ASSERT_TRUE(fillPolygons(aa, list, 0xff0000ff, 255, param));
    EXPECT_EQ(aa.getPixel32(6, 0), 0xff0000ffu);
    EXPECT_EQ(aa.getPixel32(7, 0), 0x7e0000ffu);
    EXPECT_EQ(aa.getPixel32(0, 7), 0x7e0000ffu);
    EXPECT_EQ(aa.getPixel32(1, 7), 0u);
}

// A single sample row with fractional ends 1.25 and 3.75: pixel 1 gets 255 - int(0.25 x 255) =
// 192, pixel 3 int(0.75 x 255) = 191; on a transparent pixel that is the alpha.
TEST(TiledPolygonFill, SingleRowAntialiasedEnds)
{
    PolyTile32 image;
    ASSERT_TRUE(image.resize(8, 4));
    tolv::TPolygonList list;
    list.polygons.push_back(polyRect(1.25, 0, 3.75, 2));
    tolv::TFillParam param = polyParam(false, true);
    ASSERT_TRUE(fillPolygons(image, list, 0xffff0000, 255, param));
    for (int32_t y = 0; y < 4; ++y) {
        const bool row = y < 2;
        EXPECT_EQ(image.getPixel32(0, y), 0u);
        EXPECT_EQ(image.getPixel32(1, y), row ? 0xc0ff0000u : 0u);
        EXPECT_EQ(image.getPixel32(2, y), row ? 0xffff0000u : 0u);
        EXPECT_EQ(image.getPixel32(3, y), row ? 0xbfff0000u : 0u);
        EXPECT_EQ(image.getPixel32(4, y), 0u);
    }
    EXPECT_EQ(param.result, tolv::TRect(1, 0, 4, 2));
}

TEST(TiledPolygonFill, PolygonsOutsideOrDegenerateChangeNothing)
{
    PolyTile32 image;
    ASSERT_TRUE(image.resize(16, 16));
    tolv::TPolygonList list;
    list.polygons.push_back({{1, 1}, {9, 9}});                // two points
    list.polygons.push_back(polyRect(2, 20, 8, 30));          // below
    list.polygons.push_back(polyRect(2, -10, 8, -2));         // above
    list.polygons.push_back({{NAN, 1}, {9, 1}, {9, 9}});      // not a number
    list.polygons.push_back({{1, 1}, {INFINITY, 1}, {1, 9}}); // infinite
    for (bool supersample : {false, true}) {
        tolv::TFillParam param = polyParam(supersample, true);
        EXPECT_TRUE(fillPolygons(image, list, polyGreen, 255, param));
        EXPECT_FALSE(image.hasTiles());
        EXPECT_TRUE(param.result.isNull());
    }
}

// A polygon reaching past every side is clipped to the image, across tile borders.
TEST(TiledPolygonFill, ClipsAtImageAndTileBorders)
{
    PolyTile32 image;
    ASSERT_TRUE(image.resize(200, 140));
    tolv::TPolygonList list;
    list.polygons.push_back(polyRect(-50, 126, 300, 500));
    for (bool supersample : {false, true}) {
        image.clear();
        tolv::TFillParam param = polyParam(supersample, false);
        ASSERT_TRUE(fillPolygons(image, list, polyGreen, 255, param));
        EXPECT_EQ(image.getPixel32(0, 125), 0u);
        EXPECT_EQ(image.getPixel32(0, 126), polyGreen);
        EXPECT_EQ(image.getPixel32(127, 127), polyGreen);
        EXPECT_EQ(image.getPixel32(128, 128), polyGreen);
        EXPECT_EQ(image.getPixel32(199, 139), polyGreen);
        EXPECT_EQ(image.getContentBounds(), tolv::TRect(0, 126, 200, 14));
    }
}

TEST(TiledPolygonFill, ColourEqualToAnUnallocatedFillAllocatesNothing)
{
    for (bool supersample : {false, true}) {
        PolyTile32 image;
        ASSERT_TRUE(image.resize(256, 128));
        image.setTileFill(0, 0, polyGreen);
        tolv::TPolygonList list;
        list.polygons.push_back(polyRect(4, 4, 60, 60));
        tolv::TFillParam param = polyParam(supersample, false);
        ASSERT_TRUE(fillPolygons(image, list, polyGreen, 255, param));
        EXPECT_FALSE(image.hasTileAt(0, 0)) << supersample;
        EXPECT_EQ(image.getPixel32(10, 10), polyGreen);
    }
}

TEST(TiledPolygonFill, ManyCrossingsFillWholeRowsAndNoCoverageBufferFails)
{
    // 150 thin slivers: every row of them meets 300 edges, more than a fixed crossing table held.
    tolv::TPolygonList list;
    for (int32_t i = 0; i < 150; ++i)
        list.polygons.push_back(polyRect(i * 2, 0, i * 2 + 1, 4));
    for (const bool supersample : {false, true}) {
        PolyTile32 image;
        ASSERT_TRUE(image.resize(300, 8));
        tolv::TFillParam param = polyParam(supersample, false);
        EXPECT_TRUE(fillPolygons(image, list, polyGreen, 255, param));
        polyExpectPixels(image, [](int32_t x, int32_t y) { return y < 4 && x % 2 == 0 ? polyGreen : 0u; });
    }

    tolv::TFillParam param;
    tolv::TPolygonList square;
    square.polygons.push_back(polyRect(1, 1, 5, 5));
    PolyTile32 small;
    ASSERT_TRUE(small.resize(8, 8));
    param = polyParam(true, false);
    tolv::failPixelAllocationsAfter(0);
    EXPECT_FALSE(fillPolygons(small, square, polyGreen, 255, param));
    tolv::failPixelAllocationsAfter(-1);
    tolv::clearOutOfMemory();
    // Quality 0 samples like quality 1 instead of dividing by no rows.
    param = polyParam(true, false);
    param.quality = 0;
    EXPECT_TRUE(fillPolygons(small, square, polyGreen, 255, param));
    EXPECT_EQ(small.getPixel32(1, 1), polyGreen);
}

// Column 0 of row 0 is covered by no sample row; blending it at opacity 0 would still have given
// the transparent pixel the colour's channels.
TEST(TiledPolygonFill, UncoveredColumnsKeepTheirPixels)
{
    PolyTile32 image;
    ASSERT_TRUE(image.resize(4, 4));
    tolv::TPolygonList list;
    list.polygons.push_back({{0.9, 0}, {3, 0}, {3, 3}});
    tolv::TFillParam param = polyParam(true, false);
    ASSERT_TRUE(fillPolygons(image, list, polyGreen, 255, param));
    // Column 1 is covered by three of the four sample rows: 3 x 255 / 4 = 191.
    EXPECT_EQ(image.getPixel32(0, 0), 0u);
    EXPECT_EQ(image.getPixel32(1, 0), 0xbf00ff00u);
    EXPECT_EQ(image.getPixel32(2, 0), polyGreen);
}

// Spans over a 300-pixel row cross the tile borders at 128 and 256.
TEST(TiledSpanFill, SpansClipAtImageAndTileBorders)
{
    PolyTile32 image;
    ASSERT_TRUE(image.resize(300, 2));
    EXPECT_TRUE(fillSpan(image, 130, -5, 1, polyGreen, 255));
    EXPECT_EQ(image.getPixel32(0, 1), polyGreen);
    EXPECT_EQ(image.getPixel32(127, 1), polyGreen);
    EXPECT_EQ(image.getPixel32(130, 1), polyGreen);
    EXPECT_EQ(image.getPixel32(131, 1), 0u);
    EXPECT_EQ(image.getPixel32(0, 0), 0u);
    EXPECT_FALSE(image.hasTileAt(2, 0));

    // Full-alpha fill at opacity 128 onto transparent pixels: alpha 255 x 128 / 255.
    EXPECT_TRUE(fillSpan(image, 250, 400, 0, 0xff0000ff, 128));
    EXPECT_EQ(image.getPixel32(249, 0), 0u);
    EXPECT_EQ(image.getPixel32(250, 0), 0x800000ffu);
    EXPECT_EQ(image.getPixel32(299, 0), 0x800000ffu);

    EXPECT_FALSE(fillSpan(image, -9, -1, 0, polyGreen, 255));
    EXPECT_FALSE(fillSpan(image, 300, 310, 0, polyGreen, 255));
    EXPECT_FALSE(fillSpan(image, 0, 10, 2, polyGreen, 255));
    EXPECT_FALSE(fillSpan(image, 0, 10, -1, polyGreen, 255));
}

// [126.5, 129.25): pixel 126 gets 255 - int(0.5 x 255) = 128, pixel 129 int(0.25 x 255) = 63.
TEST(TiledSpanFill, AntialiasedSpanAcrossATileBorder)
{
    PolyTile32 image;
    ASSERT_TRUE(image.resize(300, 2));
    EXPECT_TRUE(fillSpanAA(image, 129.25, 126.5, 0, polyGreen, 255));
    EXPECT_EQ(image.getPixel32(125, 0), 0u);
    EXPECT_EQ(image.getPixel32(126, 0), 0x8000ff00u);
    EXPECT_EQ(image.getPixel32(127, 0), polyGreen);
    EXPECT_EQ(image.getPixel32(128, 0), polyGreen);
    EXPECT_EQ(image.getPixel32(129, 0), 0x3f00ff00u);
    EXPECT_EQ(image.getPixel32(130, 0), 0u);

    EXPECT_TRUE(fillSpanAA(image, -3.5, 0.5, 1, polyGreen, 255));
    EXPECT_EQ(image.getPixel32(0, 1), 0x7f00ff00u);
    EXPECT_TRUE(fillSpanAA(image, 400, 500, 1, polyGreen, 255));
    EXPECT_TRUE(fillSpanAA(image, NAN, 5, 1, polyGreen, 255));
    EXPECT_FALSE(image.hasTileAt(2, 0));
    EXPECT_FALSE(fillSpanAA(image, 0, 10, 2, polyGreen, 255));
}

TEST(TiledSpanFill, BitOpAllTilesCreatesTilesFromTheirFills)
{
    PolyTile32 image;
    ASSERT_TRUE(image.resize(200, 100));
    image.setTileFill(1, 0, 0xff00ff00);
    image.setPixel(3, 3, 0xff0000ff);
    // Kind 2 XORs every pixel with the value.
    EXPECT_TRUE(bitOpAllTiles(image, 2, 0x00ffffff));
    EXPECT_TRUE(image.hasTileAt(0, 0));
    EXPECT_TRUE(image.hasTileAt(1, 0));
    EXPECT_EQ(image.getPixel32(0, 0), 0x00ffffffu);
    EXPECT_EQ(image.getPixel32(3, 3), 0xffffff00u);
    EXPECT_EQ(image.getPixel32(150, 50), 0xffff00ffu);
    EXPECT_FALSE(image.hasTileAt(2, 0));
}

TEST(PolygonPoints, ConvexHitTestComparesNeighbouringEdges)
{
    const tolv::TPointList triangle = {{0, 0}, {10, 0}, {0, 10}};
    EXPECT_EQ(tolv::pointInConvexPolygon(triangle, 2, 2), 1);
    EXPECT_EQ(tolv::pointInConvexPolygon(triangle, 8, 8), -1);
    EXPECT_EQ(tolv::pointInConvexPolygon(triangle, -1, 5), -1);
    EXPECT_EQ(tolv::pointInConvexPolygon({{0, 0}, {10, 0}}, 2, 2), 0);

    // (12, -2) lies on the line of the middle edge: its zero cross value hides the change of
    // sign between the other two edges.
    EXPECT_EQ(tolv::pointInConvexPolygon(triangle, 12, -2), 1);

    // An "L" with its notch at the top right: (5, 3) in the notch is outside, as reported, but of
    // the two points inside only (2, 6) sees every edge on one side.
    const tolv::TPointList ell = {{0, 0}, {4, 0}, {4, 4}, {8, 4}, {8, 8}, {0, 8}};
    EXPECT_EQ(tolv::pointInConvexPolygon(ell, 5, 3), -1);
    EXPECT_EQ(tolv::pointInConvexPolygon(ell, 2, 6), 1);
    EXPECT_EQ(tolv::pointInConvexPolygon(ell, 1, 1), -1);
}

TEST(PolygonPoints, TransformScalesThenMoves)
{
    tolv::TPointList points = {{1, 2}, {-3, 0.5}};
    tolv::transformPoints(points, 10, 20, 2, -4);
    EXPECT_DOUBLE_EQ(points[0].x, 12);
    EXPECT_DOUBLE_EQ(points[0].y, 12);
    EXPECT_DOUBLE_EQ(points[1].x, 4);
    EXPECT_DOUBLE_EQ(points[1].y, 18);
}

} // namespace

namespace {

// The plain image's fill and the tiled image's fill share one scan: the same shape gives the same
// pixels, across tile borders too.
TEST(TiledPolygonFill, SamePixelsAsThePlainImageFill)
{
    tolv::TPointList star;
    for (int32_t i = 0; i < 5; ++i) {
        const double a = (i * 2 % 5) * 2 * 3.14159265358979 / 5;
        star.push_back({150 + 140 * std::sin(a), 150 - 140 * std::cos(a)});
    }
    tolv::TPolygonList list;
    list.polygons = {star, polyRect(20.25, 30.5, 60.75, 270.5)};
    for (const bool supersample : {false, true})
        for (const bool antialias : {false, true}) {
            SCOPED_TRACE(testing::Message() << supersample << antialias);
            PolyTile32 tiled;
            ASSERT_TRUE(tiled.resize(300, 300));
            tolv::CImage32 plain(300, 300);
            plain.fillRect(0, 0, 300, 300, 0u);
            tolv::TFillParam p1 = polyParam(supersample, antialias);
            tolv::TFillParam p2 = p1;
            EXPECT_TRUE(fillPolygons(tiled, list, polyGreen, 200, p1));
            EXPECT_TRUE(plain.fillPolygons(list.polygons, polyGreen, 200, p2));
            polyExpectPixels(tiled, [&](int32_t x, int32_t y) { return plain.getPixelUnchecked(x, y); });
        }
}

} // namespace

namespace {

// Random outlines of 3 to 12 points, some reaching past the image, some thinner than a pixel.
tolv::TPointList polyRandomOutline(std::mt19937& rng, double side)
{
    std::uniform_real_distribution<double> coordinate(-0.2 * side, 1.2 * side);
    std::uniform_real_distribution<double> offset(-3.0, 3.0);
    std::uniform_int_distribution<int32_t> count(3, 12);
    tolv::TPointList points;
    const int32_t n = count(rng);
    const bool thin = rng() % 4 == 0;
    const tolv::TPoint2 anchor{coordinate(rng), coordinate(rng)};
    for (int32_t i = 0; i < n; ++i) {
        if (thin)
            points.push_back({anchor.x + offset(rng), anchor.y + i * side / n + offset(rng) * 0.1});
        else
            points.push_back({coordinate(rng), coordinate(rng)});
    }
    return points;
}

// The tiled fill sums a pixel row's sample rows in one pass; the plain image's fill keeps a row of
// bytes per sample row and sums its columns. Over many random outlines, at every quality, with and
// without fractional ends, by both rules, and over pixels already drawn, they agree on every pixel.
TEST(TiledPolygonFill, OnePassCoverageEqualsSampleRowsOverRandomOutlines)
{
    std::mt19937 rng(76);
    constexpr int32_t side = 150;
    PolyTile32 tiled;
    ASSERT_TRUE(tiled.resize(side, side));
    tolv::CImage32 plain(side, side);
    plain.fillRect(0, 0, side, side, 0u);
    for (int32_t round = 0; round < 600; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        tolv::TFillParam p1 = polyParam(true, round % 3 != 0);
        p1.setQuality(1 + round % 4);
        tolv::TFillParam p2 = p1;
        const uint32_t colour = 0xff000000u | uint32_t(rng() & 0xffffffu);
        const auto opacity = uint8_t(round % 5 == 0 ? 255 : 1 + rng() % 255);
        if (round % 2 == 0) {
            tolv::TPolygonList list;
            list.polygons = {polyRandomOutline(rng, side), polyRandomOutline(rng, side)};
            EXPECT_EQ(fillPolygons(tiled, list, colour, opacity, p1),
                      plain.fillPolygons(list.polygons, colour, opacity, p2));
        } else {
            const tolv::TPointList outline = polyRandomOutline(rng, side);
            EXPECT_EQ(fillPolygon(tiled, outline, colour, opacity, p1),
                      plain.fillPolygonNonZero(outline, colour, opacity, p2));
        }
        polyExpectPixels(tiled, [&](int32_t x, int32_t y) { return plain.getPixelUnchecked(x, y); });
    }
}

// A clip leaves everything outside it as it was and gives every pixel inside what the whole fill
// gives; without sample rows it leaves the rows outside it alone.
TEST(TiledPolygonFill, ClipKeepsThePixelsOfTheWholeFillInsideIt)
{
    std::mt19937 rng(77);
    constexpr int32_t side = 300;
    const tolv::TRect clip(37, 141, 150, 90);
    for (const bool supersample : {true, false}) {
        SCOPED_TRACE(supersample);
        PolyTile32 whole;
        PolyTile32 clipped;
        ASSERT_TRUE(whole.resize(side, side));
        ASSERT_TRUE(clipped.resize(side, side));
        for (int32_t round = 0; round < 40; ++round) {
            tolv::TPolygonList list;
            list.polygons = {polyRandomOutline(rng, side)};
            tolv::TFillParam p1 = polyParam(supersample, true);
            tolv::TFillParam p2 = p1;
            p2.clip = clip;
            const uint32_t colour = 0xff000000u | uint32_t(rng() & 0xffffffu);
            fillPolygons(whole, list, colour, 180, p1);
            fillPolygons(clipped, list, colour, 180, p2);
        }
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x) {
                if (clip.contains(x, y)) {
                    ASSERT_EQ(clipped.getPixel32(x, y), whole.getPixel32(x, y)) << x << ", " << y;
                } else if (supersample || y < clip.y || y >= clip.y + clip.h) {
                    ASSERT_EQ(clipped.getPixel32(x, y), 0u) << x << ", " << y;
                }
            }
    }
}

} // namespace

namespace {

// A zigzag of 4096 edges that all cross every one of 400 rows, as a script's polygon can be: the fill
// polls the cancel flag row by row (each poll a millisecond of the stepped clock), stops at the deadline
// and reports the rows it drew; without a flag it fills to the end.
TEST(TiledPolygonFill, ARaisedCancelFlagStopsTheFillAtTheNextRow)
{
    constexpr int32_t rows = 400;
    tolv::TPointList zigzag;
    for (int32_t i = 0; i < 4096; ++i)
        zigzag.push_back({i * 0.05, (i % 2) * double(rows)});
    for (const bool supersample : {false, true}) {
        const SteppedClock clock;
        PolyTile32 image;
        ASSERT_TRUE(image.resize(256, rows));
        tolv::CWorkCancel cancel;
        cancel.arm(100 * 1000);
        tolv::TFillParam param = polyParam(supersample, supersample);
        param.cancel = &cancel;
        EXPECT_FALSE(tolv::fillPolygon(image, zigzag, polyGreen, 255, param));
        EXPECT_TRUE(cancel.raised());
        EXPECT_LE(SteppedClock::now(), 110);
        EXPECT_FALSE(param.result.isNull());
        EXPECT_LT(param.result.y + param.result.h, rows);
        tolv::TFillParam whole = polyParam(supersample, supersample);
        EXPECT_TRUE(tolv::fillPolygon(image, zigzag, polyGreen, 255, whole));
    }
}

} // namespace
