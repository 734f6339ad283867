/*
 * Drives the path tool with pointer events on a vector object and checks its points and the undo
 * entry. PathFixture picks the sub-tool by number: in these tests 0 drags anchors and box handles,
 * 1 adds a point, 2 removes one and 3 reshapes strokes and lines. Its drag takes canvas positions,
 * maps them through the view and sends press, moves and release, so a test can be written in the
 * object's own coordinates. After an undo the object is fetched from the layer again instead of
 * through the earlier pointer.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "edit_command_fixture.h"
#include "engine/base/key_state.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/vector/manga_vector.h"
#include "engine/vector/manga_vector_list.h"
#include "tests/engine/paint/tool_test_probe.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

// The path tool on a vector layer of a 128 x 128 document, 200 x 150 view at zoom 1.
struct PathFixture : EditCommandFixture {
    // The constructor hands the addresses of these two to the event handler, so they belong to the
    // fixture and not to a local scope.
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;
    tolv::CMangaLayer* layer = nullptr;

    explicit PathFixture(int32_t subTool) : EditCommandFixture(128)
    {
        tolv::TEventTestProbe::setTool(events, &tool);
        tolv::TEventTestProbe::setRedudState(events, &paint);
        view.resize(200, 150, 1.0);
        view.transform.setZoom(1.0);
        layer = add(tolv::CMangaLayer::kindVector);
        tool.setPathTool();
        // The tool state has no setter for the path sub-tool yet.
        tolv::TToolTestProbe::setPathSubTool(tool, subTool);
        // The key state is shared outside the fixture. Clearing it here and in the destructor
        // keeps a key held by one test from changing the drag of another.
        tolv::clearPhysicalKeys();
    }
    ~PathFixture() { tolv::clearPhysicalKeys(); }
    tolv::CMangaVector* object()
    {
        // Inserting at count() appends, so a test's first object has index 0. It is selected as
        // well, which its points need in order to be hit.
        tolv::CMangaVector* o = layer->vectors.insertNewSelected(layer->vectors.count());
        o->setDocument(&doc);
        return o;
    }
    std::pair<double, double> screen(double x, double y) const
    {
        double sx = 0, sy = 0;
        view.canvasToScreen(x, y, sx, sy);
        return {sx, sy};
    }
    // A path of one point is a click: the loop is skipped and the release falls on the press. The
    // path must not be empty. The flags of all steps are ORed, so a bit raised at any step shows
    // in the result.
    uint32_t drag(const std::vector<std::pair<double, double>>& path)
    {
        auto p = screen(path.front().first, path.front().second);
        uint32_t flags = events.toolPointerDown(nullptr, 1, p.first, p.second, 1.0).bits();
        for (size_t i = 1; i < path.size(); ++i) {
            p = screen(path[i].first, path[i].second);
            flags |= events.toolPointerMove(nullptr, 1, p.first, p.second, 1.0).bits();
        }
        return flags | events.toolPointerUp(nullptr, 1, p.first, p.second, 1.0).bits();
    }
};

// Corners run from top left to the right, down and back left, so (60, 20) is point 1 and (60, 60)
// is point 2.
const tolv::TPointList pathSquare = {{20, 20}, {60, 20}, {60, 60}, {20, 60}};

} // namespace

TEST(VectorPathEdit, RemovingVerticesKeepsTheLeastOfEachKind)
{
    const struct {
        const char* what;
        tolv::TPointList points;
        size_t left;
        int entries;
    } cases[] = {
        {"square", pathSquare, 3, 1},
        {"triangle", {{20, 20}, {60, 20}, {60, 60}}, 3, 0},
    };
    for (const auto& c : cases) {
        PathFixture f(2);
        tolv::CMangaVector* o = f.object();
        o->setPolygon(c.points, false, 0.0);
        // The click is on point 1 in both cases. The square drops from 4 points to 3 with one
        // entry; the triangle is already at the least a polygon keeps, so it stays whole and
        // records nothing.
        f.drag({{60, 20}});
        EXPECT_EQ(o->points.size(), c.left) << c.what;
        EXPECT_EQ(f.entries(), c.entries) << c.what;
        if (c.entries) {
            EXPECT_EQ(f.lastEntry().name, "Remove Vertex");
            EXPECT_EQ(o->points[1].x, 60.0); // (60, 60) moved up one place
            EXPECT_EQ(o->points[1].y, 60.0);
            f.undo();
            EXPECT_EQ(f.layer->vectors.at(0)->points.size(), 4u);
        }
    }
}

TEST(VectorPathEdit, AnchorMoveDragsTheVertexAndRecordsOnce)
{
    PathFixture f(0);
    tolv::CMangaVector* o = f.object();
    o->setPolygon(pathSquare, false, 0.0);
    // Both moves belong to one press, so they make one entry, and the vertex ends at the last
    // position. The mask asks for three bits to be set and ignores the rest.
    EXPECT_EQ(f.drag({{60, 60}, {70, 65}, {75, 80}}) & 0x13u, 0x13u);
    EXPECT_EQ(o->points[2].x, 75.0);
    EXPECT_EQ(o->points[2].y, 80.0);
    EXPECT_EQ(o->points[1].x, 60.0);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Anchor (Move)");
    f.undo();
    EXPECT_EQ(f.layer->vectors.at(0)->points[2].x, 60.0);
}

TEST(VectorPathEdit, BoxHandleResizesTheRectangle)
{
    PathFixture f(0);
    tolv::CMangaVector* o = f.object();
    o->setRect(20, 30, 40, 20);
    // Handle 3 (the right edge's middle, (60, 40)) dragged past the left side flips the box.
    f.drag({{60, 40}, {10, 44}});
    // The box spanned x 20..60. With its right edge at 10 it spans 10..20, stored with a positive
    // width. The 4 pixels of vertical travel have no effect, because a side handle sizes one axis.
    EXPECT_EQ(o->rect.x, 10);
    EXPECT_EQ(o->rect.y, 30);
    EXPECT_EQ(o->rect.w, 10);
    EXPECT_EQ(o->rect.h, 20);
    EXPECT_EQ(f.lastEntry().name, "Anchor (Rect)");
}

TEST(VectorPathEdit, NoAnchorDragOnATurnedView)
{
    PathFixture f(0);
    tolv::CMangaVector* o = f.object();
    o->setPolygon(pathSquare, false, 0.0);
    f.view.transform.setRotation(0.5);
    // The positions still go through the turned view, so the press is aimed at the vertex as
    // before; only the rotation keeps it from moving.
    f.drag({{60, 60}, {75, 80}});
    EXPECT_EQ(o->points[2].x, 60.0);
    EXPECT_EQ(o->points[2].y, 60.0);
    EXPECT_EQ(f.entries(), 0);
}

TEST(VectorPathEdit, AnchorAddInsertsOnTheHitSegment)
{
    PathFixture f(1);
    tolv::CMangaVector* o = f.object();
    o->setPolygon(pathSquare, false, 0.0);
    // On the bottom edge (60, 60)-(20, 60), segment 2: the new point goes in at 3.
    f.drag({{40, 60}});
    ASSERT_EQ(o->points.size(), 5u);
    EXPECT_EQ(o->points[3].x, 40.0);
    EXPECT_EQ(o->points[3].y, 60.0);
    EXPECT_EQ(o->points[4].x, 20.0);
    EXPECT_EQ(f.lastEntry().name, "Anchor (Add)");

    // A stroke's new point takes the mean width of its neighbours.
    PathFixture g(1);
    tolv::CMangaVector* s = g.object();
    s->setStroke({{20, 20, 0.2}, {60, 20, 0.6}}, 1.0, 1.0, 0);
    g.drag({{30, 20}});
    ASSERT_EQ(s->strokePoints.size(), 3u);
    EXPECT_EQ(s->strokePoints[1].x, 30.0);
    // The plain mean, (0.2 + 0.6) / 2 = 0.4, although the click lies a quarter of the way along,
    // where interpolation by distance would give 0.3.
    EXPECT_DOUBLE_EQ(s->strokePoints[1].z, 0.4);
}

TEST(VectorPathEdit, StrokeTransformBendsInteriorAndScalesEnds)
{
    // Interior point of a three-point stroke: it moves alone.
    PathFixture f(3);
    tolv::CMangaVector* s = f.object();
    s->setStroke({{20, 20, 0.5}, {40, 20, 0.5}, {60, 20, 0.5}}, 1.0, 1.0, 0);
    EXPECT_EQ(f.drag({{40, 20}, {40, 35}}) & 0x13u, 0x13u);
    EXPECT_EQ(s->strokePoints[1].x, 40.0);
    EXPECT_EQ(s->strokePoints[1].y, 35.0);
    EXPECT_EQ(s->strokePoints[0].y, 20.0);
    EXPECT_EQ(s->strokePoints[2].y, 20.0);
    EXPECT_EQ(f.lastEntry().name, "Transform (Stroke)");

    // An end of a two-point line dragged onto the other end: length 0, no failure.
    PathFixture g(3);
    tolv::CMangaVector* line = g.object();
    line->setLine({{20, 30}, {60, 30}}, false, 0.0, 1.0);
    // The line's length goes from 40 to 20 to 0. A NaN from a zero length would fail the
    // EXPECT_NEAR checks below, since no comparison with NaN holds.
    g.drag({{60, 30}, {40, 30}, {20, 30}});
    ASSERT_EQ(line->points.size(), 2u);
    EXPECT_NEAR(line->points[1].x, 20.0, 1e-9);
    EXPECT_NEAR(line->points[1].y, 30.0, 1e-9);
    EXPECT_EQ(line->points[0].x, 20.0);
    EXPECT_EQ(g.lastEntry().name, "Transform (Line)");
}
