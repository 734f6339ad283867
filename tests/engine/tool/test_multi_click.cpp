#include <gtest/gtest.h>

#include "edit_command_fixture.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"

namespace {

struct MultiClickFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;

    MultiClickFixture()
        : EditCommandFixture(128)
    {
        events.tool = &tool;
        events.redudState = &paint;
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
    const tolv::TPointList& corners() const { return events.shapeInput.clickPoints; }
    const tolv::TPointList& curve() const { return events.shapeInput.points; }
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
    f.events.keyState.press(18);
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
    EXPECT_EQ(f.events.shapeInput.grabbedIndex, -1); // let go by the move without a button

    // Its delete box, up and to the right of the point, empties the list and resets the indices.
    f.events.shapeInput.secondIndex = 0;
    f.click(50, 50, 1, 5, -25);
    EXPECT_TRUE(f.curve().empty());
    EXPECT_EQ(f.events.shapeInput.grabbedIndex, -1);
    EXPECT_EQ(f.events.shapeInput.secondIndex, -1);
    EXPECT_EQ(f.events.shapeInput.thirdIndex, -1);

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
    EXPECT_EQ(f.events.shapeInput.inputKind, 0);
}

TEST(MultiClick, LassoCollectsTheDrag)
{
    MultiClickFixture f;
    f.tool.setLassoTool();
    f.events.toolPointerDown(nullptr, 1, 10, 10, 1.0);
    f.events.toolPointerMove(nullptr, 1, 12, 11, 1.0);
    f.events.toolPointerMove(nullptr, 1, 15, 14, 1.0);
    f.events.toolPointerUp(nullptr, 1, 15, 14, 1.0);
    f.events.toolPointerMove(nullptr, 0, 40, 40, 1.0); // no button: nothing more
    ASSERT_EQ(f.corners().size(), 2u);
    double cx = 0, cy = 0;
    f.view.screenToCanvas(15, 14, cx, cy);
    EXPECT_DOUBLE_EQ(f.corners()[1].x, cx);
    EXPECT_DOUBLE_EQ(f.corners()[1].y, cy);
}
