#include <gtest/gtest.h>

#include <cmath>

#include "edit_command_fixture.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/redud_state.h"

using tolv::CMangaSnap;

namespace {

// The pen (size 8) on a 32-bit layer at zoom 1, with the snap state of the document; strokes run
// from their press point through the controller's brush handler.
struct RulerStrokeFixture : EditCommandFixture {
    tolv::CMangaRedudState redud;
    CMangaSnap snap;
    tolv::CMangaLayer* layer = nullptr;

    RulerStrokeFixture()
    {
        layer = add(tolv::CMangaLayer::kind32);
        events.attach(&view, nullptr, &history, &redud);
        doc.snapState = &snap;
        view.transform.setZoom(1.0);
        redud.strokeInput.setBrush(&redud.defaultBrush);
        redud.defaultBrush.setSize(8);
        doc.snapshotActiveLayer();
        // The strokes of these tests stand for a pointer the tool handler took the press of.
        events.toolState().pressAccepted = 1;
    }
    ~RulerStrokeFixture() { doc.snapState = nullptr; }

    void stroke(double x0, double y0, double x1, double y1, bool up = true)
    {
        events.toolState().pressCanvasX = x0;
        events.toolState().pressCanvasY = y0;
        for (int32_t i = 0; i <= 20; ++i) {
            tolv::TStrokePoint p;
            p.x = x0 + (x1 - x0) * i / 20.0;
            p.y = y0 + (y1 - y0) * i / 20.0;
            p.pressure = 1.0;
            p.time = uint64_t(i) * 100;
            events.strokeHandler().addPoint(nullptr, p, false);
        }
        if (up)
            events.strokeHandler().penUp(nullptr, x1, y1, 1.0);
    }
    bool inked(int32_t x, int32_t y) const { return (layer->image32.getPixel32(x, y) >> 24) != 0; }
};

} // namespace

TEST(RulerStrokes, AxisRulerSettlesTheAxisFromTheStroke)
{
    const struct {
        double x1, y1;
        int32_t axis;
        int32_t onX, onY, offX, offY;
    } cases[] = {
        {120, 62, 0, 110, 50, 110, 60}, // mostly horizontal: y held at the press
        {60, 90, 1, 20, 80, 50, 80},    // |dx| = |dy|: vertical
        {28, 61, 1, 20, 58, 28, 61},    // never 15 view pixels from the start: settled at pen-up
    };
    for (const auto& c : cases) {
        RulerStrokeFixture f;
        f.snap.setMode(CMangaSnap::modeVerticalHorizontal);
        f.stroke(20, 50, c.x1, c.y1);
        EXPECT_EQ(f.snap.axis, c.axis) << c.x1;
        EXPECT_TRUE(f.inked(c.onX, c.onY)) << c.x1;
        EXPECT_FALSE(f.inked(c.offX, c.offY)) << c.x1;
        EXPECT_EQ(f.events.strokeHandler().rulerDirectionFixed, 1);
    }
}

TEST(RulerStrokes, ShortStrokeIsStraightenedOnlyAtPenUp)
{
    RulerStrokeFixture f;
    f.snap.setMode(CMangaSnap::modeVerticalHorizontal);
    f.stroke(20, 50, 28, 61, false);
    EXPECT_FALSE(f.events.strokeHandler().rulerDirectionFixed);
    EXPECT_TRUE(f.inked(28, 61));
    f.events.strokeHandler().penUp(nullptr, 28, 61, 1.0);
    EXPECT_FALSE(f.inked(28, 61));
    EXPECT_TRUE(f.inked(20, 58));
}

TEST(RulerStrokes, ParallelRulerFollowsItsAngleOrTheRightAngle)
{
    const struct {
        double degrees;
        int32_t across;
    } cases[] = {{40, 0}, {80, 1}, {-30, 0}, {100, 1}};
    for (const auto& c : cases) {
        RulerStrokeFixture f;
        f.snap.setMode(CMangaSnap::modeParallel);
        f.snap.angle = 0.0; // horizontal lines
        const double a = c.degrees * M_PI / 180.0;
        f.stroke(100, 100, 100 + 60 * std::cos(a), 100 + 60 * std::sin(a));
        EXPECT_EQ(f.snap.across, c.across) << c.degrees;
        // Along the ruler the stroke keeps its length from the press on the pointer's side.
        const int32_t length = 60 - 6;
        if (c.across == 0) {
            const int32_t x = std::cos(a) > 0 ? 100 + length : 100 - length;
            EXPECT_TRUE(f.inked(x, 100)) << c.degrees;
            EXPECT_FALSE(f.inked(100, 100 + (std::sin(a) > 0 ? 20 : -20))) << c.degrees;
        } else {
            EXPECT_TRUE(f.inked(100, 100 + length)) << c.degrees;
            EXPECT_FALSE(f.inked(120, 100)) << c.degrees;
        }
    }
}

TEST(RulerStrokes, RadialCircleAndCurveRulers)
{
    {
        // Lines through the centre (10, 50) and the press (50, 50): the horizontal ray.
        RulerStrokeFixture f;
        f.snap.setMode(CMangaSnap::modeRadial);
        f.snap.centerX = 10;
        f.snap.centerY = 50;
        f.stroke(50, 50, 100, 70);
        EXPECT_TRUE(f.inked(90, 50));
        EXPECT_FALSE(f.inked(90, 66));
    }
    {
        // The circle of radius 50 about (100, 100): a stroke across it lands on it.
        RulerStrokeFixture f;
        f.snap.setMode(CMangaSnap::modeConcentric);
        f.snap.centerX = 100;
        f.snap.centerY = 100;
        f.snap.radius = 50;
        f.stroke(170, 90, 170, 110);
        EXPECT_TRUE(f.inked(150, 100));
        EXPECT_FALSE(f.inked(170, 100));
    }
    {
        // A sampled curve along y = 80 (view pixels; zoom 1): points go to its nearest sample.
        RulerStrokeFixture f;
        f.snap.setMode(CMangaSnap::modeCurve);
        for (int32_t x = 0; x <= 240; x += 2) {
            double vx = 0;
            double vy = 0;
            f.view.canvasToScreen(x, 80, vx, vy);
            f.snap.curveCache.push_back(tolv::TPoint2{vx, vy});
        }
        f.stroke(30, 70, 150, 92, false);
        EXPECT_GE(f.snap.lastNearestIndex, 0);
        f.events.strokeHandler().penUp(nullptr, 150, 92, 1.0);
        EXPECT_TRUE(f.inked(100, 80));
        EXPECT_FALSE(f.inked(100, 70));
        EXPECT_FALSE(f.inked(145, 90));
        // Pen-up forgets where the stroke left the curve: the next stroke, pressed 25 samples
        // further along, starts at its own place and not at the nearest sample within reach of
        // the last one (168, 80).
        EXPECT_EQ(f.snap.lastNearestIndex, -1);
        f.stroke(200, 70, 230, 70);
        EXPECT_TRUE(f.inked(215, 80));
        EXPECT_FALSE(f.inked(180, 80));
    }
}

TEST(RulerStrokes, ClosedCurveSearchPassesTheEnds)
{
    // A closed curve of 40 samples on a circle; the last nearest index 1 may move to index 38
    // across the wrap, but never to the far side.
    RulerStrokeFixture f;
    f.snap.setMode(CMangaSnap::modeCurve);
    f.snap.closed = 1;
    for (int32_t i = 0; i < 40; ++i) {
        const double a = 2 * M_PI * i / 40.0;
        double vx = 0;
        double vy = 0;
        f.view.canvasToScreen(100 + 60 * std::cos(a), 100 + 60 * std::sin(a), vx, vy);
        f.snap.curveCache.push_back(tolv::TPoint2{vx, vy});
    }
    f.snap.lastNearestIndex = 1;
    f.events.toolState().pressCanvasX = 160;
    f.events.toolState().pressCanvasY = 100;
    tolv::TStrokePoint p;
    p.x = 100 + 60 * std::cos(2 * M_PI * 38 / 40.0);
    p.y = 100 + 60 * std::sin(2 * M_PI * 38 / 40.0);
    p.pressure = 1.0;
    f.events.strokeHandler().addPoint(nullptr, p, false);
    EXPECT_EQ(f.snap.lastNearestIndex, 38);
    f.snap.lastNearestIndex = 1;
    f.snap.closed = 0;
    f.events.strokeHandler().endStroke(nullptr);
    f.redud.strokeInput.reset();
    f.events.strokeHandler().addPoint(nullptr, p, false);
    EXPECT_EQ(f.snap.lastNearestIndex, 0); // the open curve only searches 0..9, and 0 is nearest
}

TEST(RulerStrokes, NearestCurvePointNeedsTheCurveRulerOutsideEditing)
{
    RulerStrokeFixture f;
    double distance = -1.0;
    EXPECT_EQ(f.events.strokeHandler().nearestCurveRulerPoint(distance), -1);
    f.snap.setMode(CMangaSnap::modeCurve);
    double vx = 0;
    double vy = 0;
    f.view.canvasToScreen(50, 50, vx, vy);
    f.snap.curveCache = {{vx + 30, vy}, {vx + 3, vy + 4}, {vx + 200, vy}};
    f.snap.cursorX = 50;
    f.snap.cursorY = 50;
    EXPECT_EQ(f.events.strokeHandler().nearestCurveRulerPoint(distance), 1);
    EXPECT_DOUBLE_EQ(distance, 5.0);
    f.snap.editing = 1;
    EXPECT_EQ(f.events.strokeHandler().nearestCurveRulerPoint(distance), -1);
}
