#include <gtest/gtest.h>

#include <cmath>

#include "edit_command_fixture.h"
#include "engine/base/key_state.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

struct RulerEditFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;
    tolv::CMangaSnap snap;

    explicit RulerEditFixture(int32_t mode) : EditCommandFixture(256)
    {
        tolv::TEventTestProbe::setTool(events, &tool);
        tolv::TEventTestProbe::setRedudState(events, &paint);
        doc.snapState = &snap;
        view.resize(300, 300, 1.0);
        view.transform.setZoom(1.0);
        snap.mode = mode;
        snap.editing = 1;
        tolv::clearPhysicalKeys();
    }
    ~RulerEditFixture()
    {
        doc.snapState = nullptr;
        tolv::clearPhysicalKeys();
    }
    void holdCtrl()
    {
        events.keyTable().press(17);
        tolv::setPhysicalKeyHeld(17, true);
    }
    std::pair<double, double> screen(double x, double y) const
    {
        double sx = 0, sy = 0;
        view.canvasToScreen(x, y, sx, sy);
        return {sx, sy};
    }
    uint32_t press(double x, double y, int32_t button = 1)
    {
        const auto s = screen(x, y);
        return events.toolPointerDown(nullptr, button, s.first, s.second, 1.0).bits();
    }
    uint32_t move(double x, double y, int32_t button = 1)
    {
        const auto s = screen(x, y);
        return events.toolPointerMove(nullptr, button, s.first, s.second, 1.0).bits();
    }
    uint32_t release(double x, double y, int32_t button = 1)
    {
        const auto s = screen(x, y);
        return events.toolPointerUp(nullptr, button, s.first, s.second, 1.0).bits();
    }
};

double rulerDegrees(double radians)
{
    return radians * 180.0 / std::acos(-1.0);
}

} // namespace

TEST(RulerEdit, ParallelRulerFollowsThePointerInFifteenDegreeStepsWithCtrl)
{
    const struct {
        double degrees;
        bool ctrl;
        double expected;
    } cases[] = {
        {7.5, true, 0},   {8.5, true, 15},   {-7.5, true, 0},     {-8.5, true, -15},
        {52.0, true, 45}, {30.0, false, 30}, {120.0, false, -60}, {-100.0, false, 80},
    };
    for (const auto& c : cases) {
        RulerEditFixture f(tolv::CMangaSnap::modeParallel);
        f.snap.handleX = 100;
        f.snap.handleY = 100;
        if (c.ctrl)
            f.holdCtrl();
        const double a = c.degrees * std::acos(-1.0) / 180.0;
        EXPECT_EQ(f.move(100 + 50 * std::cos(a), 100 + 50 * std::sin(a), 0), 0u);
        EXPECT_NEAR(rulerDegrees(f.snap.angle), c.expected, 1e-9) << c.degrees;
        EXPECT_EQ(f.snap.editing, 1);
    }
}

TEST(RulerEdit, FourPointsAreSetInTurn)
{
    RulerEditFixture f(tolv::CMangaSnap::modeFourPoint);
    f.snap.pointCount = 5; // out of range: starts again at point 0
    EXPECT_EQ(f.press(10, 20), 0x40u);
    f.release(10, 20);
    EXPECT_EQ(f.snap.pointCount, 1);
    EXPECT_DOUBLE_EQ(f.snap.points[0].x, 10);
    EXPECT_DOUBLE_EQ(f.snap.points[0].y, 20);
    f.press(50, 50, 2); // the right button takes it back
    f.release(50, 50, 2);
    EXPECT_EQ(f.snap.pointCount, 0);
    // Two lines that meet, so that the view finds their vanishing point.
    const double corners[4][2] = {{10, 40}, {60, 50}, {10, 100}, {60, 80}};
    for (const auto& c : corners) {
        f.press(c[0], c[1]);
        f.release(c[0], c[1]);
    }
    EXPECT_EQ(f.snap.pointCount, 4);
    EXPECT_DOUBLE_EQ(f.snap.points[3].y, 80);
    EXPECT_EQ(f.snap.editing, 0);
    // No longer edited: a press is the tool's again.
    EXPECT_EQ(f.press(10, 10), 0u);
}

TEST(RulerEdit, CurvePointsAndTheEllipseDrag)
{
    RulerEditFixture f(tolv::CMangaSnap::modeCurve);
    f.press(10, 10);
    f.release(10, 10);
    f.press(40, 10);
    f.release(40, 10);
    ASSERT_EQ(f.snap.controlPoints.size(), 2u);
    f.press(0, 0, 2);
    f.release(0, 0, 2);
    ASSERT_EQ(f.snap.controlPoints.size(), 1u);
    EXPECT_DOUBLE_EQ(f.snap.controlPoints[0].x, 10);

    // Ctrl: a 6 x 6 box (half sides 3 x 3 = 9) makes no ellipse and editing goes on.
    f.holdCtrl();
    f.press(100, 100);
    f.move(106, 106);
    EXPECT_EQ(f.snap.controlPoints.size(), 33u); // drawn while dragging
    EXPECT_EQ(f.release(106, 106), 0x40u);
    EXPECT_TRUE(f.snap.controlPoints.empty());
    EXPECT_EQ(f.snap.editing, 1);
    // A 6 x 8 box makes it and ends editing.
    f.press(100, 100);
    f.move(106, 108);
    EXPECT_EQ(f.release(106, 108), 0x40u);
    ASSERT_EQ(f.snap.controlPoints.size(), 33u);
    EXPECT_DOUBLE_EQ(f.snap.controlPoints[0].x, 103);
    EXPECT_DOUBLE_EQ(f.snap.controlPoints[0].y, 108);
    EXPECT_EQ(f.snap.editing, 0);
}

TEST(RulerEdit, RadialCentreFollowsAndAPressEndsEditing)
{
    RulerEditFixture f(tolv::CMangaSnap::modeRadial);
    f.move(70.6, 30.2, 0);
    EXPECT_EQ(f.snap.centerX, 70);
    EXPECT_EQ(f.snap.centerY, 30);
    EXPECT_EQ(f.press(70, 30), 0x40u);
    EXPECT_EQ(f.snap.editing, 0);

    // Alt held: the ruler is not edited by the pointer.
    RulerEditFixture g(tolv::CMangaSnap::modeRadial);
    g.events.keyTable().press(18);
    EXPECT_EQ(g.press(70, 30), 0u);
    EXPECT_EQ(g.snap.editing, 1);
}
