#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/vector/manga_vector.h"

namespace {

using tolv::CImage32;
using tolv::CMangaVector;

constexpr uint32_t polylineInk = 0xFF2040A0u;

// Alpha of every pixel of a w x h target, row by row.
std::vector<uint32_t> polylineAlphas(const CImage32& target)
{
    std::vector<uint32_t> alphas;
    for (int32_t y = 0; y < target.height; ++y)
        for (int32_t x = 0; x < target.width; ++x)
            alphas.push_back(target.getPixelTransparentAsZero(x, y) >> 24);
    return alphas;
}

CImage32 renderPolyline(const CMangaVector& object, int32_t layerAa)
{
    CImage32 target(32, 32);
    target.fill(0);
    tolv::TVectorImageParam param;
    param.aa = layerAa;
    CMangaVector::renderToImage(object, target, param);
    return target;
}

// Without anti-aliasing the band is scanned once per row just below the row's top (y + 0.0012)
// and a span [a, b] fills pixels trunc(a + 0.5) .. trunc(b + 0.5) - 1.
TEST(VectorPolylineRender, APolylineFillsTheBandOfItsWidth)
{
    struct TCase {
        const char* name;
        tolv::TPointList points;
        int32_t width;
        // Filled pixels: per row, the first and last column.
        std::vector<std::vector<int32_t>> rows; // {y, x0, x1}
        int32_t filled;
    };
    const std::vector<TCase> cases = {
        // Band y 8 .. 12 along x 10 .. 20: rows 8 to 11 (12.0012 lies below the band), columns 10
        // to 19.
        {"straight, width 4", {{10, 10}, {20, 10}}, 4, {{8, 10, 19}, {9, 10, 19}, {10, 10, 19}, {11, 10, 19}}, 4 * 10},
        // Width 2 with a mitred corner at (20, 10): outer corner (21, 9), inner (19, 11). Rows 9
        // and 10 cross the band at x 10 and 21; rows 11 to 19 at x 19 and 21.
        {"corner, width 2",
         {{10, 10}, {20, 10}, {20, 20}},
         2,
         {{9, 10, 20}, {10, 10, 20}, {11, 19, 20}, {12, 19, 20}, {15, 19, 20}, {19, 19, 20}},
         2 * 11 + 9 * 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMangaVector line;
        line.setLine(c.points, false, 0.0, c.width);
        line.prop.color = polylineInk;
        const CImage32 target = renderPolyline(line, 2);
        int32_t filled = 0;
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 32; ++x)
                if (target.getPixelTransparentAsZero(x, y) != 0) {
                    EXPECT_EQ(target.getPixelTransparentAsZero(x, y), polylineInk) << x << "," << y;
                    ++filled;
                }
        for (const std::vector<int32_t>& r : c.rows) {
            EXPECT_EQ(target.getPixelTransparentAsZero(r[1] - 1, r[0]), 0u) << "row " << r[0];
            EXPECT_EQ(target.getPixelTransparentAsZero(r[1], r[0]), polylineInk) << "row " << r[0];
            EXPECT_EQ(target.getPixelTransparentAsZero(r[2], r[0]), polylineInk) << "row " << r[0];
            EXPECT_EQ(target.getPixelTransparentAsZero(r[2] + 1, r[0]), 0u) << "row " << r[0];
        }
        EXPECT_EQ(filled, c.filled);
    }
}

// Width 3 puts the band's edges at y 8.5 and 11.5. Anti-aliased (the layer's mode 1 over the
// object's clear flag) each row takes four samples at y + 1/8, 3/8, 5/8, 7/8: rows 8 and 11 have
// two inside, so opacity 255 x 2 / 4 = 127 and onto a transparent pixel alpha (127 + 1) x 255 >> 8
// = 127; rows 9 and 10 are whole. Forced off (mode 2 over the object's set flag) rows 9 to 11 are
// filled whole.
TEST(VectorPolylineRender, TheLayerModeDecidesTheBandEdges)
{
    CMangaVector line;
    line.setLine({{10, 10}, {20, 10}}, false, 0.0, 3);
    line.prop.color = polylineInk;
    std::vector<uint32_t> soft(32 * 32, 0);
    std::vector<uint32_t> hard(32 * 32, 0);
    for (int32_t x = 10; x < 20; ++x) {
        soft[8 * 32 + x] = soft[11 * 32 + x] = 127;
        soft[9 * 32 + x] = soft[10 * 32 + x] = 255;
        hard[9 * 32 + x] = hard[10 * 32 + x] = hard[11 * 32 + x] = 255;
    }
    line.prop.aa = 0;
    EXPECT_EQ(polylineAlphas(renderPolyline(line, 1)), soft);
    line.prop.aa = 1;
    EXPECT_EQ(polylineAlphas(renderPolyline(line, 2)), hard);
}

// A stroke has no outline: nothing is drawn, whatever its points and width.
TEST(VectorPolylineRender, AStrokeDrawsNothing)
{
    CMangaVector stroke;
    stroke.setStroke({{5, 5, 0.5}, {25, 25, 1.0}, {25, 5, 1.0}}, 6, 0, 1);
    stroke.prop.color = polylineInk;
    for (int32_t mode : {0, 1, 2})
        EXPECT_EQ(polylineAlphas(renderPolyline(stroke, mode)), std::vector<uint32_t>(32 * 32, 0)) << mode;
}

} // namespace
