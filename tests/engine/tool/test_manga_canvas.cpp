/*
 * Tests how a canvas turns pointer presses, moves and releases into tool calls or into a
 * two-finger view gesture. A recording controller takes the place of the canvas's own one and
 * notes what reaches the tool, while a clock set by hand makes the timing of live updates exact.
 * The view's presentList shows when something was put on screen. Further tests cover the wiring of
 * a new canvas, undo and redo, zoom steps and the bounds of pending updates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/elapsed_clock.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_canvas.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

using tolv::CMangaCanvas;

// An engine of the test's own, so that mode and default button stay local.
struct CanvasEngine : tolv::CMangaEngine {};

// One call that reached the tool: what is 'd' for down, 'm' for move or 'u' for up. The last
// argument of the tool methods is not kept.
struct TCanvasToolCall {
    char what;
    int32_t button;
    double x;
    double y;
};

// Records the tool dispatch.
struct CanvasRecordingEvent : tolv::CMangaEvent {
    // The three tool methods return different bits, 1, 2 and 4, so a test can tell from the
    // canvas's result which one ran. A result of 0 from a press then means that the tool was not
    // asked.
    tolv::RefreshFlags toolPointerDown(tolv::TPaintContext*, int32_t button, double x, double y, double) override
    {
        calls.push_back({'d', button, x, y});
        return tolv::RefreshFlags(0x1);
    }
    tolv::RefreshFlags toolPointerMove(tolv::TPaintContext*, int32_t button, double x, double y, double) override
    {
        calls.push_back({'m', button, x, y});
        return tolv::RefreshFlags(0x2);
    }
    tolv::RefreshFlags toolPointerUp(tolv::TPaintContext*, int32_t button, double x, double y, double) override
    {
        calls.push_back({'u', button, x, y});
        return tolv::RefreshFlags(0x4);
    }
    // This override replaces the base method, so it has to clear strokeActive itself, or the
    // stroke would still count as running after it was ended.
    void endStroke(tolv::TPaintContext*) override
    {
        ++strokeEnds;
        strokeHandler().strokeActive = 0;
    }
    std::vector<TCanvasToolCall> calls;
    int32_t strokeEnds = 0;
};

namespace {

// Time in milliseconds. It lives outside the fixture because the clock is installed as a plain
// function, which cannot reach a test object's members.
int64_t canvasClockNow = 1000;
int64_t canvasTestClock()
{
    return canvasClockNow;
}

} // namespace

// A 1000 x 1000 document in a 200 x 200 view at zoom 1, with a recording event controller and
// a clock the test sets.
class MangaCanvasTest : public ::testing::Test {
protected:
    // The document and view get their sizes first, then the recording controller is attached to
    // the finished view. The presentList is cleared last, so that presented() counts from zero
    // whatever the preparation put there.
    void SetUp() override
    {
        tolv::setMsecClock(canvasTestClock);
        canvasClockNow = 1000;
        ASSERT_TRUE(canvas.document->setCanvasSize(1000, 1000));
        canvas.resizeView(nullptr, 200, 200, 1.0);
        canvas.view->transform.setZoom(1.0);
        canvas.view->transform.setPan(0.0, 0.0);
        auto recording = std::make_unique<CanvasRecordingEvent>();
        // The raw pointer is taken before the move, since the canvas owns the controller
        // afterwards and recording is then empty.
        tool = recording.get();
        recording->attach(canvas.view.get(), engine.tool(), canvas.history.get(), engine.redudState());
        canvas.event = std::move(recording);
        canvas.view->presentList.clear();
    }
    // Takes the test clock out again, so that tests run later do not see its frozen time.
    void TearDown() override { tolv::setMsecClock(nullptr); }

    size_t presented() const { return canvas.view->presentList.size(); }

    // The engine must stand before the canvas: members are built in this order and the canvas
    // takes a reference to it, and they are destroyed in reverse.
    CanvasEngine engine;
    CMangaCanvas canvas{engine};
    CanvasRecordingEvent* tool = nullptr;
};

TEST_F(MangaCanvasTest, OwnsAWiredDocumentViewHistoryAndController)
{
    CMangaCanvas fresh(engine);
    ASSERT_TRUE(fresh.document && fresh.view && fresh.history && fresh.event);
    EXPECT_EQ(fresh.view->document, fresh.document.get());
    EXPECT_EQ(fresh.event->getView(), fresh.view.get());
    EXPECT_EQ(fresh.event->getUndo(), fresh.history.get());
    EXPECT_EQ(fresh.event->getTool(), engine.tool());
    EXPECT_EQ(fresh.history->timelapseDocument, fresh.document.get());
    EXPECT_EQ(fresh.pointerCount(), 0);
    EXPECT_EQ(fresh.gestureScale, 1.0);
    // The form without a kind creates one 32-bit layer. The longer form below takes the kind
    // before the resolution, so 600 is the dpi there.
    ASSERT_TRUE(fresh.resetDocument(300, 200, 350));
    EXPECT_EQ(fresh.document->width, 300);
    EXPECT_EQ(fresh.document->getDpi(), 350u);
    ASSERT_EQ(fresh.document->layers.count(), 1);
    EXPECT_EQ(fresh.document->layers.at(0)->kind, tolv::CMangaLayer::kind32);
    ASSERT_TRUE(fresh.resetDocument(64, 64, tolv::CMangaLayer::kind1, 600));
    EXPECT_EQ(fresh.document->layers.at(0)->kind, tolv::CMangaLayer::kind1);
}

TEST_F(MangaCanvasTest, MousePressMoveAndReleaseReachTheToolOnceEach)
{
    // The kind, here 3, is given only with the press. Move and release pass just the id -1, so
    // their button 1 must come from what the canvas stored for that pointer.
    EXPECT_EQ(canvas.press(nullptr, 10, 20, 1.0, -1, 3).bits(), 0x1u);
    EXPECT_EQ(canvas.move(nullptr, 11, 21, 1.0, -1).bits(), 0x2u);
    EXPECT_EQ(canvas.release(nullptr, 12, 22, 1.0, -1).bits(), 0x4u);
    ASSERT_EQ(tool->calls.size(), 3u);
    const char order[] = {'d', 'm', 'u'};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(tool->calls[i].what, order[i]);
        EXPECT_EQ(tool->calls[i].button, 1);
    }
    EXPECT_EQ(tool->calls[2].x, 12.0);
    EXPECT_EQ(canvas.pointerCount(), 0);
}

TEST_F(MangaCanvasTest, PointerKindsMapToButtons)
{
    // A default of 0 differs from the fixed buttons 1, 4 and 2, so kinds 0 and 2 are seen to fall
    // back to it.
    engine.setDefaultButton(0);
    struct TCase {
        int32_t kind;
        int32_t button;
    };
    for (const TCase c : {TCase{3, 1}, TCase{4, 4}, TCase{5, 2}, TCase{0, 0}, TCase{2, 0}}) {
        SCOPED_TRACE(c.kind);
        tool->calls.clear();
        // The same id 7 serves for all cases, which works because each release removes the pointer
        // before the next press.
        canvas.press(nullptr, 0, 0, 1.0, 7, c.kind);
        canvas.release(nullptr, 0, 0, 1.0, 7);
        ASSERT_EQ(tool->calls.size(), 2u);
        EXPECT_EQ(tool->calls[0].button, c.button);
        EXPECT_EQ(tool->calls[1].button, c.button);
    }
    // A release of a pointer that is not down still reaches the tool, with the default button.
    tool->calls.clear();
    canvas.release(nullptr, 0, 0, 1.0, 99);
    ASSERT_EQ(tool->calls.size(), 1u);
    EXPECT_EQ(tool->calls[0].button, 0);
}

TEST_F(MangaCanvasTest, TouchRefusesPenPressesAndASecondTouchStartsAGesture)
{
    EXPECT_EQ(canvas.press(nullptr, 50, 100, 1.0, 1, 0).bits(), 0x1u);
    // While a touch is down, a press of kind 3 is dropped entirely: no flags, no tool call and no
    // stored pointer.
    EXPECT_EQ(canvas.press(nullptr, 60, 100, 1.0, -1, 3).bits(), 0u);
    EXPECT_FALSE(canvas.hasPointer(-1));
    // The second touch is stored but not sent to the tool, so the call count stays at 1 from the
    // first touch.
    EXPECT_EQ(canvas.press(nullptr, 150, 100, 1.0, 2, 0).bits(), 0u);
    EXPECT_EQ(canvas.pointerCount(), 2);
    EXPECT_EQ(canvas.gestureActive, 1);
    EXPECT_EQ(tool->calls.size(), 1u);
    EXPECT_EQ(canvas.lastPointerId(), 2);
    // A pointer of kind 1 down blocks every press.
    canvas.pointers.clear();
    canvas.press(nullptr, 0, 0, 1.0, 3, 1);
    EXPECT_EQ(canvas.press(nullptr, 0, 0, 1.0, 4, 0).bits(), 0u);
    EXPECT_EQ(canvas.pointerCount(), 1);
}

TEST_F(MangaCanvasTest, PressEndsAStrokeInProgressFirst)
{
    // The flag is set by hand to stand for a stroke left open. The press must end it once and
    // still reach the tool.
    tool->strokeHandler().strokeActive = 1;
    canvas.press(nullptr, 0, 0, 1.0, -1, 3);
    EXPECT_EQ(tool->strokeEnds, 1);
    ASSERT_EQ(tool->calls.size(), 1u);
}

TEST_F(MangaCanvasTest, PinchToTwiceTheDistanceZoomsTwoAboutTheCentroid)
{
    // The view centre (100, 100) shows the document centre (500, 500).
    canvas.press(nullptr, 50, 100, 1.0, 1, 0);
    canvas.press(nullptr, 150, 100, 1.0, 2, 0);
    // Moves the clock past the 30 ms limit, so that the second finger's move may update the view.
    canvasClockNow += 40;
    // The fingers start 100 apart and end 200 apart, a ratio of 2. Their midpoint is (100, 100)
    // before and after, so document point (500, 500) must stay there.
    canvas.move(nullptr, 0, 100, 1.0, 1);
    canvas.move(nullptr, 200, 100, 1.0, 2);
    EXPECT_DOUBLE_EQ(canvas.gestureScale, 2.0);
    // The live update leaves the stored transform as it was at the start.
    EXPECT_DOUBLE_EQ(canvas.view->transform.zoom, 1.0);
    // Lifting one of the two fingers ends the gesture and writes the zoom into the stored
    // transform.
    canvas.release(nullptr, 200, 100, 1.0, 2);
    EXPECT_DOUBLE_EQ(canvas.view->transform.zoom, 2.0);
    EXPECT_EQ(canvas.gestureActive, 0);
    double sx = 0;
    double sy = 0;
    canvas.view->canvasToScreen(500, 500, sx, sy);
    EXPECT_NEAR(sx, 100.0, 1e-9);
    EXPECT_NEAR(sy, 100.0, 1e-9);
    // The last finger's release goes to the tool, its press did not.
    canvas.release(nullptr, 0, 100, 1.0, 1);
    ASSERT_EQ(tool->calls.size(), 2u);
    EXPECT_EQ(tool->calls[1].what, 'u');
    EXPECT_EQ(canvas.pointerCount(), 0);
}

TEST_F(MangaCanvasTest, OnlyTheLaterPointerUpdatesTheViewAndAtMostEvery30Msec)
{
    canvas.press(nullptr, 50, 100, 1.0, 1, 0);
    canvas.press(nullptr, 150, 100, 1.0, 2, 0);
    canvasClockNow += 40;
    // The earlier pointer's move changes only its stored position, although enough time has passed
    // for an update.
    canvas.move(nullptr, 40, 100, 1.0, 1);
    EXPECT_EQ(presented(), 0u);
    canvas.move(nullptr, 160, 100, 1.0, 2);
    EXPECT_EQ(presented(), 1u);
    // At 29 ms nothing is shown, and one more millisecond is enough, so the limit includes 30. The
    // refused move did not restart the wait, or the next one would be refused as well.
    canvasClockNow += 29;
    canvas.move(nullptr, 170, 100, 1.0, 2);
    EXPECT_EQ(presented(), 1u);
    canvasClockNow += 1;
    canvas.move(nullptr, 180, 100, 1.0, 2);
    EXPECT_EQ(presented(), 2u);
}

TEST_F(MangaCanvasTest, OutsideModeZeroTheGestureShowsNothingButIsApplied)
{
    engine.setMode(1);
    canvas.press(nullptr, 50, 100, 1.0, 1, 0);
    canvas.press(nullptr, 150, 100, 1.0, 2, 0);
    // At 100 ms the time limit cannot be what holds the display back, so only the mode explains
    // the empty list.
    canvasClockNow += 100;
    canvas.move(nullptr, 0, 100, 1.0, 1);
    canvas.move(nullptr, 200, 100, 1.0, 2);
    EXPECT_EQ(presented(), 0u);
    canvas.release(nullptr, 200, 100, 1.0, 2);
    EXPECT_DOUBLE_EQ(canvas.view->transform.zoom, 2.0);
}

TEST_F(MangaCanvasTest, GestureMeasuresUseTheFirstTwoPointers)
{
    // With no pointers down the measures are neutral, a centroid of 0 and a ratio of 1, so there
    // is no division by a missing distance.
    EXPECT_EQ(canvas.currentCentroid().x, 0.0);
    EXPECT_EQ(canvas.gestureRatio(), 1.0);
    canvas.press(nullptr, 10, 10, 1.0, 1, 0);
    canvas.press(nullptr, 30, 10, 1.0, 2, 0);
    // The third pointer is far away, so it would shift every measure visibly if it were counted.
    // From the first two, the centroid x goes from (10 + 30) / 2 = 20 to (10 + 50) / 2 = 30, a pan
    // of 10.
    canvas.press(nullptr, 500, 500, 1.0, 3, 0);
    canvas.move(nullptr, 50, 30, 1.0, 2);
    canvas.move(nullptr, 900, 900, 1.0, 3);
    EXPECT_EQ(canvas.startCentroid().x, 20.0);
    EXPECT_EQ(canvas.currentCentroid().x, 30.0);
    EXPECT_EQ(canvas.currentCentroid().y, 20.0);
    EXPECT_EQ(canvas.gesturePan().x, 10.0);
    // |(10, 10) - (50, 30)| / 20.
    EXPECT_DOUBLE_EQ(canvas.gestureRatio(), std::sqrt(2000.0) / 20.0);
    // Removing pointer 2 moves pointer 3 up to index 1. An index past the end gives a pointer with
    // id -1, and an id that is not down has age 0.
    canvas.removePointer(2);
    EXPECT_EQ(canvas.pointerAt(1).id, 3);
    EXPECT_EQ(canvas.pointerAt(5).id, -1);
    canvasClockNow += 25;
    EXPECT_EQ(canvas.pointerAge(3), 25u);
    EXPECT_EQ(canvas.pointerAge(2), 0u);
}

TEST_F(MangaCanvasTest, UndoAndRedoGoThroughTheHistory)
{
    tolv::CMangaDocument& doc = *canvas.document;
    int32_t index = -1;
    tolv::CMangaLayer* layer = doc.layers.appendNew(index);
    // The layer is appended directly to the list, so the test sets its document and size itself.
    layer->document = &doc;
    layer->setSize(1000, 1000);
    EXPECT_FALSE(canvas.canUndo());
    // The attributes are pushed before the change, because the entry has to hold the old value:
    // undo returns alpha to 255, and redo brings back the 3.
    canvas.history->pushLayerAttributes(0, layer->attributes, "Opacity");
    layer->attributes.alpha = 3;
    EXPECT_TRUE(canvas.canUndo());
    EXPECT_EQ(canvas.undo(nullptr, 0).bits(), 0x8A0u);
    EXPECT_EQ(layer->attributes.alpha, 255);
    EXPECT_TRUE(canvas.canRedo());
    EXPECT_EQ(canvas.redo(nullptr, 0).bits(), 0x8A0u);
    EXPECT_EQ(layer->attributes.alpha, 3);
}

TEST_F(MangaCanvasTest, ZoomStepsAndPendingBounds)
{
    // A step of 0 does nothing, while -1 zooms in.
    EXPECT_EQ(canvas.zoomStep(nullptr, 0).bits(), 0u);
    EXPECT_EQ(canvas.zoomStep(nullptr, -1).bits(), 0x200014u);
    EXPECT_GT(canvas.view->transform.zoom, 1.0);
    canvas.view->presentList.clear();
    tolv::TRect bounds;
    EXPECT_FALSE(canvas.pendingUpdateBounds(bounds));
    // The bounds join both rectangles: x from 10 to 30 + 10 = 40 and y from 0 to 20, hence the
    // size 30 x 20.
    canvas.view->presentRect(&canvas.view->screenImage, 10, 10, 5, 5);
    canvas.view->presentRect(&canvas.view->screenImage, 30, 0, 10, 20);
    ASSERT_TRUE(canvas.pendingUpdateBounds(bounds));
    EXPECT_EQ(bounds, tolv::TRect(10, 0, 30, 20));
    EXPECT_EQ(canvas.viewWidth(), 200);
}
