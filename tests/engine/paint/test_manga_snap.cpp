/*
 * Checks how a point is snapped to the grid and how ruler settings are kept and brought back.
 * Snapping goes through the free function snapPoint, which takes the snap state, the grid, the
 * zoom and the dpi and writes its result to x and y. For rulers, storeRuler files the working
 * values under the current mode, and restoreRuler brings back those of the mode it is given. The
 * working fields are public, so the tests overwrite them between a store and a restore to see
 * where a value came from.
 */
#include <gtest/gtest.h>

#include "engine/geometry/grid_setting.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/snap_point.h"

using tolv::CMangaSnap;
using tolv::TPoint2;

TEST(MangaSnap, GridStepsOfTheUsualSettings)
{
    // Worked in thousandths: c = v * 1000, d = step * 1000, r = c % d, up a line when r > d / 2.
    const struct {
        int32_t unit, spacing, divisions, dpi;
        double in, out;
    } cases[] = {
        {0, 20, 4, 72, 12.4, 10.0}, // 12 (rounded first): d = 5000, r = 2000
        {0, 20, 4, 72, 12.6, 15.0}, // 13: r = 3000 > 2500
        {0, 20, 4, 72, 12.5, 15.0}, // rounded to 13 before snapping
        {0, 20, 4, 72, 12.49, 10.0},
        // 350 dpi: 137.8 pixels a centimetre at zoom 1, so millimetres: d = 13779, half 6889.
        {1, 0, 1, 350, 20.0, 14.0}, // r = 6221: 13779 -> 14.279 -> 14
        {1, 0, 1, 350, 21.0, 28.0}, // r = 7221: 27558 -> 28
        // 72 dpi: 28.3 pixels a centimetre, so centimetres: d = 28346.
        {1, 0, 1, 72, 20.0, 28.0}, // r = 20000 > 14173
        {1, 0, 1, 72, 10.0, 0.0},
    };
    for (const auto& c : cases) {
        CMangaSnap snap;
        snap.setGridSnap(1);
        tolv::TGridSetting grid;
        grid.unit = c.unit;
        // A spacing of 0 in the table becomes 100 here. The rows with unit 1 take their step from
        // the dpi instead, for example 350 / 25.4 = 13.779 pixels.
        grid.spacingX = grid.spacingY = c.spacing ? c.spacing : 100;
        grid.divisions = c.divisions;
        double x = 0;
        double y = 0;
        tolv::snapPoint(&snap, &grid, 1.0, c.dpi, c.in, c.in, x, y);
        EXPECT_EQ(x, c.out) << c.unit << " " << c.dpi << " " << c.in;
    }
    // Without grid snapping only rounding: 3.5 gives 4, -3.5 gives -3.
    CMangaSnap snap;
    tolv::TGridSetting grid;
    double x = 0;
    double y = 0;
    // A half goes up on both sides of zero, as with floor(v + 0.5): floor(4.0) = 4 and floor(-3.0)
    // = -3.
    tolv::snapPoint(&snap, &grid, 1.0, 350, 3.5, -3.5, x, y);
    EXPECT_EQ(x, 4.0);
    EXPECT_EQ(y, -3.0);
}

TEST(MangaSnap, InitialValues)
{
    CMangaSnap snap;
    EXPECT_EQ(snap.getMode(), CMangaSnap::modeOff);
    // This is pi / 4, the same angle that a failed restore of the parallel ruler falls back to.
    EXPECT_DOUBLE_EQ(snap.angle, 0.7853981633974483);
    EXPECT_EQ(snap.centerX, 10);
    EXPECT_EQ(snap.centerY, 10);
    EXPECT_EQ(snap.radius, 10);
    EXPECT_EQ(snap.radialMemoryX, -1);
    EXPECT_EQ(snap.angleMemory, CMangaSnap::unsetAngle);
    EXPECT_EQ(snap.lastNearestIndex, -1);
    EXPECT_EQ(snap.perspectiveChosen, -1);
    EXPECT_EQ(snap.scriptPointerX, -1.0);
}

TEST(MangaSnap, StoreAndRestoreEachKind)
{
    CMangaSnap snap;
    // Parallel.
    snap.setMode(CMangaSnap::modeParallel);
    snap.angle = 0.25;
    snap.storeRuler();
    snap.angle = 1.0;
    EXPECT_TRUE(snap.restoreRuler(CMangaSnap::modeParallel));
    EXPECT_EQ(snap.angle, 0.25);

    // Radial and circle keep their centres apart.
    snap.setMode(CMangaSnap::modeRadial);
    snap.centerX = 30;
    snap.centerY = 40;
    snap.storeRuler();
    // Only the radial ruler was stored, so asking for the concentric one fails and puts the centre
    // at 0, 0. The radial memory is not touched by that and still answers the next call.
    EXPECT_FALSE(snap.restoreRuler(CMangaSnap::modeConcentric));
    EXPECT_EQ(snap.centerX, 0);
    EXPECT_EQ(snap.centerY, 0);
    EXPECT_TRUE(snap.restoreRuler(CMangaSnap::modeRadial));
    EXPECT_EQ(snap.centerX, 30);
    EXPECT_EQ(snap.centerY, 40);

    // Four points: stored only once all four are placed; a store with three marks the memory
    // without changing it.
    snap.setMode(CMangaSnap::modeFourPoint);
    EXPECT_FALSE(snap.restoreRuler(CMangaSnap::modeFourPoint));
    for (int32_t i = 0; i < 4; ++i)
        snap.points[i] = TPoint2{double(i), double(10 * i)};
    snap.pointCount = 4;
    snap.vanishingX = 7;
    snap.vanishingY = 8;
    snap.storeRuler();
    // With the count at 3 this point must not reach the memory, so point 0 comes back below with x
    // = 0 and not 99.
    snap.points[0] = TPoint2{99, 99};
    snap.pointCount = 3;
    snap.storeRuler();
    // Clears the working points first, so that the values checked after the restore can only come
    // from the memory.
    snap.resetFourPoints();
    EXPECT_EQ(snap.pointCount, 0);
    EXPECT_EQ(snap.vanishingX, 0);
    EXPECT_TRUE(snap.restoreRuler(CMangaSnap::modeFourPoint));
    EXPECT_EQ(snap.pointCount, 4);
    EXPECT_EQ(snap.points[0].x, 0.0);
    EXPECT_EQ(snap.points[3].y, 30.0);
    EXPECT_EQ(snap.vanishingX, 7);
    EXPECT_EQ(snap.vanishingY, 8);

    // Kinds without a memory.
    EXPECT_FALSE(snap.restoreRuler(CMangaSnap::modeVerticalHorizontal));
    EXPECT_FALSE(snap.restoreRuler(CMangaSnap::mode3D));
}

// The curve memory is chosen by curveForm as well as by the mode, so a ruler stored for one form
// is not found under another.
TEST(MangaSnap, CurveFormsKeepTheirOwnMemory)
{
    CMangaSnap snap;
    snap.setMode(CMangaSnap::modeCurve);
    snap.curveForm = CMangaSnap::formEllipse;
    snap.controlPoints = {{1, 1}, {2, 2}, {3, 1}};
    snap.curveCache = {{5, 5}};
    snap.titleRect = tolv::TRect(1, 2, 3, 4);
    snap.storeRuler();

    snap.curveForm = CMangaSnap::formCurve;
    snap.controlPoints = {{9, 9}};
    // Nothing was stored for this form, so the call fails and also empties the working points and
    // the cache.
    EXPECT_FALSE(snap.restoreRuler(CMangaSnap::modeCurve));
    EXPECT_TRUE(snap.controlPoints.empty());
    EXPECT_TRUE(snap.curveCache.empty());

    snap.curveForm = CMangaSnap::formEllipse;
    // Both flags are raised on purpose: a successful restore ends an edit in progress and must
    // bring them back to 0.
    snap.editing = 1;
    snap.moveAll = 1;
    ASSERT_TRUE(snap.restoreRuler(CMangaSnap::modeCurve));
    EXPECT_EQ(snap.controlPoints.size(), 3u);
    EXPECT_EQ(snap.curveBackup.size(), 3u);
    EXPECT_EQ(snap.curveCache.size(), 1u);
    EXPECT_EQ(snap.titleRect, tolv::TRect(1, 2, 3, 4));
    EXPECT_EQ(snap.editing, 0);
    EXPECT_EQ(snap.moveAll, 0);
    EXPECT_EQ(snap.closed, 1);
    EXPECT_EQ(snap.closedBackup, 1);

    // Drops the working points together with the stored ones, so the ellipse restored a moment ago
    // can no longer be brought back.
    snap.forgetCurveRuler();
    EXPECT_TRUE(snap.controlPoints.empty());
    EXPECT_FALSE(snap.restoreRuler(CMangaSnap::modeCurve));
}

TEST(MangaSnap, ForgetUnsetsTheAngleWhateverWasStored)
{
    CMangaSnap snap;
    snap.setMode(CMangaSnap::modeParallel);
    snap.angle = 0.5;
    snap.storeRuler();
    snap.setMode(CMangaSnap::modeConcentric);
    snap.storeRuler();
    // The parallel and the concentric ruler are both in memory here, and this one call drops the
    // two of them.
    snap.forgetRulers();
    EXPECT_EQ(snap.angle, CMangaSnap::unsetAngle);
    EXPECT_FALSE(snap.restoreRuler(CMangaSnap::modeParallel));
    EXPECT_DOUBLE_EQ(snap.angle, 0.7853981633974483);
    EXPECT_FALSE(snap.restoreRuler(CMangaSnap::modeConcentric));
    // A newly edited angle with the stale flag set is not replaced by the unset memory.
    snap.angle = 0.3;
    EXPECT_FALSE(snap.restoreRuler(CMangaSnap::modeParallel));
    EXPECT_DOUBLE_EQ(snap.angle, 0.7853981633974483);
}

TEST(MangaSnap, FlipsMirrorWithinTheCurveExtent)
{
    CMangaSnap snap;
    snap.controlPoints = {{3, 4}};
    // A single point has no extent to mirror in, so it stays where it is and no backup is taken.
    snap.flipCurveHorizontal();
    EXPECT_EQ(snap.controlPoints[0].x, 3.0);
    EXPECT_TRUE(snap.curveBackup.empty());

    snap.controlPoints = {{0, 0}, {10, 4}};
    // Mirrors as min + max - x: with an extent of 0 to 10, 0 becomes 10 and 10 becomes 0. The
    // points keep their order and their y.
    snap.flipCurveHorizontal();
    EXPECT_EQ(snap.controlPoints[0].x, 10.0);
    EXPECT_EQ(snap.controlPoints[0].y, 0.0);
    EXPECT_EQ(snap.controlPoints[1].x, 0.0);
    EXPECT_EQ(snap.controlPoints[1].y, 4.0);
    EXPECT_EQ(snap.curveBackup.size(), 2u);
    snap.flipCurveVertical();
    EXPECT_EQ(snap.controlPoints[0].y, 4.0);
    EXPECT_EQ(snap.controlPoints[1].y, 0.0);

    snap.scriptOriginX = snap.scriptPointerY = 5.0;
    snap.clearBasePoint();
    EXPECT_EQ(snap.scriptOriginX, -1.0);
    EXPECT_EQ(snap.scriptPointerY, -1.0);
}

TEST(MangaSnap, RestoreGuideBringsBackOnlyAKeptRulerOfTheCurrentMode)
{
    CMangaSnap snap;
    // Nothing kept: the working values stay as they are, unlike restoreRuler's fallbacks.
    snap.setMode(CMangaSnap::modeRadial);
    snap.centerX = 12;
    snap.centerY = 13;
    EXPECT_FALSE(snap.restoreGuide());
    EXPECT_EQ(snap.centerX, 12);
    EXPECT_EQ(snap.centerY, 13);
    // Keeps 12, 13 for the radial mode. The modes tried further down run with this memory present,
    // which shows that it is not used for another mode.
    snap.storeRuler();
    snap.centerX = 50;
    EXPECT_TRUE(snap.restoreGuide());
    EXPECT_EQ(snap.centerX, 12);

    // A mode without a ruler changes nothing.
    for (int32_t mode : {CMangaSnap::modeOff, CMangaSnap::modeVerticalHorizontal, CMangaSnap::mode3D}) {
        snap.setMode(mode);
        EXPECT_FALSE(snap.restoreGuide()) << mode;
    }
    snap.setMode(CMangaSnap::modeParallel);
    snap.angle = 0.5;
    EXPECT_FALSE(snap.restoreGuide());
    EXPECT_EQ(snap.angle, 0.5);
}
