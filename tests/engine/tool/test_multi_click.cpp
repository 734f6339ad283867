#include <gtest/gtest.h>

#include "edit_command_fixture.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

struct MultiClickFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;

    MultiClickFixture() : EditCommandFixture(128)
    {
        tolv::TEventTestProbe::setTool(events, &tool);
        tolv::TEventTestProbe::setRedudState(events, &paint);
        view.resize(200, 200, 1.0);
        view.transform.setZoom(1.0);
        EXPECT_NE(add(tolv::CMangaLayer::kind32), nullptr);
    }
    // A click at the view position of the document point (x, y), offset by (dx, dy) view pixels.
    void click(double x, double y, int32_t button = 1, double dx = 0, double dy = 0)
    {
        double sx = 0, sy = 0;
        view.canvasToScreen(x, y, sx, sy);
        events.toolPointerDown(nullptr, button, sx + dx, sy + dy, 1.0);
        events.toolPointerUp(nullptr, button, sx + dx, sy + dy, 1.0);
        events.toolPointerMove(nullptr, 0, sx + dx + 40, sy + dy + 40, 1.0); // away, no button
    }
    const tolv::TPointList& corners() const { return events.enteredShape().clickPoints; }
    const tolv::TPointList& curve() const { return events.enteredShape().points; }
};

} // namespace

TEST(MultiClick, CornersOfThePolygonFill)
{
    MultiClickFixture f;
    f.tool.setFillPolygonTool();
    f.click(10, 10);
    f.click(30, 10);
    f.click(30, 10); // exactly on the last point: nothing
    f.click(30, 40);
    ASSERT_EQ(f.corners().size(), 3u);
    EXPECT_EQ(f.corners()[1].x, 30);
    EXPECT_EQ(f.corners()[2].y, 40);
    EXPECT_TRUE(f.curve().empty());

    // A right click takes the last corner back.
    f.click(50, 50, 2);
    EXPECT_EQ(f.corners().size(), 2u);
    f.click(50, 50, 2);
    f.click(50, 50, 2);
    EXPECT_TRUE(f.corners().empty());
    f.click(50, 50, 2); // nothing left to take
    EXPECT_TRUE(f.corners().empty());
    EXPECT_EQ(f.entries(), 0);
}

TEST(MultiClick, LockedLayerAndKeys)
{
    MultiClickFixture f;
    f.tool.setFillPolygonTool();
    f.doc.getActiveLayer()->attributes.locked = 1;
    f.click(10, 10);
    EXPECT_TRUE(f.corners().empty());
    // The polygon selection ignores the lock.
    f.tool.setSelectPolygonTool();
    f.click(10, 10);
    EXPECT_EQ(f.corners().size(), 1u);
    // Alt held: no point.
    f.events.keyTable().press(18);
    f.click(20, 20);
    EXPECT_EQ(f.corners().size(), 1u);
}

TEST(MultiClick, CurvePointsAreAddedGrabbedAndDeleted)
{
    MultiClickFixture f;
    f.paint.shapeMode = 6; // the curve brush
    f.click(50, 50);
    ASSERT_EQ(f.curve().size(), 1u);
    EXPECT_EQ(f.curve()[0].x, 50);
    EXPECT_EQ(f.curve()[0].y, 50);
    EXPECT_EQ(f.events.enteredShape().grabbedIndex, -1); // let go by the move without a button

    // Its delete box, up and to the right of the point, empties the list and resets the indices.
    f.events.enteredShape().secondIndex = 0;
    f.click(50, 50, 1, 5, -25);
    EXPECT_TRUE(f.curve().empty());
    EXPECT_EQ(f.events.enteredShape().grabbedIndex, -1);
    EXPECT_EQ(f.events.enteredShape().secondIndex, -1);
    EXPECT_EQ(f.events.enteredShape().thirdIndex, -1);

    // A drag from a point's grab box moves that point.
    f.click(50, 50);
    f.click(80, 50);
    ASSERT_EQ(f.curve().size(), 2u);
    double sx = 0, sy = 0;
    f.view.canvasToScreen(50, 50, sx, sy);
    f.events.toolPointerDown(nullptr, 1, sx + 3, sy + 3, 1.0);
    f.events.toolPointerMove(nullptr, 1, sx + 10, sy + 20, 1.0);
    f.events.toolPointerUp(nullptr, 1, sx + 10, sy + 20, 1.0);
    ASSERT_EQ(f.curve().size(), 2u);
    EXPECT_DOUBLE_EQ(f.curve()[0].x, 60);
    EXPECT_DOUBLE_EQ(f.curve()[0].y, 70);

    // A right click takes back the last curve point.
    f.click(10, 10, 2);
    ASSERT_EQ(f.curve().size(), 1u);
    EXPECT_DOUBLE_EQ(f.curve()[0].x, 60);
}

TEST(MultiClick, SwitchingToolKindsDiscardsThePoints)
{
    MultiClickFixture f;
    f.tool.setFillPolygonTool();
    f.click(10, 10);
    f.click(20, 10);
    ASSERT_EQ(f.corners().size(), 2u);
    f.tool.setBrushTool();
    f.paint.shapeMode = 6;
    f.events.toolPointerMove(nullptr, 0, 5, 5, 1.0);
    EXPECT_TRUE(f.corners().empty());
    EXPECT_TRUE(f.curve().empty());
    EXPECT_EQ(f.events.enteredShape().inputKind, 0);
}

TEST(MultiClick, LassoCollectsTheDrag)
{
    MultiClickFixture f;
    f.tool.setLassoTool();
    f.events.toolPointerDown(nullptr, 1, 10, 10, 1.0);
    f.events.toolPointerMove(nullptr, 1, 12, 11, 1.0);
    f.events.toolPointerMove(nullptr, 1, 15, 14, 1.0);
    ASSERT_EQ(f.corners().size(), 2u);
    double cx = 0, cy = 0;
    f.view.screenToCanvas(15, 14, cx, cy);
    EXPECT_DOUBLE_EQ(f.corners()[1].x, cx);
    EXPECT_DOUBLE_EQ(f.corners()[1].y, cy);
    f.events.toolPointerUp(nullptr, 1, 15, 14, 1.0); // applied and used up
    EXPECT_TRUE(f.corners().empty());
    f.events.toolPointerMove(nullptr, 0, 40, 40, 1.0); // no button: nothing more
    EXPECT_TRUE(f.corners().empty());
}

TEST(MultiClick, CompletingTheShapeRunsTheToolsCommand)
{
    // Polygon fill: three corners, then Enter.
    MultiClickFixture f;
    f.tool.setFillPolygonTool();
    f.paint.setForeColor(0xFF00FF00);
    f.click(10, 10);
    f.click(60, 10);
    f.click(10, 60);
    EXPECT_EQ(f.events.toolState().finishPath(nullptr).bits(), 0x8013u);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Fill (Polygon)");
    EXPECT_EQ(f.doc.getActiveLayer()->image32.getPixel32(20, 20), 0xFF00FF00u);
    EXPECT_EQ(f.doc.getActiveLayer()->image32.getPixel32(55, 55), 0u);
    EXPECT_TRUE(f.corners().empty());

    // Polygon selection with Shift held at Enter adds.
    MultiClickFixture g;
    g.tool.setSelectPolygonTool();
    g.click(10, 10);
    g.click(60, 10);
    g.click(10, 60);
    g.events.keyTable().press(16);
    g.events.toolState().finishPath(nullptr);
    ASSERT_EQ(g.entries(), 1);
    EXPECT_EQ(g.lastEntry().name, "Select (+Polygon)");
    EXPECT_NE(g.doc.activeSelectionMask()->mask.getPixel8(20, 20), 0);
}

TEST(MultiClick, LassoReleaseSelectsAndDoubleClickClears)
{
    MultiClickFixture f;
    f.tool.setLassoTool();
    const std::pair<double, double> path[] = {{10, 10}, {60, 10}, {60, 60}, {10, 60}};
    double sx = 0, sy = 0;
    f.view.canvasToScreen(path[0].first, path[0].second, sx, sy);
    f.events.toolPointerDown(nullptr, 1, sx, sy, 1.0);
    for (const auto& p : path) {
        f.view.canvasToScreen(p.first, p.second, sx, sy);
        f.events.toolPointerMove(nullptr, 1, sx, sy, 1.0);
    }
    f.events.toolPointerUp(nullptr, 1, sx, sy, 1.0);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Select (Polygon)");
    EXPECT_NE(f.doc.activeSelectionMask()->mask.getPixel8(30, 30), 0);
    EXPECT_TRUE(f.corners().empty());

    // A double click with the lasso clears the selection.
    f.events.toolState().finishPath(nullptr);
    ASSERT_EQ(f.entries(), 2);
    EXPECT_EQ(f.lastEntry().name, "Select (Clear)");
    EXPECT_EQ(f.doc.activeSelectionMask()->mask.getPixel8(30, 30), 0);
}
