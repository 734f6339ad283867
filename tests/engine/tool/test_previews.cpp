#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "edit_command_fixture.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

struct PreviewFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;

    PreviewFixture() : EditCommandFixture(256)
    {
        tolv::TEventTestProbe::setTool(events, &tool);
        tolv::TEventTestProbe::setRedudState(events, &paint);
        view.resize(300, 200, 1.0);
        view.transform.setZoom(1.0);
        EXPECT_NE(add(tolv::CMangaLayer::kind32), nullptr);
        view.update();
    }
    void drag(double px, double py, double mx, double my)
    {
        events.toolState().pressSnappedX = px;
        events.toolState().pressSnappedY = py;
        events.toolState().moveSnappedX = mx;
        events.toolState().moveSnappedY = my;
    }
    std::pair<double, double> screen(double x, double y) const
    {
        double sx = 0, sy = 0;
        view.canvasToScreen(x, y, sx, sy);
        return {sx, sy};
    }
    uint32_t at(double x, double y) const
    {
        const int32_t ix = int32_t(std::lround(x)), iy = int32_t(std::lround(y));
        if (ix < 0 || iy < 0 || ix >= view.screenImage.width || iy >= view.screenImage.height)
            return 0;
        return view.screenImage.getPixelUnchecked(ix, iy);
    }
    // The clean render, to tell the outline's pixels from it.
    std::vector<uint32_t> clean;
    void keepClean()
    {
        view.restoreClean();
        clean.clear();
        for (int32_t y = 0; y < view.screenImage.height; ++y)
            for (int32_t x = 0; x < view.screenImage.width; ++x)
                clean.push_back(view.screenImage.getPixelUnchecked(x, y));
    }
    // The black half of a two-tone line passes within a pixel of (x, y).
    bool blackNear(double x, double y) const
    {
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const int32_t ix = int32_t(std::lround(x)) + dx, iy = int32_t(std::lround(y)) + dy;
                if (ix < 0 || iy < 0 || ix >= view.screenImage.width || iy >= view.screenImage.height)
                    continue;
                const size_t i = size_t(iy) * size_t(view.screenImage.width) + size_t(ix);
                if (view.screenImage.getPixelUnchecked(ix, iy) == 0xFF000000u && i < clean.size()
                    && clean[i] != 0xFF000000u)
                    return true;
            }
        return false;
    }
    uint64_t digest() const
    {
        uint64_t h = 1469598103934665603ull;
        for (int32_t y = 0; y < view.screenImage.height; ++y)
            for (int32_t x = 0; x < view.screenImage.width; ++x) {
                h ^= view.screenImage.getPixelUnchecked(x, y);
                h *= 1099511628211ull;
            }
        return h;
    }
};

} // namespace

TEST(Previews, RectangleFromTheCentre)
{
    for (const bool fromCentre : {false, true}) {
        PreviewFixture f;
        f.tool.setFillRectTool();
        f.paint.fillFromCenter = fromCentre ? 1 : 0;
        f.keepClean();
        f.drag(40, 40, 60, 50);
        f.events.drawRectanglePreview(nullptr);
        const auto a = f.screen(40, 40);
        // Without the option the box runs from (40, 40) to (60, 50); with it, centred on the
        // press, from (20, 30) to (60, 50).
        const double left = fromCentre ? a.first - 20 : a.first;
        const double top = fromCentre ? a.second - 10 : a.second;
        const double right = a.first + 20;
        const double bottom = a.second + 10;
        EXPECT_TRUE(f.blackNear((left + right) / 2, top)) << fromCentre;
        EXPECT_TRUE(f.blackNear(right, (top + bottom) / 2)) << fromCentre;
        EXPECT_TRUE(f.blackNear((left + right) / 2, bottom)) << fromCentre;
        EXPECT_TRUE(f.blackNear(left, (top + bottom) / 2)) << fromCentre;
        EXPECT_FALSE(f.blackNear((left + right) / 2, (top + bottom) / 2)) << fromCentre;
        // Nothing where the other option would have put the left edge.
        EXPECT_FALSE(f.blackNear(fromCentre ? a.first : a.first - 20, a.second + 5)) << fromCentre;
    }
}

TEST(Previews, EllipseWithoutHeightDrawsNothing)
{
    PreviewFixture f;
    f.tool.setFillEllipseTool();
    f.keepClean();
    const uint64_t clean = f.digest();
    f.drag(40, 40, 90, 40);
    f.events.drawEllipsePreview(nullptr);
    EXPECT_EQ(f.digest(), clean);
    f.drag(40, 40, 90, 60);
    f.events.drawEllipsePreview(nullptr);
    EXPECT_NE(f.digest(), clean);
    // The box's ellipse passes through the middles of its sides, not through its centre.
    const auto left = f.screen(40, 50);
    const auto top = f.screen(65, 40);
    const auto centre = f.screen(65, 50);
    EXPECT_TRUE(f.blackNear(left.first, left.second));
    EXPECT_TRUE(f.blackNear(top.first, top.second));
    EXPECT_FALSE(f.blackNear(centre.first, centre.second));
}

TEST(Previews, LinesSnapToFortyFiveDegreeSteps)
{
    const double pi = std::acos(-1.0);
    const struct {
        double degrees;
        double expected;
    } cases[] = {{47, 45}, {51, 51}, {-3, 0}, {5, 0}, {5.5, 5.5}, {178, 180}, {-176, -180}, {-133, -135}};
    for (const auto& c : cases) {
        const double a = c.degrees * pi / 180.0;
        double bx = 10 + 100 * std::cos(a);
        double by = 20 + 100 * std::sin(a);
        tolv::snapLineTo45(10, 20, bx, by);
        const double got = std::atan2(by - 20, bx - 10) * 180.0 / pi;
        const double expected = c.expected == -180 ? 180 : c.expected;
        EXPECT_NEAR(std::fabs(got) == 180 ? 180 : got, expected, 1e-9) << c.degrees;
        EXPECT_NEAR(std::hypot(bx - 10, by - 20), 100, 1e-9) << c.degrees;
    }
}

TEST(Previews, PolylineJoinsTheCornersToThePointer)
{
    PreviewFixture f;
    f.tool.setFillPolygonTool();
    f.keepClean();
    f.events.enteredShape().clickPoints = {{40, 40}, {100, 40}};
    const auto p = f.screen(100, 100);
    f.events.toolState().moveSnappedViewX = p.first;
    f.events.toolState().moveSnappedViewY = p.second;
    f.events.drawPolylinePreview(nullptr, true);
    const auto a = f.screen(70, 40);
    const auto b = f.screen(100, 70);
    const auto c = f.screen(70, 70); // on the closing line from the pointer to the first corner
    EXPECT_TRUE(f.blackNear(a.first, a.second));
    EXPECT_TRUE(f.blackNear(b.first, b.second));
    EXPECT_TRUE(f.blackNear(c.first, c.second));
    const auto inside = f.screen(90, 55);
    EXPECT_FALSE(f.blackNear(inside.first, inside.second));
}

TEST(Previews, NoBoxShapeOnATurnedVectorLayer)
{
    PreviewFixture f;
    ASSERT_NE(f.add(tolv::CMangaLayer::kindVector), nullptr);
    f.tool.setFillRectTool();
    EXPECT_TRUE(f.events.allowsShapeOnLayer());
    f.view.transform.xFactor = -1.0; // mirrored
    EXPECT_FALSE(f.events.allowsShapeOnLayer());
    f.keepClean();
    const uint64_t clean = f.digest();
    f.drag(40, 40, 60, 50);
    f.events.drawRectanglePreview(nullptr);
    EXPECT_EQ(f.digest(), clean);
    f.tool.setFillPolygonTool();
    EXPECT_TRUE(f.events.allowsShapeOnLayer());
    f.tool.setSelectRectTool();
    EXPECT_TRUE(f.events.allowsShapeOnLayer());
}

// Letting go of a key takes away the preview drawn for the keys as they were; a line drag in
// progress shows its line again at once.
TEST(Previews, KeyReleaseRestoresTheScreenAndRedrawsTheDraggedLine)
{
    for (const bool lineDrag : {false, true}) {
        SCOPED_TRACE(lineDrag);
        PreviewFixture f;
        if (lineDrag)
            f.tool.setGradationTool();
        else
            f.tool.setFillRectTool();
        f.keepClean();
        const uint64_t clean = f.digest();
        f.drag(40, 40, 120, 80);
        const auto end = f.screen(120, 80);
        f.events.toolState().moveSnappedViewX = end.first;
        f.events.toolState().moveSnappedViewY = end.second;
        f.events.toolState().pointerDown = 1;
        f.events.toolState().pressAccepted = 1;
        f.events.drawRectanglePreview(nullptr);
        ASSERT_NE(f.digest(), clean);
        f.events.keyDown(nullptr, 0x10);
        f.events.keyUp(nullptr, 0x10);
        const auto topEdge = f.screen(80, 40);
        const auto lineMiddle = f.screen(80, 60);
        EXPECT_FALSE(f.blackNear(topEdge.first, topEdge.second));
        EXPECT_EQ(f.blackNear(lineMiddle.first, lineMiddle.second), lineDrag);
        if (!lineDrag) {
            EXPECT_EQ(f.digest(), clean);
        }
    }
}
