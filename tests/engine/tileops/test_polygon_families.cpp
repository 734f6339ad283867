/*
 * Fills outlines of known shape into tiled images and compares single pixels or row counts with
 * values worked out by hand. fillPolygon takes one outline and keeps an area it winds round twice,
 * while fillPolygons takes a list and leaves out areas enclosed an even number of times. The two
 * helpers build rectangles in either direction and count the set pixels of a row on 8-bit and
 * 1-bit images. Each image gets at most one fill that draws, so what is read back comes from that
 * fill alone.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/geometry/point2.h"
#include "engine/geometry/polygon_list.h"
#include "engine/pixel/fill_param.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/tiled_polygon_fill.h"

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::TFillParam;
using tolv::TPointList;
using tolv::TPolygonList;

namespace {

// With y growing downwards, the first order runs clockwise on screen; the second visits the same
// corners the other way round.
TPointList polyRect(double x0, double y0, double x1, double y1, bool clockwise)
{
    if (clockwise)
        return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

template <class Image>
int32_t polyCount(const Image& image, int32_t y, int32_t x0, int32_t x1)
{
    int32_t n = 0;
    // x1 is left out, so 0 to 64 counts a 64-pixel row once.
    for (int32_t x = x0; x < x1; ++x) {
        if constexpr (Image::isDepth1)
            n += image.getPixel1(x, y) != 0;
        else
            n += image.getPixel8(x, y) != 0;
    }
    return n;
}

} // namespace

TEST(PolygonFamilies, WindingDirectionDoesNotMatterAndWholePixelsTakeTheValue)
{
    for (bool clockwise : {true, false}) {
        CImageTile<CImage8> image;
        image.resize(64, 64);
        TFillParam param;
        // The edges lie on whole coordinates, so pixel 10 is in and pixel 20 is out: 10 x 10
        // pixels take the value, none partly.
        ASSERT_TRUE(fillPolygon(image, polyRect(10, 10, 20, 20, clockwise), 200, 255, param));
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x)
                ASSERT_EQ(image.getPixel8(x, y), x >= 10 && x < 20 && y >= 10 && y < 20 ? 200 : 0)
                    << clockwise << ": " << x << ", " << y;
    }
    CImageTile<CImage32> colour;
    colour.resize(32, 32);
    TFillParam param;
    ASSERT_TRUE(fillPolygon(colour, polyRect(2, 3, 6, 9, false), 0xff102030u, 255, param));
    // The filled pixels are x 2..5 and y 3..8, so (5, 8) is the last one inside and (6, 8) the
    // first column past it.
    EXPECT_EQ(colour.getPixel32(2, 3), 0xff102030u);
    EXPECT_EQ(colour.getPixel32(5, 8), 0xff102030u);
    EXPECT_EQ(colour.getPixel32(6, 8), 0u);

    CImageTile<CImage8> two;
    two.resize(16, 16);
    // Two points enclose no area, and the rectangle at y -20..-5 lies wholly above row 0. Both
    // calls return false and leave the image without content.
    EXPECT_FALSE(fillPolygon(two, {{1, 1}, {9, 9}}, 255, 255, param));
    EXPECT_FALSE(fillPolygon(two, polyRect(1, -20, 9, -5, true), 255, 255, param));
    EXPECT_FALSE(two.hasContent());
}

TEST(PolygonFamilies, EvenOddCutsOverlapsAndNonZeroKeepsDoubleWinding)
{
    CImageTile<CImage8> overlap;
    overlap.resize(64, 64);
    TPolygonList list;
    list.polygons = {polyRect(10, 10, 30, 30, true), polyRect(20, 10, 40, 30, true)};
    TFillParam param;
    ASSERT_TRUE(fillPolygons(overlap, list, 255, 255, param));
    EXPECT_EQ(overlap.getPixel8(15, 15), 255);
    // x 25 lies in both squares: the edges at 10 and 20 are two crossings to its left, an even
    // number, so it stays 0.
    EXPECT_EQ(overlap.getPixel8(25, 15), 0);
    EXPECT_EQ(overlap.getPixel8(35, 15), 255);

    // One outline going round the square twice.
    TPointList twice = polyRect(10, 10, 30, 30, true);
    // The copy is needed because a standard container must not be given its own range to insert.
    const TPointList again = twice;
    twice.insert(twice.end(), again.begin(), again.end());
    CImageTile<CImage8> winding;
    winding.resize(64, 64);
    ASSERT_TRUE(fillPolygon(winding, twice, 255, 255, param));
    // Inside the square the winding number is 2, which is not zero, so all of x 10..29 is filled.
    EXPECT_EQ(polyCount(winding, 20, 0, 64), 20);
    CImageTile<CImage8> evenOdd;
    evenOdd.resize(64, 64);
    TPolygonList single;
    single.polygons = {twice};
    ASSERT_TRUE(fillPolygons(evenOdd, single, 255, 255, param));
    // The same outline under even-odd crosses each side twice, so nothing counts as inside.
    EXPECT_EQ(polyCount(evenOdd, 20, 0, 64), 0);

    CImageTile<CImage1> bits;
    bits.resize(64, 64);
    ASSERT_TRUE(fillPolygons(bits, list, 1, 255, param));
    // Row 15 keeps x 10..19 and 30..39, which is 20 bits; the shared part 20..29 is cut.
    EXPECT_EQ(polyCount(bits, 15, 0, 64), 20);

    TPolygonList tooSmall;
    tooSmall.polygons = {{{1, 1}, {5, 5}}};
    CImageTile<CImage8> none;
    none.resize(16, 16);
    fillPolygons(none, tooSmall, 255, 255, param);
    EXPECT_FALSE(none.hasContent());
}

TEST(PolygonFamilies, OneBitSubRowsNeedHalfCoverage)
{
    struct Case {
        double right;
        uint8_t bit;
    };
    // Column 20 is covered by 0.4 or 0.6 of its width. A bit cannot hold a fraction, so 0.4 gives
    // 0 and 0.6 gives 1.
    for (const Case c : {Case{20.4, 0}, Case{20.6, 1}}) {
        CImageTile<CImage1> bits;
        bits.resize(40, 40);
        TFillParam param;
        param.antialias = 1;
        param.supersample = 1;
        ASSERT_TRUE(fillPolygon(bits, polyRect(10, 10, c.right, 20, true), 1, 255, param));
        EXPECT_EQ(bits.getPixel1(19, 15), 1);
        EXPECT_EQ(bits.getPixel1(20, 15), c.bit) << c.right;
        EXPECT_EQ(bits.getPixel1(21, 15), 0);
    }
    // The 8-bit form keeps the coverage: 0.4 of the last column.
    CImageTile<CImage8> bytes;
    bytes.resize(40, 40);
    TFillParam param;
    param.antialias = 1;
    param.supersample = 1;
    ASSERT_TRUE(fillPolygon(bytes, polyRect(10, 10, 20.4, 20, true), 255, 255, param));
    EXPECT_EQ(bytes.getPixel8(19, 15), 255);
    // 0.4 x 255 = 102, with 1 allowed for rounding.
    EXPECT_NEAR(bytes.getPixel8(20, 15), 102, 1);
}

TEST(PolygonFamilies, RowsWithThreeHundredCrossingsAreFilledWhole)
{
    // A comb of 150 teeth: row 50 crosses 300 edges, one pixel per tooth lies inside.
    TPointList comb;
    // Tooth i narrows from 4i..4i+3 at y 100 to 4i+1..4i+2 at y 10. On row 50 it spans about
    // 4i+0.55 to 4i+2.45, which holds just the pixel centre 4i+1.5.
    for (int32_t i = 0; i < 150; ++i) {
        comb.push_back({4.0 * i, 100});
        comb.push_back({4.0 * i + 1, 10});
        comb.push_back({4.0 * i + 2, 10});
        comb.push_back({4.0 * i + 3, 100});
    }
    // These two points close the comb with a solid strip below the teeth, which row 105 reads as
    // 600 filled pixels.
    comb.push_back({600, 110});
    comb.push_back({0, 110});
    CImageTile<CImage8> nonZero;
    nonZero.resize(640, 128);
    TFillParam param;
    ASSERT_TRUE(fillPolygon(nonZero, comb, 255, 255, param));
    EXPECT_EQ(polyCount(nonZero, 50, 0, 640), 150);
    // The last tooth has i = 149, so its pixel is 4 x 149 + 1 = 597; a crossing list cut short
    // would lose it.
    EXPECT_EQ(nonZero.getPixel8(597, 50), 255);
    EXPECT_EQ(polyCount(nonZero, 105, 0, 640), 600);

    // The comb does not overlap itself, so even-odd must give the same 150 pixels.
    CImageTile<CImage1> evenOdd;
    evenOdd.resize(640, 128);
    TPolygonList list;
    list.polygons = {comb};
    ASSERT_TRUE(fillPolygons(evenOdd, list, 1, 255, param));
    EXPECT_EQ(polyCount(evenOdd, 50, 0, 640), 150);
    EXPECT_EQ(evenOdd.getPixel1(597, 50), 1);
}
