#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/curve/curve_path.h"

namespace {

using tolv::TBezierAxis;
using tolv::TCurvePath;
using tolv::TPoint2;
using tolv::TPointList;

void expectPathAxis(const TBezierAxis* axis, double p0, double p1, double p2, double p3, const char* what)
{
    ASSERT_NE(axis, nullptr) << what;
    EXPECT_NEAR(axis->p0, p0, 1e-9) << what;
    EXPECT_NEAR(axis->p1, p1, 1e-9) << what;
    EXPECT_NEAR(axis->p2, p2, 1e-9) << what;
    EXPECT_NEAR(axis->p3, p3, 1e-9) << what;
}

void expectPathPoints(const TPointList& got, const TPointList& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << what << " point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << what << " point " << i;
    }
}

TEST(CurvePath, OperatorsBuildTheirQuadruplesFromTheCurrentPoint)
{
    TCurvePath path;
    path.moveTo(1, 2);
    path.lineTo(5, 6);
    path.curveTo(7, 8, 9, 10, 11, 12);
    path.curveToV(13, 14, 15, 16);
    path.curveToY(17, 18, 19, 20);
    struct Row {
        double x[4];
        double y[4];
    };
    const Row rows[] = {
        {{1, 1, 1, 1}, {2, 2, 2, 2}},         {{1, 1, 5, 5}, {2, 2, 6, 6}},         {{5, 7, 9, 11}, {6, 8, 10, 12}},
        {{11, 11, 13, 15}, {12, 12, 14, 16}}, {{15, 17, 19, 19}, {16, 18, 20, 20}},
    };
    ASSERT_EQ(path.segmentCount(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const Row& r = rows[i];
        expectPathAxis(path.segmentX(i), r.x[0], r.x[1], r.x[2], r.x[3], "x");
        expectPathAxis(path.segmentY(i), r.y[0], r.y[1], r.y[2], r.y[3], "y");
    }
    EXPECT_EQ(path.currentX(), 19.0);
    EXPECT_EQ(path.currentY(), 20.0);
    EXPECT_TRUE(path.hasSubpathStart());

    // Out of range: false, 0 and null.
    double x = -1;
    double y = -1;
    EXPECT_FALSE(path.pointAt(5, 0.5, x, y));
    EXPECT_EQ(path.segmentLength(5, 5), 0.0);
    EXPECT_EQ(path.segmentX(5), nullptr);
    EXPECT_EQ(path.segmentY(5), nullptr);
    ASSERT_TRUE(path.pointAt(1, 0.5, x, y));
    EXPECT_DOUBLE_EQ(x, 3.0);
    EXPECT_DOUBLE_EQ(y, 4.0);

    // A copy holds its own segments; clear keeps the current point and resets the mode.
    TCurvePath copy(path);
    path.setMode(1);
    path.clear();
    EXPECT_EQ(path.segmentCount(), 0u);
    EXPECT_EQ(path.mode(), 0);
    EXPECT_FALSE(path.hasSubpathStart());
    EXPECT_EQ(path.currentX(), 19.0);
    EXPECT_EQ(copy.segmentCount(), 5u);
    path.assign(copy);
    expectPathAxis(path.segmentX(2), 5, 7, 9, 11, "assigned");
}

TEST(CurvePath, ClosedPolygonTangentsFollowTheNeighbours)
{
    const TPointList triangle = {{0, 0}, {10, 0}, {0, 10}};
    TCurvePath flat;
    flat.setClosedPolygon(triangle, 0.0);
    ASSERT_EQ(flat.segmentCount(), 3u);
    expectPathAxis(flat.segmentX(0), 0, 0, 10, 10, "flat 0");
    expectPathAxis(flat.segmentX(2), 0, 0, 0, 0, "flat 2 x");
    expectPathAxis(flat.segmentY(2), 10, 10, 0, 0, "flat 2 y back to the first point");

    // Segment 0 from (0,0) to (10,0): half = 5. Tangent at A along P1 - P2 = (10,-10), tangent
    // at B along P2 - P0 = (0,10), both of length 5, pulled in by 0.7.
    TCurvePath smooth;
    smooth.setClosedPolygon(triangle, 1.0);
    const double d = 5.0 / std::sqrt(2.0) * 0.7;
    expectPathAxis(smooth.segmentX(0), 0, d, 10, 10, "smooth x");
    expectPathAxis(smooth.segmentY(0), 0, -d, -3.5, 0, "smooth y");

    // Two equal consecutive points: a zero segment with zero tangents.
    TCurvePath repeated;
    repeated.setClosedPolygon({{3, 4}, {3, 4}, {10, 0}}, 1.0);
    expectPathAxis(repeated.segmentX(0), 3, 3, 3, 3, "zero x");
    expectPathAxis(repeated.segmentY(0), 4, 4, 4, 4, "zero y");

    // Too few points change nothing.
    TCurvePath kept;
    kept.lineTo(1, 1);
    kept.setClosedPolygon({{0, 0}, {5, 5}}, 1.0);
    kept.setOpenPolyline({{0, 0}}, 1.0);
    ASSERT_EQ(kept.segmentCount(), 1u);
    expectPathAxis(kept.segmentX(0), 0, 0, 1, 1, "kept");
}

TEST(CurvePath, OpenPolylineUsesTheExtendedEnds)
{
    // Two points: straight even with smoothing 1.
    TCurvePath two;
    two.setOpenPolyline({{0, 0}, {4, 3}}, 1.0);
    ASSERT_EQ(two.segmentCount(), 1u);
    expectPathAxis(two.segmentX(0), 0, 0, 4, 4, "two x");
    expectPathAxis(two.segmentY(0), 0, 0, 3, 3, "two y");

    // Three collinear points: the point before the first is a quarter of the first segment
    // back, (-2.5, 0). Segment 0: half 5, tangent at A along (12.5, 0), at B along (20, 0),
    // each 5 long, pulled in by 0.6: controls 3 and 7.
    TCurvePath three;
    three.setOpenPolyline({{0, 0}, {10, 0}, {20, 0}}, 1.0);
    ASSERT_EQ(three.segmentCount(), 2u);
    expectPathAxis(three.segmentX(0), 0, 3, 7, 10, "three 0");
    expectPathAxis(three.segmentX(1), 10, 13, 17, 20, "three 1");
    expectPathAxis(three.segmentY(1), 0, 0, 0, 0, "three 1 y");
}

TEST(CurvePath, PointsPerSegmentFollowTheFiveChordLength)
{
    // x = (0, a, 2a, 3a) runs linearly in t, so five chords measure exactly 3a.
    struct Case {
        double a;
        int32_t mode;
        size_t points; // after the start point
    };
    const Case cases[] = {
        {10, 0, 5},  // length 30: 5
        {35, 0, 10}, // 105: int(10.5)
        {15, 0, 4},  // 45: int(4.5)
        {10, 1, 15}, // mode 1: three times
        {35, 1, 30},
    };
    for (const Case& c : cases) {
        TCurvePath path;
        path.curveTo(c.a, 0, 2 * c.a, 0, 3 * c.a, 0);
        path.setMode(c.mode);
        TPointList points;
        path.appendPoints(points);
        ASSERT_EQ(points.size(), c.points + 1) << c.a << " mode " << c.mode;
        EXPECT_EQ(points.front().x, 0.0);
        EXPECT_NEAR(points[1].x, 3 * c.a / double(c.points), 1e-9);
        EXPECT_NEAR(points.back().x, 3 * c.a, 1e-9);
    }

    // A straight segment adds its end only; a non-empty list gets no second start.
    TCurvePath path;
    path.lineTo(100, 0);
    path.lineTo(100, 100);
    TPointList points;
    path.appendPoints(points);
    expectPathPoints(points, {{0, 0}, {100, 0}, {100, 100}}, "straight");
    TPointList more = {{-1, -1}};
    path.appendSegmentPoints(1, more);
    expectPathPoints(more, {{-1, -1}, {100, 100}}, "appended");
}

TEST(CurvePath, SubpathsSplitAtMoves)
{
    TCurvePath path;
    path.moveTo(0, 0);
    path.lineTo(1, 0);
    path.lineTo(2, 0);
    path.moveTo(5, 5);
    path.lineTo(6, 5);
    std::vector<TPointList> polylines = {{{9, 9}}};
    path.appendSubpaths(polylines);
    ASSERT_EQ(polylines.size(), 3u);
    EXPECT_TRUE(polylines[0].empty());
    expectPathPoints(polylines[1], {{0, 0}, {1, 0}, {2, 0}}, "first");
    expectPathPoints(polylines[2], {{5, 5}, {6, 5}}, "second");

    // Smoothing leaves the flags as they were: one flag per operator segment.
    TCurvePath smooth;
    smooth.setOpenPolyline({{0, 0}, {1, 0}, {2, 0}}, 0.0);
    EXPECT_FALSE(smooth.hasSubpathStart());
    smooth.appendSubpaths(polylines);
    ASSERT_EQ(polylines.size(), 1u);
    expectPathPoints(polylines[0], {{0, 0}, {1, 0}, {2, 0}}, "no moves");
}

TEST(CurvePath, TransformsMoveEveryControlButNotTheCurrentPoint)
{
    TCurvePath path;
    path.moveTo(2, 4);
    path.lineTo(4, 8);
    // x: 2,2,2,2, 2,2,4,4 → mean 2.5; y: 4,4,4,4, 4,4,8,8 → mean 5.
    path.centreAtOrigin();
    expectPathAxis(path.segmentX(1), -0.5, -0.5, 1.5, 1.5, "centred x");
    expectPathAxis(path.segmentY(1), -1, -1, 3, 3, "centred y");
    EXPECT_EQ(path.currentX(), 4.0);
    path.scale(2, -1);
    expectPathAxis(path.segmentX(1), -1, -1, 3, 3, "scaled x");
    expectPathAxis(path.segmentY(1), 1, 1, -3, -3, "scaled y");
    path.translate(1, 1);
    expectPathAxis(path.segmentX(1), 0, 0, 4, 4, "moved x");

    TCurvePath unit;
    unit.moveTo(1, 0);
    unit.rotate(std::numbers::pi / 2);
    expectPathAxis(unit.segmentX(0), 0, 0, 0, 0, "rotated x");
    expectPathAxis(unit.segmentY(0), 1, 1, 1, 1, "rotated y");

    TCurvePath empty;
    empty.centreAtOrigin();
    EXPECT_EQ(empty.segmentCount(), 0u);
}

} // namespace
