#include <gtest/gtest.h>

#include <cmath>

#include "edit_command_fixture.h"
#include "engine/base/key_state.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

// A curve ruler of four points on a 128 x 128 document, 200 x 150 view at zoom 1; its box at
// view (0, 0)-(100, 20): delete, vertical and horizontal flip buttons at 20, 40, 60, rotate at
// 90; scale handles right (150, 0), bottom (0, 140), corner (150, 140).
struct CurveRulerFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;
    tolv::CMangaSnap snap;

    CurveRulerFixture() : EditCommandFixture(128)
    {
        tolv::TEventTestProbe::setTool(events, &tool);
        tolv::TEventTestProbe::setRedudState(events, &paint);
        doc.snapState = &snap;
        view.resize(200, 150, 1.0);
        view.transform.setZoom(1.0);
        add(tolv::CMangaLayer::kind32);
        tool.setFillRectTool();
        snap.mode = tolv::CMangaSnap::modeCurve;
        snap.controlPoints = {{40, 40}, {60, 40}, {60, 60}, {40, 60}};
        snap.titleRect = tolv::TRect(0, 0, 100, 20);
        snap.closeRect = tolv::TRect(20, 0, 20, 20);
        snap.flipRect = tolv::TRect(40, 0, 20, 20);
        snap.mirrorRect = tolv::TRect(60, 0, 10, 20);
        snap.rotateRect = tolv::TRect(90, 0, 10, 20);
        snap.rightHandleRect = tolv::TRect(150, 0, 10, 10);
        snap.bottomHandleRect = tolv::TRect(0, 140, 10, 10);
        snap.cornerHandleRect = tolv::TRect(150, 140, 10, 10);
        tolv::clearPhysicalKeys();
    }
    ~CurveRulerFixture()
    {
        doc.snapState = nullptr;
        tolv::clearPhysicalKeys();
    }
    std::pair<double, double> screen(double x, double y) const
    {
        double sx = 0, sy = 0;
        view.canvasToScreen(x, y, sx, sy);
        return {sx, sy};
    }
    // A press at a view point, moves to canvas points, release.
    uint32_t drag(double vx, double vy, std::initializer_list<std::pair<double, double>> path)
    {
        uint32_t flags = events.toolPointerDown(nullptr, 1, vx, vy, 1.0).bits();
        double x = vx, y = vy;
        for (const auto& p : path) {
            const auto s = screen(p.first, p.second);
            x = s.first;
            y = s.second;
            flags |= events.toolPointerMove(nullptr, 1, x, y, 1.0).bits();
        }
        return flags | events.toolPointerUp(nullptr, 1, x, y, 1.0).bits();
    }
};

} // namespace

TEST(CurveRulerDrag, BoxButtons)
{
    CurveRulerFixture f;
    EXPECT_EQ(f.drag(65, 5, {}) & 0x100u, 0x100u); // horizontal flip within the x extent 40..60
    EXPECT_EQ(f.snap.controlPoints[0].x, 60.0);
    EXPECT_EQ(f.snap.controlPoints[1].x, 40.0);
    EXPECT_EQ(f.snap.controlPoints[0].y, 40.0);
    EXPECT_EQ(f.entries(), 0); // the box took the press: no rectangle fill

    CurveRulerFixture g;
    EXPECT_EQ(g.drag(25, 5, {}) & 0x40u, 0x40u);
    EXPECT_EQ(g.snap.mode, tolv::CMangaSnap::modeOff);
    EXPECT_TRUE(g.snap.controlPoints.empty());
}

TEST(CurveRulerDrag, MoveAllAndScaleHandles)
{
    CurveRulerFixture f;
    // Right of the flip buttons: the whole curve follows the drag.
    const auto start = f.screen(0, 0);
    f.events.toolPointerDown(nullptr, 1, 80, 5, 1.0);
    f.events.toolPointerMove(nullptr, 1, 87, 9, 1.0);
    f.events.toolPointerUp(nullptr, 1, 87, 9, 1.0);
    (void)start;
    EXPECT_EQ(f.snap.controlPoints[0].x, 47.0);
    EXPECT_EQ(f.snap.controlPoints[0].y, 44.0);
    EXPECT_EQ(f.snap.controlPoints[2].x, 67.0);
    EXPECT_EQ(f.snap.curveBackup.size(), 4u);
    EXPECT_EQ(f.snap.moveAll, 0);

    // The horizontal scale handle: centre (50, 50); the press's canvas point and the pointer
    // decide the scale, here twice the press distance, so x distances double.
    CurveRulerFixture g;
    const auto press = g.screen(50 + 10, 50);
    g.snap.rightHandleRect = tolv::TRect(int32_t(press.first) - 2, int32_t(press.second) - 2, 5, 5);
    g.snap.titleRect = tolv::TRect(0, 0, 0, 0);
    g.events.toolPointerDown(nullptr, 1, press.first, press.second, 1.0);
    const auto to = g.screen(50 + 20, 50);
    g.events.toolPointerMove(nullptr, 1, to.first, to.second, 1.0);
    g.events.toolPointerUp(nullptr, 1, to.first, to.second, 1.0);
    EXPECT_DOUBLE_EQ(g.snap.controlPoints[0].x, 30.0);
    EXPECT_DOUBLE_EQ(g.snap.controlPoints[1].x, 70.0);
    EXPECT_DOUBLE_EQ(g.snap.controlPoints[0].y, 40.0);
}

TEST(CurveRulerDrag, RotateScaleWithCtrlOnlyTurns)
{
    for (const bool ctrl : {false, true}) {
        CurveRulerFixture f;
        // Centre (50, 50); the press at the rotate button, then the pointer from straight right
        // of the centre, 10 away, to straight below it, 20 away: a quarter turn, and twice the
        // size unless Ctrl is held. The scale is measured from the press's canvas point.
        f.events.toolPointerDown(nullptr, 1, 95, 5, 1.0);
        f.events.toolState().pressCanvasX = 60;
        f.events.toolState().pressCanvasY = 50;
        const auto a = f.screen(60, 50);
        f.events.toolPointerMove(nullptr, 1, a.first, a.second, 1.0);
        if (ctrl) {
            f.events.keyTable().press(17);
            tolv::setPhysicalKeyHeld(17, true);
        }
        const double before = f.snap.accumulatedAngle;
        const auto b = f.screen(50, 70);
        f.events.toolPointerMove(nullptr, 1, b.first, b.second, 1.0);
        EXPECT_NEAR(f.snap.accumulatedAngle - before, std::acos(-1.0) / 2.0, 1e-9);
        const double scale = ctrl ? 1.0 : 2.0;
        // (40, 40) is (-10, -10) from the centre; turned a further quarter from its place at
        // the first move.
        const double t = f.snap.accumulatedAngle;
        EXPECT_NEAR(f.snap.controlPoints[0].x, 50 + (-10 * std::cos(t) + 10 * std::sin(t)) * scale, 1e-9) << ctrl;
        EXPECT_NEAR(f.snap.controlPoints[0].y, 50 + (-10 * std::sin(t) - 10 * std::cos(t)) * scale, 1e-9) << ctrl;
        f.events.toolPointerUp(nullptr, 1, b.first, b.second, 1.0);
        EXPECT_EQ(f.snap.accumulatedAngle, 0.0);
        EXPECT_EQ(f.snap.rotateScale, 0);
    }
}

TEST(CurveRulerDrag, EnterEndsEditingAndKeepsOnlyACurve)
{
    const struct {
        size_t points;
        size_t kept;
    } cases[] = {{2, 4}, {3, 3}};
    for (const auto& c : cases) {
        CurveRulerFixture f;
        f.snap.curveBackup = f.snap.controlPoints;
        f.snap.controlPoints.resize(c.points);
        f.snap.editing = 1;
        EXPECT_EQ(f.events.toolState().finishPath(nullptr).bits() & 0x40u, 0x40u);
        EXPECT_EQ(f.snap.editing, 0);
        EXPECT_EQ(f.snap.controlPoints.size(), c.kept);
        EXPECT_EQ(f.snap.curveBackup.size(), c.kept);
    }
}
