#include <gtest/gtest.h>

#include "edit_command_fixture.h"
#include "engine/base/key_state.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"

namespace {

struct PressFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;
    tolv::CMangaLayer* layer = nullptr;

    PressFixture()
        : EditCommandFixture(128)
    {
        events.tool = &tool;
        events.redudState = &paint;
        view.resize(200, 150, 1.0);
        view.transform.setZoom(1.0);
        layer = add(tolv::CMangaLayer::kind32);
    }
    std::pair<double, double> screen(double x, double y) const
    {
        double sx = 0, sy = 0;
        view.canvasToScreen(x, y, sx, sy);
        return {sx, sy};
    }
    uint32_t clickAt(double x, double y, int32_t button = 1)
    {
        const auto s = screen(x, y);
        const uint32_t flags = events.toolPointerDown(nullptr, button, s.first, s.second, 1.0);
        return flags | events.toolPointerUp(nullptr, button, s.first, s.second, 1.0);
    }
};

} // namespace

TEST(PointerPress, PointsOutsideTheViewAreRefused)
{
    const struct {
        double x, y;
        bool accepted;
    } cases[] = {{200, 10, false}, {199, 10, true}, {-0.5, 10, false}, {0, 0, true}, {10, 150, false}, {10, 149, true}};
    for (const auto& c : cases) {
        PressFixture f;
        f.tool.setHandTool();
        EXPECT_EQ(f.events.toolPointerDown(nullptr, 1, c.x, c.y, 1.0), 0u);
        EXPECT_EQ(f.events.eventTool.pressAccepted, c.accepted ? 1 : 0) << c.x << ", " << c.y;
        EXPECT_EQ(f.events.eventTool.pointerDown, 1);
    }
}

TEST(PointerPress, CloneSourceThenOffsetOnce)
{
    PressFixture f;
    f.tool.setCloneBrushTool();
    tolv::TBrushInfo* brush = f.paint.getBrush();
    ASSERT_NE(brush, nullptr);
    f.events.keyMode = 9; // Alt
    EXPECT_EQ(f.clickAt(30, 40) & 0x10000u, 0x10000u);
    EXPECT_EQ(f.events.eventTool.cloneAwaitingTarget, 1);
    f.events.keyMode = 0;
    f.clickAt(50, 45);
    EXPECT_EQ(brush->sourceOffsetX, -20);
    EXPECT_EQ(brush->sourceOffsetY, -5);
    f.clickAt(90, 90); // later plain clicks leave the offset
    EXPECT_EQ(brush->sourceOffsetX, -20);
    EXPECT_EQ(brush->sourceOffsetY, -5);
}

TEST(PointerPress, EnterThenAPressAddsNoCorner)
{
    PressFixture f;
    f.tool.setFillPolygonTool();
    f.clickAt(10, 10);
    f.clickAt(30, 10);
    ASSERT_EQ(f.events.shapeInput.clickPoints.size(), 2u);
    f.events.eventTool.finishPath(nullptr);
    EXPECT_EQ(f.clickAt(50, 50), 0u);
    EXPECT_EQ(f.events.shapeInput.clickPoints.size(), 2u);
    EXPECT_EQ(f.events.eventTool.pathFinished, 0);
    f.clickAt(50, 50); // the next press adds as usual
    EXPECT_EQ(f.events.shapeInput.clickPoints.size(), 3u);
}

TEST(PointerPress, EyedropperAndSelectionOutline)
{
    PressFixture f;
    f.layer->image32.setPixel(20, 20, 0xFF204060);
    f.tool.setSpoitTool();
    EXPECT_EQ(f.clickAt(20, 20), 0x1000u);
    EXPECT_EQ(f.paint.getForeColor(), 0xFF204060u);
    // Off the canvas: the transparent colour.
    EXPECT_EQ(f.clickAt(-5, 20), 0x1000u);
    EXPECT_EQ(f.paint.transparentColorSelected, 1);

    PressFixture g;
    g.tool.setSelectRectTool();
    g.doc.activeSelectionMask()->mask.fillRect(10, 10, 20, 20, 255);
    const auto inside = g.screen(15, 15);
    g.events.toolPointerDown(nullptr, 1, inside.first, inside.second, 1.0);
    EXPECT_EQ(g.events.eventTool.selectionOutlineDrag, 1);
    g.events.toolPointerUp(nullptr, 1, inside.first, inside.second, 1.0);
    const auto outside = g.screen(50, 50);
    g.events.toolPointerDown(nullptr, 1, outside.first, outside.second, 1.0);
    EXPECT_EQ(g.events.eventTool.selectionOutlineDrag, 0);
}
