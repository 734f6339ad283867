#include "engine/geometry/grid_setting.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/snap_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct TSnapCase {
    int32_t unit;
    int32_t spacing;
    int32_t divisions;
    double zoom;
    int32_t dpi;
    double in;
    double out;
};

} // namespace

TEST(SnapPoint, WithoutGridSnapRoundsToWholePixels)
{
    tolv::CMangaSnap snap;
    tolv::TGridSetting grid;
    double x = 0;
    double y = 0;
    tolv::snapPoint(&snap, &grid, 1.0, 350, 10.4, 10.5, x, y);
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, 11.0);
    tolv::snapPoint(&snap, &grid, 1.0, 350, -0.7, -1.5, x, y); // nearest, halves upwards, below zero too
    EXPECT_EQ(x, -1.0);
    EXPECT_EQ(y, -1.0);
    tolv::snapPoint(&snap, &grid, 1.0, 350, -100.0, -1.6, x, y);
    EXPECT_EQ(x, -100.0);
    EXPECT_EQ(y, -2.0);

    snap.setGridSnap(1);
    grid.enabled = 0; // grid hidden: no snapping
    tolv::snapPoint(&snap, &grid, 1.0, 350, 149.6, 0.0, x, y);
    EXPECT_EQ(x, 150.0);
}

TEST(SnapPoint, SnapsToTheGridInPixelsAndCentimetres)
{
    // Expected values worked through by hand in thousandths: c = v * 1000, d = step * 1000, r = c % d.
    const TSnapCase cases[] = {
        {0, 100, 1, 1.0, 72, 149.6, 100.0},   // 150: r = 50000 is not above 50000, stays on the lower line
        {0, 100, 1, 1.0, 72, 150.6, 200.0},   // 151: r = 51000
        {0, 100, 3, 1.0, 72, 50.0, 67.0},     // d = 33333, r = 16667 > 16666: 66666 -> 66.666 + 0.5 -> 67
        {0, 100, 1, 1.0, 72, -100.0, -100.0}, // a point on a line below zero stays there
        {0, 100, 1, 1.0, 72, -149.0, -100.0}, // remainder towards minus infinity: r = 51000
        {0, 100, 1, 1.0, 72, -150.0, -200.0}, // halfway: the lower line
        {0, 100, 1, 1.0, 72, -199.0, -200.0},
        {0, 100, 1, 1.0, 72, 0.0, 0.0},
        // 300 dpi, 1 cm: 118.11 screen pixels at zoom 1, so the grid is subdivided by 10: d = 11811
        {1, 0, 1, 1.0, 300, 20.0, 24.0}, // r = 8189 > 5905: 23622 -> 24
        {1, 0, 1, 1.0, 300, 5.0, 0.0},   // r = 5000
        // zoom 0.5: 59.06 screen pixels, no subdivision: d = 118110
        {1, 0, 1, 0.5, 300, 100.0, 118.0}, // 118.11 + 0.5 -> 118
        {1, 0, 1, 0.5, 300, 50.0, 0.0},
        {2, 0, 1, 1.0, 300, 20.4, 20.0}, // the alternate unit does not snap
    };
    for (const TSnapCase& c : cases) {
        tolv::CMangaSnap snap;
        snap.setGridSnap(1);
        tolv::TGridSetting grid;
        grid.unit = c.unit;
        grid.spacingX = grid.spacingY = c.spacing;
        grid.divisions = c.divisions;
        double x = 0;
        double y = 0;
        tolv::snapPoint(&snap, &grid, c.zoom, c.dpi, c.in, c.in, x, y);
        EXPECT_EQ(x, c.out) << "unit " << c.unit << " in " << c.in << " zoom " << c.zoom;
        EXPECT_EQ(y, c.out);
    }
}

TEST(SnapPoint, MissingStateWritesNothingAndBadGridsDoNotCrash)
{
    tolv::CMangaSnap snap;
    snap.setGridSnap(1);
    tolv::TGridSetting grid;
    double x = -5;
    double y = -5;
    tolv::snapPoint(nullptr, &grid, 1.0, 72, 10, 10, x, y);
    tolv::snapPoint(&snap, nullptr, 1.0, 72, 10, 10, x, y);
    EXPECT_EQ(x, -5.0);
    EXPECT_EQ(y, -5.0);

    grid.unit = 1;
    tolv::snapPoint(&snap, &grid, 1.0, 0, 10.2, 10.2, x, y); // zero step: rounding only
    EXPECT_EQ(x, 10.0);
    grid.unit = 0;
    grid.divisions = 0; // out-of-range values written straight into the record snap as their nearest limit
    tolv::snapPoint(&snap, &grid, 1.0, 72, 10.2, 10.2, x, y);
    EXPECT_EQ(x, 0.0);   // one division: 10 lies nearer 0 than 100
    grid.divisions = 20; // ten divisions: a 10-pixel step
    tolv::snapPoint(&snap, &grid, 1.0, 72, 14.0, 16.0, x, y);
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, 20.0);
    grid.divisions = 1;
    grid.spacingX = 0; // five pixels
    grid.spacingY = -7;
    tolv::snapPoint(&snap, &grid, 1.0, 72, 7.0, 8.0, x, y);
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(y, 10.0);
    grid.spacingX = grid.spacingY = 100;
    grid.unit = 1;
    grid.cmX = std::numeric_limits<double>::quiet_NaN(); // 0.1 cm at 254 dpi: a 10-pixel step
    grid.cmY = std::numeric_limits<double>::infinity();  // 100 cm: a 10000-pixel step
    tolv::snapPoint(&snap, &grid, 1.0, 254, 14.0, 4000.0, x, y);
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, 0.0);
    grid.cmX = grid.cmY = 1.0;
    grid.unit = 0;
    tolv::snapPoint(&snap, &grid, 1.0, 72, 1e300, std::numeric_limits<double>::quiet_NaN(), x, y);
    EXPECT_EQ(x, 1e300);
    EXPECT_TRUE(std::isnan(y));
    EXPECT_EQ(tolv::roundToGridStep(250.0, -100.0), 250.0);
}
