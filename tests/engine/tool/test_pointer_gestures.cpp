/*
 * Plays synthetic presses, moves and releases through the engine's pointer handlers and checks
 * what a gesture leaves behind: returned flag bits, tool state, history entries and pixels. Each
 * test builds a fresh GestureFixture, picks a tool or paint setting and then sends pointer calls;
 * since the handlers take view coordinates, tests that need an exact canvas position convert it
 * first. Several tests change a key or a state between press, move and release to show which
 * moment decides. Physical key state outlives a fixture, so the fixture clears it on entry and
 * exit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "edit_command_fixture.h"
#include "engine/base/key_state.h"
#include "engine/material/manga_material.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "engine/vector/manga_vector.h"
#include "engine/vector/manga_vector_list.h"
#include "engine/view/overlay_button.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

// A 128 x 128 document on a 200 x 150 view at zoom 1, one 32-bit layer, tool and paint state.
struct GestureFixture : EditCommandFixture {
    // The event object is given the addresses of tool and paint, so a test can change either one
    // after construction and the next pointer call works with the new setting.
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;
    tolv::CMangaSnap snap;
    tolv::CMangaLayer* layer = nullptr;

    GestureFixture() : EditCommandFixture(128)
    {
        tolv::TEventTestProbe::setTool(events, &tool);
        tolv::TEventTestProbe::setRedudState(events, &paint);
        doc.snapState = &snap;
        // The view is larger than the canvas, which leaves a margin around it: a press at canvas x
        // = -5 still falls inside the view and reaches the tool.
        view.resize(200, 150, 1.0);
        view.transform.setZoom(1.0);
        layer = add(tolv::CMangaLayer::kind32);
        // The held keys are not part of the fixture. A Space or Ctrl left down by an earlier test
        // would change what the presses of this one do.
        tolv::clearPhysicalKeys();
    }
    ~GestureFixture()
    {
        // snap is a member of this struct and is destroyed before the inherited doc, so the
        // document has to drop its pointer first.
        doc.snapState = nullptr;
        tolv::clearPhysicalKeys();
    }
    // The result holds only for the zoom and scroll position at the time of the call; convert
    // again after changing the transform.
    std::pair<double, double> screen(double x, double y) const
    {
        double sx = 0, sy = 0;
        view.canvasToScreen(x, y, sx, sy);
        return {sx, sy};
    }
    // Press, moves and release along canvas points with one button.
    uint32_t drag(const std::vector<std::pair<double, double>>& path, int32_t button = 1)
    {
        // The path needs at least one point, as front() on an empty vector is undefined. A single
        // point skips the loop and makes a plain click.
        auto p = screen(path.front().first, path.front().second);
        uint32_t flags = events.toolPointerDown(nullptr, button, p.first, p.second, 1.0).bits();
        for (size_t i = 1; i < path.size(); ++i) {
            p = screen(path[i].first, path[i].second);
            flags |= events.toolPointerMove(nullptr, button, p.first, p.second, 1.0).bits();
        }
        // The release repeats the last point. The flags of all steps are joined with OR, so a
        // caller sees that a bit was raised but not by which step.
        return flags | events.toolPointerUp(nullptr, button, p.first, p.second, 1.0).bits();
    }
};

} // namespace

// The button stored for the gesture comes from the physical state when a button is held there, and
// from the event only when none is. With 1 held and 4 reported the state must say 1; with nothing
// held a reported 4 stays 4.
TEST(PointerGestures, HeldButtonsDecideOverTheReportedOne)
{
    const struct {
        int held;
        int32_t reported;
        uint32_t button;
    } cases[] = {{0, 4, 4}, {0, 2, 2}, {1, 4, 1}, {1, 2, 1}, {2, 1, 2}, {4, 1, 4}};
    for (const auto& c : cases) {
        GestureFixture f;
        f.tool.setHandTool();
        // Buttons are held through the same call as keys; their codes 1, 2 and 4 equal the button
        // numbers used by the handlers.
        if (c.held)
            tolv::setPhysicalKeyHeld(c.held, true);
        f.events.toolPointerDown(nullptr, c.reported, 20, 20, 1.0);
        EXPECT_EQ(f.events.toolState().button, c.button) << c.held << " " << c.reported;
    }
}

// Below zoom 2 a mouse position is averaged with the one before it: 50 then 52 gives 51. At
// exactly 2.0 the raw 52 comes through, so the limit itself belongs to the side without averaging.
TEST(PointerGestures, MouseMovesAreAveragedOnlyBelowZoomTwo)
{
    const struct {
        double zoom;
        double expectedX;
    } cases[] = {{1.5, 51.0}, {2.0, 52.0}};
    for (const auto& c : cases) {
        GestureFixture f;
        f.view.transform.setZoom(c.zoom);
        f.paint.mouseStrokes = 1;
        f.events.toolPointerDown(nullptr, 1, 50, 50, 1.0);
        f.events.toolPointerMove(nullptr, 1, 52, 50, 1.0);
        EXPECT_DOUBLE_EQ(f.events.toolState().history.latestX, c.expectedX) << c.zoom;
        f.events.toolPointerUp(nullptr, 1, 52, 50, 1.0);
    }
}

// Each move adds the new step to the velocity and keeps 0.7 of the sum. The first move goes from
// 50 to 60 and gives 0.7 * 10 = 7; the next two stay at 60, add nothing and leave 4.9 and 3.43.
TEST(PointerGestures, StrokeVelocityDecaysOnEveryMove)
{
    GestureFixture f;
    f.tool.setHandTool();
    // This move only sets the previous position. The velocity it causes is zeroed below so that
    // the series starts from a known 0.
    f.events.toolPointerMove(nullptr, 0, 50, 50, 1.0);
    f.events.strokeHandler().velocityX = 0.0;
    f.events.strokeHandler().velocityY = 0.0;
    const double expected[] = {7.0, 4.9, 3.43};
    for (const double v : expected) {
        f.events.toolPointerMove(nullptr, 0, 60, 50, 1.0);
        EXPECT_NEAR(f.events.strokeHandler().velocityX, v, 1e-12);
        EXPECT_EQ(f.events.strokeHandler().velocityY, 0.0);
    }
}

// Both corners go to the nearest grid line: (13.4, 26.7) becomes (10, 30) and (47, 44) becomes
// (50, 40).
TEST(PointerGestures, BoxSelectionSnapsToTheGrid)
{
    GestureFixture f;
    f.settings.grid.enabled = 1;
    f.settings.grid.unit = 0;
    f.settings.grid.spacingX = 10;
    f.settings.grid.spacingY = 10;
    f.settings.grid.divisions = 1;
    f.snap.setGridSnap(1);
    f.tool.setSelectRectTool();
    f.drag({{13.4, 26.7}, {47.0, 44.0}});
    EXPECT_EQ(f.events.toolState().pressSnappedX, 10.0);
    EXPECT_EQ(f.events.toolState().pressSnappedY, 30.0);
    const tolv::CImageTile<tolv::CImage8>& mask = f.doc.activeSelectionMask()->mask;
    EXPECT_EQ(mask.getPixel8(10, 30), 255);
    // The far corner is exclusive: the box from (10, 30) to (50, 40) selects columns 10 to 49 and
    // rows 30 to 39, so (49, 39) is the last selected pixel and column 50 and row 40 stay clear.
    EXPECT_EQ(mask.getPixel8(49, 39), 255);
    EXPECT_EQ(mask.getPixel8(9, 30), 0);
    EXPECT_EQ(mask.getPixel8(50, 39), 0);
    EXPECT_EQ(mask.getPixel8(10, 40), 0);
    EXPECT_EQ(f.lastEntry().name, "Select (Rect)");
}

// With the switch on, a right click picks the colour under it and records nothing, unless a
// polygon is being entered, when it must leave the colour alone. Off the canvas it selects the
// transparent colour and keeps the foreground. With the switch off the right button works on the
// layer and records one entry.
TEST(PointerGestures, RightButtonPicksColourWhenSwitchedOn)
{
    const struct {
        const char* what;
        bool switchOn;
        bool pointsEntered;
        double x;
        uint32_t flags;
        uint32_t fore;
        int entries;
    } cases[] = {
        {"switch on", true, false, 20, 0x1000, 0xFF204060, 0},
        {"switch on, off the canvas", true, false, -5, 0x1000, 0xFF000000, 0},
        {"switch on, polygon being entered", true, true, 20, 0, 0xFF000000, 0},
        {"switch off: the right button erases", false, false, 20, 0, 0xFF000000, 1},
    };
    for (const auto& c : cases) {
        GestureFixture f;
        f.settings.rightButtonEyedropper = c.switchOn ? 1 : 0;
        f.layer->image32.setPixel(20, 20, 0xFF204060);
        f.paint.setForeColor(0xFF000000);
        f.paint.mouseStrokes = 1;
        if (c.pointsEntered) {
            f.tool.setFillPolygonTool();
            // One click enters a first corner, which puts the polygon tool in the middle of its
            // input before the right click arrives.
            f.drag({{5, 5}});
        }
        // Counted after the setup click, so the difference belongs to the right click alone.
        const int before = f.entries();
        EXPECT_EQ(f.drag({{c.x, 20}}, 2) & 0x1000u, c.flags) << c.what;
        EXPECT_EQ(f.paint.getForeColor(), c.fore) << c.what;
        EXPECT_EQ(f.entries() - before, c.entries) << c.what;
        EXPECT_EQ(f.paint.transparentColorSelected, c.x < 0 ? 1 : 0) << c.what;
    }
}

// Editing is refused only when both conditions meet: the switch is on and the current press uses
// the right button. The checks run while the button is still down, as no release is sent.
TEST(PointerGestures, RightButtonSwitchRefusesEditingOnlyDuringARightPress)
{
    const struct {
        bool switchOn;
        int32_t button;
        bool canRedud;
    } cases[] = {{true, 2, false}, {true, 1, true}, {false, 2, true}};
    for (const auto& c : cases) {
        GestureFixture f;
        f.tool.setHandTool();
        f.settings.rightButtonEyedropper = c.switchOn ? 1 : 0;
        f.events.toolPointerDown(nullptr, c.button, 20, 20, 1.0);
        EXPECT_EQ(f.events.canRedud(), c.canRedud);
        // Both queries are compared with the same column, because they have to agree in each case.
        EXPECT_EQ(f.events.canEditActiveLayer(), c.canRedud);
    }
}

// A press on an overlay button runs its callback and goes no further: the press is not accepted
// for the tool, so the release that follows has nothing to fill.
TEST(PointerGestures, OverlayButtonTakesThePress)
{
    GestureFixture f;
    static int clicks = 0;
    // The counter is static so that the lambda can reach it without a capture. It therefore keeps
    // its value when the test runs again in the same process and must be reset here.
    clicks = 0;
    auto button = std::make_unique<tolv::TOverlayButton>();
    button->rect = tolv::TRect(10, 10, 20, 20);
    button->callback = [](tolv::TOverlayButton*, double) {
        ++clicks;
        return 0;
    };
    f.view.overlayButtons.push_back(std::move(button));
    f.tool.setFillRectTool();
    EXPECT_EQ(f.events.toolPointerDown(nullptr, 1, 15, 15, 1.0).bits(), 0u);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f.events.toolState().pressAccepted, 0);
    f.events.toolPointerUp(nullptr, 1, 15, 15, 1.0);
    EXPECT_EQ(f.entries(), 0);
}

// The rectangle's status text appears in both runs, while the outline is left out when Space is
// held during the move.
TEST(PointerGestures, DragShowsTheRectangleAndItsTextButNoOutlineWithSpace)
{
    for (const bool space : {false, true}) {
        GestureFixture f;
        // Draws the view once, so that the pixel sampled as before is that of a finished picture.
        // The sample lies 50 pixels along the top edge of the coming rectangle, well away from its
        // corners.
        f.view.update(nullptr);
        f.tool.setSelectRectTool();
        const auto a = f.screen(10, 20);
        const auto b = f.screen(110, 70);
        const uint32_t before = f.view.screenImage.getPixelUnchecked(int32_t(a.first) + 50, int32_t(a.second));
        f.events.toolPointerDown(nullptr, 1, a.first, a.second, 1.0);
        // Space goes down after the press on purpose: the press must start a normal selection
        // drag, and only the drawing of the move is to see the key.
        if (space)
            tolv::setPhysicalKeyHeld(32, true);
        f.events.toolPointerMove(nullptr, 1, b.first, b.second, 1.0);
        EXPECT_EQ(f.events.toolState().moveCanvasX, 110.0);
        EXPECT_EQ(f.events.getStatusText(), u"( 10, 20 ) - ( 110, 70 ) = ( 100, 50 )");
        const uint32_t after = f.view.screenImage.getPixelUnchecked(int32_t(a.first) + 50, int32_t(a.second));
        if (space)
            EXPECT_EQ(after, before);
        else
            EXPECT_EQ(after, 0xFF000000u); // the top edge of the outline, black on the line
    }
}

// While the button is down the move lives only in the layer's offset; the release turns it into
// pixels and one history entry. The drag from (10, 10) to (15, 13) passes (12, 11), yet only the
// total of (5, 3) counts.
TEST(PointerGestures, MoveToolDragsTheLayerAndCommitsOneEntry)
{
    GestureFixture f;
    f.tool.setMoveTool();
    f.layer->image32.setPixel(10, 10, 0xFF102030);
    EXPECT_EQ(f.drag({{10, 10}, {12, 11}, {15, 13}}) & 0x123u, 0x123u);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Move Layer");
    EXPECT_EQ(f.doc.getMergedPixel(15, 13), 0xFF102030u);
    // After the commit both the pending mark and the offset must be back at zero, or the layer
    // would be shown shifted a second time.
    EXPECT_EQ(f.events.toolState().movePending, 0);
    EXPECT_EQ(f.layer->attributes.moveOffsetX, 0.0);
    f.undo();
    EXPECT_EQ(f.doc.getMergedPixel(10, 10), 0xFF102030u);

    // Cancelled before the release: the pending offset goes, nothing is recorded.
    GestureFixture g;
    g.tool.setMoveTool();
    g.layer->image32.setPixel(10, 10, 0xFF102030);
    const auto a = g.screen(10, 10);
    g.events.toolPointerDown(nullptr, 1, a.first, a.second, 1.0);
    // At zoom 1 five view pixels are five canvas pixels, hence the offset of 5.0 below.
    g.events.toolPointerMove(nullptr, 1, a.first + 5, a.second, 1.0);
    EXPECT_EQ(g.layer->attributes.moveOffsetX, 5.0);
    EXPECT_EQ(g.events.toolState().cancelPendingMove().bits(), 0x2A0u);
    EXPECT_EQ(g.layer->attributes.moveOffsetX, 0.0);
    // The button comes up after the cancel, as it would in use, and must not bring the move back.
    g.events.toolPointerUp(nullptr, 1, a.first + 5, a.second, 1.0);
    EXPECT_EQ(g.entries(), 0);
}

TEST(PointerGestures, ReleasesOfTheLineTools)
{
    // The gradation draws along the drag with one entry and always reports its panels; with
    // Space held at the press it draws nothing.
    for (const bool space : {false, true}) {
        GestureFixture f;
        f.tool.setGradationTool();
        f.paint.setForeColor(0xFF000000);
        const auto a = f.screen(10, 10);
        const auto b = f.screen(100, 10);
        if (space)
            tolv::setPhysicalKeyHeld(32, true);
        f.events.toolPointerDown(nullptr, 1, a.first, a.second, 1.0);
        // Space is let go before the move and the release, so an empty history can only come from
        // the key state remembered at the press.
        tolv::clearPhysicalKeys();
        f.events.toolPointerMove(nullptr, 1, b.first, b.second, 1.0);
        EXPECT_EQ(f.events.toolPointerUp(nullptr, 1, b.first, b.second, 1.0).bits() & 0x8291u, 0x8291u) << space;
        EXPECT_EQ(f.entries(), space ? 0 : 1) << space;
        if (!space) {
            EXPECT_EQ(f.lastEntry().name, "Gradation");
        }
    }
    // With the gradient table as the colour choice the release draws the table gradient.
    {
        GestureFixture t;
        t.tool.setGradationTool();
        t.paint.gradientColorMode = 3;
        // A failed table build would make the rest of the block meaningless, so it stops the test.
        ASSERT_TRUE(t.paint.gradientTable.buildTwoColor(0xFFFF0000u, 0xFF0000FFu));
        const auto a = t.screen(10, 10);
        const auto b = t.screen(100, 10);
        t.events.toolPointerDown(nullptr, 1, a.first, a.second, 1.0);
        t.events.toolPointerMove(nullptr, 1, b.first, b.second, 1.0);
        t.events.toolPointerUp(nullptr, 1, b.first, b.second, 1.0);
        ASSERT_EQ(t.entries(), 1);
        EXPECT_EQ(t.lastEntry().name, "Gradation2");
    }

    // The frame division cuts the frame material the drag crosses.
    GestureFixture d;
    d.tool.setDivTool();
    tolv::TMaterialPlacement p;
    p.x0 = 10;
    p.y0 = 10;
    p.x1 = 90;
    p.y1 = 90;
    d.layer->materials.resizeImage(128, 128);
    d.layer->materials.addMaterial(p, true, true);
    // The cut runs down x = 50 from above the frame to below it. The frame spans 10 to 90, so it
    // splits into a left and a right part and the list grows from one material to two.
    EXPECT_EQ(d.drag({{50, 0}, {50, 120}}) & 0x80A1u, 0x80A1u);
    EXPECT_EQ(d.entries(), 1);
    EXPECT_EQ(d.layer->materials.list.count(), 2);
}

// The press fixes the centre of the selected objects, the middle of the square from (40, 50) to
// (60, 70), and later moves turn about that point by 0.01 radian for each view pixel moved
// sideways.
TEST(PointerGestures, RotateToolTurnsTheSelectedObjectsAndCommits)
{
    GestureFixture f;
    tolv::CMangaLayer* vector = f.add(tolv::CMangaLayer::kindVector);
    tolv::CMangaVector* object = vector->vectors.insertNewSelected(0);
    object->setDocument(&f.doc);
    object->setPolygon({{40, 50}, {60, 50}, {60, 70}, {40, 70}}, false, 0.0);
    f.tool.setRotateTool();
    // Centre (50, 60); 157 view pixels to the right turn by 1.57 radians, about a quarter.
    const auto a = f.screen(20, 20);
    f.events.toolPointerDown(nullptr, 1, a.first, a.second, 1.0);
    EXPECT_EQ(f.events.toolState().rotatePending, 1);
    EXPECT_EQ(f.events.toolState().rotateCenterX, 50.0);
    EXPECT_EQ(f.events.toolState().rotateCenterY, 60.0);
    f.events.toolPointerMove(nullptr, 1, a.first + 157, a.second, 1.0);
    // At least one bit of the mask is enough here, unlike the checks that compare with the whole
    // mask.
    EXPECT_NE(f.events.toolPointerUp(nullptr, 1, a.first + 157, a.second, 1.0).bits() & 0x123u, 0u);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Rotate Layer");
    // (40, 50) turned by about a quarter about (50, 60) lands on whole pixels near (60, 50).
    EXPECT_EQ(object->points[0].x, 60.0);
    EXPECT_EQ(object->points[0].y, 50.0);
}

// The text tool finds text under the pointer even on a layer that is not active. The object covers
// x 20 to 60 and y 30 to 50, so (25, 35) hits it and x = 100 misses.
TEST(PointerGestures, TextToolGrabsAndMovesATextObject)
{
    GestureFixture f;
    tolv::CMangaLayer* vector = f.add(tolv::CMangaLayer::kindVector);
    tolv::CMangaVector* object = vector->vectors.insertNewSelected(0);
    object->setDocument(&f.doc);
    object->setText(u"a");
    object->rect = tolv::TRect(20, 30, 40, 20);
    f.doc.setActiveLayer(0); // the pixel layer is active
    f.tool.setTextTool();
    // The cursor follows the last pointer position in the tool state, so writing the position
    // directly tests it without sending a move.
    f.events.toolState().moveCanvasX = 25;
    f.events.toolState().moveCanvasY = 35;
    EXPECT_EQ(uint32_t(f.events.getCursorKind()), 2u);
    EXPECT_TRUE(f.events.canPlaceText(25, 35)); // only text layers count on a pixel layer
    f.events.toolState().moveCanvasX = 100;
    EXPECT_EQ(uint32_t(f.events.getCursorKind()), 57u);
    // The press picks the object's layer; the drag moves it by 10, 5; the release commits.
    EXPECT_EQ(f.drag({{25, 35}, {30, 38}, {35, 40}}) & 0x980u, 0x980u);
    // The vector layer was added second, so its index is 1; the press switched to it from the
    // pixel layer at 0.
    EXPECT_EQ(f.doc.getActiveIndex(), 1);
    EXPECT_EQ(object->rect.x, 30);
    EXPECT_EQ(object->rect.y, 35);
    EXPECT_EQ(f.lastEntry().name, "Move Vector");
    // The release has written the shift into the object's own rectangle, so no offset may remain
    // on the layer.
    EXPECT_EQ(vector->attributes.moveOffsetX, 0.0);
    // With the vector layer now active, the moved object blocks new text at (40, 40), which its
    // rectangle from (30, 35) covers; (100, 100) is free.
    EXPECT_FALSE(f.events.canPlaceText(40, 40));
    EXPECT_TRUE(f.events.canPlaceText(100, 100));
}

namespace {

// How many pixels of the layer are painted.
int gesturePaintedPixels(const tolv::CMangaLayer& layer)
{
    // Counts by the top byte, the alpha, and not by colour: opaque black, 0xFF000000, has to count
    // as painted.
    int count = 0;
    for (int32_t y = 0; y < layer.getHeight(); ++y)
        for (int32_t x = 0; x < layer.getWidth(); ++x)
            count += (layer.image32.getPixel32(x, y) >> 24) != 0 ? 1 : 0;
    return count;
}

} // namespace

// The shape is set by the press and release points alone, (20, 30) and (70, 60). The move through
// (50, 45) must leave no trace: the line passes (45, 45), the rectangle's right edge passes (70,
// 45) and the top of the ellipse touches (45, 30).
TEST(PointerGestures, ShapeBrushReleasesStrokeTheShape)
{
    const struct {
        const char* what;
        int32_t shapeMode;
        // A pixel on the shape's outline and one inside it that stays clear.
        int32_t onX, onY, insideX, insideY;
    } cases[] = {
        {"line", 1, 45, 45, 30, 50},
        {"rectangle", 4, 70, 45, 45, 45},
        {"ellipse", 5, 45, 30, 45, 45},
    };
    for (const auto& c : cases) {
        GestureFixture f;
        f.paint.shapeMode = c.shapeMode;
        f.paint.setForeColor(0xFF000000);
        f.drag({{20, 30}, {50, 45}, {70, 60}});
        ASSERT_EQ(f.entries(), 1) << c.what;
        EXPECT_EQ(f.lastEntry().name, "Brush (Shape)") << c.what;
        EXPECT_NE(f.layer->image32.getPixel32(c.onX, c.onY) >> 24, 0u) << c.what;
        EXPECT_EQ(f.layer->image32.getPixel32(c.insideX, c.insideY) >> 24, 0u) << c.what;
    }
}

// A press in straight-line mode starts from the end of the previous stroke, here (21, 20), so a
// click at (80, 20) paints the whole span between them.
TEST(PointerGestures, ShiftClickContinuesFromTheLastStroke)
{
    GestureFixture f;
    f.paint.setForeColor(0xFF000000);
    f.paint.mouseStrokes = 1;
    // A short stroke whose only purpose is to leave a last point behind. It paints near x = 20, so
    // it can't account for the pixel checked at x = 50.
    f.drag({{20, 20}, {21, 20}});
    const int entries = f.entries();
    const int before = gesturePaintedPixels(*f.layer);
    tolv::TEventTestProbe::setKeyMode(f.events, tolv::KeyMode::straightLine);
    f.events.keyTable().press(16);
    const auto p = f.screen(80, 20);
    f.events.toolPointerDown(nullptr, 1, p.first, p.second, 1.0);
    // The new point replaces the old one at the press already, ready for a further click to
    // continue from there.
    EXPECT_EQ(f.events.toolState().lastStrokePointX, 80.0);
    f.events.toolPointerUp(nullptr, 1, p.first, p.second, 1.0);
    EXPECT_GE(f.entries(), entries + 1);
    // The straight line joined (21, 20) to (80, 20).
    EXPECT_NE(f.layer->image32.getPixel32(50, 20) >> 24, 0u);
    EXPECT_GT(gesturePaintedPixels(*f.layer), before);
}

TEST(PointerGestures, ShapeBrushPolygonStrokesClosedOnEnter)
{
    GestureFixture f;
    f.paint.shapeMode = 3;
    f.paint.setForeColor(0xFF000000);
    for (const auto& corner : std::vector<std::pair<double, double>>{{20, 20}, {80, 20}, {80, 80}}) {
        // A path of one point is a click, and each click adds one corner.
        f.drag({corner});
        f.events.toolPointerMove(nullptr, 0, 5, 5, 1.0); // away with no button: lets go of the point
    }
    ASSERT_EQ(f.events.enteredShape().points.size(), 3u);
    // The stroke is reported as the other completed shapes are, so that the window refreshes after it.
    EXPECT_EQ(f.events.toolState().finishPath(nullptr).bits(), 0x8013u);
    EXPECT_EQ(f.lastEntry().name, "Brush (Shape)");
    // Both lists must be emptied, or the next polygon would start with corners of this one.
    EXPECT_TRUE(f.events.enteredShape().points.empty());
    EXPECT_TRUE(f.events.enteredShape().clickPoints.empty());
    // The closing edge from (80, 80) back to (20, 20) is drawn.
    EXPECT_NE(f.layer->image32.getPixel32(50, 50) >> 24, 0u);
}

// With a selection the move tool lifts only the selected pixels. Ctrl leaves the originals in
// place, and the entry is then named as a copy.
TEST(PointerGestures, MoveToolFloatsTheSelectedPixels)
{
    for (const bool copy : {false, true}) {
        GestureFixture f;
        f.tool.setMoveTool();
        f.layer->image32.setPixel(10, 10, 0xFF102030);
        f.layer->image32.setPixel(40, 10, 0xFF405060);
        // Selects 5 to 14 in both directions: the pixel at (10, 10) is inside and the one at (40,
        // 10) outside.
        f.doc.activeSelectionMask()->mask.fillRect(5, 5, 10, 10, 255);
        if (copy) {
            // Ctrl is set in the event object's key table and in the physical state, so both
            // sources agree that it is down.
            f.events.keyTable().press(17);
            tolv::setPhysicalKeyHeld(17, true);
        }
        const auto a = f.screen(10, 10);
        f.events.toolPointerDown(nullptr, 1, a.first, a.second, 1.0);
        EXPECT_EQ(f.events.toolState().selectionMovePending, 1);
        // A shift of (6, 2) carries the pixel from (10, 10) to (16, 12).
        f.events.toolPointerMove(nullptr, 1, a.first + 6, a.second + 2, 1.0);
        f.events.toolPointerUp(nullptr, 1, a.first + 6, a.second + 2, 1.0);
        ASSERT_EQ(f.entries(), 1) << copy;
        EXPECT_EQ(f.lastEntry().name, copy ? "Copy Selected" : "Move Selected");
        EXPECT_EQ(f.layer->image32.getPixel32(16, 12), 0xFF102030u) << copy;
        EXPECT_EQ(f.layer->image32.getPixel32(10, 10) >> 24, copy ? 0xFFu : 0u) << copy;
        EXPECT_EQ(f.layer->image32.getPixel32(40, 10), 0xFF405060u) << copy; // outside: untouched
    }
}

// A double click noted during a press makes the next move drop that press. Without it, this drag
// from (10, 10) to (40, 30) would fill a rectangle on release.
TEST(PointerGestures, DoubleClickOpeningAnEditorEndsThePress)
{
    GestureFixture f;
    f.tool.setFillRectTool();
    const auto a = f.screen(10, 10);
    const auto b = f.screen(40, 30);
    f.events.toolPointerDown(nullptr, 1, a.first, a.second, 1.0);
    f.events.setDoubleClicked();
    EXPECT_EQ(f.events.toolPointerMove(nullptr, 1, b.first, b.second, 1.0).bits(), 0u);
    // The mark is used up by that one move, so it can't end a later press as well.
    EXPECT_EQ(tolv::TEventTestProbe::doubleClicked(f.events), 0);
    EXPECT_EQ(f.events.toolState().pressAccepted, 0);
    f.events.toolPointerUp(nullptr, 1, b.first, b.second, 1.0);
    EXPECT_EQ(f.entries(), 0);
}

// Both calls take a canvas point and bring it to the middle of the view; the first also changes
// the zoom.
TEST(PointerGestures, ScrollAndStepZoomCentreTheView)
{
    GestureFixture f;
    f.events.zoomStepAndScroll(nullptr, 30, 40, -100.0); // zoom x 2
    EXPECT_EQ(f.view.transform.zoom, 2.0);
    double cx = 0, cy = 0;
    f.view.getCenterOnCanvas(cx, cy);
    // Half a canvas pixel of tolerance leaves room for a scroll position that falls on whole view
    // pixels.
    EXPECT_NEAR(cx, 30.0, 0.5);
    EXPECT_NEAR(cy, 40.0, 0.5);
    f.events.scrollView(nullptr, 80, 90);
    f.view.getCenterOnCanvas(cx, cy);
    EXPECT_NEAR(cx, 80.0, 0.5);
    EXPECT_NEAR(cy, 90.0, 0.5);
}
