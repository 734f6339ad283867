#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "edit_command_fixture.h"
#include "engine/base/key_state.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/view/manga_transform.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

// A free transform of the box (10, 20) 40 x 20 on a 200 x 150 view at zoom 1.
struct TransformFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;
    tolv::CMangaTransform& t;

    TransformFixture() : EditCommandFixture(128), t(view.floatingTransform)
    {
        tolv::TEventTestProbe::setTool(events, &tool);
        tolv::TEventTestProbe::setRedudState(events, &paint);
        view.resize(200, 150, 1.0);
        view.transform.setZoom(1.0);
        add(tolv::CMangaLayer::kind32);
        t.active = 1;
        t.mode = tolv::CMangaTransform::modeNormal;
        t.centreScaling = 0;
        t.x = 10;
        t.y = 20;
        t.w = 40;
        t.h = 20;
        tolv::clearPhysicalKeys();
    }
    ~TransformFixture() { tolv::clearPhysicalKeys(); }
    std::pair<double, double> screen(double x, double y) const
    {
        double sx = 0, sy = 0;
        view.canvasToScreen(x, y, sx, sy);
        return {sx, sy};
    }
    void drag(const std::vector<std::pair<double, double>>& path)
    {
        auto p = screen(path.front().first, path.front().second);
        events.toolPointerDown(nullptr, 1, p.first, p.second, 1.0);
        for (size_t i = 1; i < path.size(); ++i) {
            p = screen(path[i].first, path[i].second);
            events.toolPointerMove(nullptr, 1, p.first, p.second, 1.0);
        }
        events.toolPointerUp(nullptr, 1, p.first, p.second, 1.0);
    }
};

} // namespace

TEST(TransformPointer, NormalModeHandlesScaleFromTheOppositeSide)
{
    const struct {
        const char* what;
        bool centreScaling;
        std::pair<double, double> from, to;
        double scaleX, scaleY, offsetX, offsetY;
    } cases[] = {
        // Bottom-right corner from (50, 40) to (70, 50): 1.5 times the diagonal from (10, 20);
        // the centre goes to the middle of (10, 20) and (70, 50).
        {"corner keeps the aspect", false, {50, 40}, {70, 50}, 1.5, 1.5, 10, 5},
        // Right edge from (50, 30) to (90, 30): 80 from the left edge's middle.
        {"edge scales one side", false, {50, 30}, {90, 30}, 2.0, 1.0, 20, 0},
        // Top-right corner to (60, 15) about the centre (30, 30): 30 / 20 and 15 / 10.
        {"corner about the centre", true, {50, 20}, {60, 15}, 1.5, 1.5, 0, 0},
        {"edge about the centre", true, {30, 40}, {30, 45}, 1.0, 1.5, 0, 0},
    };
    for (const auto& c : cases) {
        TransformFixture f;
        f.t.centreScaling = c.centreScaling ? 1 : 0;
        f.drag({c.from, c.to});
        EXPECT_NEAR(f.t.scaleX, c.scaleX, 1e-9) << c.what;
        EXPECT_NEAR(f.t.scaleY, c.scaleY, 1e-9) << c.what;
        EXPECT_NEAR(f.t.translateX, c.offsetX, 1e-9) << c.what;
        EXPECT_NEAR(f.t.translateY, c.offsetY, 1e-9) << c.what;
    }
}

TEST(TransformPointer, BodyMovesAndMirroredViewsMoveTheOtherWay)
{
    for (const bool mirrored : {false, true}) {
        TransformFixture f;
        if (mirrored)
            f.view.control.toggleMirror();
        const auto a = f.screen(30, 30);
        f.events.toolPointerDown(nullptr, 1, a.first, a.second, 1.0);
        f.events.toolPointerMove(nullptr, 1, a.first + 10, a.second + 4, 1.0);
        f.events.toolPointerUp(nullptr, 1, a.first + 10, a.second + 4, 1.0);
        EXPECT_NEAR(f.t.translateX, mirrored ? -10.0 : 10.0, 1e-9);
        EXPECT_NEAR(f.t.translateY, 4.0, 1e-9);
    }
}

TEST(TransformPointer, OutsideTurnsByThePointersDirection)
{
    TransformFixture f;
    // From straight right of the centre (30, 30) along the same ray: no turn.
    f.drag({{80, 30}, {100, 30}});
    EXPECT_EQ(f.t.angle, 0.0);
    // From straight right to straight below: a quarter turn.
    f.drag({{80, 30}, {30, 80}});
    EXPECT_NEAR(f.t.angle, std::acos(-1.0) / 2.0, 1e-9);
}

TEST(TransformPointer, FourCornerAndMeshHandles)
{
    TransformFixture f;
    f.t.mode = tolv::CMangaTransform::modeFree;
    f.t.cornersFromRect();
    // Handle 5, the middle of the right edge (corners 1 and 2), moves both corners.
    f.drag({{50, 30}, {54, 36}});
    EXPECT_EQ(f.t.corners[1].x, 54.0);
    EXPECT_EQ(f.t.corners[1].y, 26.0);
    EXPECT_EQ(f.t.corners[2].x, 54.0);
    EXPECT_EQ(f.t.corners[2].y, 46.0);
    EXPECT_EQ(f.t.corners[0].x, 10.0);

    // A 3 x 3 mesh over the box: column x 10, 30, 50, row y 20, 30, 40. With both links on the
    // whole column of the middle point moves.
    TransformFixture g;
    g.t.setMeshSize(3, 3);
    g.t.columnLink = 1;
    g.t.rowLink = 1;
    g.drag({{30, 30}, {35, 33}});
    for (int32_t row = 0; row < 3; ++row) {
        EXPECT_EQ(g.t.getMeshPoint(1, row).x, 35.0) << row;
        EXPECT_EQ(g.t.getMeshPoint(1, row).y, 20.0 + 10.0 * row + 3.0) << row;
        EXPECT_EQ(g.t.getMeshPoint(0, row).x, 10.0) << row;
    }
}

TEST(TransformPointer, CtrlOnAHandleSwitchesToFourCorners)
{
    TransformFixture f;
    f.events.keyTable().press(17);
    tolv::setPhysicalKeyHeld(17, true);
    const auto p = f.screen(50, 40);
    f.events.toolPointerDown(nullptr, 1, p.first, p.second, 1.0);
    EXPECT_EQ(f.t.mode, tolv::CMangaTransform::modeFree);
    EXPECT_EQ(f.events.lastTransformHit().dragScale, 1);
}
