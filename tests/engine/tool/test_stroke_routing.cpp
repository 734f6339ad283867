#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "edit_command_fixture.h"
#include "engine/base/elapsed_clock.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_canvas.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

int64_t strokeRoutingNow = 1000;
int64_t strokeRoutingClock()
{
    return strokeRoutingNow;
}

// The engine's destructor is for its owners; a test holds one of its own.
struct StrokeRoutingEngine : tolv::CMangaEngine {};

constexpr int32_t strokeMouse = -1;
constexpr int32_t strokeMouseKind = 3;

// A 200 x 200 canvas of one empty 32-bit layer behind a 200 x 200 view, the engine's brush and
// default pen of size 8, and a clock that advances 20 ms per event.
struct StrokeRoutingTest : ::testing::Test {
    StrokeRoutingEngine engine;
    tolv::CMangaCanvas canvas{engine};
    tolv::TTabletSample sample;

    void SetUp() override
    {
        tolv::setMsecClock(strokeRoutingClock);
        ASSERT_TRUE(canvas.resetDocument(200, 200, 72));
        canvas.resizeView(nullptr, 200, 200, 1.0);
        canvas.view->transform.setZoom(1.0);
        canvas.view->transform.setPan(0.0, 0.0);
        state().defaultBrush.setSize(8);
        state().strokeInput.reset();
    }
    void TearDown() override { tolv::setMsecClock(nullptr); }

    tolv::CMangaRedudState& state() { return *engine.redudState(); }
    tolv::CMangaEvent& events() { return *canvas.event; }
    tolv::CMangaLayer& layer() { return *canvas.document->getActiveLayer(); }

    // The view position of a canvas point.
    void viewOf(double cx, double cy, double& vx, double& vy) const { canvas.view->canvasToScreen(cx, cy, vx, vy); }

    // A mouse drag along canvas points, pressed at the first and released at the last.
    void drag(const std::vector<tolv::TPoint2>& path)
    {
        double vx = 0.0, vy = 0.0;
        viewOf(path.front().x, path.front().y, vx, vy);
        canvas.press(nullptr, vx, vy, 1.0, strokeMouse, strokeMouseKind);
        for (size_t i = 1; i < path.size(); ++i) {
            strokeRoutingNow += 20;
            viewOf(path[i].x, path[i].y, vx, vy);
            canvas.move(nullptr, vx, vy, 1.0, strokeMouse);
        }
        strokeRoutingNow += 20;
        canvas.release(nullptr, vx, vy, 1.0, strokeMouse);
    }
    // A horizontal drag from (x0, y) to (x1, y) in 5-pixel steps.
    void dragLine(double x0, double x1, double y)
    {
        std::vector<tolv::TPoint2> path;
        for (double x = x0; x <= x1; x += 5.0)
            path.push_back({x, y});
        drag(path);
    }
    uint8_t alphaAt(int32_t x, int32_t y) { return uint8_t(layer().image32.getPixel32(x, y) >> 24); }
};

TEST_F(StrokeRoutingTest, MouseDragPaintsAlongThePathAndUndoesAsOneStep)
{
    const uint64_t before = editPixelDigest(layer());
    const int32_t entries = canvas.history->getUndoCount();
    dragLine(20.0, 120.0, 50.0);

    EXPECT_FALSE(events().strokeHandler().strokeActive);
    // Ink along the path, none a brush width away from it nor beyond its ends.
    for (const int32_t x : {25, 50, 70, 100, 115})
        EXPECT_GT(alphaAt(x, 50), 0) << x;
    for (const tolv::TPoint2 off : std::vector<tolv::TPoint2>{{70, 70}, {70, 30}, {5, 50}, {140, 50}})
        EXPECT_EQ(alphaAt(int32_t(off.x), int32_t(off.y)), 0) << off.x << "," << off.y;
    EXPECT_EQ(canvas.history->getUndoCount(), entries + 1);
    EXPECT_TRUE(canvas.canUndo());

    canvas.undo(nullptr, 0);
    EXPECT_EQ(editPixelDigest(layer()), before);

    // A second stroke after the undo starts from the restored pixels.
    dragLine(20.0, 60.0, 150.0);
    EXPECT_GT(alphaAt(40, 150), 0);
    EXPECT_EQ(alphaAt(70, 50), 0);
}

TEST_F(StrokeRoutingTest, KeyModesThatOwnTheDragPaintNothing)
{
    // Scroll, brush-size drag, zoom in, eyedropper and layer pick own the drag; Shift alone draws,
    // after the straight line from where the last stroke ended.
    struct Case {
        tolv::KeyMode keyMode;
        bool paints;
        int32_t added;
    };
    const Case cases[] = {{tolv::KeyMode::none, true, 1},        {tolv::KeyMode::scroll, false, 0},
                          {tolv::KeyMode::brushSize, false, 0},  {tolv::KeyMode::zoomIn, false, 0},
                          {tolv::KeyMode::eyedropper, false, 0}, {tolv::KeyMode::pickLayer, false, 0},
                          {tolv::KeyMode::straightLine, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int32_t(c.keyMode));
        ASSERT_TRUE(canvas.resetDocument(200, 200, 72));
        canvas.view->transform.setZoom(1.0);
        canvas.view->transform.setPan(0.0, 0.0);
        // The modes before may have changed the brush size or picked the transparent colour.
        state().defaultBrush.setSize(8);
        state().transparentColorSelected = 0;
        const int32_t entries = canvas.history->getUndoCount();
        tolv::TEventTestProbe::setKeyMode(events(), c.keyMode);
        dragLine(20.0, 120.0, 50.0);
        tolv::TEventTestProbe::setKeyMode(events(), tolv::KeyMode::none);
        EXPECT_EQ(alphaAt(70, 50) > 0, c.paints);
        EXPECT_EQ(canvas.history->getUndoCount(), entries + c.added);
        EXPECT_FALSE(events().strokeHandler().strokeActive);
    }
}

TEST_F(StrokeRoutingTest, LayerHiddenDuringTheDragLeavesNothing)
{
    const uint64_t before = editPixelDigest(layer());
    const int32_t entries = canvas.history->getUndoCount();
    double vx = 0.0, vy = 0.0;
    viewOf(20, 50, vx, vy);
    canvas.press(nullptr, vx, vy, 1.0, strokeMouse, strokeMouseKind);
    for (double x = 25; x <= 120; x += 5) {
        strokeRoutingNow += 20;
        viewOf(x, 50, vx, vy);
        canvas.move(nullptr, vx, vy, 1.0, strokeMouse);
    }
    EXPECT_TRUE(events().strokeHandler().strokeActive);
    layer().attributes.visible = 0;
    canvas.release(nullptr, vx, vy, 1.0, strokeMouse);
    EXPECT_FALSE(events().strokeHandler().strokeActive);
    EXPECT_EQ(editPixelDigest(layer()), before);
    EXPECT_EQ(canvas.history->getUndoCount(), entries);
}

TEST_F(StrokeRoutingTest, PenPointTakesButtonsOneAndTwoAndMarksErasing)
{
    struct Case {
        int32_t button;
        uint8_t penEraser;
        bool added;
        double aux;
    };
    const Case cases[] = {
        {1, 0, true, 0.0}, {2, 0, true, -1.0}, {4, 0, false, 0.0}, {1, 1, true, -1.0}, {0, 0, false, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        events().endStroke(nullptr);
        state().strokeInput.reset();
        // The points below stand for the moves of a press the tool handler took.
        events().toolState().pressAccepted = 1;
        state().penEraser = c.penEraser;
        double vx = 0.0, vy = 0.0;
        viewOf(40, 60, vx, vy);
        events().penPoint(nullptr, c.button, vx, vy, 0.5);
        state().penEraser = 0;
        ASSERT_EQ(state().strokeInput.pointCount() > 0, c.added);
        if (!c.added)
            continue;
        const tolv::TStrokePoint& p = state().strokeInput.lastRawPoint();
        EXPECT_DOUBLE_EQ(p.aux, c.aux);
        EXPECT_DOUBLE_EQ(p.pressure, 0.5);
        // The point is layer-relative; the layer sits at the canvas origin.
        EXPECT_NEAR(p.x, 40.0, 1e-9);
        EXPECT_NEAR(p.y, 60.0, 1e-9);
    }
    events().endStroke(nullptr);
}

TEST_F(StrokeRoutingTest, TabletSamplesStartAtZeroPressureAndAZeroEndsTheStroke)
{
    sample.active = 1;
    sample.inProximity = 1;
    sample.pressure = 0.9;
    events().setTabletSample(&sample);
    const uint64_t before = editPixelDigest(layer());
    const int32_t entries = canvas.history->getUndoCount();

    double vx = 0.0, vy = 0.0;
    viewOf(20, 80, vx, vy);
    bool ended = true;
    // The tablet press's pressure 0 on an empty stroke is ignored.
    EXPECT_EQ(events().tabletInputFromEvent(nullptr, vx, vy, 0.0, 1.0, ended).bits(), 0u);
    EXPECT_FALSE(ended);
    EXPECT_EQ(state().strokeInput.pointCount(), 0);
    EXPECT_TRUE(events().hasSeenTabletInput());
    // The pointer press made from it goes to the tool handler, which accepts it; while the tablet
    // draws, pointer events add nothing.
    canvas.press(nullptr, vx, vy, 1.0, strokeMouse, strokeMouseKind);
    events().penPoint(nullptr, 1, vx, vy, 1.0);
    EXPECT_EQ(state().strokeInput.pointCount(), 0);

    events().tabletInput(nullptr, vx, vy, 0.6, 1.0, ended);
    ASSERT_GT(state().strokeInput.pointCount(), 0);
    EXPECT_DOUBLE_EQ(state().strokeInput.lastRawPoint().pressure, 0.0);
    for (double x = 25; x <= 120; x += 5) {
        strokeRoutingNow += 20;
        viewOf(x, 80, vx, vy);
        events().tabletInput(nullptr, vx, vy, 0.7, 1.0, ended);
        EXPECT_FALSE(ended);
    }
    EXPECT_DOUBLE_EQ(state().strokeInput.lastRawPoint().pressure, 0.7);
    EXPECT_TRUE(events().strokeHandler().strokeActive);

    events().tabletInput(nullptr, vx, vy, 0.0, 1.0, ended);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(events().strokeHandler().strokeActive);
    EXPECT_EQ(state().strokeInput.pointCount(), 0);
    canvas.release(nullptr, vx, vy, 1.0, strokeMouse);
    EXPECT_GT(alphaAt(70, 80), 0);
    EXPECT_EQ(canvas.history->getUndoCount(), entries + 1);
    canvas.undo(nullptr, 0);
    EXPECT_EQ(editPixelDigest(layer()), before);
    events().setTabletSample(nullptr);
}

// Tablet samples reach the stroke handler by their own path, not through the tool handler's
// moves: without a press the tool handler accepted (none yet, or one ended by Escape part-way),
// they draw nothing and start no stroke.
TEST_F(StrokeRoutingTest, TabletSamplesWithoutAnAcceptedPressDrawNothing)
{
    sample.active = 1;
    sample.inProximity = 1;
    events().setTabletSample(&sample);
    const uint64_t before = editPixelDigest(layer());
    const int32_t entries = canvas.history->getUndoCount();
    const auto tabletLine = [this](double y) {
        bool ended = false;
        for (double x = 20; x <= 120; x += 5) {
            strokeRoutingNow += 20;
            double vx = 0.0, vy = 0.0;
            viewOf(x, y, vx, vy);
            events().tabletInput(nullptr, vx, vy, 0.7, 1.0, ended);
        }
    };
    tabletLine(80);
    EXPECT_EQ(state().strokeInput.pointCount(), 0);
    EXPECT_FALSE(events().strokeHandler().strokeActive);
    EXPECT_EQ(editPixelDigest(layer()), before);

    // A stroke abandoned part-way: the pen moving on draws no second stroke.
    double vx = 0.0, vy = 0.0;
    viewOf(20, 150, vx, vy);
    canvas.press(nullptr, vx, vy, 1.0, strokeMouse, strokeMouseKind);
    tabletLine(150);
    EXPECT_TRUE(events().strokeHandler().strokeActive);
    events().endStroke(nullptr);
    EXPECT_EQ(editPixelDigest(layer()), before);
    tabletLine(100);
    EXPECT_FALSE(events().strokeHandler().strokeActive);
    EXPECT_EQ(editPixelDigest(layer()), before);
    bool ended = false;
    events().tabletInput(nullptr, vx, vy, 0.0, 1.0, ended);
    canvas.release(nullptr, vx, vy, 1.0, strokeMouse);
    EXPECT_EQ(editPixelDigest(layer()), before);
    EXPECT_EQ(canvas.history->getUndoCount(), entries);
    // The release forgot the abandoned points: the next stroke is one of its own.
    EXPECT_EQ(state().strokeInput.pointCount(), 0);
    events().setTabletSample(nullptr);
    dragLine(20.0, 60.0, 180.0);
    EXPECT_GT(alphaAt(40, 180), 0);
    EXPECT_EQ(alphaAt(70, 150), 0);
    EXPECT_EQ(canvas.history->getUndoCount(), entries + 1);
    canvas.undo(nullptr, 0);
    EXPECT_EQ(editPixelDigest(layer()), before);
}

TEST_F(StrokeRoutingTest, WideBrushesTakeThePointerEventsWithTheTabletPressure)
{
    sample.active = 1;
    sample.inProximity = 1;
    sample.pressure = 0.4;
    events().setTabletSample(&sample);
    struct Case {
        double size;
        bool viaMouse;
    };
    const Case cases[] = {{100, false}, {150, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        state().defaultBrush.setSize(c.size);
        state().strokeInput.reset();
        events().toolState().pressAccepted = 1;
        EXPECT_EQ(events().routesStrokesViaMouse(), c.viaMouse);
        double vx = 0.0, vy = 0.0;
        viewOf(40, 40, vx, vy);
        bool ended = false;
        events().tabletInput(nullptr, vx, vy, 0.8, 1.0, ended);
        EXPECT_EQ(state().strokeInput.pointCount() > 0, !c.viaMouse);
        events().strokeHandler().strokeActive = 0;
        state().strokeInput.reset();
        events().penPoint(nullptr, 1, vx, vy, 1.0);
        EXPECT_EQ(state().strokeInput.pointCount() > 0, c.viaMouse);
        if (c.viaMouse) {
            EXPECT_DOUBLE_EQ(state().strokeInput.lastRawPoint().pressure, 0.4);
        }
        events().endStroke(nullptr);
    }
    // The mouse-stroke option routes every brush through pointer events.
    state().defaultBrush.setSize(8);
    state().mouseStrokes = 1;
    EXPECT_TRUE(events().routesStrokesViaMouse());
    state().mouseStrokes = 0;
    events().setTabletSample(nullptr);
}

} // namespace
