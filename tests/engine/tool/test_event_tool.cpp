/*
 * Drives the pointer-side state of the edit controller directly, without a window: each test sets
 * fields of the tool state, calls one operation and compares the result. The returned bits are
 * compared as raw numbers, where 0 means nothing was reported. Tool, paint state and key mode are
 * put in through TEventTestProbe, while held keys live in a table outside the fixture. The cases
 * cover choosing pan or rotation, cancelling and resetting, drag geometry, point smoothing and the
 * dropping of non-finite samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "edit_command_fixture.h"
#include "engine/base/key_state.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

// The controller receives the addresses of tool and paint, so both must live as long as it is
// being driven. The held keys are not part of the fixture, so they are cleared on entry and on
// exit; otherwise a Shift set by one case would alter the next.
struct EventToolFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;

    EventToolFixture() : EditCommandFixture(64)
    {
        tolv::TEventTestProbe::setTool(events, &tool);
        tolv::TEventTestProbe::setRedudState(events, &paint);
        tolv::clearPhysicalKeys();
    }
    ~EventToolFixture() { tolv::clearPhysicalKeys(); }
};

} // namespace

// Mode 0 is no navigation, 1 is what the plain hand tool gives, 2 is view rotation. Shift (16)
// turns the hand tool's 1 into 2 and Ctrl (17) turns it into 0. A running transform, a pending
// layer move or an outline drag also forces 0, so the hand tool cannot take over a drag that
// belongs to something else.
TEST(EventTool, NavigationModeFromToolKeysAndKeyMode)
{
    struct TCase {
        const char* what;
        void (*setUp)(EventToolFixture&);
        int32_t mode;
    };
    const TCase cases[] = {
        {"hand tool", [](EventToolFixture& f) { f.tool.setHandTool(); }, 1},
        {"hand tool with Shift",
         [](EventToolFixture& f) {
             f.tool.setHandTool();
             tolv::setPhysicalKeyHeld(16, true);
         },
         2},
        {"hand tool with Ctrl",
         [](EventToolFixture& f) {
             f.tool.setHandTool();
             tolv::setPhysicalKeyHeld(17, true);
         },
         0},
        {"hand tool while transforming",
         [](EventToolFixture& f) {
             f.tool.setHandTool();
             f.view.floatingTransform.active = 1;
         },
         0},
        {"hand tool without an accepted press",
         [](EventToolFixture& f) {
             f.tool.setHandTool();
             f.events.toolState().pressAccepted = 0;
         },
         0},
        {"rotate-view tool", [](EventToolFixture& f) { f.tool.setRotateViewTool(); }, 2},
        {"rotate-view tool while transforming",
         [](EventToolFixture& f) {
             f.tool.setRotateViewTool();
             f.view.floatingTransform.active = 1;
         },
         0},
        {"brush tool", [](EventToolFixture&) {}, 0},
        {"scroll key mode over the brush",
         [](EventToolFixture& f) {
             f.events.toolState().scrollMode = 1;
             tolv::TEventTestProbe::setKeyMode(f.events, tolv::KeyMode::scroll);
         },
         1},
        {"scroll flag without its key mode",
         [](EventToolFixture& f) {
             // The flag alone is not enough: scrollMode is 1, but the current key mode is
             // rotateView, so the two disagree and the answer is 0.
             f.events.toolState().scrollMode = 1;
             tolv::TEventTestProbe::setKeyMode(f.events, tolv::KeyMode::rotateView);
         },
         0},
        {"rotate key mode over the hand tool",
         [](EventToolFixture& f) {
             // Both sources apply here, the hand tool asking for 1 and the key mode for 2; the key
             // mode wins.
             f.tool.setHandTool();
             f.events.toolState().rotateMode = 1;
             tolv::TEventTestProbe::setKeyMode(f.events, tolv::KeyMode::rotateView);
         },
         2},
        {"rotate key mode with Ctrl",
         [](EventToolFixture& f) {
             f.events.toolState().rotateMode = 1;
             tolv::TEventTestProbe::setKeyMode(f.events, tolv::KeyMode::rotateView);
             tolv::setPhysicalKeyHeld(17, true);
         },
         0},
        {"hand tool while a layer move is pending",
         [](EventToolFixture& f) {
             f.tool.setHandTool();
             f.events.toolState().movePending = 1;
         },
         0},
        {"hand tool while the selection outline is dragged",
         [](EventToolFixture& f) {
             f.tool.setHandTool();
             f.events.toolState().selectionOutlineDrag = 1;
         },
         0},
    };
    for (const TCase& c : cases) {
        EventToolFixture f;
        // Set before setUp, because the case without an accepted press has to be able to clear it
        // again.
        f.events.toolState().pressAccepted = 1;
        c.setUp(f);
        EXPECT_EQ(f.events.toolState().navigationMode(), c.mode) << c.what;
    }
}

// Without an active layer there is no offset to take back, so the call reports 0 and leaves both
// pending flags standing. Once a layer exists, the same call clears its offset and both flags, and
// it adds no history entry, since the move was never committed.
TEST(EventTool, CancelPendingMoveNeedsAnActiveLayer)
{
    EventToolFixture f;
    f.events.toolState().movePending = 1;
    f.events.toolState().selectionMovePending = 1;
    EXPECT_EQ(f.events.toolState().cancelPendingMove().bits(), 0u);
    EXPECT_EQ(f.events.toolState().movePending, 1);
    EXPECT_EQ(f.events.toolState().selectionMovePending, 1);

    tolv::CMangaLayer* layer = f.add(tolv::CMangaLayer::kind32);
    ASSERT_NE(layer, nullptr);
    layer->setMoveOffset(12.0, -7.0);
    // 0x2A0 is the three bits 0x200, 0x80 and 0x20 together; the comparison is exact, so an
    // additional bit would fail too.
    EXPECT_EQ(f.events.toolState().cancelPendingMove().bits(), 0x2A0u);
    EXPECT_EQ(layer->getMoveOffsetX(), 0.0);
    EXPECT_EQ(layer->getMoveOffsetY(), 0.0);
    EXPECT_EQ(f.events.toolState().movePending, 0);
    EXPECT_EQ(f.events.toolState().selectionMovePending, 0);
    EXPECT_TRUE(f.events.toolState().isIdle());
    // Nothing pending: nothing to report.
    EXPECT_EQ(f.events.toolState().cancelPendingMove().bits(), 0u);
    EXPECT_EQ(f.entries(), 0);
}

// The two resets split the fields between them: reset() clears pending moves, key-driven modes,
// material drags and the brush size drag, and resetPointer() clears the press, the outline drag
// and the path flags. isIdle() looks at both groups, so it turns true only after the second call
// here.
TEST(EventTool, ResetAndResetPointerClearTheirOwnFields)
{
    EventToolFixture f;
    tolv::CMangaEventTool& t = f.events.toolState();
    t.movePending = t.rotatePending = t.selectionMovePending = 1;
    t.scrollMode = t.rotateMode = t.materialMoveDrag = t.materialRotateDrag = t.materialFlipped = 1;
    t.brushSizeDrag = t.brushSizeChanged = 1;
    t.pointerDown = t.pressAccepted = t.selectionOutlineDrag = t.pathFinished = t.cloneSourceSet = 1;
    t.button = 4;
    t.rotateCenterX = 3.0;
    EXPECT_EQ(t.reset().bits(), 0u);
    EXPECT_TRUE(t.movePending == 0 && t.rotatePending == 0 && t.selectionMovePending == 0);
    EXPECT_TRUE(t.scrollMode == 0 && t.rotateMode == 0 && t.rotateCenterX == 0.0);
    EXPECT_TRUE(t.materialMoveDrag == 0 && t.materialRotateDrag == 0 && t.materialFlipped == 0);
    EXPECT_TRUE(t.brushSizeDrag == 0 && t.brushSizeChanged == 0);
    // The pointer's own state is not the tool state's.
    EXPECT_EQ(t.pointerDown, 1);
    EXPECT_FALSE(t.isIdle()); // the outline drag still runs
    t.resetPointer();
    EXPECT_TRUE(t.pointerDown == 0 && t.pressAccepted == 0 && t.selectionOutlineDrag == 0);
    EXPECT_TRUE(t.pathFinished == 0 && t.cloneSourceSet == 0);
    // The button falls back to 1, not to 0.
    EXPECT_EQ(t.button, 1u);
    EXPECT_TRUE(t.isIdle());
}

// finishPath sets pathFinished and, where the tool allows it, turns the angle back to 0 and
// reports 0x10. Where it does not, the angle stays at 0.5 and the result is 0.
TEST(EventTool, DoubleClickWithTheRotateViewToolPutsTheViewUpright)
{
    EventToolFixture f;
    f.tool.setRotateViewTool();
    f.view.transform.setRotation(0.5);
    EXPECT_EQ(f.events.toolState().finishPath(nullptr).bits(), 0x10u);
    EXPECT_EQ(f.view.transform.angle, 0.0);
    EXPECT_EQ(f.events.toolState().pathFinished, 1);

    // The brush with an upright view: nothing to turn.
    EventToolFixture g;
    g.view.transform.setRotation(0.5);
    EXPECT_EQ(g.events.toolState().finishPath(nullptr).bits(), 0u);
    EXPECT_EQ(g.view.transform.angle, 0.5);

    // The hand tool turns the view upright only with Shift held.
    EventToolFixture h;
    h.tool.setHandTool();
    h.view.transform.setRotation(0.5);
    EXPECT_EQ(h.events.toolState().finishPath(nullptr).bits(), 0u);
    // The first call without Shift left the angle at 0.5, so the second still has something to
    // turn. The key table is shared by f, g and h, which is why Shift goes down last.
    tolv::setPhysicalKeyHeld(16, true);
    EXPECT_EQ(h.events.toolState().finishPath(nullptr).bits(), 0x10u);
    EXPECT_EQ(h.view.transform.angle, 0.0);
}

// A square takes the longer side and grows from the press point towards the pointer: from (10,10)
// to (4,20) the sides are 6 and 10, so x runs from 10 back to 0. From the centre, the press point
// is the middle and the sides double: 20 by 10 becomes 40 by 20 at (-10,0).
TEST(EventTool, DragRectangles)
{
    const struct {
        double px, py, mx, my;
        bool square, fromCentre;
        double x, y, w, h;
    } cases[] = {
        {10, 10, 30, 20, false, false, 10, 10, 20, 10}, {30, 20, 10, 10, false, false, 10, 10, 20, 10},
        {10, 10, 30, 20, true, false, 10, 10, 20, 20},  {10, 10, 4, 20, true, false, 0, 10, 10, 10},
        {10, 10, 30, 20, false, true, -10, 0, 40, 20},  {10, 10, 30, 20, true, true, -10, -10, 40, 40},
    };
    for (const auto& c : cases) {
        EventToolFixture f;
        tolv::CMangaEventTool& t = f.events.toolState();
        t.pressSnappedX = c.px;
        t.pressSnappedY = c.py;
        t.moveSnappedX = c.mx;
        t.moveSnappedY = c.my;
        double x = 0, y = 0, w = 0, h = 0, vw = 0, vh = 0;
        t.dragRect(x, y, w, h, vw, vh, c.square, c.fromCentre);
        EXPECT_DOUBLE_EQ(x, c.x) << c.px << "," << c.py << " " << c.mx << "," << c.my;
        EXPECT_DOUBLE_EQ(y, c.y);
        EXPECT_DOUBLE_EQ(w, c.w);
        EXPECT_DOUBLE_EQ(h, c.h);
    }
}

// The press at (20,20) and the pointer at (5,28) give 15 by 8 with its left edge at 5. With Shift
// the longer side counts for both, giving 15 by 15.
TEST(EventTool, ShapeRectangleSquaresWithTheShapeAspectOrShift)
{
    EventToolFixture f;
    tolv::CMangaEventTool& t = f.events.toolState();
    t.pressCanvasX = 20;
    t.pressCanvasY = 20;
    t.moveCanvasX = 5;
    t.moveCanvasY = 28;
    double x = 0, y = 0, w = 0, h = 0;
    f.paint.shapeMode = 4;
    t.shapeRect(x, y, w, h);
    EXPECT_EQ((std::vector<double>{x, y, w, h}), (std::vector<double>{5, 20, 15, 8}));
    tolv::setPhysicalKeyHeld(16, true);
    t.shapeRect(x, y, w, h);
    EXPECT_EQ((std::vector<double>{x, y, w, h}), (std::vector<double>{5, 20, 15, 15}));
    // The line mode never squares.
    f.paint.shapeMode = 1;
    // Shift is still held from the step before, so the 15 by 8 shows that mode 1 ignores it.
    t.shapeRect(x, y, w, h);
    EXPECT_EQ((std::vector<double>{x, y, w, h}), (std::vector<double>{5, 20, 15, 8}));
}

TEST(EventTool, PointHistoryAverages)
{
    tolv::TPointHistory history;
    history.push(3.0, 6.0);
    history.push(9.0, 0.0);
    EXPECT_EQ(history.previousX, 3.0);
    // Measured from the latest point (9,0): the differences are 3 and 4, hence 5.
    EXPECT_DOUBLE_EQ(history.distanceTo(12.0, 4.0), 5.0);
    double x = 1.0, y = 2.0;
    // The arguments are input and output at once. With the latest point, (1+9)/2 is 5 and (2+0)/2
    // is 1.
    history.average2(x, y);
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(y, 1.0);
    x = 0.0;
    y = 3.0;
    // Takes in both stored points: (0+9+3)/3 is 4 and (3+0+6)/3 is 3. The result also shows that
    // average2 did not push its own result into the history.
    history.average3(x, y);
    EXPECT_EQ(x, 4.0);
    EXPECT_EQ(y, 3.0);
}

// One non-finite value among x, y and pressure is enough to drop the whole sample, for down, move
// and up alike.
TEST(EventTool, SamplesThatAreNotNumbersAreDropped)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double x, y, pressure;
    } bad[] = {{nan, 1, 1}, {1, nan, 1}, {1, 1, nan}, {inf, 1, 1}, {1, -inf, 1}, {1, 1, inf}};
    for (const auto& s : bad) {
        EventToolFixture f;
        // A known position to compare with: it must still be 7, 8 after all three calls.
        tolv::TEventTestProbe::setLastPointer(f.events, 7.0, 8.0);
        EXPECT_EQ(f.events.toolPointerDown(nullptr, 1, s.x, s.y, s.pressure).bits(), 0u);
        EXPECT_EQ(f.events.toolPointerMove(nullptr, 1, s.x, s.y, s.pressure).bits(), 0u);
        EXPECT_EQ(f.events.toolPointerUp(nullptr, 1, s.x, s.y, s.pressure).bits(), 0u);
        EXPECT_EQ(f.events.lastPointerX(), 7.0);
        EXPECT_EQ(f.events.lastPointerY(), 8.0);
    }
    EventToolFixture f;
    // The counter-check: a finite sample does move the last position, so the loop above did not
    // pass merely because nothing is ever stored.
    f.events.toolPointerMove(nullptr, 1, 3.0, 4.0, 0.5);
    EXPECT_EQ(f.events.lastPointerX(), 3.0);
}
