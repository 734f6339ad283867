/*
 * Checks what a press accepts or refuses and what the matching release does for the tools that act
 * on a click or a box. PressFixture wires a tool and a paint state into the event object, and
 * clickAt sends a press and a release at one canvas point. Tests that depend on what lies between
 * the two call the handlers themselves, to move the pointer or to change a key. Results are read
 * from the tool state, the history, the layer's pixels and the selection mask.
 */
#include <gtest/gtest.h>

#include "edit_command_fixture.h"
#include "engine/base/key_state.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

// Physical keys are not reset here, so a test that holds one has to let it go itself before it
// ends.
struct PressFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;
    tolv::CMangaLayer* layer = nullptr;

    PressFixture() : EditCommandFixture(128)
    {
        tolv::TEventTestProbe::setTool(events, &tool);
        tolv::TEventTestProbe::setRedudState(events, &paint);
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
    // No move is sent in between, so box tools see an empty drag. The flags of both calls are
    // joined.
    uint32_t clickAt(double x, double y, int32_t button = 1)
    {
        const auto s = screen(x, y);
        const uint32_t flags = events.toolPointerDown(nullptr, button, s.first, s.second, 1.0).bits();
        return flags | events.toolPointerUp(nullptr, button, s.first, s.second, 1.0).bits();
    }
};

} // namespace

// Valid positions run from 0 up to, but not including, the view size: 199 is the last column of
// 200 and 149 the last row of 150. At -0.5 the press is refused, so the value can't be cut to 0
// before the test.
TEST(PointerPress, PointsOutsideTheViewAreRefused)
{
    const struct {
        double x, y;
        bool accepted;
    } cases[] = {{200, 10, false}, {199, 10, true}, {-0.5, 10, false}, {0, 0, true}, {10, 150, false}, {10, 149, true}};
    for (const auto& c : cases) {
        PressFixture f;
        f.tool.setHandTool();
        EXPECT_EQ(f.events.toolPointerDown(nullptr, 1, c.x, c.y, 1.0).bits(), 0u);
        EXPECT_EQ(f.events.toolState().pressAccepted, c.accepted ? 1 : 0) << c.x << ", " << c.y;
        // The button counts as down even when the press is refused.
        EXPECT_EQ(f.events.toolState().pointerDown, 1);
    }
}

// The source click is followed by one plain click that fixes the offset as source minus target: 30
// - 50 = -20 and 40 - 45 = -5. Later clicks keep it, so the source travels along with the brush.
TEST(PointerPress, CloneSourceThenOffsetOnce)
{
    PressFixture f;
    f.tool.setCloneBrushTool();
    tolv::TBrushInfo* brush = f.paint.getBrush();
    ASSERT_NE(brush, nullptr);
    tolv::TEventTestProbe::setKeyMode(f.events, tolv::KeyMode::cloneSource); // Alt
    EXPECT_EQ(f.clickAt(30, 40) & 0x10000u, 0x10000u);
    EXPECT_EQ(f.events.toolState().cloneAwaitingTarget, 1);
    tolv::TEventTestProbe::setKeyMode(f.events, tolv::KeyMode::none);
    f.clickAt(50, 45);
    EXPECT_EQ(brush->sourceOffsetX, -20);
    EXPECT_EQ(brush->sourceOffsetY, -5);
    f.clickAt(90, 90); // later plain clicks leave the offset
    EXPECT_EQ(brush->sourceOffsetX, -20);
    EXPECT_EQ(brush->sourceOffsetY, -5);
}

// Finishing a path leaves a mark that swallows exactly one press. That press is not accepted and
// clears the mark, so the one after it starts a new polygon.
TEST(PointerPress, EnterThenAPressAddsNoCorner)
{
    PressFixture f;
    f.tool.setFillPolygonTool();
    f.clickAt(10, 10);
    f.clickAt(30, 10);
    f.clickAt(10, 30);
    ASSERT_EQ(f.events.enteredShape().clickPoints.size(), 3u);
    f.events.toolState().finishPath(nullptr); // fills the triangle and uses the corners up
    ASSERT_EQ(f.entries(), 1);
    EXPECT_TRUE(f.events.enteredShape().clickPoints.empty());
    // The press of the double click that follows adds no corner.
    const auto s = f.screen(50, 50);
    // Sent as separate calls, because the state has to be checked between the press and its
    // release.
    EXPECT_EQ(f.events.toolPointerDown(nullptr, 1, s.first, s.second, 1.0).bits(), 0u);
    EXPECT_TRUE(f.events.enteredShape().clickPoints.empty());
    EXPECT_EQ(f.events.toolState().pathFinished, 0);
    EXPECT_EQ(f.events.toolState().pressAccepted, 0);
    f.events.toolPointerUp(nullptr, 1, s.first, s.second, 1.0);
    EXPECT_TRUE(f.events.enteredShape().clickPoints.empty());
    f.clickAt(50, 50); // the next press adds as usual
    EXPECT_EQ(f.events.enteredShape().clickPoints.size(), 1u);
    EXPECT_EQ(f.entries(), 1);
}

TEST(PointerPress, EyedropperAndSelectionOutline)
{
    PressFixture f;
    f.layer->image32.setPixel(20, 20, 0xFF204060);
    f.tool.setSpoitTool();
    // Compared without a mask: picking a colour may raise this bit and no other.
    EXPECT_EQ(f.clickAt(20, 20), 0x1000u);
    EXPECT_EQ(f.paint.getForeColor(), 0xFF204060u);
    // Off the canvas: the transparent colour.
    EXPECT_EQ(f.clickAt(-5, 20), 0x1000u);
    EXPECT_EQ(f.paint.transparentColorSelected, 1);

    PressFixture g;
    g.tool.setSelectRectTool();
    // Selects 10 to 29 in both directions. A press at (15, 15) lies inside and starts dragging the
    // outline; one at (50, 50) lies outside and starts a new selection.
    g.doc.activeSelectionMask()->mask.fillRect(10, 10, 20, 20, 255);
    const auto inside = g.screen(15, 15);
    g.events.toolPointerDown(nullptr, 1, inside.first, inside.second, 1.0);
    EXPECT_EQ(g.events.toolState().selectionOutlineDrag, 1);
    g.events.toolPointerUp(nullptr, 1, inside.first, inside.second, 1.0);
    const auto outside = g.screen(50, 50);
    g.events.toolPointerDown(nullptr, 1, outside.first, outside.second, 1.0);
    EXPECT_EQ(g.events.toolState().selectionOutlineDrag, 0);
}

// The layer is empty and so of one colour, which lets a fill from (20, 20) reach (5, 5).
TEST(PointerRelease, BucketClickFillsAtThePress)
{
    PressFixture f;
    f.tool.setBucketTool();
    f.paint.setForeColor(0xFFFF0000);
    f.paint.bucketTolerance = 10;
    EXPECT_EQ(f.clickAt(20, 20) & 0x23u, 0x23u);
    EXPECT_EQ(f.layer->image32.getPixel32(5, 5), 0xFFFF0000u);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Fill (Bucket)");

    // Space held at the press, or the right button: nothing.
    PressFixture g;
    g.tool.setBucketTool();
    g.clickAt(20, 20, 2);
    EXPECT_EQ(g.entries(), 0);
    tolv::setPhysicalKeyHeld(32, true);
    const auto s = g.screen(20, 20);
    g.events.toolPointerDown(nullptr, 1, s.first, s.second, 1.0);
    // Let go before the release, so it is the key state at the press that stops the fill. It also
    // keeps Space from staying down for later tests.
    tolv::setPhysicalKeyHeld(32, false);
    g.events.toolPointerUp(nullptr, 1, s.first, s.second, 1.0);
    EXPECT_EQ(g.entries(), 0);
    EXPECT_EQ(g.layer->image32.getPixel32(5, 5), 0u);
}

// A release ends the input of its own press. One that comes without a press throws away corners
// already entered, and one that comes with no key held any more returns the key mode to none.
TEST(PointerRelease, ResetsTheInputAndTheKeyMode)
{
    PressFixture f;
    f.tool.setFillPolygonTool();
    f.clickAt(10, 10);
    ASSERT_EQ(f.events.enteredShape().clickPoints.size(), 1u);
    // A release without its press starts the input afresh.
    f.events.toolPointerUp(nullptr, 1, 5, 5, 1.0);
    EXPECT_TRUE(f.events.enteredShape().clickPoints.empty());

    tolv::TEventTestProbe::setKeyMode(f.events, tolv::KeyMode::zoomIn);
    f.events.keyTable().press(32);
    f.clickAt(40, 40);
    EXPECT_EQ(f.events.currentKeyMode(), tolv::KeyMode::zoomIn); // Space still held
    f.events.keyTable().release(32);
    f.clickAt(40, 40);
    EXPECT_EQ(f.events.currentKeyMode(), tolv::KeyMode::none);
    EXPECT_EQ(f.events.toolState().pressAccepted, 0);
    // The button number is kept after the release; pressAccepted is what tells that the gesture is
    // over.
    EXPECT_EQ(f.events.toolState().button, 1u);
}

TEST(PointerRelease, BoxFillsAndSelections)
{
    // A click without a drag fills nothing and records nothing.
    PressFixture f;
    f.tool.setFillRectTool();
    f.paint.setForeColor(0xFF0000FF);
    f.clickAt(20, 20);
    EXPECT_EQ(f.entries(), 0);
    // A drag fills the box.
    const auto a = f.screen(20, 20);
    const auto b = f.screen(40, 30);
    f.events.toolPointerDown(nullptr, 1, a.first, a.second, 1.0);
    f.events.toolPointerMove(nullptr, 1, b.first, b.second, 1.0);
    // The box runs from (20, 20) to (40, 30), so (30, 25) is filled and (50, 25) is not.
    EXPECT_EQ(f.events.toolPointerUp(nullptr, 1, b.first, b.second, 1.0).bits() & 0x8081u, 0x8081u);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Fill (Rect)");
    EXPECT_EQ(f.layer->image32.getPixel32(30, 25), 0xFF0000FFu);
    EXPECT_EQ(f.layer->image32.getPixel32(50, 25), 0u);

    // The rectangle selection with Shift adds.
    PressFixture g;
    g.tool.setSelectRectTool();
    g.events.keyTable().press(16);
    // The view points worked out with the first fixture are used again; that holds because both
    // have the same view size and zoom.
    g.events.toolPointerDown(nullptr, 1, a.first, a.second, 1.0);
    g.events.toolPointerMove(nullptr, 1, b.first, b.second, 1.0);
    g.events.toolPointerUp(nullptr, 1, b.first, b.second, 1.0);
    ASSERT_EQ(g.entries(), 1);
    EXPECT_EQ(g.lastEntry().name, "Select (+Rect)");
    EXPECT_NE(g.doc.activeSelectionMask()->mask.getPixel8(30, 25), 0);
    EXPECT_EQ(g.doc.activeSelectionMask()->mask.getPixel8(50, 25), 0);
}

// The same drawing is selected twice from (35, 35). With a gap level of 2 the opening of 3 pixels
// counts as closed and (100, 100) stays outside.
TEST(PointerRelease, WandClickWithLeakCheck)
{
    PressFixture f;
    f.tool.setWandTool();
    f.layer->image32.fillAllTiles(0xFFFFFFFF);
    // A black outline (10, 10)-(60, 60) with a gap of 3 pixels in its top edge.
    for (int32_t i = 10; i <= 60; ++i) {
        // Leaves out x = 30, 31 and 32 in the top edge only; the other three sides are complete.
        if (i < 30 || i > 32)
            f.layer->image32.setPixel(i, 10, 0xFF000000);
        f.layer->image32.setPixel(i, 60, 0xFF000000);
        f.layer->image32.setPixel(10, i, 0xFF000000);
        f.layer->image32.setPixel(60, i, 0xFF000000);
    }
    f.paint.wandGapLevel = 2;
    f.paint.wandReference = 1;
    f.clickAt(35, 35);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Select (Auto)");
    const auto& mask = f.doc.activeSelectionMask()->mask;
    EXPECT_EQ(mask.getPixel8(35, 35), 255);
    EXPECT_EQ(mask.getPixel8(100, 100), 0);

    // Without the leak check the selection runs out through the gap.
    PressFixture g;
    g.tool.setWandTool();
    g.layer->image32.fillAllTiles(0xFFFFFFFF);
    for (int32_t i = 10; i <= 60; ++i) {
        if (i < 30 || i > 32)
            g.layer->image32.setPixel(i, 10, 0xFF000000);
        g.layer->image32.setPixel(i, 60, 0xFF000000);
        g.layer->image32.setPixel(10, i, 0xFF000000);
        g.layer->image32.setPixel(60, i, 0xFF000000);
    }
    g.paint.wandReference = 1;
    g.clickAt(35, 35);
    EXPECT_EQ(g.doc.activeSelectionMask()->mask.getPixel8(100, 100), 255);
}

// The shift is rounded to the nearest whole pixel, not cut, which would give (7, -3). The square
// of 10 to 29 moves by (8, -4) to columns 18 to 37 and rows 6 to 25, and the pixels checked lie on
// both sides of its left and right edges.
TEST(PointerRelease, SelectionOutlineDragMovesTheSelection)
{
    PressFixture f;
    f.tool.setSelectRectTool();
    f.doc.activeSelectionMask()->mask.fillRect(10, 10, 20, 20, 255);
    const auto a = f.screen(15, 15);
    const auto b = f.screen(22.6, 11.4); // a move of (7.6, -3.6): (8, -4) whole pixels
    f.events.toolPointerDown(nullptr, 1, a.first, a.second, 1.0);
    f.events.toolPointerMove(nullptr, 1, b.first, b.second, 1.0);
    f.events.toolPointerUp(nullptr, 1, b.first, b.second, 1.0);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Select (Move)");
    const auto& mask = f.doc.activeSelectionMask()->mask;
    EXPECT_EQ(mask.getPixel8(18, 6), 255);
    EXPECT_EQ(mask.getPixel8(17, 6), 0);
    EXPECT_EQ(mask.getPixel8(37, 25), 255);
    EXPECT_EQ(mask.getPixel8(38, 25), 0);
    EXPECT_EQ(f.events.toolState().selectionOutlineDrag, 0);

    // The gradation tool reports its panels even when Space held at the press drew nothing.
    PressFixture g;
    g.tool.setGradationTool();
    tolv::setPhysicalKeyHeld(32, true);
    const auto p = g.screen(5, 5);
    g.events.toolPointerDown(nullptr, 1, p.first, p.second, 1.0);
    // The release sees no key at all, so the empty history below follows from Space at the press.
    tolv::setPhysicalKeyHeld(32, false);
    EXPECT_EQ(g.events.toolPointerUp(nullptr, 1, p.first, p.second, 1.0).bits() & 0x8291u, 0x8291u);
    EXPECT_EQ(g.entries(), 0);
}
