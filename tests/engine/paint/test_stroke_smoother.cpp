#include "engine/paint/stroke_smoother.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/paint/brush_info.h"

namespace {

tolv::TStrokePoint smootherPoint(double x, double y, double pressure = 1.0, uint64_t time = 0)
{
    tolv::TStrokePoint p;
    p.x = x;
    p.y = y;
    p.pressure = pressure;
    p.time = time;
    return p;
}

TEST(StrokeSmoother, StartsBoundToNothingInSplineMode)
{
    tolv::StrokeSmoother s;
    EXPECT_EQ(s.getBrush(), nullptr);
    EXPECT_EQ(s.curveMode, 1);
    EXPECT_EQ(s.thinningTime, 50u);
    EXPECT_EQ(s.thinningDistance, 5.0);
    EXPECT_TRUE(s.pointSmoothing);
    tolv::TBrushInfo brush;
    s.setBrush(&brush);
    EXPECT_EQ(s.getBrush(), &brush);
    s.dirtyRect().unite(tolv::TRect(2, 3, 4, 5));
    s.dirtyRect().unite(tolv::TRect(10, 3, 1, 1));
    EXPECT_EQ(s.dirtyRect().w, 9);
    tolv::TStrokePoint p = smootherPoint(1, 1);
    s.addPoint(p, 1.0, false, false);
    s.reset();
    EXPECT_TRUE(s.dirtyRect().isNull());
    EXPECT_EQ(s.pointCount(), 0);
    EXPECT_EQ(s.curveMode, 2);
    EXPECT_EQ(s.pointClamped(3).x, 0.0);
}

TEST(StrokeSmoother, MovingAverageOverTheWindow)
{
    const struct {
        int32_t n;
        int32_t stored;
        double x2, x3; // corrected x of the second and third samples at x 0, 60, 120
    } cases[] = {
        {0, 0, 60.0, 120.0},             // no correction
        {-3, 0, 60.0, 120.0},            // held to 0
        {5, 5, 10.0, 30.0},              // (5 x 0 + 60) / 6, then (4 x 0 + 60 + 120) / 6
        {1, 1, 30.0, 90.0},              // window of N + 1 = 2
        {70, 40, 60.0 / 41, 180.0 / 41}, // held to 40: 40 copies of the first, then a window of 41
    };
    for (const auto& c : cases) {
        tolv::StrokeSmoother s;
        s.windowSize = c.n;
        tolv::TStrokePoint p = smootherPoint(0, 0, 0.5);
        EXPECT_TRUE(s.addPoint(p, 1.0, false, false));
        EXPECT_EQ(s.windowSize, c.stored);
        EXPECT_EQ(p.x, 0.0); // the first sample fills the window and stays where it is
        EXPECT_EQ(p.pressure, 0.5);
        p = smootherPoint(60, 6, 1.0, 100);
        EXPECT_TRUE(s.addPoint(p, 1.0, false, false));
        EXPECT_DOUBLE_EQ(p.x, c.x2) << c.n;
        EXPECT_DOUBLE_EQ(p.y, c.x2 / 10) << c.n;
        p = smootherPoint(120, 12, 1.0, 200);
        EXPECT_TRUE(s.addPoint(p, 1.0, false, false));
        EXPECT_DOUBLE_EQ(p.x, c.x3) << c.n;
        EXPECT_DOUBLE_EQ(s.pointClamped(2).x, c.x3);
        EXPECT_EQ(s.lastRawPoint().x, 120.0);
    }
    // Pressure is averaged as well: (5 x 0.5 + 1) / 6.
    tolv::StrokeSmoother s;
    s.windowSize = 5;
    tolv::TStrokePoint p = smootherPoint(0, 0, 0.5);
    s.addPoint(p, 1.0, false, false);
    p = smootherPoint(6, 0, 1.0);
    s.addPoint(p, 1.0, false, false);
    EXPECT_DOUBLE_EQ(p.pressure, 3.5 / 6);
}

TEST(StrokeSmoother, DuplicatesAndThinning)
{
    tolv::StrokeSmoother s;
    tolv::TStrokePoint p = smootherPoint(3, 4, 1.0, 10);
    EXPECT_TRUE(s.addPoint(p, 1.0, false, false));
    p = smootherPoint(3, 4, 0.2, 500);
    EXPECT_FALSE(s.addPoint(p, 1.0, false, false));
    s.keepDuplicates = true;
    EXPECT_TRUE(s.addPoint(p, 1.0, false, false));
    s.keepDuplicates = false;
    // Up to eight points nothing is thinned, however close in space and time.
    for (int i = 1; i <= 6; ++i) {
        p = smootherPoint(3 + i * 0.5, 4, 1.0, 500);
        EXPECT_TRUE(s.addPoint(p, 1.0, false, false)) << i;
    }
    ASSERT_EQ(s.pointCount(), 8);
    // From the ninth on, against the last point (6, 4) at 500 ms: closer than 5 view pixels and
    // 50 ms together is dropped.
    p = smootherPoint(7.0, 4, 1.0, 520);
    EXPECT_FALSE(s.addPoint(p, 1.0, false, false));
    p = smootherPoint(10.9, 4, 1.0, 520);
    EXPECT_FALSE(s.addPoint(p, 1.0, false, false));
    p = smootherPoint(7.0, 4, 1.0, 520);
    EXPECT_FALSE(s.addPoint(p, 4.9, false, false)); // 4.9 view pixels at zoom 4.9
    EXPECT_TRUE(s.addPoint(p, 5.0, false, false));  // 5 view pixels is far enough
    p = smootherPoint(7.5, 4, 1.0, 569);            // 49 ms after
    EXPECT_FALSE(s.addPoint(p, 1.0, false, false));
    EXPECT_TRUE(s.addPoint(p, 1.0, true, false)); // forced
    p = smootherPoint(8.0, 4, 1.0, 619);          // 50 ms after is late enough
    EXPECT_TRUE(s.addPoint(p, 1.0, false, false));
    EXPECT_EQ(s.pointCount(), 11);
}

TEST(StrokeSmoother, RepeatFirstStoresSevenCopies)
{
    tolv::StrokeSmoother s;
    tolv::TStrokePoint p = smootherPoint(1, 2);
    EXPECT_TRUE(s.addPoint(p, 1.0, false, true));
    EXPECT_EQ(s.pointCount(), 7);
    EXPECT_EQ(s.pointClamped(6).y, 2.0);
    p = smootherPoint(5, 2);
    EXPECT_TRUE(s.addPoint(p, 1.0, false, true));
    EXPECT_EQ(s.pointCount(), 8);
}

TEST(StrokeSmoother, InterpolationByCurveMode)
{
    tolv::StrokeSmoother s;
    s.keepDuplicates = true;
    const double pts[4][3] = {{0, 0, 0.0}, {10, 0, 0.2}, {20, 10, 0.6}, {30, 10, 1.0}};
    for (const auto& q : pts) {
        tolv::TStrokePoint p = smootherPoint(q[0], q[1], q[2]);
        s.addPoint(p, 1.0, true, false);
    }
    double x, y, pressure, length;
    s.curveMode = 2;
    ASSERT_TRUE(s.interpolate(1, 0.25, x, y, pressure, length));
    EXPECT_DOUBLE_EQ(x, 12.5);
    EXPECT_DOUBLE_EQ(y, 2.5);
    EXPECT_DOUBLE_EQ(pressure, 0.3);
    EXPECT_DOUBLE_EQ(length, std::sqrt(200.0));

    // Segment 1 as a Bezier: P0 (10, 0), P1 = P0 + 0.2 ((20, 10) - (0, 0)) = (14, 2),
    // P2 = P3 - 0.2 ((30, 10) - (10, 0)) = (16, 8), P3 (20, 10). At t = 0.25 the weights are
    // 27/64, 27/64, 9/64, 1/64.
    s.curveMode = 1;
    ASSERT_TRUE(s.interpolate(1, 0.25, x, y, pressure, length));
    EXPECT_DOUBLE_EQ(x, 12.6875);
    EXPECT_DOUBLE_EQ(y, 2.125);
    EXPECT_DOUBLE_EQ(pressure, 0.3);
    EXPECT_DOUBLE_EQ(length, std::sqrt(200.0));
    // Indices are clamped: past the end the segment runs from the last point to itself, with
    // P1 = (30, 10) + 0.2 ((30, 10) - (20, 10)) = (32, 10) and P2 = P3: x = (30 + 96 + 90 + 30) / 8.
    ASSERT_TRUE(s.interpolate(-5, 0.0, x, y, pressure, length));
    EXPECT_EQ(x, 0.0);
    ASSERT_TRUE(s.interpolate(3, 0.5, x, y, pressure, length));
    EXPECT_DOUBLE_EQ(x, 30.75);
    EXPECT_EQ(length, 0.0);

    s.curveMode = 7;
    EXPECT_FALSE(s.interpolate(1, 0.5, x, y, pressure, length));
}

TEST(StrokeSmoother, ArcTakesTheShorterWayAcrossPi)
{
    tolv::StrokeSmoother s;
    const double a = 170.0 * std::numbers::pi / 180.0;
    tolv::TStrokePoint p = smootherPoint(10 * std::cos(a), 10 * std::sin(a), 0.0);
    s.addPoint(p, 1.0, false, false);
    p = smootherPoint(10 * std::cos(a), -10 * std::sin(a), 1.0);
    s.addPoint(p, 1.0, false, false);
    s.curveMode = 0;
    s.arcRadius = 10;
    double x, y, pressure, length;
    ASSERT_TRUE(s.interpolate(0, 0.5, x, y, pressure, length));
    EXPECT_NEAR(x, -10.0, 1e-12); // through angle pi, not through 0
    EXPECT_NEAR(y, 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(pressure, 0.5);
    EXPECT_NEAR(length, 20.0 * std::numbers::pi / 180.0 * 10, 1e-12);
    // About another centre the same points are far apart.
    s.arcCenterX = -20;
    s.arcRadius = 1;
    ASSERT_TRUE(s.interpolate(0, 1.0, x, y, pressure, length));
    EXPECT_NEAR(y, -std::sin(std::atan2(10 * std::sin(a), 10 * std::cos(a) + 20)), 1e-12);
}

TEST(StrokeSmoother, TaperByLength)
{
    // Six points one pixel apart: total 5, maximum pressure 0.8. The running length of point i
    // reaches point i - 1: t = 0, 0, 0.2, 0.4, 0.6, 0.8.
    const struct {
        double start, end;
        int32_t curve;
        double expected[6];
    } cases[] = {
        {0.5, 0.5, 0, {0, 0, 0.4 * 0.8, 0.8 * 0.8, 0.8 * 0.8, 0}},
        {0.5, 0.5, 1, {0, 0, 0.5877852522924731 * 0.8, 0.9510565162951535 * 0.8, 0.9510565162951535 * 0.8, 0}},
        {0.0, 0.0, 1, {0, 0.8, 0.8, 0.8, 0.8, 0}},
        {0.0, 0.5, 0, {0, 0.8, 0.8, 0.8, 0.8 * 0.8, 0}},
    };
    for (const auto& c : cases) {
        tolv::StrokeSmoother s;
        for (int i = 0; i < 6; ++i) {
            tolv::TStrokePoint p = smootherPoint(i, 0, i == 2 ? 0.8 : 0.5);
            s.addPoint(p, 1.0, true, false);
        }
        EXPECT_DOUBLE_EQ(s.totalLength(), 5.0);
        EXPECT_DOUBLE_EQ(s.maxPressure(), 0.8);
        tolv::TTaper taper;
        taper.set(c.start, c.end, c.curve);
        s.applyTaperByLength(taper);
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_NEAR(s.pointClamped(i).pressure, c.expected[i], 1e-12) << c.start << c.end << c.curve << i;
    }
    // Four points stay as they are.
    tolv::StrokeSmoother s;
    for (int i = 0; i < 4; ++i) {
        tolv::TStrokePoint p = smootherPoint(i, 0, 0.7);
        s.addPoint(p, 1.0, true, false);
    }
    s.applyTaperByLength(tolv::TTaper());
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(s.pointClamped(i).pressure, 0.7);
}

TEST(StrokeSmoother, TaperSettingsAreHeldToTheStroke)
{
    const struct {
        double start, end, outStart, outEnd;
    } cases[] = {
        {0.5, 0.5, 0.5, 0.5},
        {0.8, 0.6, 0.8 / 1.4, 0.6 / 1.4},
        {-1, 2, 0, 1},
        {0.2, 0.3, 0.2, 0.3},
    };
    for (const auto& c : cases) {
        tolv::TTaper t;
        t.set(c.start, c.end, 0);
        EXPECT_DOUBLE_EQ(t.start, c.outStart);
        EXPECT_DOUBLE_EQ(t.end, c.outEnd);
    }
    const tolv::TTaper fresh;
    EXPECT_EQ(fresh.start, 0.5);
    EXPECT_EQ(fresh.curve, 1);
}

} // namespace
