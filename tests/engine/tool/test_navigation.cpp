/*
 * Feeds synthetic pointer events to the event handler and checks how brush-size drags, zoom drags
 * and clicks, panning and view rotation change the brush or the view. A gesture is chosen either
 * by forcing a key mode through the probe or by selecting a tool, and must be set before the
 * press. The handler's returned flag bits are checked beside the resulting state, so a gesture
 * that reports nothing must also change nothing. Time comes from a settable clock shared by the
 * fixtures, which makes the rotation delay exact to the millisecond.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "edit_command_fixture.h"
#include "engine/base/elapsed_clock.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

// Milliseconds reported by the fake clock. It moves only when a test adds to it, and constructing
// another fixture sets it back to 100000.
int64_t navigationTestNow = 0;
int64_t navigationTestClock()
{
    return navigationTestNow;
}

// The event handler gets pointers to the tool and paint members, so later changes to them take
// effect without setting them again, and a fixture must not be copied.
struct NavigationFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;

    NavigationFixture() : EditCommandFixture(256)
    {
        tolv::TEventTestProbe::setTool(events, &tool);
        tolv::TEventTestProbe::setRedudState(events, &paint);
        // This size puts the view centre at (100, 50), the pivot the rotation test counts on.
        view.resize(200, 100, 1.0);
        view.transform.setZoom(1.0);
        navigationTestNow = 100000;
        tolv::setMsecClock(&navigationTestClock);
    }
    // Takes the fake clock out again so that tests running later don't read a frozen time.
    ~NavigationFixture() { tolv::setMsecClock(nullptr); }

    // Presses at the first point, moves through the rest and releases at the last, returning the
    // flags of all these events ORed together. A result of 0 thus means no event reported
    // anything. A path of one point is a click without a move; an empty path is not allowed.
    uint32_t drag(const std::vector<std::pair<double, double>>& path)
    {
        uint32_t flags = events.toolPointerDown(nullptr, 1, path.front().first, path.front().second, 1.0).bits();
        for (size_t i = 1; i < path.size(); ++i)
            flags |= events.toolPointerMove(nullptr, 1, path[i].first, path[i].second, 1.0).bits();
        return flags | events.toolPointerUp(nullptr, 1, path.back().first, path.back().second, 1.0).bits();
    }
    // Where the document point (10, 20) shows in the view.
    std::pair<double, double> anchor() const
    {
        double x = 0, y = 0;
        view.canvasToScreen(10, 20, x, y);
        return {x, y};
    }
};

} // namespace

TEST(Navigation, BrushSizeDrag)
{
    const struct {
        double size;
        double zoom;
        std::vector<std::pair<double, double>> path;
        double expected;
    } cases[] = {
        {120, 1.0, {{100, 50}, {140, 50}}, 140},          // above 100: half a pixel per pixel
        {40, 1.0, {{100, 50}, {140, 50}}, 50},            // a quarter pixel per pixel
        {40, 2.0, {{100, 50}, {120, 50}, {140, 50}}, 45}, // divided by the zoom, move by move
        {1, 1.0, {{100, 50}, {20, 50}}, 1},               // held at 1
        {1000, 1.0, {{100, 50}, {180, 50}}, 1000},        // held at 1000
    };
    // In the zoom 2 case each 20-pixel move adds 20 / 4 / 2 = 2.5, so two moves take 40 to 45.
    for (const auto& c : cases) {
        NavigationFixture f;
        f.view.transform.setZoom(c.zoom);
        tolv::TBrushInfo* brush = f.paint.getBrush();
        ASSERT_NE(brush, nullptr);
        brush->setSize(c.size);
        // With both sizes equal, the expected result holds whichever of them the drag starts from.
        brush->storedSize = c.size;
        tolv::TEventTestProbe::setKeyMode(f.events, tolv::KeyMode::brushSize);
        const uint32_t flags = f.drag(c.path);
        EXPECT_DOUBLE_EQ(brush->size, c.expected) << c.size;
        // Both bits must be set; other bits may be set too.
        EXPECT_EQ(flags & 0x404u, 0x404u);
        EXPECT_EQ(f.events.toolState().brushSizeDrag, 0);
    }

    // A click without motion puts the stored size back; the dot pen has no size drag.
    NavigationFixture f;
    tolv::TBrushInfo* brush = f.paint.getBrush();
    brush->storedSize = 30;
    brush->setSize(55);
    tolv::TEventTestProbe::setKeyMode(f.events, tolv::KeyMode::brushSize);
    f.drag({{10, 10}});
    EXPECT_DOUBLE_EQ(brush->size, 30);
    f.tool.setDotTool();
    brush->setSize(55);
    // The stored size is still 30, so staying at 55 rules out both a drag, which would give 65,
    // and a put-back.
    EXPECT_EQ(f.drag({{10, 10}, {50, 10}}), 0u);
    EXPECT_DOUBLE_EQ(brush->size, 55);
}

// Both thresholds are strict: the first step needs more than 60 pixels from the press, later ones
// more than 30 from the position of the last step. Events are sent singly because the flags of
// each one matter.
TEST(Navigation, StepZoomDragThresholds)
{
    NavigationFixture f;
    f.settings.zoomType = 0;
    f.settings.zoomDirection = 0; // up and down
    tolv::TEventTestProbe::setKeyMode(f.events, tolv::KeyMode::zoomIn);
    const double start = f.view.transform.zoom;
    EXPECT_EQ(f.events.toolPointerDown(nullptr, 1, 100, 50, 1.0).bits(), 0u);
    EXPECT_EQ(f.events.toolPointerMove(nullptr, 1, 100, 110, 1.0).bits(), 0u); // 60: not yet
    EXPECT_EQ(f.view.transform.zoom, start);
    EXPECT_EQ(f.events.toolPointerMove(nullptr, 1, 100, 111, 1.0).bits(), 0x200014u); // 61
    const double once = f.view.transform.zoom;
    EXPECT_GT(once, start);
    EXPECT_EQ(f.events.toolPointerMove(nullptr, 1, 100, 141, 1.0).bits(), 0u);        // 30 past the step
    EXPECT_EQ(f.events.toolPointerMove(nullptr, 1, 100, 142, 1.0).bits(), 0x200014u); // 31
    EXPECT_GT(f.view.transform.zoom, once);
    const double twice = f.view.transform.zoom;
    // The last step was at 142, so 110 is 32 pixels back and one step out, landing exactly on the
    // earlier zoom.
    EXPECT_EQ(f.events.toolPointerMove(nullptr, 1, 100, 110, 1.0).bits(), 0x200014u); // back up 32: out
    EXPECT_EQ(f.view.transform.zoom, once);
    // The release after a step does not zoom again.
    EXPECT_EQ(f.events.toolPointerUp(nullptr, 1, 100, 110, 1.0).bits(), 0u);
    EXPECT_EQ(f.view.transform.zoom, once);
    (void)twice;
}

TEST(Navigation, ReverseSwitchTurnsTheZoomDrag)
{
    for (const bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        NavigationFixture f;
        f.settings.zoomType = 0;
        f.settings.zoomDirection = 0;
        f.settings.invertWheelZoom = reverse ? 1 : 0;
        tolv::TEventTestProbe::setKeyMode(f.events, tolv::KeyMode::zoomIn);
        const double start = f.view.transform.zoom;
        EXPECT_EQ(f.events.toolPointerDown(nullptr, 1, 100, 50, 1.0).bits(), 0u);
        // The flags are the same in both directions, so only the zoom comparison shows which way
        // it went.
        EXPECT_EQ(f.events.toolPointerMove(nullptr, 1, 100, 111, 1.0).bits(), 0x200014u); // 61 down
        if (reverse)
            EXPECT_LT(f.view.transform.zoom, start);
        else
            EXPECT_GT(f.view.transform.zoom, start);
        f.events.toolPointerUp(nullptr, 1, 100, 111, 1.0);
    }
}

TEST(Navigation, ZoomClicks)
{
    // Space+Ctrl click: one step in, the document point under the release stays there.
    NavigationFixture f;
    tolv::TEventTestProbe::setKeyMode(f.events, tolv::KeyMode::zoomIn);
    double cx = 0, cy = 0;
    // Noted before the click, since the zoom changes the mapping; afterwards the same document
    // point must map back to (50, 60).
    f.view.screenToCanvas(50, 60, cx, cy);
    const double start = f.view.transform.zoom;
    EXPECT_EQ(f.drag({{50, 60}}), 0x200014u);
    EXPECT_GT(f.view.transform.zoom, start);
    double sx = 0, sy = 0;
    f.view.canvasToScreen(cx, cy, sx, sy);
    EXPECT_NEAR(sx, 50, 1e-6);
    EXPECT_NEAR(sy, 60, 1e-6);

    // Space+Ctrl+Alt: one step out.
    NavigationFixture g;
    tolv::TEventTestProbe::setKeyMode(g.events, tolv::KeyMode::zoomOut);
    const double before = g.view.transform.zoom;
    EXPECT_EQ(g.drag({{50, 60}}), 0x200014u);
    EXPECT_LT(g.view.transform.zoom, before);

    // The zoom-out tool with the left button and no key.
    NavigationFixture h;
    h.tool.setZoomOutTool();
    const double h0 = h.view.transform.zoom;
    EXPECT_EQ(h.drag({{20, 20}}), 0x200014u);
    EXPECT_LT(h.view.transform.zoom, h0);
    // With a key held it does nothing.
    h.events.keyTable().press(16);
    const double h1 = h.view.transform.zoom;
    EXPECT_EQ(h.drag({{20, 20}}), 0u);
    EXPECT_EQ(h.view.transform.zoom, h1);
}

TEST(Navigation, HandToolPansAndRotateWaitsAfterAReset)
{
    NavigationFixture f;
    f.tool.setHandTool();
    const auto before = f.anchor();
    EXPECT_NE(f.drag({{10, 10}, {30, 15}}) & 0x10u, 0u);
    const auto after = f.anchor();
    EXPECT_NEAR(after.first - before.first, 20.0, 1e-6);
    EXPECT_NEAR(after.second - before.second, 5.0, 1e-6);

    // The rotate-view tool: a quarter turn about the view centre (100, 50), from right of it
    // to below it, turns the view by -pi/2 (stored as 3 pi / 2).
    NavigationFixture r;
    r.tool.setRotateViewTool();
    // A starting angle other than 0 makes the reset visible.
    r.view.transform.setRotation(0.3);
    r.events.toolState().finishPath(nullptr); // upright, and the clock noted
    EXPECT_EQ(r.view.transform.angle, 0.0);
    // At 499 ms after the reset the drag is still ignored; one more millisecond, 500 in all, lets
    // the same drag turn the view.
    navigationTestNow += 499;
    r.drag({{150, 50}, {100, 100}});
    EXPECT_EQ(r.view.transform.angle, 0.0);
    navigationTestNow += 1;
    r.drag({{150, 50}, {100, 100}});
    EXPECT_NEAR(r.view.transform.angle, 1.5 * std::acos(-1.0), 1e-9);
}
